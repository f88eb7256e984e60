/*
 * Runs the brawl as a timed try that can be won, lost and entered again. Slaps go through Veror,
 * which passes them to the shared slap handling and turns their rhythm into a sound stage. Update
 * reads the bar each frame to decide win or loss and to place the camera, then runs the countdown.
 * canProcessInput gates all of Update, so nothing is decided during the walk-in. The sound event
 * is one shared instance, created at the first slap, paused during a loss and released after the
 * end.
 */
#include "game/minigames/slapburst/Minigame_SLAPSBURST_CONTAINER.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/minigames/MinigameSliders.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/services/Options.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/ui/HUDManager.h"

namespace qor {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;
using Button = InputState::ButtonState;

namespace {
auto Hold() { return engine::WaitFor(Game::stopOnPause()); }
// Null without a current camera manager, so callers test the result.
engine::Transform* Handler() {
  CameraManager* cm = CameraManager::Current();
  return cm ? cm->gameCameraHandler() : nullptr;
}
// A character without a commander is neither CPU nor human, so the two tests are not opposites.
bool IsCpu(const Character* c) { return c && dynamic_cast<const CharacterCommander_CPU*>(c->commander()); }
bool IsHuman(const Character* c) { return c && dynamic_cast<const CharacterCommander_PLAYER*>(c->commander()); }
// An unset reference yields the world origin.
Vector3 PosOf(const engine::Ref<engine::Object>& o) { return o ? o->transform().position() : Vector3(0.0f); }
}  // namespace

// Sets enemyCount afresh at every start, which also undoes the halving InitCountdown applied
// earlier. It must therefore run before InitCountdown. An unknown level keeps the current count.
void Minigame_SLAPSBURST_CONTAINER::SetDifficulty() {
  switch (Options::instance().difficultyLevel.enumValue()) {
    case OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::EASY:
      enemyCount = enemyCountEASY;
      break;
    case OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::MEDIUM:
      enemyCount = enemyCountMID;
      break;
    case OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::HARD:
      enemyCount = enemyCountHARD;
      break;
    default:
      break;
  }
}

void Minigame_SLAPSBURST_CONTAINER::OnStart(Character* hero) {
  SetDifficulty();
  // The routine reads enemyCount only after its waits, so the reduction made by InitCountdown
  // below is still in time for the bar.
  if (hero) StartOnGame(OnStartAnimation(engine::Ref<Character>(hero)));
  throwedEnemies.clear();
  InitCountdown();
}

void Minigame_SLAPSBURST_CONTAINER::InitCountdown() {
  if (engine::TextMeshBase* t = countdownTextMesh.Get()) t->gameObject()->SetActive(false);
  _t_countdown = timeout;
  if (Options::instance().difficultyLevel.enumValue() != OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::EASY) return;
  // Counts calls made on easy, not lost brawls. With numTry at 4 the fifth call is the first to be
  // eased: 10 enemies become 5, and with a CPU hero 5 / 2 gives 2 by integer division.
  ++currentTry;
  if (currentTry <= numTry) return;
  enemyCount /= 2;
  if (IsCpu(Gorm()) || IsCpu(Valix())) enemyCount /= 2;
}

engine::Routine Minigame_SLAPSBURST_CONTAINER::OnStartAnimation(engine::Ref<Character> hero) {
  canProcessInput = false;
  if (Character* h = hero.Get()) {
    h->ToggleIgnorable(true);
    if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::WALK);
    // The agent is off so that it does not steer the hero while the tween moves him.
    if (engine::NavMeshAgent* a = h->agent()) a->SetEnabled(false);
    MinigameTrigger* t = EnteredTrigger(h);
    const Vector3 from = h->transform().position();
    const Vector3 toward = t ? t->transform().position() : from;
    Vector3 d = toward - from;
    const float len = glm::length(d);
    // The step towards the trigger is capped at 2 units, then 6 are added along x: a trigger 5
    // units ahead on x gives a walk of 8. Without a trigger the distance is 0 and only the 6
    // remain. The division is reached only for lengths above 2, so never with zero.
    const Vector3 step = len > 2.0f ? from + d * (2.0f / len) : toward;
    engine::Tweens::Move(h->transform(), step + Vector3(6.0f, 0.0f, 0.0f), 1.0f).SetEase(engine::Ease::Linear);
    if (CharacterStateMachine* sm = h->stateMachine())
      if (auto* s = sm->ChangeState<CharacterState_MINIGAME>()) s->minigame = this;
  }
  co_await Hold();
  co_await engine::WaitForSeconds(0.5f);
  co_await Hold();
  // Together the two waits last as long as the 1 s walk.
  co_await engine::WaitForSeconds(0.5f);
  Character* h = hero.Get();
  if (!h) co_return;
  if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::IDLE);
  if (h == Gorm()) {
    // Only Gorm's routine opens the brawl, so the bar is filled once. Update takes a bar at 0 for
    // a loss, so no wait may come between opening the input and Init.
    canProcessInput = true;
    if (MinigameVerorBurstSlider* bar = verorSlider.Get()) bar->Init(enemyCount);
    ShowButtons();
    engine::Log::Info(name() + ": the brawl is on (" + std::to_string(enemyCount) + " enemies)");
  }
  // Update measures the camera's travel from this position. Following nobody leaves the handler
  // free for Update to place; OnEnd gives the heroes back to the camera.
  if (engine::Transform* handler = Handler()) _startCamPos = handler->position();
  if (CameraManager* cm = CameraManager::Current()) cm->FollowObjects({}, 1.0f);
}

