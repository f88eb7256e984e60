/*
 * Drives the input layer from text commands or direct calls, as if a person were using the
 * devices. Both routes build a Command and put it in a queue keyed by frame number; nothing
 * touches a device until Apply reaches that frame and hands the command to Run. Run then changes
 * the shared device state or a joystick obtained from the input manager. lastApplied_ links the
 * two halves: Apply advances it, and scheduling uses it to keep new commands out of frames that
 * have already been applied.
 */
#include "engine/input/ScriptedDevice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/input/InputManager.h"

namespace engine {

namespace {

// Splits on any run of whitespace, so no word is ever empty and a trailing carriage return
// disappears.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Succeeds only if the whole string is the number, so "12x" fails. It may still have written 12 to
// `out` by then, so the value counts only when the result is true.
template <typename T>
bool Number(const std::string& s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// from_chars also reads "inf" and "nan" as floats; the finite test keeps them out of positions and
// axis values.
bool Float(const std::string& s, float& out) {
  if (!Number(s, out)) return false;
  return std::isfinite(out);
}

// The first frame a direct call can still affect. With the engine at frame 10 and lastApplied 12
// the result is 13; without an engine only lastApplied counts, unless it is negative enough for
// the 0 to win.
long NextFrame(long lastApplied) {
  Engine* e = Engine::Current();
  return std::max(e ? e->frames() + 1 : 0L, lastApplied + 1);
}

// Puts the words back together with single spaces, so repeated spaces in the source text are not
// kept.
std::string Join(const std::vector<std::string>& w, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < w.size(); ++i) out += (i > from ? " " : "") + w[i];
  return out;
}

}  // namespace

// Turns one command into a Command without running or queueing it. On failure the result is empty
// and the reason goes to `error`, which may be null.
std::optional<ScriptedDevice::Command> ScriptedDevice::ParseCommand(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Command> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto w = Words(text);
  if (w.empty()) return fail("empty command");
  const std::string& verb = w[0];
  Command c;
  // Counts the words after the verb. Each branch tests the count before it indexes `w`, and the ||
  // chains below rely on that order.
  auto args = [&](std::size_t n) { return w.size() == n + 1; };
  // Checks and stores in one step: a successful call leaves the joystick number in c.index, which
  // is why no branch assigns it again.
  auto joy = [&](const std::string& s) { return Number(s, c.index) && c.index >= 0; };

  if (verb == "press" || verb == "release") {
    if (!args(1)) return fail(verb + " takes one key");
    auto key = ParseKeyCode(w[1]);
    if (!key) return fail("unknown key \"" + w[1] + "\"");
    c.kind = verb == "press" ? Command::Kind::Press : Command::Kind::Release;
    c.key = *key;
  } else if (verb == "button") {
    if (!args(3)) return fail("button takes a joystick, a button and down or up");
    auto b = ParseGamepadButton(w[2]);
    if (!joy(w[1])) return fail("bad joystick number \"" + w[1] + "\"");
    if (!b) return fail("unknown gamepad button \"" + w[2] + "\"");
    if (w[3] != "down" && w[3] != "up") return fail("button state must be down or up");
    c.kind = Command::Kind::Button;
    c.button = *b;
    c.down = w[3] == "down";
  } else if (verb == "axis") {
    if (!args(3)) return fail("axis takes a joystick, an axis and a value");
    auto a = ParseGamepadAxis(w[2]);
    if (!joy(w[1])) return fail("bad joystick number \"" + w[1] + "\"");
    if (!a) return fail("unknown gamepad axis \"" + w[2] + "\"");
    if (!Float(w[3], c.value)) return fail("bad axis value \"" + w[3] + "\"");
    c.kind = Command::Kind::Axis;
    c.axis = *a;
  } else if (verb == "connect") {
    if (w.size() < 2 || !joy(w[1])) return fail("connect takes a joystick number");
    c.kind = Command::Kind::Connect;
    c.name = "Scripted Gamepad";
    // The name can only follow a motor count: "connect 1 2 My Pad" gives joystick 1, two motors
    // and the name "My Pad". Without a count, motors keeps the default from Command.
    if (w.size() >= 3) {
      if (!Number(w[2], c.motors) || c.motors < 0) return fail("bad motor count \"" + w[2] + "\"");
      if (w.size() >= 4) c.name = Join(w, 3);
    }
  } else if (verb == "disconnect") {
    if (!args(1) || !joy(w[1])) return fail("disconnect takes a joystick number");
    c.kind = Command::Kind::Disconnect;
  } else if (verb == "mouse") {
    if (!args(2) || !Float(w[1], c.position.x) || !Float(w[2], c.position.y)) return fail("mouse takes x and y");
    c.kind = Command::Kind::Mouse;
  } else if (verb == "touch") {
    if (!args(3) || !Number(w[1], c.index) || !Float(w[2], c.position.x) || !Float(w[3], c.position.y))
      return fail("touch takes a finger, x and y");
    c.kind = Command::Kind::Touch;
  } else if (verb == "untouch") {
    if (!args(1) || !Number(w[1], c.index)) return fail("untouch takes a finger");
    c.kind = Command::Kind::Untouch;
  } else if (verb == "vpress" || verb == "vrelease") {
    if (!args(1)) return fail(verb + " takes a button name");
    c.kind = verb == "vpress" ? Command::Kind::VPress : Command::Kind::VRelease;
    c.name = w[1];
  } else if (verb == "vaxis") {
    if (!args(2) || !Float(w[2], c.value)) return fail("vaxis takes a name and a value");
    c.kind = Command::Kind::VAxis;
    c.name = w[1];
  } else if (verb == "quit") {
    if (!args(0)) return fail("quit takes nothing");
    c.kind = Command::Kind::Quit;
  } else {
    return fail("unknown command \"" + verb + "\"");
  }
  return c;
}

// Queues each good line and returns the number of bad ones; a bad line is logged and does not stop
// the rest. For example, "frame 10 press Space # jump" loses its comment and queues "press Space"
// for frame 10.
int ScriptedDevice::LoadScript(std::string_view text, std::string_view sourceName) {
  int bad = 0, lineNo = 0;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    // Counted before blank lines are skipped, so the number in the log matches the file.
    ++lineNo;
    // The cut applies anywhere in the line, so a joystick name in a script cannot contain '#'.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto w = Words(line);
    if (w.empty()) continue;
    long frame = 0;
    std::string why;
    std::optional<Command> c;
    if (w.size() < 3 || w[0] != "frame" || !Number(w[1], frame) || frame < 1) {
      why = "expected \"frame N command\" with N from 1";
    } else {
      c = ParseCommand(Join(w, 2), &why);
    }
    if (!c) {
      ++bad;
      Log::Errorf("{} line {}: {}; line skipped", sourceName, lineNo, why);
      continue;
    }
    Schedule(frame, std::move(*c));
  }
  return bad;
}

