#pragma once
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "game/core/TrackedPtr.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_CLIMB.h"
#include "game/states/CharacterState_JUMP.h"

namespace qor {

class InteractiveItem;
class IPowerupItem;

/// Picks up an item: plays the grab clip, then puts the item in a free hand (right first) and
/// stands again.
class CharacterState_GRAB : public CharacterState {
 public:
  void Begin() override;
  void Update() override;
  /// The item to grab.
  void SetItem(IPickableItem* item) { _item = TrackedPtr<IPickableItem>(item); }
  /// Puts the item in the right hand when it is free, else the left.
  void GrabItem();
  /// A fresh power-up that went into a hand is consumed; anything else: stand again.
  void EndGrab();
  [[nodiscard]] IPickableItem* item() const { return _item.Get(); }
  [[nodiscard]] bool grabbed() const { return _grabbed; }
  [[nodiscard]] int hand() const { return _hand; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_GRAB"; }

 protected:
  TrackedPtr<IPickableItem> _item;
  bool _grabbed = false;
  int _hand = 0;
};

/// Consumes a power-up just grabbed: its sound and the fighter's clip for the hand, the item's
/// effect on the stats, then the drawer's power-up effect and the idle state.
class CharacterState_CONSUMEPOWERUP : public CharacterState {
 public:
  void Update() override;
  /// Starts the consumption of `item` held in `hand`.
  void SetItem(IPowerupItem* item, int hand);
  [[nodiscard]] int fxType() const { return _fxType; }
  [[nodiscard]] float fxDuration() const { return _fxDuration; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_CONSUMEPOWERUP"; }

 protected:
  TrackedPtr<IPowerupItem> _item;
  int _hand = 0;
  int _fxType = 0;
  float _fxDuration = 0.0f;
};

/// Throws the first held item at the throw clip's "HIT" event, then stands again. Melee attacks do
/// not hurt a thrower; a heavy blow makes it let go of the item at once and take the hit.
class CharacterState_THROW : public CharacterState {
 public:
  void Begin() override;
  void Update() override;
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_THROW"; }
};

/// Walks to an interactive item's nearest point (off the navigation mesh), then hands the fighter
/// over to the item until the item's OnEnd.
class CharacterState_INTERACT : public CharacterState {
 public:
  void Update() override;
  void End() override;
  /// Stores the item, listens to its end and switches the fighter's navigation agent off.
  void SetInteractiveItem(InteractiveItem* item);
  /// The item's OnEnd: stand again.
  void hEndInteraction(InteractiveItem* item);
  [[nodiscard]] InteractiveItem* interactiveItem() const { return _interactiveItem.Get(); }
  [[nodiscard]] bool interacted() const { return _interacted; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_INTERACT"; }

 protected:
  engine::Ref<InteractiveItem> _interactiveItem;
  bool _interacted = false;

 private:
  engine::Lifetime _life;
  engine::Connection _onEnd;
};

}  // namespace qor
