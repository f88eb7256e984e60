#pragma once
#include <string>

#include "engine/base/Handle.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace qor {

class Character;
class CharDialog;

/// What a hero who takes the wheel of a harbour machine (the forklift, a crane) is shown: the
/// steering keys of his own player over him and a line saying what to do with them.
struct SteeringPrompt {
  /// The prompt made from "Prefabs/HUDSwingHint" for `driver`'s player, or none (no template, no
  /// driver); `target` is what the prompt is about.
  static engine::Ref<engine::Object> Make(Character* driver, engine::Transform* target);
  /// The sentence `id` over `driver` for `seconds`, not skippable; none without a dialog manager.
  static engine::Ref<CharDialog> Say(const std::string& id, Character* driver, float seconds);
};

}  // namespace qor
