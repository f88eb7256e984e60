/*
 * Runs an eating contest between two heroes, from the opening camera fade to the hand-back of the
 * level. Execute puts both heroes into the minigame state and launches the intro routine, which
 * finishes by setting status to COUNTDOWN. Update then starts both tracks, counts _time down and
 * calls CalculateResult once it drops below zero. A tie prolongs the contest, a human win runs
 * StartEndMinigame, and a computer win leads to GameOver. The routines and Update hand over to one
 * another through status, so a phase begins when the step before it has set that field.
 */
#include "game/minigames/beersausages/MGBeerSausages.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ImageEffect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/ClampInCameraArea.h"
#include "game/characters/Director.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QorCONSTS.h"
#include "game/minigames/beersausages/MGBeerAnim.h"
#include "game/minigames/beersausages/MGBeerSausagesTrack.h"
#include "game/services/Achievements.h"
#include "game/services/Localization.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/HUDManager.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
using Track = MGBeerSausagesTrack;
// A dynamic_cast of a null pointer gives null, so a hero without a commander counts as not
// computer-driven, and Initialize then leaves him marked as a player.
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }
bool Paused() { return Game::exists() && Game::instance() && Game::instance()->isPaused(); }
// Awaited after the timed waits of the routines, so that a sequence does not move to its next step
// while the game is paused.
auto PauseWait() { return engine::WaitFor(Game::stopOnPause()); }
void Plug(Character* c, const char* chart) {
  if (CharacterCommander* cm = c ? c->commander() : nullptr) cm->PlugAI<AI_FC>(chart);
}
void Clamp(Character* c, bool on) {
  if (auto* k = c ? c->gameObject()->GetComponent<ClampInCameraArea>() : nullptr) k->SetEnabled(on);
}
void SetRules(bool on) {
  if (Director::exists()) Director::instance()->ToggleRules(on);
}
void Effect(const engine::Ref<engine::ImageEffect>& e, bool on) {
  if (engine::ImageEffect* fx = e.Get()) fx->SetEnabled(on);
}
}  // namespace

