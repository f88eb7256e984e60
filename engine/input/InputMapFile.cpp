// Reading and writing the map document (content/input/maps.json; format in content/input/README.md).
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/input/InputManager.h"

namespace engine {

// content/input/maps.json as it was at build time (generated source, see engine/CMakeLists.txt).
std::string_view DefaultInputMapsText();

namespace {

using nlohmann::json;

/// Where a parse error is, as a person finds it in an editor: line and column (from 1) of the byte
/// the parser stopped at, and what it expected.
std::string PositionText(std::string_view text, std::size_t stop, std::string reason) {
  stop = std::min(stop, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < stop; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (" + reason + ")";
}

std::string ParseErrorText(std::string_view text, const json::parse_error& e) {
  // The library's own text repeats a position of its own; keep only its reason.
  std::string reason = e.what();
  // The cut is after the first ": ", which ends the library's tag and position; a message without
  // one is kept whole.
  if (auto at = reason.find(": "); at != std::string::npos) reason = reason.substr(at + 2);
  // The library counts bytes from 1, while PositionText takes an offset from 0. A byte of 0
  // carries no position and is reported as the start of the text.
  return PositionText(text, e.byte > 0 ? e.byte - 1 : 0, reason);
}

// A number beyond a double (1e400) is an out-of-range error that carries no position: the library
// quotes the number, which is looked up in the text.
std::string OutOfRangeText(std::string_view text, const json::exception& e) {
  const std::string what = e.what();
  // The end of the text is the position reported when the message quotes nothing.
  std::size_t at = text.size();
  if (auto open = what.find('\''); open != std::string::npos)
    if (auto close = what.find('\'', open + 1); close != std::string::npos)
      at = text.find(std::string_view(what).substr(open + 1, close - open - 1));
  std::string reason = what;
  // Drops the bracketed exception tag in front of the message.
  if (auto tag = reason.find("] "); tag != std::string::npos) reason = reason.substr(tag + 2);
  return PositionText(text, at == std::string_view::npos ? text.size() : at, "a number is out of range: " + reason);
}

// A value of the wrong type counts as absent and is not logged: "pole": 3 gives the fallback, just
// as no pole at all does.
std::string Str(const json& j, const char* key, std::string fallback = "") {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Accepts only a JSON true or false; 1 or "true" gives the fallback.
bool Bool(const json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::optional<ControllerType> ParseControllerType(const std::string& s) {
  if (s == "Keyboard") return ControllerType::Keyboard;
  if (s == "Mouse") return ControllerType::Mouse;
  if (s == "Joystick") return ControllerType::Joystick;
  if (s == "Custom") return ControllerType::Custom;
  return std::nullopt;
}

// SaveMaps writes these names and ParseControllerType reads them back with an exact,
// case-sensitive match, so the two must change together.
const char* ControllerTypeName(ControllerType t) {
  switch (t) {
    case ControllerType::Keyboard:
      return "Keyboard";
    case ControllerType::Mouse:
      return "Mouse";
    case ControllerType::Joystick:
      return "Joystick";
    case ControllerType::Custom:
      return "Custom";
  }
  return "Custom";
}

// The spellings must stay those that Element accepts for "range", or a saved map loses its
// elements on the next load.
const char* RangeName(AxisRange r) {
  return r == AxisRange::Full ? "Full" : r == AxisRange::Positive ? "Positive" : "Negative";
}

// A problem with one part of the document: logged, that part skipped, the rest loads.
void Problem(const std::string& what) { Log::Errorf("Input maps: {}", what); }

// Turns the JSON of maps and elements into objects, resolving action names against the list of the
// document being loaded, not the manager's current one. It holds that list by reference, so the
// list must be complete before use and outlive the loader.
struct Loader {
  const std::vector<InputAction>& actions;

  int ActionId(const std::string& name) const {
    for (const auto& a : actions)
      if (a.name == name) return a.id;
    return -1;
  }

  // Reads one binding. An unknown name or spelling is logged with `where` and yields nullopt, so
  // Map drops this element and goes on with the next.
  std::optional<ActionElementMap> Element(const json& j, ControllerType type, const std::string& where) const {
    if (!j.is_object()) {
      Problem(where + ": an element is not an object");
      return std::nullopt;
    }
    ActionElementMap e;
    const std::string action = Str(j, "action");
    e.actionId = ActionId(action);
    if (e.actionId < 0) {
      Problem(where + ": unknown action \"" + action + "\"");
      return std::nullopt;
    }
    // Without a "type" the element takes that of its action. The index is valid because ids are
    // positions in the list and -1 has returned above. InputPlayer::Evaluate goes by the action's
    // type and physicalAxis, not by this field.
    const std::string type_ =
        Str(j, "type", actions[static_cast<std::size_t>(e.actionId)].type == ElementType::Axis ? "Axis" : "Button");
    if (type_ != "Axis" && type_ != "Button") {
      Problem(where + ": element type \"" + type_ + "\" is neither Axis nor Button");
      return std::nullopt;
    }
    e.elementType = type_ == "Axis" ? ElementType::Axis : ElementType::Button;
    const std::string pole = Str(j, "pole", "Positive");
    if (pole != "Positive" && pole != "Negative") {
      Problem(where + ": pole \"" + pole + "\" is neither Positive nor Negative");
      return std::nullopt;
    }
    e.axisContribution = pole == "Positive" ? Pole::Positive : Pole::Negative;
    const std::string range = Str(j, "range", "Full");
    if (range == "Full")
      e.axisRange = AxisRange::Full;
    else if (range == "Positive")
      e.axisRange = AxisRange::Positive;
    else if (range == "Negative")
      e.axisRange = AxisRange::Negative;
    else {
      Problem(where + ": axis range \"" + range + "\" unknown");
      return std::nullopt;
    }
    e.invert = Bool(j, "invert", false);
    e.enabled = Bool(j, "enabled", true);
    if (auto it = j.find("id"); it != j.end() && it->is_number_integer()) e.id = it->get<int>();

    if (type == ControllerType::Keyboard) {
      auto it = j.find("key");
      std::optional<KeyCode> key;
      // A key may be a number, as SaveMaps writes it, or a name. A number must pass IsKeyCode
      // before the cast, so that no value outside the enum gets into the map.
      if (it != j.end() && it->is_number_integer()) {
        const int v = it->get<int>();
        if (IsKeyCode(v)) key = static_cast<KeyCode>(v);
      } else if (it != j.end() && it->is_string()) {
        key = ParseKeyCode(it->get<std::string>());
      }
      // Key codes also cover mouse buttons, which a keyboard map must not hold.
      if (!key || !IsKeyboardKey(*key)) {
        Problem(where + ": element of \"" + action + "\" names no keyboard key");
        return std::nullopt;
      }
      e.keyCode = *key;
      e.elementIdentifierName = KeyDisplayName(*key);
    } else {
      // "button" is looked at first, so an element with both a button and an axis string binds the
      // button. The enum value is stored as a plain index, which ReadJoystick casts back.
      if (auto b = j.find("button"); b != j.end() && b->is_string()) {
        auto gb = ParseGamepadButton(b->get<std::string>());
        if (!gb) {
          Problem(where + ": unknown gamepad button \"" + b->get<std::string>() + "\"");
          return std::nullopt;
        }
        e.elementIndex = static_cast<int>(*gb);
        e.elementIdentifierName = std::string(GamepadButtonDisplayName(*gb));
      } else if (auto a = j.find("axis"); a != j.end() && a->is_string()) {
        auto ga = ParseGamepadAxis(a->get<std::string>());
        if (!ga) {
          Problem(where + ": unknown gamepad axis \"" + a->get<std::string>() + "\"");
          return std::nullopt;
        }
        e.elementIndex = static_cast<int>(*ga);
        // Buttons and axes both count from 0, so this flag alone tells ReadJoystick which of the
        // two an index means.
        e.physicalAxis = true;
        e.elementIdentifierName = std::string(GamepadAxisDisplayName(*ga));
      } else {
        Problem(where + ": element of \"" + action + "\" names no gamepad button or axis");
        return std::nullopt;
      }
    }
    return e;
  }

  // Returns nullptr only when the map itself is unusable. Bad elements are left out one by one,
  // and a map without any elements is still returned.
  std::unique_ptr<ControllerMap> Map(const json& j, const std::string& where) const {
    if (!j.is_object()) {
      Problem(where + ": a map is not an object");
      return nullptr;
    }
    auto type = ParseControllerType(Str(j, "controller"));
    // Mouse and Custom are known names but are refused, since Evaluate reads keyboard and joystick
    // maps only.
    if (!type || (*type != ControllerType::Keyboard && *type != ControllerType::Joystick)) {
      Problem(where + ": controller \"" + Str(j, "controller") + "\" has no maps (Keyboard or Joystick)");
      return nullptr;
    }
    auto map = std::make_unique<ControllerMap>(*type, Str(j, "category", "Default"), Str(j, "layout", "Default"));
    map->SetEnabled(Bool(j, "enabled", true));
    // Gives element problems their place in the log, such as "player 0 Default/Default".
    const std::string here = where + " " + map->category() + "/" + map->layout();
    if (auto els = j.find("elements"); els != j.end() && els->is_array())
      for (const auto& ej : *els)
        if (auto e = Element(ej, *type, here)) map->Add(std::move(*e));
    return map;
  }
};

}  // namespace

bool InputManager::LoadMaps(std::string_view text, std::string* error) { return LoadMapsFrom(text, "", error); }

// Parses and builds into locals and replaces the manager's data only after the last check, so
// every return through fail leaves actions, players and joystick assignments as they were.
// Problems inside single entries are logged and skipped, while a missing list or an empty result
// refuses the whole document.
bool InputManager::LoadMapsFrom(std::string_view text, const std::string& source, std::string* error) {
  // Logs, fills `error` if the caller gave one, and returns false, so that a check can end with
  // "return fail(...)".
  auto fail = [&](const std::string& why) {
    if (source.empty())
      Log::Errorf("Input maps not loaded: {}", why);
    else
      Log::Errorf("Input maps not loaded from \"{}\": {}", source, why);
    if (error) *error = why;
    return false;
  };
  json doc;
  // parse_error derives from json::exception, so it must be caught first; the second handler is
  // for errors without a byte position.
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    return fail("the document is not valid JSON: " + ParseErrorText(text, e));
  } catch (const json::exception& e) {
    return fail("the document is not valid JSON: " + OutOfRangeText(text, e));
  }
  if (!doc.is_object()) return fail("the document is not a JSON object");
  auto acts = doc.find("actions");
  if (acts == doc.end() || !acts->is_array()) return fail("no \"actions\" list");

  std::vector<InputAction> actions;
  for (const auto& a : *acts) {
    // An entry that is not an object gets an empty name and so takes the same skip as a nameless
    // one.
    const std::string name = a.is_object() ? Str(a, "name") : "";
    if (name.empty()) {
      Problem("an action without a name is skipped");
      continue;
    }
    if (std::any_of(actions.begin(), actions.end(), [&](const InputAction& x) { return x.name == name; })) {
      Problem("action \"" + name + "\" is listed twice; the first counts");
      continue;
    }
    InputAction act;
    // The id is the position among the accepted actions, so skipped entries leave no gap: "Jump",
    // "Jump", "Fire" gives Jump 0 and Fire 1. GetAction(int) and the players' state arrays index
    // by it, so the order must not change after this.
    act.id = static_cast<int>(actions.size());
    act.name = name;
    // Unlike an element with an unknown type, such an action is kept, because dropping it would
    // also drop every element that names it.
    const std::string type = Str(a, "type", "Button");
    if (type != "Axis" && type != "Button")
      Problem("action \"" + name + "\" has type \"" + type + "\"; read as Button");
    act.type = type == "Axis" ? ElementType::Axis : ElementType::Button;
    act.category = Str(a, "category", "Default");
    act.descriptiveName = Str(a, "description", name);
    actions.push_back(std::move(act));
  }

  // Created only now, when the action list is finished, since every element looks its action up
  // there.
  Loader loader{actions};
  // Named map templates that players copy.
  std::vector<std::unique_ptr<ControllerMap>> templates;
  if (auto maps = doc.find("maps"); maps != doc.end() && maps->is_array())
    for (const auto& mj : *maps)
      if (auto m = loader.Map(mj, "map")) templates.push_back(std::move(m));

  // "maps" may be absent, for players can carry their maps inline, but "players" is required.
  auto players = doc.find("players");
  if (players == doc.end() || !players->is_array()) return fail("no \"players\" list");

  // Build everything first: a broken document must leave the current data untouched.
  std::vector<std::unique_ptr<InputPlayer>> built;
  for (const auto& pj : *players) {
    if (!pj.is_object() || !pj.contains("id") || !pj["id"].is_number_integer()) {
      Problem("a player without an integer id is skipped");
      continue;
    }
    const int id = pj["id"].get<int>();
    // The system id is reserved because GetPlayer answers it with the system player before looking
    // at the list. Of two entries with the same id the first is kept.
    if (id < 0 || id == kSystemPlayerId ||
        std::any_of(built.begin(), built.end(), [&](const auto& p) { return p->id() == id; })) {
      Problem("player id " + std::to_string(id) + " is negative, reserved or listed twice; skipped");
      continue;
    }
    // The constructor only stores the reference to the manager, so building a player changes
    // nothing in the current data.
    auto p = std::make_unique<InputPlayer>(*this, id, Str(pj, "name", "Player" + std::to_string(id)));
    p->SetPlaying(Bool(pj, "playing", true));
    // Off unless the document says so: without it Evaluate skips the player's keyboard maps.
    p->SetKeyboard(Bool(pj, "keyboard", false));
    const std::string where = "player " + std::to_string(id);
    if (auto pm = pj.find("maps"); pm != pj.end() && pm->is_array()) {
      for (const auto& mj : *pm) {
        if (!mj.is_object()) continue;
        std::unique_ptr<ControllerMap> map;
        // The presence of "elements" decides: with it the entry is a full map of its own, without
        // it the entry names a template by controller, category and layout.
        if (mj.contains("elements")) {
          map = loader.Map(mj, where);
        } else {
          auto type = ParseControllerType(Str(mj, "controller"));
          const std::string cat = Str(mj, "category", "Default"), lay = Str(mj, "layout", "Default");
          // The player gets a new map filled from the template, so a later remap for one player
          // does not reach the others. The loop runs to the end, so the last of several equal
          // templates is the one used.
          for (const auto& t : templates)
            if (type && t->controllerType() == *type && t->category() == cat && t->layout() == lay) {
              map = std::make_unique<ControllerMap>(t->controllerType(), cat, lay);
              for (const auto& e : t->elements()) map->Add(e);
            }
          if (!map) Problem(where + ": no map " + Str(mj, "controller") + " " + cat + "/" + lay);
        }
        if (!map) continue;
        // The player's entry sets the enabled state; for a copied template the template's own flag
        // is not taken over.
        map->SetEnabled(Bool(mj, "enabled", true));
        p->AddMap(std::move(map));
      }
    }
    built.push_back(std::move(p));
  }
  // A document that maps nothing would leave the game without controls: refuse it like a broken one.
  if (actions.empty()) return fail("no usable action");
  if (built.empty()) return fail("no usable player");
  // GetPlayers, playingPlayers and AutoAssign walk the list as it stands and rely on ascending
  // ids.
  std::sort(built.begin(), built.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });

  // Keep joystick assignments across a reload, by player id.
  std::vector<std::pair<int, std::vector<Joystick*>>> assigned;
  // Must be read before ClearPlayers destroys the old players. The Joystick objects belong to the
  // manager and are not replaced, so these pointers stay valid throughout.
  for (InputPlayer* p : GetPlayers(true)) assigned.emplace_back(p->id(), p->joysticks());

  actions_ = std::move(actions);
  // Also renews the system player, so every InputPlayer pointer from before is dead from here on.
  // The new players have no action states until the next Evaluate and read as released.
  ClearPlayers();
  players_ = std::move(built);
  // A player id that the new document lacks is passed over. Its joystick then belongs to nobody
  // until someone calls AssignJoystick, because AutoAssign runs only for newly connected ones.
  for (auto& [id, sticks] : assigned)
    if (InputPlayer* p = GetPlayer(id))
      for (Joystick* j : sticks) p->AddJoystick(*j);
  return true;
}

bool InputManager::LoadMapsFromContent(std::string_view relative) {
  bool ok = false;
  auto file = Resources::FindFile(relative, {".json"});
  if (!file) {
    Log::Errorf("Input maps: \"{}.json\" not found in the content folders", relative);
  } else if (auto text = Resources::ReadText(*file); !text) {
    Log::Errorf("Input maps: \"{}\" could not be read", file->string());
  } else {
    ok = LoadMapsFrom(*text, file->string(), nullptr);
  }
  // Only an empty manager falls back to the defaults; a failed reload during play keeps the
  // current maps. `ok` stays false either way, so the caller still learns that its file did not
  // load.
  if (!ok && players_.empty()) {
    // Nothing loaded and nothing to keep: the maps the game shipped with, built in, keep it playable.
    Log::Error("Input maps: the built-in default maps are used");
    if (!LoadMapsFrom(DefaultMapsText(), "built-in default maps", nullptr)) {
      // Only a build from broken content gets here. The game asks for players 0 and 1 by number:
      // give it players that read nothing, not none.
      for (int id = 0; id < 2; ++id) {
        players_.push_back(std::make_unique<InputPlayer>(*this, id, "Player" + std::to_string(id)));
        players_.back()->SetKeyboard(true);
      }
    }
  }
  return ok;
}

std::string_view InputManager::DefaultMapsText() { return DefaultInputMapsText(); }

// Writes each player's maps in full with their elements, so loading the result takes the inline
// branch and needs no "maps" templates. The system player is not part of the output.
std::string InputManager::SaveMaps() const {
  json doc;
  // LoadMapsFrom does not look at this number.
  doc["version"] = 1;
  json acts = json::array();
  for (const auto& a : actions_)
    acts.push_back({{"name", a.name},
                    {"type", a.type == ElementType::Axis ? "Axis" : "Button"},
                    {"category", a.category},
                    {"description", a.descriptiveName}});
  doc["actions"] = acts;
  json players = json::array();
  for (const auto& p : players_) {
    json pj{{"id", p->id()}, {"name", p->name()}, {"playing", p->isPlaying()}, {"keyboard", p->hasKeyboard()}};
    json maps = json::array();
    for (const ControllerMap* m : p->GetAllMaps()) {
      json mj{{"controller", ControllerTypeName(m->controllerType())},
              {"category", m->category()},
              {"layout", m->layout()},
              {"enabled", m->enabled()}};
      json els = json::array();
      for (const auto& e : m->elements()) {
        const InputAction* a = GetAction(e.actionId);
        // An element without a known action has no name to write, and Element would refuse it on
        // loading.
        if (!a) continue;
        json ej{{"id", e.id},
                {"action", a->name},
                {"type", e.elementType == ElementType::Axis ? "Axis" : "Button"},
                {"pole", PoleName(e.axisContribution)},
                {"range", RangeName(e.axisRange)},
                {"invert", e.invert},
                {"enabled", e.enabled}};
        if (m->controllerType() == ControllerType::Keyboard) {
          // This goes back in through the numeric branch of Element.
          ej["key"] = static_cast<int>(e.keyCode);  // numbers are stable, names are for people
        } else if (e.physicalAxis) {
          // The index came from this enum in Element, so the cast restores the axis; physicalAxis
          // decides between the axis and button names.
          ej["axis"] = std::string(GamepadAxisName(static_cast<GamepadAxis>(e.elementIndex)));
        } else {
          ej["button"] = std::string(GamepadButtonName(static_cast<GamepadButton>(e.elementIndex)));
        }
        els.push_back(std::move(ej));
      }
      mj["elements"] = std::move(els);
      maps.push_back(std::move(mj));
    }
    pj["maps"] = std::move(maps);
    players.push_back(std::move(pj));
  }
  doc["players"] = players;
  return doc.dump(2);
}

}  // namespace engine
