#pragma once
#include <array>
#include <functional>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/ui/HUDArrowDirection.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class Minigame;

/// Which heroes a minigame trigger accepts.
enum class MinigameTriggerType { GormAndValix = 0, Gorm = 1, Valix = 2, GormOrValix = 3 };

/// A trigger volume under a minigame node: tells the node when an accepted hero walks in or out,
/// is registered with the level hub while active (the computer partner walks to it) and points
/// the HUD hand at itself.
class MinigameTrigger : public engine::Component {
 public:
  using MinigameTriggerDelegates = std::function<void(Character*)>;

  /// The node it reports to; the node above the trigger when the scene leaves it unset.
  engine::Ref<Minigame> myMinigame;
  MinigameTriggerType triggerType = MinigameTriggerType::GormAndValix;
  bool EnableArrowDir = true;
  HUDArrowDirection::DIRECTION ArrowDirection = HUDArrowDirection::DIRECTION::UP;
  std::array<MinigameTriggerDelegates, 4> OnMinigameEnterSwitch;
  std::array<MinigameTriggerDelegates, 4> OnMinigameLeaveSwitch;
  bool isGormOnTrigger = false;
  bool isValixOnTrigger = false;
  engine::Ref<Character> triggerEnterCharacter;
  engine::Ref<Character> triggerLeaveCharacter;

  void GormAndValix_OnEnter(Character* c);
  void Gorm_OnEnter(Character* c);
  void Valix_OnEnter(Character* c);
  void GormOrValix_OnEnter(Character* c);
  void GormAndValix_OnLeave(Character* c);
  void Gorm_OnLeave(Character* c);
  void Valix_OnLeave(Character* c);
  void GormOrValix_OnLeave(Character* c);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& reg);

 private:
  /// The hero on the collider's object, or none (no fighter, or not of the heroes' side).
  Character* GoodCharacterOf(engine::Collider& other, const char* verb, engine::Ref<Character>& store);
  void Enter(Character* c);
  void Leave(Character* c);
};

}  // namespace qor