// Runs the routine on the Game object when there is one and on this component otherwise. The life
// token is built from this minigame in both cases, because the routines keep using its members
// after their waits.
void MGBeerSausages::StartOnGame(engine::Routine r) {
  engine::Component* host =
      Game::exists() && Game::instance() ? static_cast<engine::Component*>(Game::instance()) : this;
  host->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

void MGBeerSausages::Start() {
  // Execute may call this before the engine does, and the flag makes the second call harmless.
  if (_started) return;
  _started = true;
  if (LevelManager* lm = LevelManager::instance()) {
    gorm = lm->gorm.Get();
    valix = lm->valix.Get();
  }
  if (engine::TextMesh* t = winnerTextMesh.Get()) t->transform().SetLocalScale(engine::Vector3(0.0f));
}

// Order matters here: Start fetches the heroes, Initialize reads who controls them and fixes the
// time limit, and the intro routine is launched last, when the heroes are already in the minigame
// state and the rules are off.
void MGBeerSausages::Execute() {
  if (!_started) Start();
  LMinigame::Execute();
  if (!isEnabled) return;
  engine::Time::SetTimeScale(1.0f);
  Initialize();
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  for (Character* c : {gorm.Get(), valix.Get()}) {
    if (!c) continue;
    if (CharacterInteractions* in = c->interactions()) in->DropAllItems(1.0f);
    if (CharacterDrawer* d = c->drawer()) d->PlayAnimation(Anim::IDLE, 0.0f, 0.0f);
    Clamp(c, false);
  }
  // Called once by hand because the subscription below reports later changes, not the present set
  // of players.
  hOnPlayersChanged();
  // Dropping the old connection first keeps a repeated Execute from leaving two subscriptions that
  // would both plug the charts.
  _playersChanged.Remove();
  _playersChanged = PlayerManager::gameInstance().OnChanged.Subscribe(
      [this](PlayerManager::MODE) { hOnPlayersChanged(); }, engine::LifeToken(this));
  for (Character* c : {gorm.Get(), valix.Get()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr)
      if (auto* s = sm->ChangeState<CharacterState_MINIGAME>()) s->minigame = this;
  if (CameraManager* cm = CameraManager::Current()) cm->SetFree();
  SetRules(false);
  engine::Log::Info(name() + ": the eating contest begins");
  StartOnGame(StartIntroMinigame());
}

// Does its work once while isInitialized stays set, so a later Execute keeps the player flags and
// the tuning found the first time.
void MGBeerSausages::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  gormIsPlayer = valixIsPlayer = true;
  if (IsCpu(valix.Get())) valixIsPlayer = false;
  if (IsCpu(gorm.Get())) gormIsPlayer = false;
  _time = timeout;
  SetRules(false);
  SetDifficulty();
  // Assigned again because SetDifficulty may just have replaced timeout with the value of the
  // chosen row.
  _time = timeout;
  ShowClock(TimeFormatter(timeout));
  if (engine::TextMesh* t = winnerTextMesh.Get()) t->transform().SetLocalScale(engine::Vector3(0.0f));
}

// Copies the first enabled row that matches the current difficulty option into timeout and both
// tracks. Without such a row it returns early, and the values already set on the minigame and the
// tracks stay in force.
void MGBeerSausages::SetDifficulty() {
  const auto level = Options::instance().difficultyLevel.enumValue();
  const auto row = std::find_if(difficulties.begin(), difficulties.end(),
                                [&](const MGBeerSausagesDifficulty& d) { return d.enabled && d.difficulty == level; });
  if (row == difficulties.end()) return;
  timeout = row->timeout;
  for (Track* t : {GormTrack.Get(), ValixTrack.Get()}) {
    if (!t) continue;
    t->startSpeed = row->startSpeed;
    t->minSpeed = row->minSpeed;
    t->maxSpeed = row->maxSpeed;
    t->incSpeed = row->incSpeed;
    t->drinkRecupMultiplier = row->drinkRecupSpeed;
    t->timeNewSymbol = row->timeNewSymbol;
    t->maxNumSequence = row->maxNumSequence;
    // The margin is widened by a fifth on its way to the track: a row value of 2.0 becomes 2.4.
    t->AI_ErrorMargin = row->AI_errorMargin * 1.2f;
    t->AI_MaxSpeedBeforeDrink = row->AI_maxSpeedBeforeDrink;
    t->AI_MinTimeDrink = row->AI_minTimeDrink;
    t->AI_MaxTimeDrink = row->AI_maxTimeDrink;
  }
}

// Parks computer-driven heroes in the idle chart so that their usual AI does not act during the
// contest. The same chart serves both heroes; EndBookkeeping plugs the main one again.
void MGBeerSausages::hOnPlayersChanged() {
  for (Character* c : {gorm.Get(), valix.Get()})
    if (IsCpu(c)) Plug(c, "Valix/Idle");
}

// Routes input by sender, so a hero can affect just his own track; a sender that is neither hero
// is ignored.
void MGBeerSausages::ProcessInput(engine::Component* sender, InputState& inputState) {
  auto* who = dynamic_cast<Character*>(sender);
  if (!who) return;
  if (who == gorm.Get()) {
    if (Track* t = GormTrack.Get()) t->ProcessInput(who, inputState);
  } else if (who == valix.Get()) {
    if (Track* t = ValixTrack.Get()) t->ProcessInput(who, inputState);
  }
}

void MGBeerSausages::ShowClock(const std::string& text) {
  if (engine::TextMesh* t = countdownTextMesh.Get()) t->SetText(text);
  if (engine::TextMesh* t = countdownShadowTextMesh.Get()) t->SetText(text);
}

// The two pairs are exclusive: true switches the post effects on and the pre effects off, and
// false does the reverse.
void MGBeerSausages::SetEffects(bool contest) {
  Effect(preEffect1, !contest);
  Effect(preEffect2, !contest);
  Effect(postEffect1, contest);
  Effect(postEffect2, contest);
}

// Besides formatting, this starts the clock's pulse and updates _lastTime, so it is meant to be
// called with the running time. For 125.4 it finds m = 2 and s = 5 and returns "2:05".
std::string MGBeerSausages::TimeFormatter(float seconds) {
  if (seconds == 0.0f) return "";
  int s = static_cast<int>(seconds);
  int m = 0;
  if (seconds > 60.0f) {
    m = static_cast<int>(std::floor(seconds / 60.0f));
    s = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(m)));
  }
  // The clock is formatted before Update tests for the end, so a value below zero can arrive here;
  // it must not print a minus sign.
  s = std::max(s, 0);
  const std::string sec = (s <= 9 ? "0" : "") + std::to_string(s);
  // Comparing with the last text gives one pulse per displayed second instead of one per frame.
  // The first comes when "10" turns into "09".
  if (seconds < 10.0f && sec != _lastTime) StartOnGame(Pulse());
  _lastTime = sec;
  return std::to_string(m) + ":" + sec;
}

