/*
 * Builds the control help as text out of the input maps and writes it into a text mesh. Refresh
 * picks the player and asks UsesPad for the device. Build then joins translated captions from
 * Caption with the element names that Bound finds in the player's maps. OnEnable runs Refresh at
 * once and subscribes it to language changes.
 */
#include "game/ui/ControlsHelpText.h"

#include <optional>

#include "engine/input/Controller.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/TextCase.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/services/Localization.h"
#include "game/services/LocalizationFonts.h"
#include "game/ui/GUIManager.h"

namespace qor {

namespace {

// The name of the element bound to `action` (in direction `pole` for an axis) in the player's play
// maps of one device; "-" when nothing is bound.
std::string Bound(const engine::InputPlayer& p, engine::ControllerType type, const char* action,
                  std::optional<engine::Pole> pole = std::nullopt) {
  engine::InputManager* input = engine::InputManager::Current();
  const int id = input ? input->GetActionId(action) : -1;
  // A missing input manager and a negative action id both end here, so the caller still gets a
  // dash to print after the caption.
  if (id < 0) return "-";
  for (engine::ControllerMap* map : p.GetMaps(type)) {
    // Play keys are shown even while the pause has them switched off.
    if (map->category() != "BeatEmUp") continue;
    // The first match wins: an action with two keys shows the one listed first. Without a pole the
    // side of the axis doesn't matter, as for buttons or a whole stick.
    for (const engine::ActionElementMap& b : map->ElementMapsWithAction(id))
      if (!pole || b.axisContribution == *pole) return b.elementName();
  }
  return "-";
}

std::string Caption(const char* sentence) { return engine::ToUpperUtf8(Localization::GetSentence(sentence)); }

}  // namespace

// Returns an empty string when there is no input manager or no such player.
std::string ControlsHelpText::Build(int player, bool pad) {
  engine::InputManager* input = engine::InputManager::Current();
  engine::InputPlayer* p = input ? input->GetPlayer(player) : nullptr;
  if (!p) return {};
  const engine::ControllerType type = pad ? engine::ControllerType::Joystick : engine::ControllerType::Keyboard;
  using engine::Pole;
  std::string move;
  if (pad) {
    move = Bound(*p, type, "AxisX");
  } else {
    // A stick is one axis name, but keys need one for each direction. With W on positive AxisY, A
    // on negative AxisX, S and D opposite them, this reads "W A S D".
    move = Bound(*p, type, "AxisY", Pole::Positive) + " " + Bound(*p, type, "AxisX", Pole::Negative) + " " +
           Bound(*p, type, "AxisY", Pole::Negative) + " " + Bound(*p, type, "AxisX", Pole::Positive);
  }
  const auto pair = [&](const char* s1, const char* a1, const char* s2, const char* a2) {
    return Caption(s1) + ": " + Bound(*p, type, a1) + "   " + Caption(s2) + ": " + Bound(*p, type, a2);
  };
  std::string out =
      Caption("CONTROLS_MOVE") + ": " + move + "   " + Caption("ACTION_RUN") + ": " + Bound(*p, type, "Run");
  out += "\n" + pair("ACTION_ATTACK0", "Attack0", "ACTION_ATTACK1", "Attack1");
  out += "\n" + pair("ACTION_BLOCK", "Block", "ACTION_GRAB", "Grab");
  out += "\n" + pair("ACTION_SWITCHPLAYER", "Switch", "CONTROLS_PAUSE", "OpenMenu");
  return out;
}

bool ControlsHelpText::UsesPad(int player) {
  engine::InputManager* input = engine::InputManager::Current();
  engine::InputPlayer* p = input ? input->GetPlayer(player) : nullptr;
  if (!p) return false;
  const engine::Controller* last = p->lastActiveController().Get();
  // The last active device decides. Before any input, a player with a keyboard gets the keys even
  // if a pad is connected too.
  return last ? last->type() == engine::ControllerType::Joystick : (!p->hasKeyboard() && p->joystickCount() > 0);
}

void ControlsHelpText::Refresh() {
  if (!text) text = gameObject()->GetComponentInChildren<engine::TextMeshBase>(true);
  engine::TextMeshBase* t = text.Get();
  engine::InputManager* input = engine::InputManager::Current();
  if (!t || !input) return;
  int player = playerIndex;
  // The choice goes into a local and playerIndex stays -1, so the next Refresh can follow another
  // menu player.
  if (player < 0) player = GUIManager::menuInputPlayer >= 0 ? GUIManager::menuInputPlayer : 0;
  t->SetText(Build(player, UsesPad(player)));
  // The language font goes on after the text: put on an empty mesh first, the text never shows.
  if (LocalizationFontsManager* fonts = LocalizationFontsManager::instance()) fonts->Process(t);
}

void ControlsHelpText::OnEnable() {
  // Dropping the old connection first keeps a single subscription however often the object is
  // enabled.
  _languageListener.Remove();
  _languageListener = Localization::instance().OnLanguageChanged.Subscribe(this, &ControlsHelpText::Refresh);
  Refresh();
}

// Language changes missed while disabled are made up for by the Refresh in OnEnable.
void ControlsHelpText::OnDisable() { _languageListener.Remove(); }
void ControlsHelpText::OnDestroy() { _languageListener.Remove(); }

void ControlsHelpText::Register(engine::TypeRegistry& reg) {
  reg.Class<ControlsHelpText>("ControlsHelpText")
      .Base<engine::Component>()
      .Field("playerIndex", &ControlsHelpText::playerIndex)
      .Field("text", &ControlsHelpText::text);
}

}  // namespace qor
