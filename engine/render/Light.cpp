/*
 * Tracks the existing lights and sorting groups through file-level state that their constructors
 * and destructors update. SumLights walks the light list to blend the enabled ones into one
 * colour.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
std::vector<Light*>& Lights() {
  static std::vector<Light*> all;
  return all;
}
int g_groups = 0;
std::uint64_t g_groupSerial = 1;
}  // namespace

Light::Light() { Lights().push_back(this); }
// The list holds plain pointers, so a light must leave it before its memory goes.
Light::~Light() {
  auto& all = Lights();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool Light::SumLights(Color& out) {
  bool any = false;
  // Written even when the result is false. Red at intensity 2 plus blue at 0.5 gives (2, 0, 0.5,
  // 1): nothing is clamped, and alpha stays 1.
  out = Color(0, 0, 0, 1);
  for (Light* l : Lights()) {
    if (!l->isActiveAndEnabled()) continue;
    any = true;
    out += Color(Vector3(l->color) * l->intensity, 0.0f);
  }
  return any;
}

void Light::Register(TypeRegistry& reg) {
  reg.Class<Light>("Light")
      .Base<Component>()
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
}

// Serials are not reused, unlike the count: after three groups are made and one destroyed, Count
// is 2 but the next serial is 4.
SortingGroup::SortingGroup() : serial_(g_groupSerial++) { ++g_groups; }
SortingGroup::~SortingGroup() { --g_groups; }
int SortingGroup::Count() { return g_groups; }

void SortingGroup::Register(TypeRegistry& reg) {
  reg.Class<SortingGroup>("SortingGroup")
      .Base<Component>()
      .Field("sortingLayerID", &SortingGroup::sortingLayerID)
      .Field("sortingOrder", &SortingGroup::sortingOrder);
}

}  // namespace engine