// True means that the file was read, even if some of its lines were bad.
bool ScriptedDevice::LoadScriptFile(const std::filesystem::path& file) {
  auto text = Resources::ReadText(file);
  if (!text) {
    Log::Errorf("Input script \"{}\" could not be read; no scripted input", file.string());
    return false;
  }
  const int bad = LoadScript(*text, file.filename().string());
  Log::Infof("Input script \"{}\": {} commands, {} bad lines", file.string(), events_.size(), bad);
  return true;
}

bool ScriptedDevice::At(long frame, std::string_view command) {
  std::string why;
  auto c = ParseCommand(command, &why);
  if (!c) {
    Log::Errorf("Scripted input \"{}\": {}", command, why);
    return false;
  }
  Schedule(frame, std::move(*c));
  return true;
}

// Without an engine, the frame after the last applied one stands in for the next frame.
bool ScriptedDevice::Next(std::string_view command) {
  Engine* e = Engine::Current();
  return At((e ? e->frames() : lastApplied_) + 1, command);
}

// A late frame is moved up: with lastApplied_ at 20, a command for frame 5 is stored under 21.
void ScriptedDevice::Schedule(long frame, Command c) {
  events_.emplace(std::max(frame, lastApplied_ + 1), std::move(c));
}

// Like the other direct calls below, this only queues the command that the text form would give,
// so the key changes at a later Apply and not on return.
void ScriptedDevice::PressKey(KeyCode key) {
  Command c;
  c.kind = Command::Kind::Press;
  c.key = key;
  Schedule(NextFrame(lastApplied_), c);
}

void ScriptedDevice::ReleaseKey(KeyCode key) {
  Command c;
  c.kind = Command::Kind::Release;
  c.key = key;
  Schedule(NextFrame(lastApplied_), c);
}

void ScriptedDevice::SetButton(int joystick, GamepadButton button, bool down) {
  Command c;
  c.kind = Command::Kind::Button;
  c.index = joystick;
  c.button = button;
  c.down = down;
  Schedule(NextFrame(lastApplied_), c);
}

void ScriptedDevice::SetAxis(int joystick, GamepadAxis axis, float value) {
  Command c;
  c.kind = Command::Kind::Axis;
  c.index = joystick;
  c.axis = axis;
  c.value = value;
  Schedule(NextFrame(lastApplied_), c);
}

