/*
 * Runs the demo's title, its control sheet and a gag component. On the title, Awake sets both
 * player slots and the difficulty, Update turns a key press into a fade, and Finish ends the fade
 * by quitting or loading the level. The `fading` and `exit` flags carry the choice from the key
 * press to Finish, while the slots and the multiplier live outside the title in PlayerManager and
 * QorVARS. The sheet lays itself out again in each OnGUI call and hides its own object when its
 * button is pressed.
 */
#include "game/tools/DFIGHT.h"

#include <algorithm>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QorCONSTS.h"
#include "game/ui/NotShippedNotice.h"

namespace qor {

using engine::GUI;
using engine::GuiRect;

namespace {
const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};

// Passes the slot's present user back in, so only the controller and the hero change.
void BindSlot(int slot, Player::CHARACTER hero, bool cpu) {
  Player& p = PlayerManager::players[slot];
  p.Bind(p.user(), cpu ? Player::CONTROLLER::CPU : Player::CONTROLLER::KEYBOARD, hero);
}
}  // namespace

// ---- title ----------------------------------------------------------------------------------

bool DFIGHT_MainMenuGUI::GormCPU() const { return PlayerManager::players[0].controller() == Player::CONTROLLER::CPU; }
void DFIGHT_MainMenuGUI::SetGormCPU(bool cpu) { BindSlot(0, Player::CHARACTER::GORM, cpu); }
bool DFIGHT_MainMenuGUI::ValixCPU() const { return PlayerManager::players[1].controller() == Player::CONTROLLER::CPU; }
void DFIGHT_MainMenuGUI::SetValixCPU(bool cpu) { BindSlot(1, Player::CHARACTER::VALIX, cpu); }
// The exact comparison works because the setter stores the literal 1. If
// `DifficultyHardMultiplier` is itself set to 1, hard mode reads as easy too.
bool DFIGHT_MainMenuGUI::DifficultyModeEasy() const { return QorVARS::difficultyMultiplier == 1.0f; }
void DFIGHT_MainMenuGUI::SetDifficultyModeEasy(bool easy) {
  QorVARS::difficultyMultiplier = easy ? 1.0f : DifficultyHardMultiplier;
}

// Slots and difficulty are set again whenever a title awakes, so choices made earlier do not carry
// over. With the default hard multiplier the demo starts at 2.
void DFIGHT_MainMenuGUI::Awake() {
  SetGuiDepth(5);
  SetGormCPU(false);
  SetValixCPU(true);
  SetDifficultyModeEasy(false);
  engine::Log::Infof("DFIGHT: difficulty multiplier {} (easy mode {})", QorVARS::difficultyMultiplier,
                     DifficultyModeEasy() ? "on" : "off");
}

void DFIGHT_MainMenuGUI::Update() {
  // The fade is advanced before the keys are read, so a press starts moving the blend on the next
  // frame.
  if (fading) {
    engine::ColorBlend* fx = blend.Get();
    _fadeSeconds += engine::Time::deltaTime();
    // Without a blend effect there is nothing to fade, so the choice is carried out at once
    // instead of waiting for an amount that never grows.
    if (!fx) {
      Finish();
    } else {
      // At 2 per second a fade from 0 passes 1 after about half a second.
      fx->amount += 2.0f * engine::Time::deltaTime();
      if (fx->amount > 1.0f) {
        fx->amount = 1.0f;
        Finish();
      }
    }
  }
  // Escape is tested first because it would also count as any key. It is accepted during a fade as
  // well: pressed while fading into the level, it sets `exit` and the running fade ends in
  // quitting.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    if (!fading) engine::Log::Info("DFIGHT: fading out to quit");
    fading = true;
    exit = true;
  } else if (engine::Input::anyKeyDown() && !fading) {
    engine::Log::Infof("DFIGHT: key pressed, fading into {}", kLevel);
    fading = true;
  }
}

// Clears `fading` before anything else, because Update ignores ordinary keys while it is set and
// the title may stay open after a refused level. `_fadeSeconds` serves the log alone.
void DFIGHT_MainMenuGUI::Finish() {
  fading = false;
  engine::Log::Infof("DFIGHT: fade done in {:.1f} s", _fadeSeconds);
  _fadeSeconds = 0.0f;
  if (exit) {
    engine::Log::Info("DFIGHT: quit");
    engine::Application::Quit();
    return;
  }
  engine::Log::Infof("DFIGHT: loading {}", kLevel);
  if (!NotShippedNotice::Check(kLevel, "DFIGHT")) {
    // The title comes back instead of a black screen, and a later key tries again.
    if (engine::ColorBlend* fx = blend.Get()) fx->amount = 0.0f;
    return;
  }
  engine::SceneManager::LoadScene(kLevel);
}

