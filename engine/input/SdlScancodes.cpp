// Physical keys: SDL scancodes to our fixed key numbers.
#include <SDL.h>

#include "engine/input/SdlBackend.h"

namespace engine {

// Works on the key's physical place, not the character it types, so the result does not depend on
// the keyboard layout. Runs of keys are mapped by offset, which needs the KeyCode values of each
// run to be consecutive and in SDL's order; the rest go through the switch.
KeyCode SdlInputBackend::KeyFromScancode(int sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  // SDL puts 0 after 9, so this run covers 1 to 9 only and 0 has its own case below. Scancode 3 is
  // two past 1 and gives Alpha1 + 2.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  // SDL numbers F13 onwards apart from F1 to F12, hence a second range. F16 and above match
  // nothing here and end as None.
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F15)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (sc - SDL_SCANCODE_F13));
  // As on the main row, the keypad's 0 follows its 9 in SDL and is handled in the switch.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sc - SDL_SCANCODE_KP_1));
  switch (sc) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_MINUS:
      return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS:
      return KeyCode::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
      return KeyCode::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return KeyCode::RightBracket;
    case SDL_SCANCODE_BACKSLASH:
      return KeyCode::Backslash;
    // The extra key that ISO keyboards have near Return; US boards send the backslash scancode
    // instead.
    case SDL_SCANCODE_NONUSHASH:
      return KeyCode::Hash;
    case SDL_SCANCODE_SEMICOLON:
      return KeyCode::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return KeyCode::Quote;
    case SDL_SCANCODE_GRAVE:
      return KeyCode::BackQuote;
    case SDL_SCANCODE_COMMA:
      return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD:
      return KeyCode::Period;
    case SDL_SCANCODE_SLASH:
      return KeyCode::Slash;
    // The ISO key between left Shift and Z, which carries the less-than sign on many European
    // layouts.
    case SDL_SCANCODE_NONUSBACKSLASH:
      return KeyCode::Less;
    case SDL_SCANCODE_CAPSLOCK:
      return KeyCode::CapsLock;
    case SDL_SCANCODE_PRINTSCREEN:
      return KeyCode::Print;
    case SDL_SCANCODE_SCROLLLOCK:
      return KeyCode::ScrollLock;
    case SDL_SCANCODE_PAUSE:
      return KeyCode::Pause;
    case SDL_SCANCODE_INSERT:
      return KeyCode::Insert;
    case SDL_SCANCODE_HOME:
      return KeyCode::Home;
    case SDL_SCANCODE_PAGEUP:
      return KeyCode::PageUp;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_END:
      return KeyCode::End;
    case SDL_SCANCODE_PAGEDOWN:
      return KeyCode::PageDown;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return KeyCode::Numlock;
    case SDL_SCANCODE_KP_DIVIDE:
      return KeyCode::KeypadDivide;
    case SDL_SCANCODE_KP_MULTIPLY:
      return KeyCode::KeypadMultiply;
    case SDL_SCANCODE_KP_MINUS:
      return KeyCode::KeypadMinus;
    case SDL_SCANCODE_KP_PLUS:
      return KeyCode::KeypadPlus;
    // Kept apart from Return, so code that accepts either key has to test both.
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDL_SCANCODE_KP_0:
      return KeyCode::Keypad0;
    case SDL_SCANCODE_KP_PERIOD:
      return KeyCode::KeypadPeriod;
    case SDL_SCANCODE_KP_EQUALS:
      return KeyCode::KeypadEquals;
    // This and SDL_SCANCODE_MENU both give Menu, so the device state cannot tell the two keys
    // apart.
    case SDL_SCANCODE_APPLICATION:
      return KeyCode::Menu;
    case SDL_SCANCODE_MENU:
      return KeyCode::Menu;
    case SDL_SCANCODE_HELP:
      return KeyCode::Help;
    case SDL_SCANCODE_SYSREQ:
      return KeyCode::SysReq;
    case SDL_SCANCODE_CLEAR:
      return KeyCode::Clear;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_LGUI:
      return KeyCode::LeftWindows;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    case SDL_SCANCODE_RGUI:
      return KeyCode::RightWindows;
    // Only SDL's mode key gives AltGr; the right Alt scancode gives RightAlt, even on layouts
    // where that key is labelled AltGr.
    case SDL_SCANCODE_MODE:
      return KeyCode::AltGr;
    // Any other scancode gives None, which Handle takes as a key to ignore.
    default:
      return KeyCode::None;
  }
}

}  // namespace engine
