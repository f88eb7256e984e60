#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class LevelLogic;

/// A bystander in the street: he turns toward the middle of the screen until an enemy wave runs
/// while he is on screen; then he waits a moment, runs off sideways and is gone.
class NPC_AI : public engine::Component {
 public:
  enum class Direction { NONE = 0, LEFT = 1, RIGHT = 2 };

  Direction forceEscapeDirection = Direction::NONE;
  engine::Ref<Character> _character;
  engine::Ref<LevelLogic> _logic;
  bool _escaping = false;

  void Awake() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

  /// The side he flees to from screen x `pos`: -1 left, +1 right.
  [[nodiscard]] float EscapeSide(float pos) const;

 private:
  static engine::Routine Escape(engine::Ref<Character> who, float side);
};

}  // namespace qor
