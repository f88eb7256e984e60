#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Renderer;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The credits scene: a tall text scrolls up by itself (a pointer drags it), the programmers' names
/// come in a new order at each visit, a background brightens like a dawn with the scroll, and a
/// confirm or back press after the first second leaves for the menu.
class Credits : public engine::Component {
 public:
  engine::Ref<engine::Object> text;
  std::vector<engine::Ref<engine::TextMeshBase>> codersTexts;
  std::vector<std::string> codersNames;
  engine::Ref<engine::Renderer> dawn;
  float dawn_offset = 282.0f;
  float dawn_speed = 4665.0f;
  float dawn_minValue = 0.0f;
  float dawn_maxValue = 1.0f;
  float mobileScrollSensitivity = 1.0f;
  /// Scroll speed in scene units per second.
  float scrollSpeed = 30.0f;

  [[nodiscard]] float val() const { return _val; }
  /// Shuffles the names (the order depends on the minute and second of the visit) into the texts.
  void Swizzle();

  void Awake() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  float _time = 0.0f;
  float _val = 0.0f;
  engine::Vector2 _lastPointerPos{0.0f};
  bool _scrolling = false;
};

}  // namespace qor
