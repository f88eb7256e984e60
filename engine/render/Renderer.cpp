/*
 * Holds what all renderers share: a global list of live instances, the material slots and the
 * sorting keys. Each renderer adds itself to the list on construction and leaves it on
 * destruction. Materials sit in two parallel lists, one with the pointers and one telling whether
 * the slot is this renderer's own copy, and every change must keep both the same length. Paths
 * from scene data are turned into materials at most once, either on request or before the first
 * access to an own copy.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a renderer created during static
// initialisation still finds a working list.
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> all;
  return all;
}
std::uint64_t g_nextSerial = 1;
// sharedMaterial returns a reference, so an empty list needs a lasting null pointer to refer to.
const std::shared_ptr<Material> kNoMaterial;
}  // namespace

Renderer::Renderer() : serial_(g_nextSerial++) { Registry().push_back(this); }

Renderer::~Renderer() {
  auto& all = Registry();
  // Keeps the remaining renderers in creation order, at the cost of a scan through the list.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
  return materials_.empty() ? kNoMaterial : materials_.front();
}

// Touches slot 0 only; further passes stay. Clearing the owned flag makes the next material() call
// copy again, so edits do not reach the shared material.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
  materials_ = std::move(list);
  owned_.assign(materials_.size(), false);
}

Material* Renderer::material() {
  // The scene's material first: a copy of the placeholder would be dropped at the first draw, and
  // with it every property set before then.
  ResolveMaterialPath();
  if (materials_.empty() || !materials_[0]) return nullptr;
  // The flag makes the copy happen once: later calls return the same pointer until the slot is
  // replaced.
  if (!owned_[0]) {
    auto copy = std::make_shared<Material>(*materials_[0]);
    copy->SetName(materials_[0]->name() + " (Instance)");
    materials_[0] = std::move(copy);
    owned_[0] = true;
  }
  return materials_[0].get();
}

std::vector<Material*> Renderer::materials() {
  ResolveMaterialPath();
  std::vector<Material*> out;
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i] && !owned_[i]) {
      auto copy = std::make_shared<Material>(*materials_[i]);
      copy->SetName(materials_[i]->name() + " (Instance)");
      materials_[i] = std::move(copy);
      owned_[i] = true;
    }
    // Empty slots are returned as null, so entry i of the result always matches slot i.
    out.push_back(materials_[i].get());
  }
  return out;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // Slot 0 exists here even if the list was empty, because SetSharedMaterial has just added it.
  // Marking it owned stops material() from copying it.
  owned_[0] = true;
}

// An unknown id falls back to layer 0.
void Renderer::SetSortingLayerID(int id) { sortingLayerID_ = SortingLayer::IsValid(id) ? id : 0; }
std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
void Renderer::SetSortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }

// The fallback is a box of zero size at the object's position, or at the origin without a game
// object.
Bounds Renderer::bounds() const {
  Vector3 p = gameObject() ? transform().position() : Vector3(0.0f);
  return {p, Vector3(0.0f)};
}

std::shared_ptr<Texture> Renderer::drawTexture() const {
  const auto& m = sharedMaterial();
  return m ? m->mainTexture() : nullptr;
}

void Renderer::ResolveMaterialPath() {
  // A call made while no path is set does not use up the single attempt.
  if (materialPathTried_ || (materialPath_.empty() && extraMaterialPaths_.empty())) return;
  // Set before loading, so a missing material is logged once and not tried again on later calls.
  materialPathTried_ = true;
  const std::string owner = gameObject() ? gameObject()->name : "";
  if (!materialPath_.empty()) {
    // On success this replaces whatever slot 0 held; on failure the earlier material stays and
    // still draws.
    if (auto m = Resources::Load<Material>(materialPath_)) SetSharedMaterial(std::move(m));
    else Log::Errorf("Renderer on '{}': material '{}' not found", owner, materialPath_);
  }
  // Further passes over the same geometry (glows, overlays), drawn in list order after the first.
  for (const std::string& path : extraMaterialPaths_) {
    if (auto m = Resources::Load<Material>(path)) {
      materials_.push_back(std::move(m));
      owned_.push_back(false);
    } else {
      Log::Errorf("Renderer on '{}': material '{}' not found", owner, path);
    }
  }
}

void Renderer::Register(TypeRegistry& reg) {
  reg.Class<Renderer>("Renderer")
      .Base<Component>()
      .Field("material", &Renderer::materialPath_)
      .Field("extraMaterials", &Renderer::extraMaterialPaths_)
      .Field("sortingLayerID", &Renderer::sortingLayerID_)
      .Field("sortingOrder", &Renderer::sortingOrder_);
}

}  // namespace engine