// Plays the whole lead-in: fade, camera move, instruction panel and count. With the panel its
// waits add up to about 17.4 s, without it to 6.4 s, plus any time spent paused. Members are
// fetched again after waits because the objects may have gone in the meantime.
engine::Routine MGBeerSausages::StartIntroMinigame() {
  status = StatusMG::INTRO;
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  if (CameraManager* cm = CameraManager::Current()) cm->FadeOut(1.0f);
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  if (CameraManager* cm = CameraManager::Current())
    if (engine::Transform* h = cm->gameCameraHandler()) {
      // Saved before the camera is moved, since StartEndMinigame puts it back to this position.
      // The move happens after the fade-out has had its second.
      StartCameraPosition = h->position();
      if (engine::Object* at = MG_CameraPosition.Get()) h->SetPosition(at->transform().position());
    }
  SetEffects(true);
  if (CameraManager* cm = CameraManager::Current()) cm->FadeIn(1.0f);
  co_await engine::WaitForSeconds(2.0f);
  co_await PauseWait();
  if (engine::Object* panel = msgIntro.Get()) {
    const engine::Vector3 at = panel->transform().position();
    // The panel is lifted 20 units before it is shown, so it slides down into its authored place.
    panel->transform().SetPosition(at + engine::Vector3(0.0f, 20.0f, 0.0f));
    panel->SetActive(true);
    engine::Tweens::MoveY(panel->transform(), at.y, 1.0f);
    // Includes the one-second slide, which leaves the panel at rest for about 9 s.
    co_await engine::WaitForSeconds(10.0f);
    co_await PauseWait();
    if (engine::Object* p = msgIntro.Get()) engine::Tweens::MoveY(p->transform(), at.y + 20.0f, 1.0f);
    co_await engine::WaitForSeconds(1.0f);
    co_await PauseWait();
    if (engine::Object* p = msgIntro.Get()) p->SetActive(false);
  }
  // "3", "2" and "1" take 0.15 + 0.15 + 0.7 = 1 s apiece, while "GO!" takes 0.3 s and shrinks to
  // nothing.
  for (const char* n : {"3", "2", "1", "GO!"}) {
    const bool go = n[0] == 'G';
    ShowClock(n);
    if (engine::TextMesh* t = countdownTextMesh.Get())
      engine::Tweens::Scale(t->transform(),
                            go ? engine::Vector3(0.6f, 0.6f, 0.25f) : engine::Vector3(0.5f, 0.5f, 0.25f), 0.15f)
          .SetEase(engine::Ease::Linear);
    if (engine::TextMesh* s = countdownShadowTextMesh.Get()) s->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    co_await engine::WaitForSeconds(0.15f);
    co_await PauseWait();
    if (engine::TextMesh* t = countdownTextMesh.Get())
      engine::Tweens::Scale(t->transform(),
                            go ? engine::Vector3(0.0f, 0.0f, 0.25f) : engine::Vector3(0.2f, 0.2f, 0.25f), 0.15f)
          .SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(0.15f);
    co_await PauseWait();
    if (engine::TextMesh* s = countdownShadowTextMesh.Get()) s->SetColor(textColor);
    if (!go) {
      co_await engine::WaitForSeconds(0.7f);
      co_await PauseWait();
    }
  }
  // Hands control to Update, which starts the tracks and the clock on its next unpaused pass.
  status = StatusMG::COUNTDOWN;
}

