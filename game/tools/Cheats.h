#pragma once

namespace qor {

/// Developer key chords, read by physical key straight from the keyboard (not through the players'
/// bindings). Each chord is a poll: the game code that acts on it asks once per frame.
class Cheats {
 public:
  /// Switches the gated chords on (on from the start; nothing switches it off).
  static inline bool enabled = true;

  /// Left Control held and H released this frame; works whether or not `enabled` is set.
  [[nodiscard]] static bool OnHideGUI();
  /// Left Shift held and H released this frame; works whether or not `enabled` is set.
  [[nodiscard]] static bool OnHideHUD();
  /// Z held and M pressed this frame, when `enabled` is set.
  [[nodiscard]] static bool OnKillAllEnemies();
  /// Z held and X pressed this frame, when `enabled` is set.
  [[nodiscard]] static bool OnLog();
  /// U held and N pressed this frame, when `enabled` is set.
  [[nodiscard]] static bool OnUnlockAll();
};

}  // namespace qor
