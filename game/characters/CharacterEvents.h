#pragma once
#include "engine/base/Event.h"

namespace qor {

/// Fighter-wide notifications without arguments that the hero's HUD panel listens to. One per
/// fighter, owned by its Character.
class CharacterEvents {
 public:
  /// The callback kind of both notifications.
  using VOID_EVENT = engine::Event<>;

  /// An attack needed more special charge than the fighter has.
  VOID_EVENT OnNotEnoughSpecialCharge;
  /// A downed hero asks the partner for help.
  VOID_EVENT OnAskFriendHelp;

  /// Raises OnNotEnoughSpecialCharge (nothing happens without listeners).
  void CallNotEnoughSpecialCharge() { OnNotEnoughSpecialCharge.Raise(); }
  /// Raises OnAskFriendHelp (nothing happens without listeners).
  void CallAskFriendHelp() { OnAskFriendHelp.Raise(); }
};

}  // namespace qor