// Shrinks the clock to nothing and grows it back to 0.2 with a red shadow, 0.3 s in all. It ends
// at full size whatever the starting scale, so it also brings back a clock that was scaled to
// zero.
engine::Routine MGBeerSausages::Pulse() {
  if (engine::TextMesh* t = countdownTextMesh.Get())
    engine::Tweens::Scale(t->transform(), {0.0f, 0.0f, 0.25f}, 0.15f).SetEase(engine::Ease::Linear);
  if (engine::TextMesh* s = countdownShadowTextMesh.Get()) s->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  co_await engine::WaitForSeconds(0.15f);
  co_await PauseWait();
  if (engine::TextMesh* t = countdownTextMesh.Get())
    engine::Tweens::Scale(t->transform(), {0.2f, 0.2f, 0.25f}, 0.15f).SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(0.15f);
  co_await PauseWait();
  if (engine::TextMesh* s = countdownShadowTextMesh.Get()) s->SetColor(textColor);
}

void MGBeerSausages::Update() {
  if (Paused() || !isEnabled) return;
  switch (status) {
    case StatusMG::COUNTDOWN:
      engine::Time::SetTimeScale(1.0f);
      // The "GO!" step left the clock at scale zero; this pulse makes it visible again for the
      // contest.
      StartOnGame(Pulse());
      for (Track* t : {GormTrack.Get(), ValixTrack.Get()})
        if (t) {
          // Initialize sets the track's status to IDLE, so EATING has to be assigned after it or
          // no symbols would appear.
          t->Initialize();
          t->status = Track::STATUS::EATING;
        }
      _time = timeout;
      status = StatusMG::CONTEST;
      break;
    case StatusMG::CONTEST:
      // Holds the time scale at 1 during the contest, so _time runs at normal speed even if
      // something else changed the scale.
      if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
      _time -= engine::Time::deltaTime();
      ShowClock(TimeFormatter(_time));
      if (_time >= 0.0f) break;
      if (!CalculateResult()) {
        // On a tie the tracks are left as they are: scores, speeds and falling symbols carry over
        // into the 30 extra seconds.
        _time = 30.0f;
        break;
      }
      if (_isGameOver) {
        status = StatusMG::RESULT;
        StartOnGame(GameOverLater());
        break;
      }
      StartOnGame(StartEndMinigame());
      ShowClock("");
      for (Track* t : {GormTrack.Get(), ValixTrack.Get()})
        if (t) t->status = Track::STATUS::END;
      break;
    default:
      break;
  }
}

// Besides comparing, a decided result sets the animations, stores the score, starts the result
// line and runs EndBookkeeping. It therefore belongs at the end of the clock and not in a mere
// query. A missing track counts as 0 points.
bool MGBeerSausages::CalculateResult() {
  const int g = GormTrack ? GormTrack->points : 0;
  const int v = ValixTrack ? ValixTrack->points : 0;
  auto director = [](const engine::Ref<Track>& t) { return t && t->animDirector ? t->animDirector.Get() : nullptr; };
  if (g == v) {
    engine::Log::Info("PAIR! (extra time)");
    StartOnGame(ResultLine(Localization::GetSentence("MG_BEER_EXTRATIME")));
    return false;
  }
  const bool gormWins = g > v;
  const engine::Ref<Track>& won = gormWins ? GormTrack : ValixTrack;
  if (MGBeerAnimDirector* d = director(won)) d->status = MGBeerAnimDirector::MGAnimation::SUCCESS;
  if (MGBeerAnimDirector* d = director(gormWins ? ValixTrack : GormTrack))
    d->status = MGBeerAnimDirector::MGAnimation::FAIL;
  engine::Log::Info(gormWins ? "GORM WINS!" : "VALIX WINS!");
  const bool human = gormWins ? gormIsPlayer : valixIsPlayer;
  const int score = gormWins ? g : v;
  // With 42 points against 37 the first hero wins; if he is a player, 42 is stored for
  // StartEndMinigame to pay out. A computer winner stores nothing and sets _isGameOver, which
  // Update reads right after this call.
  if (human) {
    (gormWins ? _gormPoints : _valixPoints) = score;
    if (LevelManager* lm = LevelManager::instance()) winner = gormWins ? lm->gorm.Get() : lm->valix.Get();
    if (score > 120) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::IM_STILL_HUNGRY);
    if (won && won->numExpired == 0 && won->numFail == 0)
      Achievements::instance().UnlockAchievement(ACHIEVEMENTS::CHOW_DOWN);
  } else {
    _isGameOver = true;
  }
  StartOnGame(ResultLine(Localization::GetSentence(gormWins ? "MG_BEER_GWIN_04" : "MG_BEER_VWIN_03")));
  EndBookkeeping();
  return true;
}

