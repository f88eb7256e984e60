#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/items/InteractiveItem.h"
#include "game/items/PickableItem.h"

namespace engine {
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Minigame_LVL_LUNAPARKBOSS;

/// The rail's rocket as an item: carried it strikes like any small thing; launched (or thrown) it
/// deals its own blow, the one the boss feels.
class LVL_LUNAPARK_RocketItem : public PickableItem {
 public:
  float hitDamage = 25.0f;
  [[nodiscard]] float GetDamageValue() const override {
    return state() == STATE::PICKED ? PickableItem::GetDamageValue() : hitDamage;
  }
  static void Register(engine::TypeRegistry& reg);
};

/// The rail of the fun park's boss fight: a good hero works it and punches the rocket off. Gorm's
/// punch sends it flying to a point above the boss; it hits him when he stands open (idle, calling
/// his henchmen, or talking to the right of the rail) and bounces to a landing point, otherwise it
/// falls in an arc. Where it lands it lies as an item a hero carries back and puts on the rail
/// again. Valix's punch fails and leaves the rocket on the rail.
class LVL_LUNAPARK_MiniRocketRail : public InteractiveItem {
 public:
  enum class STATE { DEFAULT = 0, LAUNCHING = 1, MOVING = 2, FLYING = 3, BOUNCING = 4, EMPTY = 5 };
  static constexpr const char* kLoop = "event:/LEVELS/LUNAPARK/ENVIROMENT/Rocket_LOOP";
  static constexpr const char* kFlight = "event:/LEVELS/LUNAPARK/ENVIROMENT/Rocket";
  static constexpr const char* kFist = "event:/GORM/PUGNI/FistM";
  /// Flight speed in units per second, and the most it flies in one frame toward the boss.
  static constexpr float kSpeed = 30.0f;
  static constexpr float kMaxStep = 3.0f;
  /// A punch whose blow never lands frees the rail after this long.
  static constexpr float kLaunchTimeout = 2.0f;

  engine::Ref<engine::Object> rocketFly;
  engine::Ref<engine::SpriteAnimator> rocketAnimator;
  engine::Ref<PickableItem> rocketItem;
  bool someoneAlreadyUsedMe = false;

  [[nodiscard]] STATE state() const { return _state; }
  [[nodiscard]] const engine::Vector3& bossTarget() const { return _bossTarget; }
  [[nodiscard]] bool CanInteract(Character* character) const override;
  void EndCharacterInteraction() override;
  void Update() override;
  /// The boss stands where the flying rocket would hit him (read each frame of the flight).
  [[nodiscard]] bool OnTarget() const;
  [[nodiscard]] static const char* StateName(STATE s);

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Initialize() override;
  void Begin() override;

 private:
  void UpdateLaunching(float dt);
  void UpdateMoving();
  void UpdateFlying(float dt);
  void UpdateBouncing(float dt);
  /// The rocket lies on the ground as an item; the rail is empty.
  void BecomeItem();
  [[nodiscard]] std::string Describe() const;

  STATE _state = STATE::DEFAULT;
  engine::Vector3 _bossTarget{0.0f};
  engine::Vector3 _bounceTarget{0.0f};
  engine::Vector3 _originalRocketPosition{0.0f};
  float _launchTime = 0.0f;
  engine::Ref<Minigame_LVL_LUNAPARKBOSS> _bossMinigame;
  engine::EventInstance _loopSound;
  engine::EventInstance _flightSound;
};

}  // namespace qor