void DFIGHT_MainMenuGUI::OnGUI() {
  GUI::SetDepth(5);
  if (engine::Object* panel = option_panel.Get(); panel && panel->activeInHierarchy()) return;
  // The banner is drawn with the default skin in black. The title's own skin and white are set
  // after it, so they do not affect it.
  GUI::ResetSkin();
  GUI::SetColor(kBlack);
  GUI::Label({5, 1, 1280, 50}, kBanner);
  GUI::SetSkin(skin);
  GUI::SetColor(kWhite);
}

void DFIGHT_MainMenuGUI::Register(engine::TypeRegistry& reg) {
  reg.Class<DFIGHT_MainMenuGUI>("DFIGHT_MainMenuGUI")
      .Base<engine::GuiBehaviour>()
      .Field("backgroundImage", &DFIGHT_MainMenuGUI::backgroundImage)
      .Field("skin", &DFIGHT_MainMenuGUI::skin)
      .Field("DifficultyHardMultiplier", &DFIGHT_MainMenuGUI::DifficultyHardMultiplier)
      .Field("option_panel", &DFIGHT_MainMenuGUI::option_panel)
      .Field("blend", &DFIGHT_MainMenuGUI::blend)
      .Field("fading", &DFIGHT_MainMenuGUI::fading)
      .Field("exit", &DFIGHT_MainMenuGUI::exit);
}

// ---- control sheet --------------------------------------------------------------------------

namespace {
struct SheetRow {
  float y;
  const char* action;
  const char* p1;
  const char* p2;
  const char* pad;
};
// Each `y` is the top of a line, 30 below the one before. The heading under the table sits at 280,
// so a further row at 270 would run into it.
constexpr SheetRow kRows[] = {
    {90, "Move:", "ARROW KEYS", "W, A, S, D", "LEFT_STICK"},
    {120, "Primary attack:", "O", "E", "BTN1"},
    {150, "Secondary attack:", "P", "R", "BTN2"},
    {180, "Parry:", "I", "T", "BTN3"},
    {210, "Action/Grab:", "U", "F", "BTN4"},
    {240, "Run:", "RIGHT SHIFT", "LEFT SHIFT", "LEFT STICK BTN"},
};
// The tabs align the second column by hand, so a longer or shorter move name may need a different
// number of them.
constexpr const char* kGormMoves =
    "Double slap\t\tPRIMARY ATTACK + SECONDARY ATTACK\n"
    "Double hammerfist\tSECONDARY ATACK  +  PRIMARY SECONDARY\n"
    "Charge throw\t\tHOLD SECONDARY ATTACK\n"
    "Scrum\t\t\tHOLD PARRY  (with a lot of enemies)\n"
    "Self fist\t\t\tPARRY  +  SECONDARY ATTACK\n"
    "Bonecrusher\t\tPARRY  +  PRIMARY ATTACK\n";
// Each entry ends its own line, and OnGUI puts a bare "|" line between entries but not before the
// first or after the last.
constexpr const char* kDebugKeys[] = {
    "|  Pause\t\t  ESC\n",  "|  Switch char.\t   5\n", "|  Gorm CPU\t   4\n",         "|  Gorm HUMAN \t   3\n",
    "|  Valix CPU\t   2\n", "|  Valix HUMAN\t   1\n",  "|  Switch character  SPACE\n"};
}  // namespace

void DFIGHT_OptionPanel::Awake() { SetGuiDepth(-10); }