// The text is taken by value because a coroutine keeps its own copy of such a parameter; a
// reference could dangle after the first wait.
engine::Routine MGBeerSausages::ResultLine(std::string text) {
  engine::TextMesh* t = winnerTextMesh.Get();
  if (!t) co_return;
  t->transform().SetLocalScale(engine::Vector3(0.0f));
  t->SetText(text);
  engine::Tweens::Scale(t->transform(), 0.3f, 0.15f);
  if (engine::TextMesh* s = winnerShadowTextMesh.Get()) s->SetText(text);
  co_await engine::WaitForSeconds(1.5f);
  co_await PauseWait();
  if (engine::TextMesh* again = winnerTextMesh.Get()) engine::Tweens::Scale(again->transform(), 0.0f, 0.15f);
}

// Gives the heroes back to normal play as soon as the result is known, before the closing fade. It
// prefers the heroes held by LevelManager and falls back on the stored ones when there is no
// manager.
void MGBeerSausages::EndBookkeeping() {
  LevelManager* lm = LevelManager::instance();
  if (lm) lm->SetCanPlayerJoinOrLeave(true);
  Character* g = lm ? lm->gorm.Get() : gorm.Get();
  Character* v = lm ? lm->valix.Get() : valix.Get();
  for (Character* c : {g, v}) {
    if (!c) continue;
    if (CharacterStateMachine* sm = c->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
    if (CharacterDrawer* d = c->drawer()) d->ToggleChangeMaterialByAnimator(false);
  }
  SetRules(true);
  for (Character* c : {g, v})
    if (IsCpu(c)) Plug(c, "Valix/Main");
  // Without this, a later change of players would plug the idle chart over the main one just
  // restored.
  _playersChanged.Remove();
  Clamp(g, true);
  Clamp(v, true);
}

// Leaves 4 s for the result line and the win and fail animations before the level ends.
engine::Routine MGBeerSausages::GameOverLater() {
  co_await engine::WaitForSeconds(4.0f);
  GameOver();
}

void MGBeerSausages::GameOver() {
  engine::Log::Info(name() + ": the contest is lost");
  if (LevelManager* lm = LevelManager::instance()) lm->GameOver();
}

// The path after a human win: 5 s for the result, a fade-out, then everything is moved while the
// screen is dark. The level goes on after the fade-in has been started and the HUD is back.
engine::Routine MGBeerSausages::StartEndMinigame() {
  status = StatusMG::RESULT;
  co_await engine::WaitForSeconds(5.0f);
  co_await PauseWait();
  if (CameraManager* cm = CameraManager::Current()) cm->FadeOut(1.0f);
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  auto place = [](Character* c, const engine::Ref<engine::Object>& at) {
    if (!c || !at) return;
    engine::NavMeshAgent* a = c->agent();
    // The agent is off while the position is written, so that navigation does not interfere with
    // the jump; a hero without an agent is simply moved.
    if (a) a->SetEnabled(false);
    c->transform().SetPosition(at->transform().position());
    if (a) a->SetEnabled(true);
  };
  place(gorm.Get(), exitPosGorm);
  place(valix.Get(), exitPosValix);
  if (CameraManager* cm = CameraManager::Current()) {
    if (engine::Transform* h = cm->gameCameraHandler()) h->SetPosition(StartCameraPosition);
    SetEffects(false);
    cm->FadeIn(1.0f);
  }
  co_await PauseWait();
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  engine::Log::Info(name() + ": the contest is won");
  // Hands the play back as the throw battle does: switching as before, no current minigame.
  Leave();
  // When DisableOnExit is set this turns Update off; otherwise the minigame stays enabled with
  // status RESULT, for which Update does nothing.
  isEnabled = !DisableOnExit;
  if (LevelLogic* l = LevelLogic::Instance.Get()) l->GoTo(GoOnSuccess);
  // Execute and Update had forced the scale to 1; the game's base scale returns here.
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  // CalculateResult fills the points field of the winning hero alone, so the loser's field still
  // holds its earlier value, 0 by default.
  if (winner) {
    if (Character* g = gorm.Get())
      if (CharacterStats* s = g->stats()) s->points.AddPoint(static_cast<float>(_gormPoints));
    if (Character* v = valix.Get())
      if (CharacterStats* s = v->stats()) s->points.AddPoint(static_cast<float>(_valixPoints));
  }
}

void MGBeerSausages::OnDestroy() {
  // The subscribed lambda captures this, so the connection is cut before the base class tears
  // down.
  _playersChanged.Remove();
  LMinigame::OnDestroy();
}

void MGBeerSausages::Register(engine::TypeRegistry& reg) {
  using D = OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS;
  // The difficulty enum does not belong to this minigame and may already be registered, hence the
  // check.
  if (!reg.Of<D>())
    reg.Enum<D>("OptionsEnum_DIFFICULTYLEVEL.DIFFICULTY_LEVELS",
                {{"EASY", D::EASY}, {"MEDIUM", D::MEDIUM}, {"HARD", D::HARD}});
  using R = MGBeerSausagesDifficulty;
  reg.Class<R>("MGBeerSausagesDifficulty")
      .Field("enabled", &R::enabled)
      .Field("difficulty", &R::difficulty)
      .Field("timeout", &R::timeout)
      .Field("startSpeed", &R::startSpeed)
      .Field("minSpeed", &R::minSpeed)
      .Field("maxSpeed", &R::maxSpeed)
      .Field("incSpeed", &R::incSpeed)
      .Field("drinkRecupSpeed", &R::drinkRecupSpeed)
      .Field("timeNewSymbol", &R::timeNewSymbol)
      .Field("maxNumSequence", &R::maxNumSequence)
      .Field("AI_errorMargin", &R::AI_errorMargin)
      .Field("AI_maxSpeedBeforeDrink", &R::AI_maxSpeedBeforeDrink)
      .Field("AI_minTimeDrink", &R::AI_minTimeDrink)
      .Field("AI_maxTimeDrink", &R::AI_maxTimeDrink);
  using M = MGBeerSausages;
  // The names are plain strings, so renaming a C++ member does not change them. The heroes are not
  // among the fields; Start takes them from LevelManager.
  reg.Class<M>("MGBeerSausages")
      .Base<LMinigame>()
      .Field("MG_CameraPosition", &M::MG_CameraPosition)
      .Field("GormTrack", &M::GormTrack)
      .Field("ValixTrack", &M::ValixTrack)
      .Field("timeout", &M::timeout)
      .Field("countdownTextMesh", &M::countdownTextMesh)
      .Field("countdownShadowTextMesh", &M::countdownShadowTextMesh)
      .Field("winnerTextMesh", &M::winnerTextMesh)
      .Field("winnerShadowTextMesh", &M::winnerShadowTextMesh)
      .Field("exitPosGorm", &M::exitPosGorm)
      .Field("exitPosValix", &M::exitPosValix)
      .Field("textColor", &M::textColor)
      .Field("preEffect1", &M::preEffect1)
      .Field("preEffect2", &M::preEffect2)
      .Field("postEffect1", &M::postEffect1)
      .Field("postEffect2", &M::postEffect2)
      .Field("msgIntro", &M::msgIntro)
      .Field("difficulties", &M::difficulties);
  // The contest's helper types are registered from here too, so one call to this method covers
  // them all.
  MGBeerSausagesTrack::Register(reg);
  MGBeerSausagesSymbol::Register(reg);
  MGBeerSpeedBar::Register(reg);
  MGBeerBoccale::Register(reg);
  MGBeerAnimDirector::Register(reg);
}

}  // namespace qor