int Minigame_SLAPSBURST_CONTAINER::SetVerorStage(float deltaTime, const engine::EventInstance& instance) {
  // Shorter intervals give higher stages, and the limits are strict: 0.25 s gives 3, exactly 0.4 s
  // gives 2, and 0.1 s or less gives 5. Stage 1 means the rhythm was broken, so the event is
  // started again.
  int stage = 5;
  if (deltaTime > 0.4f)
    stage = 1;
  else if (deltaTime > 0.3f)
    stage = 2;
  else if (deltaTime > 0.2f)
    stage = 3;
  else if (deltaTime > 0.1f)
    stage = 4;
  if (instance.IsValid()) {
    instance.SetParameter("Stage", static_cast<float>(stage));
    if (stage == 1) instance.Start();
  }
  engine::Log::Info("Stage " + std::to_string(stage) + ": " + std::to_string(deltaTime));
  return stage;
}

void Minigame_SLAPSBURST_CONTAINER::Veror(InputState& in, int& hits, float& points, bool gorm) {
  // Only Gorm's call moves the last press time on. _tPress is shared by both heroes, so the
  // interval runs from the latest slap of either.
  if (gorm) _lastTime = _tPress;
  const bool slapped = in.attack0 == Button::DOWN || in.attack1 == Button::DOWN;
  Slaps(in, hits, points, gorm);
  const float now = engine::Time::time();
  if (slapped) {
    _tPress = now;
    Character* other = gorm ? Valix() : Gorm();
    float interval = _tPress - _lastTime;
    // Two humans share one press time, which shortens the measured gaps. Slaps 0.18 s apart count
    // as 0.36 s and give stage 2, where a single player would get stage 4.
    if (IsHuman(other)) interval *= 2.0f;
    if (eventInstance.IsValid()) {
      SetVerorStage(interval, eventInstance);
    } else if (AudioManager* audio = AudioManager::instance(); audio && !soundVeror.empty()) {
      engine::Transform* handler = Handler();
      // The first slap only creates the event; stages are set from the next one on. It sounds at
      // the camera handler, or at this node when there is none.
      eventInstance = audio->PlayEvent(soundVeror, handler ? handler->position() : transform().position(), 1.0f);
    }
  } else if (eventInstance.IsValid() && now - _lastTime > 0.45f) {
    eventInstance.SetParameter("Stage", 1.0f);
  }
}

void Minigame_SLAPSBURST_CONTAINER::GormInputEvent(InputState& in) { Veror(in, iGormHit, pointsGorm, true); }
void Minigame_SLAPSBURST_CONTAINER::ValixInputEvent(InputState& in) { Veror(in, iValixHit, pointsValix, false); }

Vector3 Minigame_SLAPSBURST_CONTAINER::AtThrowPlace(std::size_t place) {
  // Here the window object is switched on for the throw. The returned vector has a fixed height
  // and depth, with a small random spread sideways.
  if (place < WindowsList.size())
    if (engine::Object* window = WindowsList[place].Get()) window->SetActive(true);
  return {engine::Random::Range(-0.3f, 0.3f), 2.2f, -2.0f};
}