void ScriptedDevice::ConnectJoystick(int joystick, std::string name, int motors) {
  Command c;
  c.kind = Command::Kind::Connect;
  c.index = joystick;
  c.name = std::move(name);
  c.motors = motors;
  Schedule(NextFrame(lastApplied_), c);
}

void ScriptedDevice::DisconnectJoystick(int joystick) {
  Command c;
  c.kind = Command::Kind::Disconnect;
  c.index = joystick;
  Schedule(NextFrame(lastApplied_), c);
}

// The result is null for a number without an entry, and callers also allow for a stored handle
// that no longer gives a joystick.
Joystick* ScriptedDevice::joystick(int index) const {
  auto it = joysticks_.find(index);
  return it == joysticks_.end() ? nullptr : it->second.Get();
}

Joystick* ScriptedDevice::EnsureJoystick(int index) {
  if (Joystick* j = joystick(index)) return j;
  // A script may drive a gamepad it never connected: connect one for it.
  Joystick& j = input_.ConnectJoystick("Scripted Gamepad", 2);
  // Replaces any stale handle under this number, so later commands reach the new joystick.
  joysticks_[index] = &j;
  return &j;
}

void ScriptedDevice::Apply(long frame) {
  // Set before the loop, so a command scheduled while one is running goes to a later frame and
  // cannot prolong this loop.
  lastApplied_ = std::max(lastApplied_, frame);
  // Takes everything due up to this frame, so skipped frames lose nothing: with commands at 5 and
  // 7, Apply(8) runs both, the one for 5 first.
  while (!events_.empty() && events_.begin()->first <= frame) {
    Command c = std::move(events_.begin()->second);
    // The entry leaves the queue before Run, so the queue can change during the call without
    // affecting `c`.
    events_.erase(events_.begin());
    Run(c);
  }
}

void ScriptedDevice::Run(const Command& c) {
  DeviceState& d = input_.device();
  switch (c.kind) {
    case Command::Kind::Press:
    case Command::Kind::Release:
      d.SetKey(c.key, c.kind == Command::Kind::Press);
      break;
    case Command::Kind::Button:
      EnsureJoystick(c.index)->SetButton(c.button, c.down);
      break;
    case Command::Kind::Axis:
      EnsureJoystick(c.index)->SetAxis(c.axis, c.value);
      break;
    case Command::Kind::Connect:
      if (joystick(c.index)) {
        Log::Warningf("Scripted input: joystick {} is already connected", c.index);
      } else {
        joysticks_[c.index] = &input_.ConnectJoystick(c.name, c.motors);
      }
      break;
    case Command::Kind::Disconnect:
      // The manager is given the joystick's own id, which is separate from the number the script
      // uses as its key.
      if (Joystick* j = joystick(c.index)) input_.DisconnectJoystick(j->id());
      joysticks_.erase(c.index);
      break;
    case Command::Kind::Mouse:
      d.SetMousePosition(c.position);
      break;
    case Command::Kind::Touch: {
      // The first finger also drives the pointer and the first mouse button, as touch screens do.
      const bool known = std::any_of(d.touches().begin(), d.touches().end(), [&](const Touch& t) {
        return t.fingerId == c.index && t.phase != Touch::Phase::Ended;
      });
      // A finger whose touch has ended does not count as known, so touching again with the same
      // number starts a new touch.
      if (known)
        d.TouchMove(c.index, c.position);
      else
        d.TouchDown(c.index, c.position);
      if (c.index == 0) {
        d.SetMousePosition(c.position);
        d.SetMouseButton(0, true);
      }
      break;
    }
    case Command::Kind::Untouch:
      for (const Touch& t : d.touches())
        if (t.fingerId == c.index) {
          // The command has no position, so the finger lifts where it last was. The loop ends
          // right after the call and never steps through a list that TouchUp may have changed.
          d.TouchUp(c.index, t.position);
          break;
        }
      // Outside the loop, so "untouch 0" releases the mouse button even when no touch was found.
      if (c.index == 0) d.SetMouseButton(0, false);
      break;
    case Command::Kind::VPress:
      d.PressVirtualButton(c.name, true);
      break;
    case Command::Kind::VRelease:
      d.ReleaseVirtualButton(c.name, true);
      break;
    case Command::Kind::VAxis:
      d.SetVirtualAxis(c.name, c.value);
      break;
    case Command::Kind::Quit:
      Application::Quit();
      break;
  }
}

}  // namespace engine
