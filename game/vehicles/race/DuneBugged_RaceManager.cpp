/*
 * Runs the race from the intro to the level's end. Awake resets the shared race state, seats the
 * players and starts the countdown routine, which calls StartRace. RaceStatus is static and holds
 * the current phase, and Update uses it to decide whether the lap clock runs. The countdown, lap
 * messages and respawn are coroutines started on the Game object. There are two exits, EndLevel
 * for a finished race and EndLevelGameOver for a lost one; they share isEnded, so the first to
 * come wins.
 */
#include "game/vehicles/race/DuneBugged_RaceManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Vector.h"
#include "engine/input/InputManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/MobileInputManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/Utils.h"
#include "game/services/Achievements.h"
#include "game/services/StoryBoard.h"
#include "game/ui/HUDHpBar.h"
#include "game/vehicles/cameras/AutoCam.h"
#include "game/vehicles/car/CarUserControl.h"
#include "game/vehicles/race/DuneBugged_Car.h"
#include "game/vehicles/race/RacerNames.h"

namespace qor {

namespace {
constexpr engine::Color kYellow{1, 0.9216f, 0.0157f, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

// Text scales are given as the big-message sizes of the race HUD; 25 is the text's own size.
engine::Vector3 TextScale(float size) { return engine::Vector3(size / 25.0f); }

// Shows `t` at size `from` and eases it to `to` over a second.
void ShowScaled(engine::TextMesh* t, float from, float to) {
  if (!t) return;
  t->gameObject()->SetActive(true);
  // An older scale tween still running on this text would fight the new one, so it is ended first.
  engine::Tweens::Kill(t->transform());
  t->transform().SetLocalScale(TextScale(from));
  engine::Tweens::Scale(t->transform(), TextScale(to), 1);
}

void Punch(engine::TextMesh* t, float by, float seconds, int vibrato) {
  if (t) engine::Tweens::PunchScale(t->transform(), TextScale(by), seconds, vibrato, 1);
}

engine::Routine Wait(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  co_await engine::WaitFor(Game::stopOnPause());
}

// A wait of real seconds at the race's time scale.
engine::Routine WaitReal(float seconds) { return Wait(seconds * engine::Time::timeScale()); }
}  // namespace

void DuneBugged_GUI_Racer::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBugged_GUI_Racer>("DuneBugged_GUI_Racer")
      .Base<engine::Component>()
      .Field("rPosition", &DuneBugged_GUI_Racer::rPosition)
      .Field("rName", &DuneBugged_GUI_Racer::rName)
      .Field("racerPhoto", &DuneBugged_GUI_Racer::racerPhoto);
}

DuneBugged_RaceManager::DuneBugged_RaceManager() : backerNames(buggy::kRacerNames.begin(), buggy::kRacerNames.end()) {}

void DuneBugged_RaceManager::Awake() {
  instance_ = this;
  // RaceStatus, IsStarted and the other statics outlive the scene, so a second race would
  // otherwise begin in the phase where the last one stopped.
  IsStarted = false;
  RaceStatus = RacePhase::START;
  lastPlayerTime = 0;
  WaypointProgressTracker::CircuitLenght = 0;
  if (engine::Object* hud = HUD.Get()) {
    engine::Vector3 p = hud->transform().position();
    p.y = 1356;
    hud->transform().SetPosition(p);
  }
  if (AutoCam* cam = AutoCam::Instance()) cam->FadeIn(4);
  // Must come before the countdown starts, because WaitReal reads the time scale when it is
  // called: at 1.4, a wait of 8.5 real seconds becomes 11.9 game seconds.
  engine::Time::SetTimeScale(1.4f);
  SetupPlayers();
  _timer = 0;
  engine::Physics::SetGravity({0, -9.81f, 0});
  CarList.clear();
  damageValue = kBarMax;
  if (auto* bar = HUD_HP_BAR.Get()) bar->SetValue(damageValue);
  if (auto* audio = engine::AudioSystem::Current()) audio_music = audio->CreateInstance("event:/MUSIC/DuneBuggy_LOOP");
  // Without a Game object nothing here leads to StartRace, so the race stays in its START phase.
  if (Game* g = Game::instance())
    g->StartRoutine(StartRoutineSteps(), this);
  else
    engine::Log::Error("The race has no _GAME object: it cannot start");
}

void DuneBugged_RaceManager::OnEnable() {
  // Information is muted while the race runs (it logs a lot); warnings and errors still show.
  levelBefore_ = engine::Log::Level();
  // True only if the level is really about to be changed, so that OnDisable does not put back a
  // level it never replaced.
  logWasEnabled = engine::Log::Enabled() && levelBefore_ < engine::LogLevel::Warning;
  if (logWasEnabled) engine::Log::SetLevel(engine::LogLevel::Warning);
}

void DuneBugged_RaceManager::OnDisable() {
  if (logWasEnabled) engine::Log::SetLevel(levelBefore_);
  logWasEnabled = false;
}

void DuneBugged_RaceManager::OnDestroy() {
  audio_music.Stop();
  audio_music.Release();
  if (instance_.Get() == this) instance_ = {};
}

// Hands the cars to the human players in slot order. The car counter is separate from the slot
// number: if slot 0 is the CPU and slot 1 is human, that human gets the first car but keeps
// playerIndex 1 and the name P2. SetupPlayers asks for the long name, such as "P2 Valix", and
// StartRace calls again for the short one.
void DuneBugged_RaceManager::NameHumans(bool withHero) {
  std::size_t next = 0;
  for (int i = 0; i < 2; ++i) {
    const Player& slot = PlayerManager::players[i];
    if (slot.controller() == Player::CONTROLLER::CPU) continue;
    if (next >= _playersCarsUserControls.size()) break;
    CarUserControl* user = _playersCarsUserControls[next++].Get();
    if (!user) continue;
    user->playerIndex = i;
    user->gameObject()->SetActive(true);
    const std::string hero = slot.character() == Player::CHARACTER::GORM ? "Gorm" : "Valix";
    if (auto* car = user->gameObject()->GetComponentInChildren<DuneBugged_Car>(true)) {
      car->gvShortName = "P" + std::to_string(i + 1) + (withHero ? " " + hero : "");
      car->gvName = hero;
      if (auto* t = car->gvText ? car->gvText.Get() : car->GetComponent<engine::TextMesh>())
        t->SetText(car->gvShortName);
    }
  }
}

void DuneBugged_RaceManager::SetupPlayers() {
  _playersCarsUserControls.clear();
  // A missing car is stored as null so that the second entry still belongs to player2Car.
  for (engine::Object* car : {player1Car.Get(), player2Car.Get()})
    _playersCarsUserControls.push_back(car ? car->GetComponent<CarUserControl>() : nullptr);
  // A chosen character means the players are already seated, and their number then overrides
  // playerCount. With none chosen, playerCount picks the default: two keyboard players, or one
  // keyboard player and a CPU slot.
  if (PlayerManager::players[0].character() != Player::CHARACTER::NONE ||
      PlayerManager::players[1].character() != Player::CHARACTER::NONE) {
    playerCount = PlayerManager::AreBothPlayers() ? 2 : 1;
  } else if (playerCount == 2) {
    PlayerManager::Join(0, Player::CONTROLLER::KEYBOARD, Player::CHARACTER::GORM);
    PlayerManager::Join(1, Player::CONTROLLER::KEYBOARD, Player::CHARACTER::VALIX);
  } else {
    PlayerManager::Join(0, Player::CONTROLLER::KEYBOARD, Player::CHARACTER::GORM);
    PlayerManager::Join(1, Player::CONTROLLER::CPU, Player::CHARACTER::VALIX);
  }
  NameHumans(true);
}

engine::Routine DuneBugged_RaceManager::StartRoutineSteps() {
  co_await WaitReal(introSeconds);
  engine::Object* instructions = engine::Object::Find("RaceInstructions");
  engine::TextMesh* text = StartText.Get();
  if (text) {
    text->gameObject()->SetActive(true);
    engine::Tweens::LocalMoveY(text->transform(), 1459, 4);
    text->SetText("Ready?!");
  }
  co_await WaitReal(1);
  if (instructions) {
    engine::Ref<engine::Object> hide = instructions;
    engine::Tweens::Scale(instructions->transform(), 0, 0.5f).OnComplete([hide] {
      if (engine::Object* o = hide.Get()) o->SetActive(false);
    });
  }
  co_await WaitReal(3);
  if (auto* am = AudioManager::instance()) am->PlayOneShot("event:/LEVELS/BUGGYRACE/CountDown");
  const engine::Color colours[3] = {{1, 0.3072f, 0.0052f, 1}, {1, 0.4608f, 0.0078f, 1}, {1, 0.9216f, 0.0157f, 1}};
  for (int i = 0; i < 3; ++i) {
    // The text is fetched again after each wait, since the object may be gone by then and a kept
    // pointer would dangle.
    if ((text = StartText.Get())) {
      text->SetText(std::to_string(3 - i));
      text->SetColor(colours[i]);
      ShowScaled(text, 50, 25);
    }
    co_await WaitReal(1);
  }
  if ((text = StartText.Get())) {
    ShowScaled(text, 50, 25);
    // Comes after ShowScaled, which ends the tweens already on the text and would end the punch as
    // well.
    Punch(text, 5, 1, 10);
    text->SetColor(kGreen);
    text->SetText("GO!!!");
  }
  co_await engine::WaitFor(Game::stopOnPause());
  // The race phase begins while GO is still on screen; the text goes and the music starts about a
  // second later.
  StartRace();
  co_await Wait(1);
  if ((text = StartText.Get())) text->gameObject()->SetActive(false);
  audio_music.Start();
}

void DuneBugged_RaceManager::StartRace() {
  IsStarted = true;
  RaceStatus = RacePhase::RACE;
  controllerConnected = false;
  if (auto* input = engine::InputManager::Current())
    for (engine::Joystick* j : input->joysticks()) {
      std::string name = j ? j->name() : "";
      // The parameter is an unsigned char because std::tolower is undefined for negative values,
      // which plain char can hold in non-ASCII names.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      // A device with fpc in its name does not count as a controller, so on its own it leaves the
      // touch buttons showing.
      if (name == "uinput-fpc" || name.find("fpc") != std::string::npos) continue;
      controllerConnected = true;
    }
  if (!controllerConnected)
    if (MobileInputManager* touch = MobileInputManager::Find()) {
      touch->ShowMultiTouchButtons();
      touch->ShowVirtualPad();
    }
  NameHumans(false);
  if (engine::Object* hud = HUD.Get()) {
    const engine::Camera* cam = engine::Camera::main();
    const float aspect = cam ? cam->aspect() : 16.0f / 9.0f;
    // A wide screen takes 1038 (16:9 is 1.78), a squarer one 1150 (4:3 is 1.33); with no camera
    // 16:9 is assumed.
    engine::Tweens::LocalMoveY(hud->transform(), aspect >= 1.5f ? 1038.0f : 1150.0f, 0.5f);
  }
  engine::Log::Warning("Race: GO");
}

void DuneBugged_RaceManager::SortCars() {
  // Missing cars compare as -1e9 and sink to the end. Two of them count as equal, which keeps the
  // strict order that std::stable_sort requires.
  std::stable_sort(CarList.begin(), CarList.end(), [](const auto& a, const auto& b) {
    return (a ? a->progress() : -1e9f) > (b ? b->progress() : -1e9f);
  });
}

void DuneBugged_RaceManager::Update() {
  _timer += engine::Time::deltaTime();
  if (_timer >= 0.1f) {
    SortCars();
    _timer = 0;
  }
  DuneBugged_GUI_Racer* lines[3] = {gui_racer_1.Get(), gui_racer_2.Get(), gui_racer_3.Get()};
  for (std::size_t k = 0; k < 3 && k < CarList.size(); ++k) {
    DuneBugged_GUI_Racer* line = lines[k];
    DuneBugged_Car* car = CarList[k].Get();
    if (!line || !car || !line->rName) continue;
    if (line->rName->text() != car->gvShortName) {
      line->rName->SetText(car->gvShortName);
      if (auto* photo = line->racerPhoto.Get()) photo->SetSprite(car->gvName);
    }
  }
  // A lost race ends without a finish phase: the clock stops with the end all the same.
  if (RaceStatus != RacePhase::START && RaceStatus != RacePhase::FINISH && !isEnded) {
    // The clock also runs through both respawn phases, so waiting for a friend costs lap time.
    _lapTimer += engine::Time::deltaTime();
    if (auto* t = LapTimer.Get()) t->SetText(Utils::FloatToTimerString(_lapTimer));
  }
}

void DuneBugged_RaceManager::ShowText(const std::string& text) {
  engine::TextMesh* t = StartText.Get();
  if (!t) return;
  t->SetText(text);
  t->SetColor({0, 1, 1, 1});
  ShowScaled(t, 50, 15);
  Invoke(
      "HideShowText",
      [this] {
        if (auto* s = StartText.Get()) s->gameObject()->SetActive(false);
      },
      4);
}

void DuneBugged_RaceManager::Laps(int iLaps) {
  laps = iLaps;
  if (Game* g = Game::instance()) g->StartRoutine(LapMessage(iLaps), this);
}

engine::Routine DuneBugged_RaceManager::LapMessage(int lap) {
  engine::TextMesh* t = StartText.Get();
  if (!t) co_return;
  ShowScaled(t, 50, 15);
  co_await engine::WaitFor(Game::stopOnPause());
  if (lap == 0) co_return;
  t->SetColor(kYellow);
  const int left = TotalLaps - lap;
  t->SetText(left == 1 ? "FINAL LAP!" : std::to_string(left) + " LAPS LEFT!");
  engine::Log::Warning("Race: " + std::string(left == 1 ? "FINAL LAP!" : std::to_string(left) + " LAPS LEFT!"));
  co_await Wait(2);
  if ((t = StartText.Get())) t->gameObject()->SetActive(false);
}

void DuneBugged_RaceManager::NewLap() {
  _lapTimer = 0;
  engine::TextMesh* old = LapTimer.Get();
  if (!old) return;
  // The running clock moves to a copy, and the old text stays behind in grey as the record of the
  // finished lap. The copy has the same parent, so local positions match: from y = 100 it slides
  // to 70, and each lap adds a line below.
  engine::Object* copy = engine::Object::Instantiate(old->gameObject(), old->transform().parent());
  copy->transform().SetLocalPosition(old->transform().localPosition());
  LapTimer = copy->GetComponent<engine::TextMesh>();
  engine::Tweens::ShakeScale(copy->transform(), 0.5f, 1, 10, 90);
  engine::Tweens::LocalMoveY(copy->transform(), old->transform().localPosition().y - 30, 0.25f);
  old->SetColor({0.5f, 0.5f, 0.5f, 1});
}

void DuneBugged_RaceManager::ShowWinnerText(const std::string& winnerName, float winTime, engine::Object* carGO) {
  // The time is kept for the leaderboard, and only for the car object of exactly this name.
  if (carGO && carGO->name == "DuneBuggy_PLAYER") lastPlayerTime = winTime;
  // iWinnerIndex counts the finishers from 0. The first three get a line on the board; the fourth
  // ends the level as lost unless playerWin is set, and later ones are just counted.
  if (iWinnerIndex <= 2) {
    const std::string line =
        winnerPrefix[static_cast<std::size_t>(iWinnerIndex)] + winnerName + " - " + Utils::FloatToTimerString(winTime);
    engine::Log::Warning("Race result: " + line);
    if (static_cast<std::size_t>(iWinnerIndex) < winnersTexts.size())
      if (auto* t = winnersTexts[static_cast<std::size_t>(iWinnerIndex)].Get()) {
        t->SetText(line);
        t->gameObject()->SetActive(true);
        engine::Tweens::PunchScale(t->transform(), engine::Vector3(1.0f), 5.0f - static_cast<float>(iWinnerIndex), 1,
                                   1);
      }
  } else if (iWinnerIndex == 3 && !playerWin) {
    EndLevelGameOver();
  }
  iWinnerIndex += 1;
}

void DuneBugged_RaceManager::UpdateDamageSmoke() {
  if (auto* bar = HUD_HP_BAR.Get()) bar->SetValue(damageValue);
  engine::ParticleSystem* smoke = damageParticle.Get();
  if (!smoke) return;
  // damageValue counts down from 0.66 for an undamaged car, so lower means more smoke. At 0.5 the
  // rate over time is 11; at the floor of 0.01 it is 0.49 * 110 + 11 = 64.9.
  if (damageValue <= 0.5f) {
    smoke->SetRateOverTime((0.5f - damageValue) * 110 + 11);
    smoke->SetRateOverDistance((0.5f - damageValue) * 55 + 5.5f);
    smoke->Play();
  } else {
    smoke->Stop();
  }
}

void DuneBugged_RaceManager::DamagePlayerCar(float damage) {
  // The value never reaches zero, and damage alone does not end the race here. A hit of 0.2 on a
  // full bar leaves 0.46, which is enough to start the smoke.
  damageValue = std::clamp(damageValue - damage, kBarMin, kBarMax);
  UpdateDamageSmoke();
}

void DuneBugged_RaceManager::RepairPlayerCar(float repair) {
  damageValue = std::clamp(damageValue + repair, kBarMin, kBarMax);
  UpdateDamageSmoke();
}

void DuneBugged_RaceManager::WaitForRespawn(CarUserControl* respawn, CarUserControl* slowDown) {
  // Phase and cars are set before the routine starts, because RespawnSteps reads carToRespawn only
  // after its five-second wait. It does not use carToSlowDown.
  RaceStatus = RacePhase::WAIT_FOR_RESPAWN;
  carToRespawn = respawn;
  carToSlowDown = slowDown;
  engine::Log::Warning("Race: Wait for your GORMdy!!!");
  if (Game* g = Game::instance()) g->StartRoutine(RespawnSteps(), this);
}

engine::Routine DuneBugged_RaceManager::RespawnSteps() {
  engine::TextMesh* t = WaitForGormyText.Get();
  if (t) {
    t->SetText("Wait for your GORMdy!!!");
    t->SetColor(kRed);
    ShowScaled(t, 25, 10);
  }
  co_await Wait(5);
  if ((t = WaitForGormyText.Get())) {
    t->SetText("Ready?!");
    t->SetColor(kYellow);
    Punch(t, 2, 1, 10);
  }
  // The teleport comes before the phase change, so the call is already made when the three seconds
  // of WAIT_FOR_SPEED_UP begin.
  if (CarUserControl* c = carToRespawn.Get()) c->TeleportToFriend();
  RaceStatus = RacePhase::WAIT_FOR_SPEED_UP;
  co_await Wait(3);
  RaceStatus = RacePhase::RACE;
  if ((t = WaitForGormyText.Get())) {
    t->SetText("!!!GO!!!");
    t->SetColor(kGreen);
    Punch(t, 10, 1, 10);
  }
  co_await Wait(2);
  if ((t = WaitForGormyText.Get())) t->gameObject()->SetActive(false);
}

void DuneBugged_RaceManager::EndRace() {
  for (auto& o : ActivateOnEnd)
    if (o) o->SetActive(true);
  for (auto& o : DeactivateOnEnd)
    if (o) o->SetActive(false);
  RaceStatus = RacePhase::FINISH;
}

void DuneBugged_RaceManager::EndLevel() {
  if (isEnded) return;
  // Set at once, so a second call, or a game over in the 5.5 seconds before loading, has no
  // effect.
  isEnded = true;
  engine::Log::Warning("Race: EndLevel");
  if (AutoCam* cam = AutoCam::Instance()) cam->FadeOut(5);
  // Must run before LoadNextLevel, since it checks the ID of the current level.
  AddTimeToLeaderboard();
  Invoke(
      "LoadNextLevel", [this] { LoadNextLevel(); }, 5.5f);
}

void DuneBugged_RaceManager::EndLevelGameOver() {
  if (isEnded) return;
  isEnded = true;
  engine::Log::Warning("Race: lost");
  if (AutoCam* cam = AutoCam::Instance()) cam->FadeOut(5);
  Invoke(
      "GameOver", [this] { GameOver(); }, 5.5f);
}

void DuneBugged_RaceManager::GameOver() {
  // The winners' lines belong to the race, not over the game-over menu.
  for (auto& line : winnersTexts)
    if (engine::TextMesh* t = line.Get()) t->gameObject()->SetActive(false);
  if (Game* g = Game::instance()) g->GameOverState();
}

void DuneBugged_RaceManager::LoadNextLevel() { StoryBoard::JumpToNextLevel(true); }

void DuneBugged_RaceManager::AddTimeToLeaderboard() {
  // lastPlayerTime is 0 until the player's car finishes, so an unfinished race sends no score. The
  // score is in hundredths, cut off: 83.456 seconds becomes 8345.
  if (StoryBoard::GetCurrentLevelID() == "LVL_DUNEBUGGY" && lastPlayerTime > 0)
    Leaderboards::instance().AddScore("LVL_DUNEBUGGY", static_cast<int>(lastPlayerTime * 100));
}

void DuneBugged_RaceManager::Register(engine::TypeRegistry& reg) {
  // Run-time state such as CarList and damageValue is left out, as Awake sets it anew.
  reg.Class<DuneBugged_RaceManager>("DuneBugged_RaceManager")
      .Base<engine::Component>()
      .Field("player1Car", &DuneBugged_RaceManager::player1Car)
      .Field("player2Car", &DuneBugged_RaceManager::player2Car)
      .Field("player3Car", &DuneBugged_RaceManager::player3Car)
      .Field("gui_racer_1", &DuneBugged_RaceManager::gui_racer_1)
      .Field("gui_racer_2", &DuneBugged_RaceManager::gui_racer_2)
      .Field("gui_racer_3", &DuneBugged_RaceManager::gui_racer_3)
      .Field("HUD", &DuneBugged_RaceManager::HUD)
      .Field("HUD_HP_BAR", &DuneBugged_RaceManager::HUD_HP_BAR)
      .Field("damageParticle", &DuneBugged_RaceManager::damageParticle)
      .Field("StartText", &DuneBugged_RaceManager::StartText)
      .Field("WaitForGormyText", &DuneBugged_RaceManager::WaitForGormyText)
      .Field("winnersTexts", &DuneBugged_RaceManager::winnersTexts)
      .Field("LapTimer", &DuneBugged_RaceManager::LapTimer)
      .Field("ActivateOnEnd", &DuneBugged_RaceManager::ActivateOnEnd)
      .Field("DeactivateOnEnd", &DuneBugged_RaceManager::DeactivateOnEnd)
      .Field("introSeconds", &DuneBugged_RaceManager::introSeconds)
      .Method("EndLevel", &DuneBugged_RaceManager::EndLevel)
      .Method("CheckPointReached", &DuneBugged_RaceManager::CheckPointReached);
}

}  // namespace qor
