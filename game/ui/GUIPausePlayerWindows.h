#pragma once
#include "engine/base/Handle.h"
#include "game/ui/GUIContainer.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class CharacterSelectorCharacterInfo;
class GUISelectableElement;

/// The pause menu's controls window: each human player's control help side by side (centred when
/// one plays) and a drop button per human player.
class GUIPausePlayerControlsContainer : public GUIVerticalMenu {
 public:
  engine::Ref<CharacterSelectorCharacterInfo> p1, p2;
  engine::Ref<GUISelectableElement> dropP1, dropP2;
  /// How far each panel stands from the centre when both play (in the window's units).
  float spacing = 1.0f;

  void Sync();
  void SyncPlayer(CharacterSelectorCharacterInfo* info, int index);
  void DropP1();
  void DropP2();

  void OnCreate() override { Sync(); }
  void OnEnable() override;

  static void Register(engine::TypeRegistry& reg);
};

/// The pause menu's drop window: a drop button per human player.
class GUIPausePlayerDropContainer : public GUIVerticalMenu {
 public:
  engine::Ref<GUISelectableElement> p1, p2;

  void Sync();
  void DropP1();
  void DropP2();

  void OnCreate() override { Sync(); }
  void OnEnable() override;

  static void Register(engine::TypeRegistry& reg);
};

/// Hands the slot's hero to the computer, unless its player is the last human one (play would go on
/// with nobody at the controls): then the screen says so for a moment. True when the player left.
bool DropPausePlayer(int slot);
/// Name of the message shown when the last human player is not dropped.
inline constexpr const char* kDropRefusedNotice = "DropRefusedNotice";

}  // namespace qor
