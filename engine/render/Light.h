#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// A simple coloured light. Enabled lights add colour x intensity into the shader global
/// "_LightColor" each frame, which lit sprite materials ("_Lit" = 1) read with the ambient light.
class Light : public Component {
 public:
  Light();
  ~Light() override;
  Color color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;

  /// Sum of the enabled lights' colours; false when no light is enabled (the global is left alone).
  static bool SumLights(Color& out);
  static void Register(TypeRegistry& reg);
};

/// Puts its object's renderers (and their children's) into one sorting unit with its own layer and order.
class SortingGroup : public Component {
 public:
  SortingGroup();
  ~SortingGroup() override;
  int sortingLayerID = 0;
  int sortingOrder = 0;
  [[nodiscard]] std::uint64_t serial() const { return serial_; }
  /// How many groups exist (the renderer skips the lookup when none does).
  [[nodiscard]] static int Count();
  static void Register(TypeRegistry& reg);

 private:
  std::uint64_t serial_;
};

}  // namespace engine
