#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// The steering prompt over a hero who swings or steers: the arrow keys of a keyboard player, the
/// stick (or touch) picture otherwise, kept 100 screen units above the hero.
class HUDSwingHint : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/HUDSwingHint";
  engine::Ref<engine::Object> gamePad;
  engine::Ref<engine::Object> keyboard;
  engine::Ref<engine::Object> mobile;

  void Initialize(int pID, engine::Transform* target, Character* character);
  [[nodiscard]] int playerID() const { return _playerID; }

  void LateUpdate() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  int _playerID = 0;
  engine::Ref<Character> _character;
  engine::Ref<engine::Object> _target;
};

}  // namespace qor
