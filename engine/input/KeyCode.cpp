/*
 * Answers questions about key numbers from one constant table that pairs each code with its
 * enumeration name and its display name. Number lookups go through Find, a binary search, and the
 * name getters and IsKeyCode are thin wrappers that turn its null result into an empty string or
 * false. ParseKeyCode works the other way, from text to code, and checks a decimal number against
 * the same table before it falls back to a linear scan of the names. The table is read-only and
 * there is no other state, so the calls can come in any order.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace engine {

namespace {

// Sorted by code, so lookups by number can binary-search.
constexpr KeyInfo kKeys[] = {
    {KeyCode::Backspace, "Backspace", "Backspace"},
    {KeyCode::Tab, "Tab", "Tab"},
    {KeyCode::Clear, "Clear", "Clear"},
    {KeyCode::Return, "Return", "Return"},
    {KeyCode::Pause, "Pause", "Pause"},
    {KeyCode::Escape, "Escape", "Escape"},
    {KeyCode::Space, "Space", "Space"},
    {KeyCode::Exclaim, "Exclaim", "!"},
    {KeyCode::DoubleQuote, "DoubleQuote", "\""},
    {KeyCode::Hash, "Hash", "#"},
    {KeyCode::Dollar, "Dollar", "$"},
    {KeyCode::Percent, "Percent", "%"},
    {KeyCode::Ampersand, "Ampersand", "&"},
    {KeyCode::Quote, "Quote", "'"},
    {KeyCode::LeftParen, "LeftParen", "("},
    {KeyCode::RightParen, "RightParen", ")"},
    {KeyCode::Asterisk, "Asterisk", "*"},
    {KeyCode::Plus, "Plus", "+"},
    {KeyCode::Comma, "Comma", ","},
    {KeyCode::Minus, "Minus", "-"},
    {KeyCode::Period, "Period", "."},
    {KeyCode::Slash, "Slash", "/"},
    {KeyCode::Alpha0, "Alpha0", "0"},
    {KeyCode::Alpha1, "Alpha1", "1"},
    {KeyCode::Alpha2, "Alpha2", "2"},
    {KeyCode::Alpha3, "Alpha3", "3"},
    {KeyCode::Alpha4, "Alpha4", "4"},
    {KeyCode::Alpha5, "Alpha5", "5"},
    {KeyCode::Alpha6, "Alpha6", "6"},
    {KeyCode::Alpha7, "Alpha7", "7"},
    {KeyCode::Alpha8, "Alpha8", "8"},
    {KeyCode::Alpha9, "Alpha9", "9"},
    {KeyCode::Colon, "Colon", ":"},
    {KeyCode::Semicolon, "Semicolon", ";"},
    {KeyCode::Less, "Less", "<"},
    {KeyCode::Equals, "Equals", "="},
    {KeyCode::Greater, "Greater", ">"},
    {KeyCode::Question, "Question", "?"},
    {KeyCode::At, "At", "@"},
    {KeyCode::LeftBracket, "LeftBracket", "["},
    {KeyCode::Backslash, "Backslash", "\\"},
    {KeyCode::RightBracket, "RightBracket", "]"},
    {KeyCode::Caret, "Caret", "^"},
    {KeyCode::Underscore, "Underscore", "_"},
    {KeyCode::BackQuote, "BackQuote", "`"},
    {KeyCode::A, "A", "A"},
    {KeyCode::B, "B", "B"},
    {KeyCode::C, "C", "C"},
    {KeyCode::D, "D", "D"},
    {KeyCode::E, "E", "E"},
    {KeyCode::F, "F", "F"},
    {KeyCode::G, "G", "G"},
    {KeyCode::H, "H", "H"},
    {KeyCode::I, "I", "I"},
    {KeyCode::J, "J", "J"},
    {KeyCode::K, "K", "K"},
    {KeyCode::L, "L", "L"},
    {KeyCode::M, "M", "M"},
    {KeyCode::N, "N", "N"},
    {KeyCode::O, "O", "O"},
    {KeyCode::P, "P", "P"},
    {KeyCode::Q, "Q", "Q"},
    {KeyCode::R, "R", "R"},
    {KeyCode::S, "S", "S"},
    {KeyCode::T, "T", "T"},
    {KeyCode::U, "U", "U"},
    {KeyCode::V, "V", "V"},
    {KeyCode::W, "W", "W"},
    {KeyCode::X, "X", "X"},
    {KeyCode::Y, "Y", "Y"},
    {KeyCode::Z, "Z", "Z"},
    {KeyCode::Delete, "Delete", "Delete"},
    {KeyCode::Keypad0, "Keypad0", "Keypad 0"},
    {KeyCode::Keypad1, "Keypad1", "Keypad 1"},
    {KeyCode::Keypad2, "Keypad2", "Keypad 2"},
    {KeyCode::Keypad3, "Keypad3", "Keypad 3"},
    {KeyCode::Keypad4, "Keypad4", "Keypad 4"},
    {KeyCode::Keypad5, "Keypad5", "Keypad 5"},
    {KeyCode::Keypad6, "Keypad6", "Keypad 6"},
    {KeyCode::Keypad7, "Keypad7", "Keypad 7"},
    {KeyCode::Keypad8, "Keypad8", "Keypad 8"},
    {KeyCode::Keypad9, "Keypad9", "Keypad 9"},
    {KeyCode::KeypadPeriod, "KeypadPeriod", "Keypad ."},
    {KeyCode::KeypadDivide, "KeypadDivide", "Keypad /"},
    {KeyCode::KeypadMultiply, "KeypadMultiply", "Keypad *"},
    {KeyCode::KeypadMinus, "KeypadMinus", "Keypad -"},
    {KeyCode::KeypadPlus, "KeypadPlus", "Keypad +"},
    {KeyCode::KeypadEnter, "KeypadEnter", "Keypad Enter"},
    {KeyCode::KeypadEquals, "KeypadEquals", "Keypad ="},
    {KeyCode::UpArrow, "UpArrow", "Up Arrow"},
    {KeyCode::DownArrow, "DownArrow", "Down Arrow"},
    {KeyCode::RightArrow, "RightArrow", "Right Arrow"},
    {KeyCode::LeftArrow, "LeftArrow", "Left Arrow"},
    {KeyCode::Insert, "Insert", "Insert"},
    {KeyCode::Home, "Home", "Home"},
    {KeyCode::End, "End", "End"},
    {KeyCode::PageUp, "PageUp", "Page Up"},
    {KeyCode::PageDown, "PageDown", "Page Down"},
    {KeyCode::F1, "F1", "F1"},
    {KeyCode::F2, "F2", "F2"},
    {KeyCode::F3, "F3", "F3"},
    {KeyCode::F4, "F4", "F4"},
    {KeyCode::F5, "F5", "F5"},
    {KeyCode::F6, "F6", "F6"},
    {KeyCode::F7, "F7", "F7"},
    {KeyCode::F8, "F8", "F8"},
    {KeyCode::F9, "F9", "F9"},
    {KeyCode::F10, "F10", "F10"},
    {KeyCode::F11, "F11", "F11"},
    {KeyCode::F12, "F12", "F12"},
    {KeyCode::F13, "F13", "F13"},
    {KeyCode::F14, "F14", "F14"},
    {KeyCode::F15, "F15", "F15"},
    {KeyCode::Numlock, "Numlock", "Num Lock"},
    {KeyCode::CapsLock, "CapsLock", "Caps Lock"},
    {KeyCode::ScrollLock, "ScrollLock", "Scroll Lock"},
    {KeyCode::RightShift, "RightShift", "Right Shift"},
    {KeyCode::LeftShift, "LeftShift", "Left Shift"},
    {KeyCode::RightControl, "RightControl", "Right Control"},
    {KeyCode::LeftControl, "LeftControl", "Left Control"},
    {KeyCode::RightAlt, "RightAlt", "Right Alt"},
    {KeyCode::LeftAlt, "LeftAlt", "Left Alt"},
    {KeyCode::RightCommand, "RightCommand", "Right Command"},
    {KeyCode::LeftCommand, "LeftCommand", "Left Command"},
    {KeyCode::LeftWindows, "LeftWindows", "Left Windows"},
    {KeyCode::RightWindows, "RightWindows", "Right Windows"},
    {KeyCode::AltGr, "AltGr", "Alt Gr"},
    {KeyCode::Help, "Help", "Help"},
    {KeyCode::Print, "Print", "Print Screen"},
    {KeyCode::SysReq, "SysReq", "Sys Req"},
    {KeyCode::Break, "Break", "Break"},
    {KeyCode::Menu, "Menu", "Menu"},
    {KeyCode::Mouse0, "Mouse0", "Mouse Button 0"},
    {KeyCode::Mouse1, "Mouse1", "Mouse Button 1"},
    {KeyCode::Mouse2, "Mouse2", "Mouse Button 2"},
    {KeyCode::Mouse3, "Mouse3", "Mouse Button 3"},
    {KeyCode::Mouse4, "Mouse4", "Mouse Button 4"},
    {KeyCode::Mouse5, "Mouse5", "Mouse Button 5"},
    {KeyCode::Mouse6, "Mouse6", "Mouse Button 6"},
};

// Returns the table entry for a code, or nullptr for a number without one. The search trusts the
// ascending order of kKeys: an entry placed out of order could be missed here, and so have no name
// and fail IsKeyCode, while AllKeyCodes would still list it.
const KeyInfo* Find(KeyCode code) {
  auto it = std::lower_bound(std::begin(kKeys), std::end(kKeys), code, [](const KeyInfo& k, KeyCode c) {
    return static_cast<int>(k.code) < static_cast<int>(c);
  });
  // lower_bound gives the first entry not below the code, which need not be a match: 11 lands on
  // Clear (12) and is rejected by the comparison. A number above Mouse6 (329) gives the end
  // position, so the end test has to come before the dereference.
  return it != std::end(kKeys) && it->code == code ? &*it : nullptr;
}

}  // namespace

// The span views the static table itself, so nothing is copied and it stays valid for the whole
// run.
std::span<const KeyInfo> AllKeyCodes() { return kKeys; }

// KeyCode::None has no table entry, so it gives an empty string just as an unused number does.
std::string KeyCodeName(KeyCode code) {
  const KeyInfo* k = Find(code);
  return k ? k->name : "";
}

// Differs from KeyCodeName where the label has spaces or symbols: code 273 gives "Up Arrow" here
// and "UpArrow" there, and code 33 gives "!" instead of "Exclaim". ParseKeyCode does not read
// these labels back.
std::string KeyDisplayName(KeyCode code) {
  const KeyInfo* k = Find(code);
  return k ? k->displayName : "";
}

// KeyCode has int as its fixed underlying type, so casting any int to it is well defined, negative
// numbers included; the table search then decides.
bool IsKeyCode(int value) { return Find(static_cast<KeyCode>(value)) != nullptr; }

// Being in the table is tested first, which rules out None and gaps such as 314. The mouse buttons
// are then cut out as one closed range, 323 to 329, so a mouse button numbered outside it would
// count as a keyboard key.
bool IsKeyboardKey(KeyCode code) {
  const int v = static_cast<int>(code);
  return IsKeyCode(v) && (v < static_cast<int>(KeyCode::Mouse0) || v > static_cast<int>(KeyCode::Mouse6));
}

// Tries the text as a number first, then as a name. A bare digit is therefore a key number and not
// the digit key: "9" gives Tab, while the 9 key is "57" or "Alpha9".
std::optional<KeyCode> ParseKeyCode(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits, with an optional leading minus. Text with a leading space, a
  // plus sign or trailing characters, or a number too large for int, goes on to the name scan and
  // matches nothing there.
  if (ec == std::errc() && end == text.data() + text.size()) {
    if (IsKeyCode(value)) return static_cast<KeyCode>(value);
    // A well-formed number that names no key, such as "5", ends here, since no name in the table
    // is a plain number.
    return std::nullopt;
  }
  // The table is sorted by code and not by name, so names need a full scan.
  for (const KeyInfo& k : kKeys)
    if (text == k.name) return k.code;
  return std::nullopt;
}

}  // namespace engine
