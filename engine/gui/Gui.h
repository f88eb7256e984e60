#pragma once
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

/// A rectangle in screen pixels, origin at the top left.
struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
  /// Whether the point lies inside (right and bottom edges excluded).
  [[nodiscard]] bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  [[nodiscard]] bool operator==(const GuiRect&) const = default;
};

/// The look of controls; scenes name skins as records. Colours are multiplied by GUI's colours.
struct GuiSkin {
  std::string name = "default";
  Color textColor{1, 1, 1, 1};
  Color boxColor{0.1f, 0.1f, 0.1f, 0.8f};
  Color buttonColor{0.3f, 0.3f, 0.3f, 1};
  /// Text height in pixels; 0: the GUI's default.
  int fontSize = 0;
};

/// The immediate-mode GUI, called from GuiBehaviour::OnGUI. Controls are drawn in screen pixels;
/// a behaviour of lower depth draws over those of higher depth. Interaction (a click, a slider's
/// drag, typing) is reported by the same call one frame later. Outside OnGUI, and while the GUI
/// pass is inert (headless runs unless asked), the calls draw nothing and return their input.
class GUI {
 public:
  /// Text in the rectangle, wrapped to its width.
  static void Label(const GuiRect& r, std::string_view text);
  /// True in the frame after the button was clicked.
  static bool Button(const GuiRect& r, std::string_view text);
  /// A filled background with its text centred at the top.
  static void Box(const GuiRect& r, std::string_view text = {});
  /// The toggle's new state.
  static bool Toggle(const GuiRect& r, bool value, std::string_view text);
  /// The slider's new value, within [min, max].
  static float HorizontalSlider(const GuiRect& r, float value, float min, float max);
  /// The field's new text, at most `maxLength` bytes when maxLength >= 0.
  static std::string TextField(const GuiRect& r, std::string_view text, int maxLength = -1);

  /// Tints text and backgrounds of the controls that follow (white: none).
  static void SetColor(Color c);
  /// The current tint.
  [[nodiscard]] static Color color();
  /// Tints backgrounds only.
  static void SetBackgroundColor(Color c);
  /// The current background tint.
  [[nodiscard]] static Color backgroundColor();
  /// Tints text only.
  static void SetContentColor(Color c);
  /// The current text tint.
  [[nodiscard]] static Color contentColor();
  /// The skin of the controls that follow (copied).
  static void SetSkin(const GuiSkin& skin);
  /// Back to the default skin.
  static void ResetSkin();
  /// The current skin.
  [[nodiscard]] static const GuiSkin& skin();
  /// The calling behaviour's depth (lower draws on top); kept for the following frames.
  static void SetDepth(int depth);
  /// The calling behaviour's depth.
  [[nodiscard]] static int depth();
};

}  // namespace engine
