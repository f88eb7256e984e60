#pragma once
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "game/core/LMinigame.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class ClimbableElement;
class DraggableItem;

/// The western bridge puzzle: Gorm drags the barrel to the foot of the broken bridge, Valix climbs
/// onto it, swings along the bridge and drops on the far side. The node hands the puzzle to the
/// players (a computer-driven hero gets the puzzle's chart) and ends when Valix has crossed.
class Minigame_WESTERNBRIDGE : public LMinigame {
 public:
  /// The node entered last, read by the two puzzle chart nodes.
  static inline engine::Ref<Minigame_WESTERNBRIDGE> instance;

  engine::Ref<DraggableItem> draggableItem;
  engine::Ref<ClimbableElement> climbableBarrel;
  engine::Ref<Character> _gorm, _valix;
  /// Valix's x, measured from the node, past which he has crossed.
  float crossedX = 64.0f;
  /// How far short of `crossedX` the swinging computer Valix may no longer drop, and where he lets go.
  static constexpr float kHoldUntilShort = 24.0f, kDropAtShort = 11.0f;

  void Enter() override;
  void Exit() override;
  void Update() override;
  void OnDestroy() override;
  /// Plugs the puzzle chart into each computer-driven hero.
  void SyncAIs();
  void InitAI(Character* character);
  void hOnPlayersChanged();
  void UpdateValixAI() {}
  [[nodiscard]] engine::Object* barrel() const;

  /// Whether the barrel stands at the foot of the bridge.
  [[nodiscard]] bool BarrelInPlace() const;
  /// A hero's x measured from the node.
  [[nodiscard]] float LocalX(const Character* c) const;
  [[nodiscard]] bool running() const { return _running; }

  static void Register(engine::TypeRegistry& reg);

 private:
  bool _running = false;
  engine::Ref<engine::Object> _barrel;  // the barrel's object: it stays when its drag component goes
  bool _subscribed = false;
  engine::Connection _playersChanged;
};

}  // namespace qor