void Minigame_SLAPSBURST_CONTAINER::Update() {
  Minigame::Update();
  if (!canProcessInput) return;
  PauseIfNoJoystick();
  const MinigameVerorBurstSlider* bar = verorSlider.Get();
  const float percentage = bar ? bar->Percentage() : 0.0f;
  // The bar is tested along with the percentage because a missing bar reads as 0, which would
  // otherwise lose the brawl at once.
  if (bar && percentage >= 100.0f)
    Win();
  else if (bar && percentage <= 0.0f)
    LoseBrawl();
  if (engine::Transform* handler = Handler(); handler && bar) {
    // At 25 percent the camera stands a quarter of the way to the exit view; the clamp keeps it
    // between the two ends.
    const float t = std::clamp(percentage * 0.01f, 0.0f, 1.0f);
    handler->SetPosition(_startCamPos + (PosOf(exitCamPos) - _startCamPos) * t);
  }
  UpdateCountdown();
}

void Minigame_SLAPSBURST_CONTAINER::ShowCountdown(const std::string& text) {
  for (engine::TextMeshBase* t : {countdownTextMesh.Get(), countdownShadowTextMesh.Get()})
    if (t) t->SetText(text);
}

void Minigame_SLAPSBURST_CONTAINER::UpdateCountdown() {
  // The countdown runs on unscaled time, so the pause has to be tested by hand. A timeout of 0
  // means no time limit. canProcessInput is tested anew because Win or LoseBrawl may have run
  // earlier in this frame.
  if ((Game::exists() && Game::instance()->isPaused()) || !canProcessInput || timeout == 0.0f) return;
  _t_countdown -= engine::Time::unscaledDeltaTime();
  // The text appears below 11 s, so 10 is the first number shown, from 10.99 on.
  if (_t_countdown >= 11.0f) return;
  engine::TextMeshBase* text = countdownTextMesh.Get();
  if (text && !text->gameObject()->activeSelf()) text->gameObject()->SetActive(true);
  sec = static_cast<int>(std::floor(_t_countdown));
  // Text and pop change once per whole second. Just below zero the floor is -1, which the max
  // shows as 0.
  if (sec != lastSec) {
    ShowCountdown(std::to_string(std::max(sec, 0)));
    lastSec = sec;
    StartOnGame(PopCountdown());
  }
  if (_t_countdown < 0.0f) {
    engine::Log::Info(name() + ": the time is up");
    _t_countdown = timeout;
    if (text) text->gameObject()->SetActive(false);
    if (engine::Transform* handler = Handler()) engine::Tweens::Move(*handler, _startCamPos, 0.5f);
    LoseBrawl();
  }
}

engine::Routine Minigame_SLAPSBURST_CONTAINER::PopCountdown() {
  // The routine keeps its own reference and tests it again after the wait, as the text may be gone
  // by then. Shrinking and growing take 0.3 s, well within the second before the next pop. The
  // scales are absolute, so a pop also brings back a text that LoseBrawl scaled to zero.
  engine::Ref<engine::TextMeshBase> text = countdownTextMesh;
  if (!text) co_return;
  engine::Tweens::Scale(text->transform(), Vector3(0.0f, 0.0f, 0.25f), 0.15f).SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(0.15f);
  co_await Hold();
  if (!text) co_return;
  engine::Tweens::Scale(text->transform(), Vector3(15.0f, 15.0f, 0.25f), 0.15f).SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(0.15f);
  co_await Hold();
}

void Minigame_SLAPSBURST_CONTAINER::LoseBrawl() {
  // Needed here as well as in UpdateCountdown, because an emptied bar also leads here with time
  // left on the clock.
  _t_countdown = timeout;
  if (engine::TextMeshBase* t = countdownTextMesh.Get()) t->transform().SetLocalScale(Vector3(0.0f));
  Fail();
}

