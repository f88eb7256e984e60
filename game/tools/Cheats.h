#pragma once

namespace qor {

/// Developer key chords, read by physical key straight from the keyboard (not through the players'
/// bindings). Each chord is a poll: the game code that acts on it asks once per frame, and every
/// caller in a frame sees the same stroke. The modifier must already be held in the frame of the
/// trigger key's edge.
class Cheats {
 public:
  /// Switches the gated chords on (on from the start; nothing switches it off).
  static inline bool enabled = true;

  /// C held and V held (every frame both are down), when `enabled` is set.
  [[nodiscard]] static bool OnCameraZoomOut();
  /// C held and B released this frame, when `enabled` is set.
  [[nodiscard]] static bool OnLogEnemies();
  /// Z held and X pressed this frame, when `enabled` is set.
  [[nodiscard]] static bool OnLog();
  /// Z held and M pressed this frame, when `enabled` is set.
  [[nodiscard]] static bool OnKillAllEnemies();
  /// U held and N pressed this frame, when `enabled` is set.
  [[nodiscard]] static bool OnUnlockAll();
  /// C held and H released this frame; works whether or not `enabled` is set.
  [[nodiscard]] static bool OnSkipLevel();
  /// Left Control held and H released this frame; works whether or not `enabled` is set.
  [[nodiscard]] static bool OnHideGUI();
  /// Left Shift held and H released this frame; works whether or not `enabled` is set.
  [[nodiscard]] static bool OnHideHUD();
};

}  // namespace qor