void DFIGHT_OptionPanel::OnGUI() {
  GUI::SetDepth(-10);
  GUI::SetSkin(skin);
  GUI::SetBackgroundColor(kBlack);
  // The division is done in integers, which keeps the layout on whole pixels. A width of 1280
  // gives 640, so the box spans 240 to 1040.
  const float c = static_cast<float>(engine::Screen::width() / 2);
  GUI::Box({c - 400, 25, 800, 500});
  GUI::Label({c - 45, 27, 90, 30}, "CONTROLS");
  GUI::Label({c - 250, 50, 150, 40}, " Player 1\nKeyboard");
  GUI::Label({c - 100, 50, 150, 40}, " Player 2\nKeyboard");
  GUI::Label({c + 50, 50, 150, 40}, "  P1/P2\nGamepad");
  for (const SheetRow& r : kRows) {
    GUI::Label({c - 390, r.y, 150, 40}, r.action);
    GUI::Label({c - 250, r.y, 150, 40}, r.p1);
    GUI::Label({c - 100, r.y, 150, 40}, r.p2);
    GUI::Label({c + 50, r.y, 150, 40}, r.pad);
  }
  GUI::Label({c - 390, 280, 800, 40}, "Gorm's special attacks");
  GUI::Label({c - 370, 300, 800, 200}, kGormMoves);
  GUI::Label({c - 390, 420, 800, 40}, "Valix's special attacks");
  GUI::Label({c - 370, 440, 800, 200}, "Trick with object\t\tACTION");
  std::string debug;
  for (std::size_t i = 0; i < std::size(kDebugKeys); ++i) {
    if (i > 0) debug += "|\n";
    debug += kDebugKeys[i];
  }
  GUI::Label({c + 190, 260, 250, 300}, debug);
  // Set after the labels so that only the button takes the red.
  GUI::SetColor(kRed);
  if (GUI::Button({c - 150, 470, 300, 40}, "Main Menu")) hMainMenu();
}

// Outside the "DFIGHT" scene the button just hides the sheet, for instance over the title, which
// then draws its banner again.
void DFIGHT_OptionPanel::hMainMenu() {
  if (engine::SceneManager::activeSceneName() == "DFIGHT") {
    AudioManager::StopMusic();
    engine::SceneManager::LoadScene("DFIGHT_MainMenu");
  }
  gameObject()->SetActive(false);
}

void DFIGHT_OptionPanel::Register(engine::TypeRegistry& reg) {
  reg.Class<DFIGHT_OptionPanel>("DFIGHT_OptionPanel")
      .Base<engine::GuiBehaviour>()
      .Field("skin", &DFIGHT_OptionPanel::skin)
      .Method("hMainMenu", &DFIGHT_OptionPanel::hMainMenu);
}

// ---- gag walker -----------------------------------------------------------------------------

void DonOrvo::OnEnable() {
  // The upper bound is exclusive, so the draw gives 0 to 4 and the default branch stands for 4.
  fate = engine::Random::Range(0, 5);
  switch (fate) {
    case 0:
      DonOrvoVieneMangiatoDalTirannosauro_EMuore();
      break;
    case 1:
      DonOrvoNonRispettaLaPrecedenza_EMuore();
      break;
    case 2:
      DonOrvoVolaVia_PoiPrecipitaEMuore();
      break;
    case 3:
      DonOrvoTornaIndietroNelTempo_EMuore();
      break;
    default:
      DonOrvoDiventaAteo_EMuore();
      break;
  }
}

void DonOrvo::Update() {
  // Follows the object's own right axis, so turning the object turns its path. At the default
  // speed it covers about 80 units in the 20 s before it is removed.
  transform().SetPosition(transform().position() + transform().right() * (speed * engine::Time::deltaTime()));
}

// The removal is only scheduled, so the walker keeps moving until then. The fates differ in
// nothing but the text logged here.
void DonOrvo::Die(const char* how) {
  engine::Log::Infof("DonOrvo: {}", how);
  engine::Object::Destroy(gameObject(), kLifeSeconds);
}

void DonOrvo::DonOrvoVieneMangiatoDalTirannosauro_EMuore() { Die("eaten by a dinosaur"); }
void DonOrvo::DonOrvoNonRispettaLaPrecedenza_EMuore() { Die("ignores the right of way"); }
void DonOrvo::DonOrvoVolaVia_PoiPrecipitaEMuore() { Die("flies away, then crashes"); }
void DonOrvo::DonOrvoTornaIndietroNelTempo_EMuore() { Die("goes back in time"); }
void DonOrvo::DonOrvoDiventaAteo_EMuore() { Die("loses his faith"); }

void DonOrvo::Register(engine::TypeRegistry& reg) {
  reg.Class<DonOrvo>("DonOrvo").Base<engine::Component>().Field("speed", &DonOrvo::speed);
}

}  // namespace qor
