#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Keyboard keys (physical positions, read from scancodes) and mouse buttons, numbered in the classic
/// desktop key numbering. Saved documents store these numbers as decimal integers, so a value never
/// changes once shipped; new keys only take unused numbers.
///
/// Numbering: control keys keep their ASCII codes (Backspace 8, Tab 9, Return 13, Escape 27, Space 32,
/// Delete 127); printable keys use the ASCII code of their unshifted character (digits 48..57, letters
/// 97..122 lower-case, punctuation at its ASCII code); keypad keys 256..272; arrows 273..276 (up, down,
/// right, left); navigation 277..281; F1..F15 282..296; lock and modifier keys 300..313; system keys
/// 315..319; mouse buttons 323..329. The key is the physical key: on a French keyboard the key left of
/// Z's neighbour is still `A` wherever it prints its own letter.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Clear = 12,
  Return = 13,
  Pause = 19,
  Escape = 27,
  Space = 32,
  Exclaim = 33,
  DoubleQuote = 34,
  Hash = 35,
  Dollar = 36,
  Percent = 37,
  Ampersand = 38,
  Quote = 39,
  LeftParen = 40,
  RightParen = 41,
  Asterisk = 42,
  Plus = 43,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Colon = 58,
  Semicolon = 59,
  Less = 60,
  Equals = 61,
  Greater = 62,
  Question = 63,
  At = 64,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  Caret = 94,
  Underscore = 95,
  BackQuote = 96,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  Keypad0 = 256,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod = 266,
  KeypadDivide = 267,
  KeypadMultiply = 268,
  KeypadMinus = 269,
  KeypadPlus = 270,
  KeypadEnter = 271,
  KeypadEquals = 272,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Insert = 277,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  F1 = 282,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  F13,
  F14,
  F15,
  Numlock = 300,
  CapsLock = 301,
  ScrollLock = 302,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  RightCommand = 309,
  LeftCommand = 310,
  LeftWindows = 311,
  RightWindows = 312,
  AltGr = 313,
  Help = 315,
  Print = 316,
  SysReq = 317,
  Break = 318,
  Menu = 319,
  Mouse0 = 323,
  Mouse1,
  Mouse2,
  Mouse3,
  Mouse4,
  Mouse5,
  Mouse6,
};

/// One past the highest key number: tables indexed by key code use this size.
inline constexpr int kKeyCodeLimit = 330;

/// Facts about one key code.
struct KeyInfo {
  KeyCode code;
  /// The enumeration name ("UpArrow", "Space", "A"): what the remapping screen shows and scripts use.
  const char* name;
  /// The display name of a map element bound to this key ("Up Arrow", "Space", "A").
  const char* displayName;
};

/// Every key code, in ascending order.
[[nodiscard]] std::span<const KeyInfo> AllKeyCodes();
/// The enumeration name, or "" for a number that names no key.
[[nodiscard]] std::string KeyCodeName(KeyCode code);
/// The display name ("Right Shift"), or "" for a number that names no key.
[[nodiscard]] std::string KeyDisplayName(KeyCode code);
/// A key by enumeration name (exact, case-sensitive) or by its decimal number.
[[nodiscard]] std::optional<KeyCode> ParseKeyCode(std::string_view text);
/// Whether `value` names a key (mouse buttons included).
[[nodiscard]] bool IsKeyCode(int value);
/// Whether the code is a keyboard key (not a mouse button, not None).
[[nodiscard]] bool IsKeyboardKey(KeyCode code);

}  // namespace engine
