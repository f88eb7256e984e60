/*
 * Runs the two-player hero choice, from the first pointer move to the level load. Start builds two
 * player states that point back at the screen. Update then lets each one read its input and
 * derives the arrows, help panels and confirm window from the resulting values, so those values
 * are the single source for what is shown. A confirm locks both states and starts a countdown
 * routine, which ends by binding the player slots and loading the level. Going back during the
 * countdown undoes all of that, while going back outside it leaves the screen.
 */
#include "game/ui/CharacterSelector.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/Bloom.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/Main.h"
#include "game/core/PlayerManager.h"
#include "game/services/KeyboardRemap.h"
#include "game/services/Localization.h"
#include "game/ui/ButtonIcons.h"
#include "game/ui/CharacterSelectorCharacterInfo.h"
#include "game/ui/GUIContainer.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuTemp.h"

namespace qor {

namespace {

// Flashes a hero's material in a player's colour, then lets it rest.
engine::Routine FlashRoutine(engine::Ref<engine::Renderer> renderer, engine::Color color) {
  // The renderer is looked up again at each use because the flash spans many frames. If the hero
  // is destroyed meanwhile, the lookup gives null and the routine ends instead of touching a dead
  // object.
  auto material = [&renderer]() -> engine::Material* {
    engine::Renderer* r = renderer.Get();
    return r ? r->material() : nullptr;
  };
  if (engine::Material* m = material()) {
    m->SetFloat("_HpFlash", 0.0f);
    m->SetColor("_FXColor", engine::Color(0.0f));
    m->SetColor("_FXColor", color);
  }
  float t = 0.0f;
  // t grows by 4 per second, so the ramp from 0 to 1.1 takes about 0.28 seconds. The last value
  // written stays above zero, which is why the flash is reset to 0 after the loop.
  while (t <= 1.1f) {
    engine::Material* m = material();
    if (!m) co_return;
    m->SetFloat("_HpFlash", t);
    t += 4.0f * engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (engine::Material* m = material()) m->SetFloat("_HpFlash", 0.0f);
  co_await engine::NextFrame();
}

}  // namespace

// The two arrow groups are exclusive: any non-zero value shows the selected arrow and hides the
// centre ones. The sign makes no difference here, since Update moves the arrow to the right hero.
void CharacterSelectorArrow::SetValue(int value) {
  if (engine::Object* s = selectedArrow.Get()) s->SetActive(value != 0);
  for (const auto& c : centerArrows)
    if (engine::Object* o = c.Get()) o->SetActive(value == 0);
}

// ---- one player's choice ----

PlayerAssignmentState::PlayerAssignmentState(CharacterSelector& manager, int idx)
    : index(idx), _manager(&manager), controllerConnected(CharacterSelector::GamepadPresent()) {}

// Works as a small state machine fed by one axis. A push moves the pointer one place, then
// LISTEN_NO_INPUT holds it until the axis returns to zero, so a held stick does not run from one
// hero to the other. It reads the other player through _players, so both states must exist before
// the first call.
void PlayerAssignmentState::Listen() {
  CharacterSelector& m = *_manager;
  const bool touch = m.readsTouchChoice();
  float axis = 0.0f;
  engine::InputManager* input = engine::InputManager::Current();
  engine::InputPlayer* player = input ? input->GetPlayer(index) : nullptr;
  if (touch)
    axis = m.mobileCharSelection;
  else if (player)
    axis = player->GetAxis("Menu_AxisX");

  // During the countdown the direction of a push no longer matters. Any non-zero axis puts this
  // player on a hero through AutoAssign, so a player still in the centre can join late.
  if (_state == STATE::LOCK) {
    if (axis != 0.0f) AutoAssign();
    return;
  }
  if (_state == STATE::LISTEN_NO_INPUT) {
    if (axis == 0.0f) _state = STATE::LISTEN_INPUT;
    return;
  }
  if (axis != 0.0f) {
    // The touch choice is shared by both players, so it is cleared once taken. Otherwise player 1,
    // who listens later in the same frame, could take the same press, and this player would never
    // see the zero that re-arms it.
    if (touch) m.mobileCharSelection = 0.0f;
    _oldValue = value;
    // From -1 a push right gives 0 and a second one gives 1; a push left at -1 stays at -1.
    value = std::clamp(axis >= 0.0f ? value + 1 : value - 1, -1, 1);
    _state = STATE::LISTEN_NO_INPUT;
    // The centre can hold both players, so there is nobody to displace and no hero to flash.
    if (value == 0) return;
    PlayerAssignmentState& other = m._players[static_cast<size_t>(otherPlayerIndex())];
    // Two players cannot share a hero: the one who arrives pushes the other across. If player 1 is
    // on -1 and player 0 moves there, player 1 goes to 1 and flashes in its own colour.
    if (other.value == value) {
      other.value = -value;
      other.FlashCharacter();
    }
    // A push against the end leaves the value unchanged and must not flash again.
    if (value != _oldValue) FlashCharacter();
    return;
  }
  // Reached only with the axis at rest and the state listening, so one frame cannot both move and
  // confirm. controllerConnected is this state's own copy, taken when Start built it.
  if (controllerConnected && player && (player->GetButtonDown("Attack0") || player->GetButtonDown("Attack1")))
    m.hClickOnConfirm();
}

// If the other player is on -1 this one gets 1; if the other is on 1 or in the centre it gets -1.
// The result is never 0, which FlashCharacter relies on.
void PlayerAssignmentState::AutoAssign() {
  const PlayerAssignmentState& other = _manager->_players[static_cast<size_t>(otherPlayerIndex())];
  value = other.value == -1 ? 1 : -1;
  FlashCharacter();
}

// Expects value to be -1 or 1, because anything but -1 picks the Valix renderer.
void PlayerAssignmentState::FlashCharacter() {
  CharacterSelector& m = *_manager;
  if (static_cast<size_t>(index) >= m.playerArrows.size()) return;
  CharacterSelectorArrow* arrow = m.playerArrows[static_cast<size_t>(index)].Get();
  if (!arrow) return;
  // The flash runs on this player's arrow, so stopping its routines ends only this player's
  // earlier flash and leaves the countdown on the screen component running.
  arrow->StopAllRoutines();
  arrow->StartRoutine(
      FlashRoutine(value == -1 ? m.gormRenderer : m.valixRenderer, CharacterSelector::kPlayerColors[index]));
}

// ---- the screen ----

bool CharacterSelector::GamepadPresent() {
  engine::InputManager* input = engine::InputManager::Current();
  if (!input) return false;
  for (const engine::Controller* c : input->controllers()) {
    std::string name = c->name();
    // std::tolower is undefined for negative values other than EOF, so each character passes
    // through unsigned char first. A device name with non-ASCII bytes could otherwise break it.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (name == "uinput-fpc" || name.find("fpc") != std::string::npos) continue;
    if (c->type() == engine::ControllerType::Joystick) return true;
  }
  return false;
}

bool CharacterSelector::readsTouchChoice() const {
  // Without a gamepad the keyboard still moves each player's pointer; the touch buttons take over
  // only where the on-screen controls are shown.
  if (controllerConnected) return false;
  // Without an input manager the answer is false, and Listen then has no player to read either, so
  // the axis stays 0.
  const engine::InputManager* input = engine::InputManager::Current();
  return input && input->touchLayerShown();
}

void CharacterSelector::Start() {
  controllerConnected = GamepadPresent();
  KeyboardRemap::instance().Apply(0, false);
  KeyboardRemap::instance().Apply(1, false);
  // Cleared first so that there are exactly two entries, with player i at position i. Update,
  // Listen and the final binding all index by that order.
  _players.clear();
  _players.emplace_back(*this, 0);
  _players.emplace_back(*this, 1);
  GUIManager::EnableMenuInputs();
  // The move keys are shown only to keyboard players: with any joystick plugged in they go.
  const bool noJoystick = NoJoystick();
  for (int i = 0; i < 2; ++i) {
    KeyboardAxisIcon* icon = (i == 0 ? keybMoveP1 : keybMoveP2).Get();
    if (!icon) continue;
    if (noJoystick)
      icon->Initialize(i);
    else
      icon->gameObject()->SetActive(false);
  }
}

// Applies no name filter, unlike GamepadPresent, so the two can disagree about a device that
// GamepadPresent skips. With no input manager it reports true and the keyboard icons stay in use.
bool CharacterSelector::NoJoystick() {
  const engine::InputManager* input = engine::InputManager::Current();
  return !input || input->joystickCount() == 0;
}

void CharacterSelector::Update() {
  // Before Start has run there are no states to read.
  if (_players.size() != 2) return;
  // The window answers back while it is open; otherwise (nobody on a hero, or counting down) the
  // screen itself does.
  if (const GUIContainer* w = menu.Get(); (!w || !w->gameObject()->activeSelf()) && GUIManager::GetAbortDown()) {
    hClickOnBack();
    // Going back may have hidden this screen. Stopping here keeps the rest of the frame from
    // reading input or reopening the confirm window on a hidden screen.
    if (!gameObject()->activeInHierarchy()) return;
  }
  // Each frame covers a share of the remaining distance: about a third at 60 frames per second.
  // The clamp matters for frames longer than 0.05 seconds: at 0.1 the factor would be 2 and the
  // arrow would overshoot its target.
  const float step = std::clamp(20.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
  for (size_t i = 0; i < 2; ++i) {
    PlayerAssignmentState& p = _players[i];
    p.Listen();
    if (i >= playerArrows.size()) continue;
    CharacterSelectorArrow* arrow = playerArrows[i].Get();
    if (!arrow) continue;
    engine::Object* target = p.value == -1  ? gormPH.Get()
                             : p.value == 1 ? valixPH.Get()
                                            : (i < centerPHs.size() ? centerPHs[i].Get() : nullptr);
    // With no place to go to, the arrow stays where it is, but its look is still updated below.
    if (target) {
      engine::Transform& t = arrow->transform();
      const engine::Vector3 from = t.position();
      t.SetPosition(from + (target->transform().position() - from) * step);
    }
    arrow->SetValue(p.value);
  }
  // Each hero's panel shows the help of the player on it.
  const auto panel = [this](CharacterSelectorCharacterInfo* info, int hero) {
    if (!info) return;
    // Runs every frame and relies on Show and Hide returning early when nothing changed. The fixed
    // index 1 for Hide serves this: after the first hide the panel remembers 1, so the following
    // calls do nothing.
    if (_players[0].value == hero || _players[1].value == hero)
      info->Show(_players[0].value == hero ? 0 : 1, false);
    else
      info->Hide(1);
  };
  panel(gormInfo.Get(), -1);
  panel(valixInfo.Get(), 1);
  if (GUIContainer* w = menu.Get()) {
    // The window follows the values rather than the clicks. hClickOnBack reopens it after any
    // cancelled countdown, and this check closes it again if both players are in the centre.
    const bool wanted = !_countDownFlag && (_players[0].value != 0 || _players[1].value != 0);
    const bool active = w->gameObject()->activeSelf();
    if (!wanted && active) w->Close(true);
    if (wanted && !active) w->Open();
  }
  // A player who has chosen no longer needs the move keys.
  if (NoJoystick())
    for (int i = 0; i < 2; ++i)
      if (KeyboardAxisIcon* icon = (i == 0 ? keybMoveP1 : keybMoveP2).Get();
          icon && _players[static_cast<size_t>(i)].value != 0)
        icon->gameObject()->SetActive(false);
  // Swings between 0.5 and 0.7, with one full cycle in about 2.1 seconds.
  if (engine::Bloom* b = bloom.Get()) b->threshold = BloomThreshold(engine::Time::time());
}

// Scales the parent, so everything beside this object under that parent grows with it. Confirm
// goes to 1.05 and cancel returns to 1.
void CharacterSelector::ScaleParent(float to) {
  if (engine::Transform* parent = transform().parent()) engine::Tweens::Scale(*parent, to, 0.7f);
}

void CharacterSelector::hClickOnConfirm() {
  // The flag turns away a second confirm, such as a click and a button press close together, which
  // would start a second countdown and load the level twice.
  if (_countDownFlag || _players.size() != 2) return;
  if (GUIContainer* w = menu.Get()) w->Close(true);
  _countDownFlag = true;
  for (PlayerAssignmentState& p : _players) p.Lock();
  StartRoutine(CountDown());
  for (CharacterSelectorCharacterInfo* info : {gormInfo.Get(), valixInfo.Get()})
    if (info) info->Pulse();
  if (AudioManager* audio = AudioManager::instance()) {
    // The sound plays at the main camera's position, or at the origin if there is no main camera.
    const engine::Camera* cam = engine::Camera::main();
    audio->PlayEvent("event:/OBJECT/WoodBoxSmash", cam ? cam->transform().position() : engine::Vector3(0.0f));
  }
  ScaleParent(1.05f);
  if (engine::Object* hint = confirmHintButton.Get()) hint->SetActive(false);
}

// Has two meanings, chosen by the countdown flag: without a countdown it leaves the screen, and
// with one it reverses what hClickOnConfirm did. The chosen heroes are kept in that case.
void CharacterSelector::hClickOnBack() {
  if (!_countDownFlag) {
    if (MainMenu* m = MainMenu::instance())
      m->hBackFromCharacterSelector();
    else if (auto* dev = engine::Object::FindObjectOfType<MenuTemp>(true))
      dev->hBackFromCharacterSelector();  // the development menu has no main menu to go back to
    return;
  }
  if (engine::TextMesh* t = countDown.Get()) t->gameObject()->SetActive(false);
  if (engine::Object* copy = _pulseObject.Get()) engine::Object::Destroy(copy);
  _pulseObject = {};
  // Both states return straight to LISTEN_INPUT, so a direction still held counts as a new push.
  for (PlayerAssignmentState& p : _players) p.UnLock();
  if (GUIContainer* w = menu.Get()) w->Open();
  _countDownFlag = false;
  // Ends the CountDown routine. Without this it would run on and load the level although the
  // players had gone back.
  StopAllRoutines();
  for (CharacterSelectorCharacterInfo* info : {gormInfo.Get(), valixInfo.Get()})
    if (info) info->UnPulse();
  ScaleParent(1.0f);
  if (engine::Object* hint = confirmHintButton.Get()) hint->SetActive(true);
}

void CharacterSelector::MobileSelectGorm() {
  engine::Log::Info("MobileSelectGorm");
  // Only stores the choice; the next Listen that reads touch consumes it. Of two presses before
  // that, the later one wins.
  if (!controllerConnected) mobileCharSelection = -1.0f;
}

void CharacterSelector::MobileSelectValix() {
  engine::Log::Info("MobileSelectValix");
  if (!controllerConnected) mobileCharSelection = 1.0f;
}

// The text must be set before the pulse, since the pulse copies the text object. The scale starts
// from zero, so each step grows to its size in 0.25 seconds, half the time it stays up.
void CharacterSelector::CountDownStep(const std::string& text, float size) {
  engine::TextMesh* t = countDown.Get();
  if (!t) return;
  t->SetText(text);
  t->transform().SetLocalScale(engine::Vector3(0.0f));
  engine::Tweens::Scale(t->transform(), size, 0.25f);
  CountDownPulse();
}

void CharacterSelector::CountDownPulse() {
  if (engine::Object* old = _pulseObject.Get()) engine::Object::Destroy(old);
  _pulseObject = {};
  engine::TextMesh* t = countDown.Get();
  if (!t) return;
  engine::Object* copy = engine::Object::Instantiate(t->gameObject(), &t->transform());
  copy->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 1.58f));
  copy->transform().SetLocalScale(engine::Vector3(1.0f));
  // The copy is placed relative to the text and then detached, so the text's own scale tween does
  // not drive it. Having no parent, it must be destroyed explicitly.
  copy->transform().SetParent(nullptr, true);
  _pulseObject = copy;
  engine::Tweens::Scale(copy->transform(), 60.0f, 0.75f);
  if (auto* mesh = copy->GetComponent<engine::TextMesh>()) {
    // The fade lasts 1 second but the next step destroys this copy after 0.5, so the tween
    // callbacks hold a Ref and check it each time. A raw pointer would dangle.
    engine::Ref<engine::TextMesh> ref(mesh);
    engine::Tweens::To([ref] { return ref.Get() ? ref.Get()->color() : engine::Color(0.0f); },
                       [ref](const engine::Vector4& c) {
                         if (engine::TextMesh* m = ref.Get()) m->SetColor(c);
                       },
                       engine::Vector4(0.0f), 1.0f);
  }
}

// The copy has no parent, so it would outlive the screen if it were not destroyed here.
void CharacterSelector::OnDestroy() {
  if (engine::Object* copy = _pulseObject.Get()) engine::Object::Destroy(copy);
}

// Waits 0.5 seconds and then runs five steps of 0.5 each, so the level load starts about 3 seconds
// after the confirm. The entry with a null text is the localized last step.
engine::Routine CharacterSelector::CountDown() {
  co_await engine::WaitForSeconds(0.5f);
  if (engine::TextMesh* t = countDown.Get()) t->gameObject()->SetActive(true);
  static constexpr struct {
    const char* text;
    float size;
  } kSteps[] = {{"4", 30.0f}, {"3", 27.0f}, {"2", 24.0f}, {"1", 20.0f}, {nullptr, 18.0f}};
  for (const auto& s : kSteps) {
    CountDownStep(s.text ? std::string(s.text) : Localization::GetSentence("READY"), s.size);
    co_await engine::WaitForSeconds(0.5f);
  }
  AssignPlayersAndLoadTheGame();
}

void CharacterSelector::AssignPlayersAndLoadTheGame() {
  using CONTROLLER = Player::CONTROLLER;
  using CHARACTER = Player::CHARACTER;
  // Every slot first falls back to an automatic computer player, so no binding from an earlier
  // game survives. The loop below then joins the first two.
  for (Player& slot : PlayerManager::players) slot.Bind(slot.user(), CONTROLLER::CPU, CHARACTER::AUTO);
  for (int i = 0; i < 2; ++i) {
    const int v = _players.size() == 2 ? _players[static_cast<size_t>(i)].value : 0;
    const int other = _players.size() == 2 ? _players[static_cast<size_t>(1 - i)].value : 0;
    if (v == -1) {
      PlayerManager::Join(i, CONTROLLER::KEYBOARD, CHARACTER::GORM);
    } else if (v == 1) {
      PlayerManager::Join(i, CONTROLLER::KEYBOARD, CHARACTER::VALIX);
    } else {
      // The computer takes the hero the human left. With values 1 and 0, player 0 joins as Valix
      // and player 1 becomes a computer Gorm. If both stayed in the centre, slot 0 gets Gorm and
      // slot 1 Valix.
      const CHARACTER hero = other == 1    ? CHARACTER::GORM
                             : other == -1 ? CHARACTER::VALIX
                                           : (i == 0 ? CHARACTER::GORM : CHARACTER::VALIX);
      PlayerManager::Join(i, CONTROLLER::CPU, hero);
    }
  }
  // The slots are already bound at this point; only the load is skipped.
  if (nextLevelName.empty()) {
    engine::Log::Error("Character selection: no level to load");
    return;
  }
  if (Main* root = Main::instance())
    root->LoadLevelWithLoading(nextLevelName);
  else
    Main::LoadLevel(nextLevelName);  // no application root (a menu started on its own)
}

// Also registers the arrow and the help panel, so one call covers all three components of the
// screen. The strings are lookup names, and whatever refers to them must change along with them.
void CharacterSelector::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterSelectorArrow>("CharacterSelectorArrow")
      .Base<engine::Component>()
      .Field("selectedArrow", &CharacterSelectorArrow::selectedArrow)
      .Field("centerArrows", &CharacterSelectorArrow::centerArrows);
  CharacterSelectorCharacterInfo::Register(reg);
  reg.Class<CharacterSelector>("CharacterSelector")
      .Base<engine::Component>()
      .Field("gormPH", &CharacterSelector::gormPH)
      .Field("valixPH", &CharacterSelector::valixPH)
      .Field("centerPHs", &CharacterSelector::centerPHs)
      .Field("playerArrows", &CharacterSelector::playerArrows)
      .Field("gormRenderer", &CharacterSelector::gormRenderer)
      .Field("valixRenderer", &CharacterSelector::valixRenderer)
      .Field("gormInfo", &CharacterSelector::gormInfo)
      .Field("valixInfo", &CharacterSelector::valixInfo)
      .Field("menu", &CharacterSelector::menu)
      .Field("countDown", &CharacterSelector::countDown)
      .Field("confirmHintButton", &CharacterSelector::confirmHintButton)
      .Field("keybMoveP1", &CharacterSelector::keybMoveP1)
      .Field("keybMoveP2", &CharacterSelector::keybMoveP2)
      .Field("bloom", &CharacterSelector::bloom)
      .Method("hClickOnConfirm", &CharacterSelector::hClickOnConfirm)
      .Method("hClickOnBack", &CharacterSelector::hClickOnBack)
      .Method("MobileSelectGorm", &CharacterSelector::MobileSelectGorm)
      .Method("MobileSelectValix", &CharacterSelector::MobileSelectValix);
}

}  // namespace qor