engine::Routine Minigame_SLAPSBURST_CONTAINER::OnFailAnimation(engine::Ref<Character> hero) {
  if (eventInstance.IsValid()) {
    // The event is silenced and paused rather than released, so the next try goes on with the same
    // instance.
    eventInstance.SetParameter("Stage", 0.0f);
    eventInstance.SetPaused(true);
  }
  if (MinigameVerorBurstSlider* bar = verorSlider.Get()) bar->Show(false);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  co_await Hold();
  co_await engine::WaitForSeconds(0.1f);
  if (Character* h = hero.Get()) {
    if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::STUNNED);
    engine::Tweens::Move(h->transform(), PosOf(startCharacterPos), 0.5f).SetEase(engine::Ease::Linear);
  }
  // The routine waits until the beating is over before the hero walks back, 4 units along x in 1
  // s.
  co_await BeatUp(hero);
  if (Character* h = hero.Get()) {
    if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::WALK);
    if (engine::NavMeshAgent* a = h->agent()) a->SetEnabled(false);
    engine::Tweens::MoveX(h->transform(), h->transform().position().x + 4.0f, 1.0f).SetEase(engine::Ease::Linear);
  }
  co_await Hold();
  co_await engine::WaitForSeconds(0.5f);
  co_await Hold();
  co_await engine::WaitForSeconds(0.5f);
  Character* h = hero.Get();
  if (!h) co_return;
  // Uses the count set at the last start, including any easing for repeated tries.
  ReenterBrawl(h, enemyCount);
  if (eventInstance.IsValid()) {
    eventInstance.SetParameter("Stage", 0.0f);
    eventInstance.SetPaused(false);
  }
}

engine::Routine Minigame_SLAPSBURST_CONTAINER::OnEndAnimation(engine::Ref<Character> hero) {
  canProcessInput = false;
  if (eventInstance.IsValid()) {
    engine::Log::Info("Stage 6");
    eventInstance.Start();
    eventInstance.SetParameter("Stage", 6.0f);
  }
  if (Character* h = hero.Get()) {
    h->SetDirection(Vector3(1.0f, 0.0f, 0.0f));
    if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::WALK);
    // The random offset and the random walk target keep the heroes from leaving on top of each
    // other.
    const Vector3 at = PosOf(exitPos) + Vector3(engine::Random::Range(0.0f, 1.5f), 0.0f, 0.0f);
    h->transform().SetPosition(at);
    const Vector3 to = at + Vector3(engine::Random::Range(8.0f, 10.0f), 0.0f, engine::Random::Range(1.5f, 2.5f));
    engine::Tweens::Move(h->transform(), to, 1.5f).SetEase(engine::Ease::Linear);
  }
  co_await engine::WaitForSeconds(1.5f);
  if (Character* h = hero.Get())
    if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::IDLE);
  // The node ends before the sound's last 1.5 s, so the tail does not hold up what follows.
  EndOnce();
  if (!eventInstance.IsValid()) co_return;
  co_await engine::WaitForSeconds(1.5f);
  // Tested again because the instance is a shared member that may change during the wait. Clearing
  // it afterwards lets the first slap of a later brawl create a new event.
  if (eventInstance.IsValid()) {
    eventInstance.Stop(engine::StopMode::AllowFadeout);
    eventInstance.Release();
  }
  eventInstance = {};
}

void Minigame_SLAPSBURST_CONTAINER::OnEnd(Character* hero) {
  // The base class ends first; then the camera follows the heroes' midpoints again, leaving out a
  // hero who lacks one.
  SlapBurstBrawl::OnEnd(hero);
  CameraManager* cm = CameraManager::Current();
  if (!cm) return;
  std::vector<engine::Transform*> mids;
  for (Character* c : {Gorm(), Valix()})
    if (CharacterInteractions* i = c ? c->interactions() : nullptr)
      if (engine::Transform* m = i->midPoint()) mids.push_back(m);
  cm->FollowObjects(mids, 1.0f);
}

void Minigame_SLAPSBURST_CONTAINER::Register(engine::TypeRegistry& reg) {
  using C = Minigame_SLAPSBURST_CONTAINER;
  // enemyCount is not exposed, since SetDifficulty overwrites it from the three counts per level.
  reg.Class<C>("Minigame_SLAPSBURST_CONTAINER")
      .Base<SlapBurstBrawl>()
      .Field("soundVeror", &C::soundVeror)
      .Field("exitPos", &C::exitPos)
      .Field("exitCamPos", &C::exitCamPos)
      .Field("startCharacterPos", &C::startCharacterPos)
      .Field("enemyCountEASY", &C::enemyCountEASY)
      .Field("enemyCountMID", &C::enemyCountMID)
      .Field("enemyCountHARD", &C::enemyCountHARD)
      .Field("countdownTextMesh", &C::countdownTextMesh)
      .Field("countdownShadowTextMesh", &C::countdownShadowTextMesh)
      .Field("timeout", &C::timeout)
      .Field("numTry", &C::numTry);
}

}  // namespace qor
