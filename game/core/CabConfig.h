#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace qor {

/// The arcade-cabinet settings besides `Game::IS_CAB` and `Game::CAB_EXIT_ON_BACKSLASH` (which live
/// on Game), with the reader of the cabinet file and the button colour and label lookup.
class CabConfig {
 public:
  static inline bool CAB_FAIRMODE = false;
  static inline bool CAB_ENABLE_EXITBTN = false;
  static inline bool CAB_ENABLE_JUKEBOXBTN = false;
  static inline bool CAB_ENABLE_OPTIONSBTN = false;

  /// Per-player button colours (player 1 red, player 2 blue by default).
  static inline engine::Color Attack0BtnColor_P1{1, 0, 0, 1}, Attack1BtnColor_P1{1, 0, 0, 1},
      GrabBtnColor_P1{1, 0, 0, 1}, BlockBtnColor_P1{1, 0, 0, 1}, RunBtnColor_P1{1, 0, 0, 1},
      PushBtnColor_P1{1, 0, 0, 1}, TakeBtnColor_P1{1, 0, 0, 1};
  static inline engine::Color Attack0BtnColor_P2{0, 0, 1, 1}, Attack1BtnColor_P2{0, 0, 1, 1},
      GrabBtnColor_P2{0, 0, 1, 1}, BlockBtnColor_P2{0, 0, 1, 1}, RunBtnColor_P2{0, 0, 1, 1},
      PushBtnColor_P2{0, 0, 1, 1}, TakeBtnColor_P2{0, 0, 1, 1};
  /// Button labels, shared by both players.
  static inline std::string Attack0BtnTxt = "1", Attack1BtnTxt = "2", GrabBtnTxt = "3", BlockBtnTxt = "4",
                            RunBtnTxt = "5", PushBtnTxt = "6", TakeBtnTxt = "7";

  /// The cabinet file: "StreamingAssets/CabConfig.cfg" under the data folder.
  [[nodiscard]] static std::filesystem::path ConfigPath();
  /// Reads the cabinet file when it exists; nothing changes otherwise. Not called by the game.
  static void InitCabMode();
  /// Reads one cabinet document (lines of "key:value"); unknown keys and short lines are skipped.
  static void ParseCabConfig(std::string_view text);
  /// "(r,g,b)" or "r,g,b" with 0..255 parts to a colour; false (and `out` untouched) when the text
  /// does not hold three numbers.
  [[nodiscard]] static bool TryColorFromString(std::string_view text, engine::Color& out);
  /// As TryColorFromString, white when the text is not a colour.
  [[nodiscard]] static engine::Color ColorFromString(std::string_view text);
  /// The cabinet button's colour and label for a play action ("attack0", "grab" ...); white and ""
  /// for other actions. `idController` 0 is player 1, anything else player 2.
  static void GetActionCabBtn(std::string_view action, engine::Color& color, std::string& text,
                              std::string_view btnName, int idController);
  /// Every cabinet setting back to its default (tests).
  static void ResetDefaults();
};

}  // namespace qor
