#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;

/// Moves the fighter's "MidPoint" object, which the camera follows, smoothly towards the drawer's
/// mid point; it lives under the play state so that it freezes with play.
class MidPointUpdater : public engine::Component {
 public:
  /// The fighter whose middle is followed.
  engine::Ref<Character> target;

  void Start() override;
  void LateUpdate() override;

  static void Register(engine::TypeRegistry& reg);
};

/// Gives a scripted fighter placed in scene data a flow-chart AI and sets whether players may join,
/// leave or switch heroes meanwhile. A fighter a human drives is left alone.
class AIFCPlugger : public engine::Component {
 public:
  engine::Ref<Character> character;
  /// The flow chart to run.
  std::string aiTemplateName;
  /// What the level hub's join-or-leave and switch flags become.
  bool canJoinOrSwitch = false;

  void Start() override;

  static void Register(engine::TypeRegistry& reg);
};

/// Adds a rigid body to its object at start.
class AddRigidBody : public engine::Component {
 public:
  /// Freezes the body's rotation about x and y (z stays free).
  bool freeze3Drotation = false;

  void Start() override;

  static void Register(engine::TypeRegistry& reg);
};

/// Binds, 0.1 s after start, to the fighter on its own object; enemies' scripted events read it.
class EnemySpecialEventsListener : public engine::Component {
 public:
  /// The fighter on the same object, once bound.
  [[nodiscard]] Character* character() const { return _character.Get(); }

  void Start() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<Character> _character;
};

}  // namespace qor
