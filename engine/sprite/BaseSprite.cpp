/*
 * Turns a chosen sprite, scale and flips into a mesh and picks the material to draw it with. The
 * SetSprite overloads all end in the one taking a collection and an index, the only place that
 * changes collection_ and spriteId_. Changes go through MarkDirty, which rebuilds at once while on
 * screen and otherwise leaves dirty_ set until SetOnScreen(true). ForceBuild passes the state
 * gathered by MeshInput to the virtual BuildMesh.
 */
#include "engine/sprite/BaseSprite.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

BaseSprite::BaseSprite() = default;

void BaseSprite::Awake() {
  // Scene data names the collection and sprite by path and name; resolve them once alive.
  if (!collection_ && !collectionPath.empty()) {
    auto c = SpriteCollection::Load(collectionPath);
    if (!c) {
      Log::Errorf("Sprite on '{}': collection '{}' not found", name(), collectionPath);
    } else {
      // No name selects index 0; a name that is not found is logged and then also falls back to 0.
      int id = spriteName.empty() ? 0 : c->FindIndex(spriteName);
      if (id < 0) {
        Log::Errorf("Sprite on '{}': sprite '{}' not in collection '{}'", name(), spriteName, collectionPath);
        id = 0;
      }
      SetSprite(c, id);
      return;
    }
  }
  // Reached when a collection was already set, none was named or loading failed.
  ForceBuild();
}

const SpriteDefinition* BaseSprite::CurrentSprite() const { return collection_ ? collection_->At(spriteId_) : nullptr; }

const std::string& BaseSprite::CurrentSpriteName() const {
  // Gives the returned reference something lasting to refer to when no sprite is shown.
  static const std::string kNone;
  const SpriteDefinition* d = CurrentSprite();
  return d ? d->name : kNone;
}

bool BaseSprite::SetSprite(std::string_view spriteNameToShow) {
  if (!collection_) {
    Log::Warningf("Sprite on '{}': no collection to take '{}' from", name(), spriteNameToShow);
    return false;
  }
  return SetSprite(collection_, spriteNameToShow);
}

bool BaseSprite::SetSprite(int id) { return SetSprite(collection_, id); }

bool BaseSprite::SetSprite(std::shared_ptr<const SpriteCollection> c, std::string_view spriteNameToShow) {
  if (!c) return false;
  const int id = c->FindIndex(spriteNameToShow);
  if (id < 0) {
    Log::Warningf("Sprite on '{}': no sprite '{}' in collection '{}'", name(), spriteNameToShow, c->path);
    return false;
  }
  return SetSprite(std::move(c), id);
}

bool BaseSprite::SetSprite(std::shared_ptr<const SpriteCollection> c, int id) {
  // Checked before anything is changed, so a refused call leaves the current sprite in place.
  if (!c || !c->At(id)) return false;
  // Must be worked out before the move below empties `c`. Collections are compared by pointer, not
  // by path.
  const bool newCollection = c != collection_;
  if (newCollection) {
    collection_ = std::move(c);
    collectionPath = collection_->path;
  }
  // Material follows the collection only when it changes (or the renderer has none yet).
  if (newCollection || !HasOwnMaterial()) ApplyMaterialFor(*collection_);
  // Choosing the sprite already shown still returns true but costs no rebuild.
  if (id != spriteId_ || newCollection) {
    spriteId_ = id;
    spriteName = collection_->At(id)->name;
    MarkDirty();
  }
  return true;
}

bool BaseSprite::HasOwnMaterial() const {
  // A fresh renderer holds the engine's default sprite material: that counts as none.
  return sharedMaterial() && sharedMaterial() != Material::DefaultSprite();
}

void BaseSprite::ApplyMaterialFor(const SpriteCollection& c) {
  // A renderer without a material of its own gets the collection's even when changes are not
  // allowed.
  if (HasOwnMaterial() && !allowMaterialChange_) return;
  auto m = c.material();
  // Returning here also keeps materialChanged from being raised when nothing changes.
  if (!m || m == sharedMaterial()) return;
  SetSharedMaterial(m);
  materialChanged.Raise(m);
}

void BaseSprite::SetScale(const Vector3& s) {
  if (s == scale_) return;
  scale_ = s;
  MarkDirty();
}

void BaseSprite::SetFlipX(bool on) {
  if (on == flipX_) return;
  flipX_ = on;
  MarkDirty();
}

void BaseSprite::SetFlipY(bool on) {
  if (on == flipY_) return;
  flipY_ = on;
  MarkDirty();
}

void BaseSprite::SetOnScreen(bool on) {
  onScreen_ = on;
  if (on && dirty_) ForceBuild();
}

void BaseSprite::MarkDirty() {
  dirty_ = true;
  if (onScreen_) ForceBuild();
}

// With no collection, `def` is null and the sheet values keep their defaults, so BuildMesh must
// cope with a null definition.
SpriteMeshInput BaseSprite::MeshInput() const {
  SpriteMeshInput in;
  in.def = CurrentSprite();
  if (collection_) {
    in.pixelsPerUnit = collection_->pixelsPerUnit;
    in.sheetSize = Vector2(collection_->textureSize);
  }
  in.scale = scale_;
  in.flipX = flipX_;
  in.flipY = flipY_;
  return in;
}

void BaseSprite::BuildMesh(const SpriteMeshInput& in, Mesh& m) const { BuildPlainSpriteMesh(in, m); }

void BaseSprite::ForceBuild() {
  // Builds whatever onScreen_ says, and clears the flag so SetOnScreen does not repeat the work.
  dirty_ = false;
  BuildMesh(MeshInput(), mesh());
}

const SpriteAttachPoint* BaseSprite::FindAttachPoint(std::string_view pointName) const {
  const SpriteDefinition* d = CurrentSprite();
  return d ? d->FindAttachPoint(pointName) : nullptr;
}

// Fields are bound to the members themselves, so a write through the registry bypasses the setters
// and does not call MarkDirty.
void BaseSprite::Register(TypeRegistry& reg) {
  reg.Class<BaseSprite>("BaseSprite")
      .Base<MeshRenderer>()
      .Abstract()
      .Field("collection", &BaseSprite::collectionPath)
      .Field("sprite", &BaseSprite::spriteName)
      .Field("scale", &BaseSprite::scale_)
      .Field("flipX", &BaseSprite::flipX_)
      .Field("flipY", &BaseSprite::flipY_)
      .Field("changeMaterialByAnimator", &BaseSprite::allowMaterialChange_);
}

}  // namespace engine
