/*
 * Drives the highway chase from one component: routines started on the Game object script the
 * opening and the moment the truck is reached, while Update refreshes the distance bar and
 * requests traffic and decorations. Both sides meet in chase_phase: -1 during the opening, 0 while
 * closing in, 1 for the hand-over, 2 for the second stretch. Scripted lines and crash remarks
 * share areTalking, which keeps a crash remark from starting over another line. Awake has to come
 * before InitDriverAndPassenger, because it settles the driver and swaps in the text objects that
 * method copies.
 */
#include "game/vehicles/chase/MG_Chase_Manager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/PlayerManager.h"
#include "game/services/Localization.h"
#include "game/vehicles/cameras/AutoCamHorn.h"
#include "game/vehicles/chase/Chase_Exit.h"
#include "game/vehicles/chase/Chase_Traffic.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"

namespace qor {

namespace {
// Awaits Game::stopOnPause() after the delay as well, so a scripted step goes on only when both
// waits are done.
engine::Routine Wait(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  co_await engine::WaitFor(Game::stopOnPause());
}
}  // namespace

float MG_Chase_Manager::CarZ() const { return CarRoot ? CarRoot->transform().position().z : 0.0f; }
float MG_Chase_Manager::BossZ() const { return BossRoot ? BossRoot->transform().position().z : 0.0f; }

// Outside phase 0, or without a working area, the goal is a fixed far Z of 9999, so the distances
// below mean progress along the road only in phase 0.
float MG_Chase_Manager::GoalZ() const {
  return chase_phase == 0 && workingArea ? workingArea->transform().position().z : 9999.0f;
}

namespace {
// Compares magnitudes, so it equals the real gap only when both values lie on the same side of
// zero: 100 and 30 give 70, but -100 and 30 give 70 too.
float Span(float a, float b) {
  a = std::fabs(a);
  b = std::fabs(b);
  return std::max(a, b) - std::min(a, b);
}
}  // namespace

float MG_Chase_Manager::MaxDistance() const { return Span(GoalZ(), StartZ); }
float MG_Chase_Manager::CadillacDistance() const { return Span(GoalZ(), CarZ()); }
float MG_Chase_Manager::BossDistance() const { return Span(GoalZ(), BossZ()); }

// Sets global state (gravity, time scale, race status, player count) before the chase runs. A
// first player who is neither Gorm nor Valix leaves isGormDriving as the scene set it.
void MG_Chase_Manager::Awake() {
  instance_ = this;
  engine::Physics::SetGravity({0, -9.81f, 0});
  if (AutoCamHorn* cam = AutoCamHorn::Instance()) cam->FadeIn(4);
  engine::Time::SetTimeScale(1);
  DuneBugged_RaceManager::RaceStatus = DuneBugged_RaceManager::RacePhase::RACE;
  DuneBugged_RaceManager::playerCount = 1;
  const Player::CHARACTER driver = PlayerManager::players[0].character();
  if (driver == Player::CHARACTER::GORM) isGormDriving = true;
  if (driver == Player::CHARACTER::VALIX) isGormDriving = false;
  const std::string lang = Localization::instance().currentLangID();
  // Repoints the member itself, so later SetText calls reach the variant; without a variant the
  // base text is kept, and whichever is chosen gets activated.
  auto swapIn = [](engine::Ref<engine::TextMesh>& text, const engine::Ref<engine::TextMesh>& variant) {
    if (variant) text = variant;
    if (text) text->gameObject()->SetActive(true);
  };
  if (lang == "rus") {
    engine::Log::Info("Chase: Russian remark texts");
    swapIn(gormText, gormText_Russian);
    swapIn(valixText, valixText_Russian);
  } else if (lang == "chn" || lang == "jap") {
    engine::Log::Info("Chase: Chinese remark texts");
    swapIn(gormText, gormText_Chinese);
    swapIn(valixText, valixText_Chinese);
  }
}

void MG_Chase_Manager::OnDestroy() {
  // Clears the pointer only if it still refers to this object, so a manager that has since taken
  // over stays registered.
  if (instance_.Get() == this) instance_ = {};
}

void MG_Chase_Manager::Start() {
  // All three marks begin at the car's own Z, so the first traffic car and the first decoration
  // wait until the car has covered their spacing.
  StartZ = lastCarZ = lastCarZDecorations = CarZ();
  AudioManager::PlayMusic("event:/MUSIC/Nothinggoseright_LOOP", 1);
  // The opening is what moves chase_phase from -1 to 0; if it cannot run, the bar and the traffic
  // stay idle.
  if (Game* g = Game::instance())
    g->StartRoutine(OpeningCutscene(), this);
  else
    engine::Log::Error("The chase has no _GAME object: the opening cannot run");
}

void MG_Chase_Manager::Update() {
  UpdateGui();
  UpdateNPCSpawn();
  UpdateDecorationsSpawn();
}

// Copies the current text references, so it must follow the language swap in Awake. With Gorm
// driving, each call exchanges the two positions, and a second call would put them back.
void MG_Chase_Manager::InitDriverAndPassenger() {
  driverText = isGormDriving ? gormText : valixText;
  passengerText = isGormDriving ? valixText : gormText;
  // The scene lays the texts out for Valix at the wheel.
  if (isGormDriving && gormText && valixText) {
    const engine::Vector3 g = gormText->transform().position(), v = valixText->transform().position();
    gormText->transform().SetPosition(v);
    valixText->transform().SetPosition(g);
  }
}

// An empty id blanks the text without a lookup; a null text is ignored, so callers need not check.
void MG_Chase_Manager::SetText(engine::TextMesh* t, const std::string& id) {
  if (t) t->SetText(id.empty() ? std::string() : Localization::GetSentence(id));
}

void MG_Chase_Manager::SlideHud(float height, float seconds) {
  if (engine::Object* hud = HUD_CHASE.Get()) engine::Tweens::LocalMoveY(hud->transform(), height, seconds);
}

void MG_Chase_Manager::UpdateGui() {
  // With either root missing, distance keeps its last value.
  if (CarRoot && BossRoot)
    distance = engine::Vec::Distance(CarRoot->transform().position(), BossRoot->transform().position());
  auto place = [](engine::Object* icon, float x, const engine::Vector3& yz) {
    if (icon) icon->transform().SetLocalPosition(engine::Vector3(x, yz.y, yz.z));
  };
  // Both icons take their height and depth from the Cadillac's icon, so only x differs between
  // them.
  const engine::Vector3 yz = cadillacIcon ? cadillacIcon->transform().localPosition() : engine::Vector3(0.0f);
  if (chase_phase == 0) {
    if (distance < 30) TruckReached();
    // TruckReached has just changed the phase if it ran, so the test is repeated to skip the first
    // bar and the escape check in that frame.
    if (chase_phase == 0) {
      const float max = MaxDistance();
      if (max > 0) {
        // Maps the road covered to bar units. Start 0, goal 3600, car at 900 and a bar of 720:
        // (3600 - 2700) * 720 / 3600 = 180.
        place(cadillacIcon.Get(), (max - CadillacDistance()) * barLenght / max, yz);
        place(bossIcon.Get(), (max - BossDistance()) * barLenght / max, yz);
      }
      if (workingArea && BossZ() > workingArea->transform().position().z) {
        // The flag limits the log to one line; GameOverState is still called on each frame the
        // condition holds.
        if (!lostLogged_) engine::Log::Warning("Chase: the truck escaped");
        lostLogged_ = true;
        if (Game* g = Game::instance()) g->GameOverState();
      }
    }
  }
  if (chase_phase == 2) {
    // The bar is now centred on the midpoint between the two vehicles. With a bar of 720, a scale
    // of 100 and distance 50, offset is 180, putting the icons at 180 and 540; at distance 100
    // they sit on the ends.
    const float half = barLenght / 2, offset = distance / 2 * barLenght / MaxDistanceSecondPhase;
    // distance has no sign, so the Z comparison decides which half each icon belongs to.
    const bool behind = CarZ() < BossZ();
    place(cadillacIcon.Get(), behind ? half - offset : half + offset, yz);
    place(bossIcon.Get(), behind ? half + offset : half - offset, yz);
    // This limit is a literal, separate from MaxDistanceSecondPhase, which only scales the bar;
    // changing one does not move the other.
    if (distance > 100) {
      if (!lostLogged_) engine::Log::Warning("Chase: the heroes fell too far behind");
      lostLogged_ = true;
      if (Game* g = Game::instance()) g->GameOverState();
    }
  }
}

void MG_Chase_Manager::UpdateNPCSpawn() {
  if (chase_phase == 2) {
    // In the second phase traffic stops once the truck is within 100 units of the working area, or
    // when there is no such area.
    if (!workingArea || workingArea->transform().position().z - BossZ() <= 100) return;
  } else if (chase_phase != 0) {
    return;
  }
  _timerUpdateObstaclesSpawn += engine::Time::deltaTime();
  // Both conditions must hold. A standing car lets the timer run on but gets no traffic until it
  // has moved more than 15 units past the last mark.
  if (_timerUpdateObstaclesSpawn > 1.5f && CarZ() > lastCarZ + 15) {
    if (Chase_NPC_Spawner* s = carNpcSpawner.Get()) s->SpawnRandomCar();
    lastCarZ = CarZ();
    _timerUpdateObstaclesSpawn = 0;
  }
}

void MG_Chase_Manager::UpdateDecorationsSpawn() {
  // Past the working area decorations come much denser, every 0.75 units instead of 4. The phase
  // is not consulted, so they also appear during the opening.
  const float spacing = workingArea && CarZ() > workingArea->transform().position().z ? 0.75f : 4.0f;
  if (CarZ() > lastCarZDecorations + spacing) {
    if (Horns_StreetDecorations* d = decorationsSpawner.Get()) d->SpawnDecoration();
    // The mark jumps to the car's position rather than advancing by the spacing, so a frame
    // requests at most one decoration however far the car moved.
    lastCarZDecorations = CarZ();
  }
}

// Leaves phase 0 before anything else, so a later UpdateGui cannot start the steps a second time.
// Without a Game object there is nothing to run them, and the phase goes straight to 2.
void MG_Chase_Manager::TruckReached() {
  chase_phase = 1;
  engine::Log::Warning("Chase: truck reached");
  if (Game* g = Game::instance())
    g->StartRoutine(TruckReachedSteps(), this);
  else
    chase_phase = 2;
}

engine::Routine MG_Chase_Manager::OpeningCutscene() {
  // Held through the whole opening, including the remarks spoken after the chase has begun, so
  // crashes in that time stay without comment.
  areTalking = true;
  SlideHud(150, 1);
  co_await Wait(6);
  co_await Wait(1);  // no touch controls on this desktop build
  // Only the opening hands over: an exit reached meanwhile keeps the chase stopped.
  if (chase_phase == -1) chase_phase = 0;
  engine::Log::Warning("Chase: reach the truck");
  SlideHud(78, 1);
  // The cars are already racing here; the remarks run alongside the chase for another 14 seconds
  // of waits.
  SetText(gormText.Get(), "CS_CHASE05_G_02");
  co_await Wait(5);
  SetText(gormText.Get(), "");
  SetText(valixText.Get(), "CS_CHASE05_V_03");
  co_await Wait(4);
  SetText(valixText.Get(), "");
  SetText(gormText.Get(), "CS_CHASE05_G04");
  co_await Wait(5);
  SetText(gormText.Get(), "");
  areTalking = false;
}

engine::Routine MG_Chase_Manager::TruckReachedSteps() {
  // Must come first: a crash remark left running would later blank the texts and release
  // areTalking in the middle of these steps.
  CloseCrashDialogue();
  areTalking = true;
  AudioManager::StopMusic();
  SlideHud(150, 1);
  chase_phase = 2;
  co_await Wait(1);
  SetText(valixText.Get(), "CS_CHASE01_V_01");
  co_await Wait(2);
  co_await Wait(2);
  SetText(valixText.Get(), "");
  SlideHud(78, 1);
  AudioManager::PlayMusic("event:/MUSIC/MiamiBluecoat_LOOP", 1);
  SetText(gormText.Get(), "CS_CHASE02_06");
  co_await Wait(2);
  // The exit may have stopped the chase meanwhile; the phase only returns to 2 from the chase itself.
  if (chase_phase != 5) chase_phase = 2;
  co_await Wait(2);
  SetText(gormText.Get(), "");
  areTalking = false;
}

// Requests made while someone is talking are dropped, not queued, and a coin toss discards about
// half of the rest. The handle is kept so that CloseCrashDialogue can stop the remark.
void MG_Chase_Manager::CrashDialogue() {
  if (areTalking) return;
  if (engine::Random::Range(0, 2) != 0) return;
  if (Game* g = Game::instance()) crashRemark_ = g->StartRoutine(Dialogue_GenericCrash(), this);
}

// A stopped routine does not reach its own clean-up, so the texts are blanked here. areTalking is
// left as it is; TruckReachedSteps sets it itself right after the call.
void MG_Chase_Manager::CloseCrashDialogue() {
  if (crashRemark_.Running())
    if (Game* g = Game::instance()) g->StopRoutine(crashRemark_);
  crashRemark_ = {};
  SetText(gormText.Get(), "");
  SetText(valixText.Get(), "");
}

// One remark in three comes from the driver, the others from the passenger. Nothing shows if
// InitDriverAndPassenger has not filled the two speaker texts.
engine::Routine MG_Chase_Manager::Dialogue_GenericCrash() {
  areTalking = true;
  if (engine::Random::Range(0, 3) == 0) {
    const std::string id = ID_Dialogue_GenericCrash_Driver[static_cast<std::size_t>(iDialogue_GenericCrash_Driver)];
    SetText(driverText.Get(), id);
    co_await Wait(2);
    co_await Wait(2);
    SetText(driverText.Get(), "");
    // This driver line has a fixed reply, so the passenger answers it and the exchange takes 8
    // seconds instead of 4.
    if (id == "CS_CHASE03_V_06") {
      SetText(passengerText.Get(), "CS_CHASE03_V_07");
      co_await Wait(2);
      co_await Wait(2);
      SetText(passengerText.Get(), "");
    }
    // Advances only after the remark has finished, so an interrupted one is used again next time.
    // The modulus must match the length of the id array.
    iDialogue_GenericCrash_Driver = (iDialogue_GenericCrash_Driver + 1) % 4;
  } else {
    SetText(passengerText.Get(),
            ID_Dialogue_GenericCrash_Passenger[static_cast<std::size_t>(iDialogue_GenericCrash_Passenger)]);
    co_await Wait(2);
    co_await Wait(2);
    SetText(passengerText.Get(), "");
    iDialogue_GenericCrash_Passenger = (iDialogue_GenericCrash_Passenger + 1) % 8;
  }
  areTalking = false;
}

void MG_Chase_Manager::Register(engine::TypeRegistry& reg) {
  // Scene-set references and tuning values are registered; running state such as chase_phase,
  // distance and the spawn marks is not.
  reg.Class<MG_Chase_Manager>("MG_Chase_Manager")
      .Base<engine::Component>()
      .Field("isGormDriving", &MG_Chase_Manager::isGormDriving)
      .Field("gormText", &MG_Chase_Manager::gormText)
      .Field("valixText", &MG_Chase_Manager::valixText)
      .Field("gormText_Russian", &MG_Chase_Manager::gormText_Russian)
      .Field("valixText_Russian", &MG_Chase_Manager::valixText_Russian)
      .Field("gormText_Chinese", &MG_Chase_Manager::gormText_Chinese)
      .Field("valixText_Chinese", &MG_Chase_Manager::valixText_Chinese)
      .Field("carNpcSpawner", &MG_Chase_Manager::carNpcSpawner)
      .Field("decorationsSpawner", &MG_Chase_Manager::decorationsSpawner)
      .Field("CarRoot", &MG_Chase_Manager::CarRoot)
      .Field("BossRoot", &MG_Chase_Manager::BossRoot)
      .Field("workingArea", &MG_Chase_Manager::workingArea)
      .Field("cadillacIcon", &MG_Chase_Manager::cadillacIcon)
      .Field("bossIcon", &MG_Chase_Manager::bossIcon)
      .Field("HUD_CHASE", &MG_Chase_Manager::HUD_CHASE)
      .Field("barLenght", &MG_Chase_Manager::barLenght)
      .Field("MaxDistanceSecondPhase", &MG_Chase_Manager::MaxDistanceSecondPhase)
      .Method("CheckPointReached", &MG_Chase_Manager::CheckPointReached);
}

}  // namespace qor
