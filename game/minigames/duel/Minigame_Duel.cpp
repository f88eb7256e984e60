/*
 * Runs a quick-draw shooting duel as a state machine stepped by Update and carried between states
 * by routines: a short tutorial, drawing the guns, aiming in slow motion, then a won or lost
 * ending. Execute sets a play up through Initialize, and end() undoes that so another can follow.
 * While aiming, the sights drift by themselves along shuffled target orders and the players choose
 * when to fire. Target indices refer to _targets, the working list, and _resultStarted lets either
 * the clock or the shots start the ending, but not both.
 */
#include "game/minigames/duel/Minigame_Duel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterDrawerUserDefinedSkinDecorator.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterPoint.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/Director.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/HintManager.h"
#include "game/core/InputState.h"
#include "game/core/Input_PLAYER.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/MobileInputManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QorCONSTS.h"
#include "game/minigames/duel/DuelTargetParticle.h"
#include "game/services/Achievements.h"
#include "game/services/GameConfig.h"
#include "game/services/Options.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/HUDHpBar.h"
#include "game/ui/HUDManager.h"

namespace qor {

using Anim = CharacterAnimation::Animation;

namespace {

// 2^31 - 1, the largest 32-bit int; the generator wraps negative differences back into range by
// adding it.
constexpr int kMBig = 2147483647;

// Prefers the Game object as host, so the routine does not depend on the owner's object being
// active; without an active Game the owner hosts it. The life token names the owner in both cases,
// which ties the routine to the component whose members it uses.
void StartRoutineOnGame(engine::Component* owner, engine::Routine r) {
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : owner;
  if (!host || !host->gameObject()->activeInHierarchy()) host = owner;
  host->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(owner)));
}

// False for a null character and also for one without a commander, because casting a null pointer
// gives null. Code that needs a human therefore tests the pointer as well, as Initialize does.
bool IsCpu(const Character* c) { return c && dynamic_cast<const CharacterCommander_CPU*>(c->commander()); }

void SetShown(const engine::Ref<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.Get()) obj->SetActive(shown);
}

// Writes the heading to the character and to its current state's input, so that the two agree; x
// is -1 for left and 1 for right.
void Face(Character& c, float x) {
  const engine::Vector3 dir{x, 0.0f, 0.0f};
  c.SetDirection(dir);
  if (CharacterState* st = c.currentState()) st->inputState().lookVector = dir;
}

// Does nothing for a null character or one without a drawer, so the scripts can pass a reference's
// Get() straight in after a wait.
void PlayClip(Character* c, const std::string& clip) {
  if (c)
    if (CharacterDrawer* d = c->drawer()) d->PlayCutsceneAnimation(clip);
}

void PlayAnim(Character* c, Anim a) {
  if (c)
    if (CharacterDrawer* d = c->drawer()) d->PlayAnimation(a);
}

void SyncColours(Character* c) {
  if (!c) return;
  if (auto* deco = c->gameObject()->GetComponentInChildren<CharacterDrawerUserDefinedSkinDecorator>(true)) deco->Sync();
}

// Also switches off the animator-driven material change that TakeGuns turns on for human heroes;
// left on, it would carry over into normal play.
void ToIdle(Character* c) {
  if (!c) return;
  if (CharacterStateMachine* sm = c->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
  if (CharacterDrawer* d = c->drawer()) d->ToggleChangeMaterialByAnimator(false);
}

}  // namespace

// ---- the shuffle's generator -------------------------------------------------------------------

DuelRandom::DuelRandom(int seed) {
  // Fills a subtractive generator's table from the seed, using slots 1 to 55. The arithmetic has
  // to stay exactly as it is, since the shuffle order for a given seed follows from it. With seed
  // 1, slot 55 gets 161803397, slot 21 gets 1 and slot 42 gets 161803396.
  int mj = 161803398 - std::abs(seed);
  _t[55] = mj;
  int mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i = 1 to 54 lands on slots 1 to 54 once each in scattered
    // order: 21, 42, 8 and so on.
    const int ii = (21 * i) % 55;
    _t[static_cast<std::size_t>(ii)] = mk;
    mk = mj - mk;
    // With seed 1 the second round gives 1 - 161803396 = -161803395, which wraps to 1985680252.
    if (mk < 0) mk += kMBig;
    mj = _t[static_cast<std::size_t>(ii)];
  }
  // Four passes mix the table in place. Later slots subtract entries already changed in the same
  // pass, so the order of the inner loop is part of the result.
  for (int k = 1; k < 5; ++k)
    for (int i = 1; i < 56; ++i) {
      auto& v = _t[static_cast<std::size_t>(i)];
      // The partner index wraps within 1 to 55: i = 1 reads slot 32, i = 24 reads slot 55 and i =
      // 25 reads slot 1.
      v -= _t[static_cast<std::size_t>(1 + (i + 30) % 55)];
      if (v < 0) v += kMBig;
    }
}

// Both cursors step through slots 1 to 55 and wrap. The difference is written back over the first
// cursor's slot, so each call changes what later calls return.
int DuelRandom::Sample() {
  if (++_a >= 56) _a = 1;
  if (++_b >= 56) _b = 1;
  int r = _t[static_cast<std::size_t>(_a)] - _t[static_cast<std::size_t>(_b)];
  // Keeps the result below kMBig, so the fraction taken in Next stays under 1 and the index under
  // n.
  if (r == kMBig) r = kMBig - 1;
  if (r < 0) r += kMBig;
  _t[static_cast<std::size_t>(_a)] = r;
  return r;
}

// Scales a sample to the range 0 to n - 1 by truncation: a sample of 1073741823 is just under one
// half, so n = 5 gives 2.
int DuelRandom::Next(int n) {
  return static_cast<int>(static_cast<double>(Sample()) * (1.0 / kMBig) * static_cast<double>(n));
}

// ---- sight -------------------------------------------------------------------------------------

void DuelCrossSight::SetColor(const engine::Color& c) {
  if (engine::BaseSprite* s = crossShight.Get()) s->SetColor(c);
}

// A second shot can arrive while the last punch still runs, so that tween is killed and the scale
// put back to 1 before a new punch starts. The sight's travel is unaffected, since MoveSight sets
// its position directly.
void DuelCrossSight::ShootAnimation() {
  engine::Tweens::Kill(transform());
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  engine::Ref<DuelCrossSight> self(this);
  // The duration is multiplied by the time scale to make up for slow motion: 0.25 becomes 0.045 at
  // a scale of 0.18.
  engine::Tweens::PunchScale(transform(), {-0.5f, -0.5f, -0.5f}, 0.25f * engine::Time::timeScale(), 10, 1.0f)
      .SetLink(engine::LifeToken(static_cast<const engine::Trackable*>(this)))
      .OnComplete([self] {
        // The callback goes through a reference, as the sight may be gone by the time the punch
        // completes.
        if (DuelCrossSight* s = self.Get()) s->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
      });
}

void DuelCrossSight::Register(engine::TypeRegistry& reg) {
  reg.Class<DuelCrossSight>("DuelCrossSight")
      .Field("crossShight", &DuelCrossSight::crossShight)
      .Field("btn", &DuelCrossSight::btn)
      .Field("key", &DuelCrossSight::key)
      .Field("text", &DuelCrossSight::text)
      .Field("player1label", &DuelCrossSight::player1label)
      .Field("player2label", &DuelCrossSight::player2label);
}

// ---- outcome scripts ---------------------------------------------------------------------------

#define DUEL_WAIT(s)                  \
  co_await engine::WaitForSeconds(s); \
  co_await engine::WaitFor(Game::stopOnPause())

// The running flag goes up before the routine starts, so the routine's own SetRunning(false) comes
// after it. A Sequence has to make that call on every path out, early returns included, or the
// script stays marked as running.
void CustomScript::Execute(float d) {
  delay = d;
  _running = true;
  StartRoutineOnGame(this, Sequence());
}

// DUEL_WAIT waits the given time and then waits on the game's pause hook. It expands to two
// statements, so it needs braces under an if or a loop.
engine::Routine CustomScript::Sequence() {
  DUEL_WAIT(delay);
  SetRunning(false);
}

engine::Routine Duel1_fail::Sequence() {
  DUEL_WAIT(0.5f);
  SetRunning(false);
}

// Without a waitress the script still takes half a second and then clears the flag. With her it
// runs 5.5 seconds: 3 of waiting, 2 of running and a last 0.5 on the CUSTOM animation.
engine::Routine Duel1_success::Sequence() {
  if (!waitress.Get()) {
    DUEL_WAIT(0.5f);
    SetRunning(false);
    co_return;
  }
  DUEL_WAIT(3.0f);
  // The reference is read again after each wait, because the character may have been destroyed
  // meanwhile.
  if (Character* w = waitress.Get()) {
    Face(*w, -1.0f);
    PlayAnim(w, Anim::RUN);
    engine::Tweens::MoveX(w->transform(), w->transform().position().x - 15.0f, 2.0f).SetEase(engine::Ease::Linear);
  }
  DUEL_WAIT(2.0f);
  PlayAnim(waitress.Get(), Anim::CUSTOM);
  co_await engine::WaitForSeconds(0.5f);
  SetRunning(false);
}

engine::Routine Duel2_fail::Sequence() {
  if (!vicesceriffo.Get()) {
    co_await engine::WaitForSeconds(0.5f);
    SetRunning(false);
    co_return;
  }
  PlayClip(vicesceriffo.Get(), "proud");
  co_await engine::WaitForSeconds(0.75f);
  PlayClip(vicesceriffo.Get(), "shot01_idle");
  co_await engine::WaitForSeconds(0.5f);
  SetRunning(false);
}

engine::Routine Duel2_success::Sequence() {
  if (!vicesceriffo.Get()) {
    co_await engine::WaitForSeconds(0.5f);
    SetRunning(false);
    co_return;
  }
  co_await engine::WaitForSeconds(0.2f);
  // One object is swapped for the other in the same step, so the two are not on screen together.
  // The first clip follows 0.1 seconds after the character is activated.
  SetShown(preVicesceriffo, false);
  if (Character* v = vicesceriffo.Get()) v->gameObject()->SetActive(true);
  co_await engine::WaitForSeconds(0.1f);
  if (Character* v = vicesceriffo.Get()) {
    // The hat leaps to a point 10 to the right of and 2 above the character, in 1 / 0.8 = 1.25
    // seconds.
    if (engine::Object* h = hat.Get())
      engine::Tweens::Jump(h->transform(), v->transform().position() + engine::Vector3(10, 2, 0), 4.0f, 1, 1.0f / 0.8f);
    PlayClip(v, "handsOnHead");
  }
  co_await engine::WaitForSeconds(0.92f);
  PlayClip(vicesceriffo.Get(), "pantsDown");
  co_await engine::WaitForSeconds(1.2f);
  PlayClip(vicesceriffo.Get(), "idleNoGun");
  co_await engine::WaitForSeconds(2.0f);
  // By now 0.92 + 1.2 + 2 = 4.12 seconds have passed since the leap began, well past its 1.25, so
  // the hat is hidden at rest.
  SetShown(hat, false);
  co_await engine::WaitForSeconds(2.0f);
  if (Character* v = vicesceriffo.Get()) Face(*v, -1.0f);
  co_await engine::WaitForSeconds(0.1f);
  if (Character* v = vicesceriffo.Get()) {
    PlayAnim(v, Anim::RUN);
    engine::Tweens::MoveX(v->transform(), v->transform().position().x + 25.0f, 3.0f);
  }
  // Matches the 3 second move, so the character is switched off once the run has ended.
  co_await engine::WaitForSeconds(3.0f);
  if (Character* v = vicesceriffo.Get()) v->gameObject()->SetActive(false);
  co_await engine::WaitForSeconds(0.5f);
  SetRunning(false);
}

// Registers the whole family from one place, the base ahead of the scripts that name it. A loaded
// delay is overwritten by Execute with the value its caller passes.
void CustomScript::Register(engine::TypeRegistry& reg) {
  reg.Class<CustomScript>("CustomScript").Field("delay", &CustomScript::delay);
  reg.Class<Duel1_fail>("Duel1_fail").Base<CustomScript>();
  reg.Class<Duel1_success>("Duel1_success").Base<CustomScript>().Field("waitress", &Duel1_success::waitress);
  reg.Class<Duel2_fail>("Duel2_fail").Base<CustomScript>().Field("vicesceriffo", &Duel2_fail::vicesceriffo);
  reg.Class<Duel2_success>("Duel2_success")
      .Base<CustomScript>()
      .Field("preVicesceriffo", &Duel2_success::preVicesceriffo)
      .Field("vicesceriffo", &Duel2_success::vicesceriffo)
      .Field("hat", &Duel2_success::hat);
}

// ---- the duel ----------------------------------------------------------------------------------

void Minigame_Duel::StartOnGame(engine::Routine r) { StartRoutineOnGame(this, std::move(r)); }

// An empty path means no sound. With no object given, the sound plays on the minigame's own
// object.
void Minigame_Duel::PlayOn(const std::string& path, engine::Object* at) {
  if (path.empty()) return;
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(path, at ? at : gameObject());
}

// Initialize calls this too, so the flag lets whichever call comes first do the work. A repeat
// could record the gun positions after the guns had been thrown, and LoseSequence would then put
// them back in the wrong place.
void Minigame_Duel::Start() {
  if (_started) return;
  _started = true;
  if (LevelManager* hub = LevelManager::instance()) {
    _gorm = hub->gorm.Get();
    _valix = hub->valix.Get();
  }
  if (engine::Object* g = gormGun.Get()) gormGunPosition = g->transform().position();
  if (engine::Object* g = valixGun.Get()) valixGunPosition = g->transform().position();
  targetParticleTemplate = engine::Resources::LoadTemplate("Particles/TargetParticle");
  muzzleTemplate = engine::Resources::LoadTemplate("GunMuzzle");
  RememberFireButton();
}

// Starts from the hero's own position, which remains the answer when there is no drawer to ask for
// a hand.
engine::Vector3 Minigame_Duel::HandPoint(Character& hero) {
  engine::Vector3 at = hero.transform().position();
  if (CharacterDrawer* d = hero.drawer()) (void)d->GetHandPosition(0, at);
  return at;
}

void Minigame_Duel::MuzzleFlash(const engine::Vector3& at, float scale) {
  const engine::Object* tpl = muzzleTemplate.Get();
  if (!tpl) return;
  engine::Object* flash = engine::Object::Instantiate(tpl);
  flash->transform().SetPosition(at);
  flash->transform().SetLocalScale(flash->transform().localScale() * scale);
}

// The first enabled row for the chosen level wins and later rows are not looked at. With no
// matching row the fields keep their present values. Initialize calls this before it hands out
// bullets or builds icons, as both depend on numBulletForPlayer.
void Minigame_Duel::SetDifficulty() {
  const int level = Options::instance().difficultyLevel.valueInt;
  for (const DuelDifficulty& d : difficulties) {
    if (!d.enabled || d.difficulty != level) continue;
    numBulletForPlayer = d.numBulletForPlayer;
    timeout = d.timeout;
    crossSpeed = d.crossSpeed;
    precisionDistance = d.precisionDistance;
    damagOnFail = d.damagOnFail;
    return;
  }
}

// Builds the state for one play and does nothing if that state is already up; end() clears the
// flag to allow the next one. The order matters: difficulty first, then who is human, then the
// enemy, target and bullet counts that follow from those.
void Minigame_Duel::Initialize() {
  if (isInitialized) return;
  Start();
  SetDifficulty();
  gormIsPlayer = Gorm() && !IsCpu(Gorm());
  valixIsPlayer = Valix() && !IsCpu(Valix());
  CoopMode = gormIsPlayer && valixIsPlayer;

  // Co-op brings out all listed enemies; a single player gets the configured number, which the
  // loop below also limits to the size of the list.
  maxEnemies = CoopMode ? static_cast<int>(enemiesPre.size()) : numEnemiesInSinglePlayer;
  for (auto& e : enemiesPre)
    if (engine::SpriteAnimator* a = e.Get()) a->gameObject()->SetActive(false);
  for (int i = 0; i < maxEnemies && i < static_cast<int>(enemiesPre.size()); ++i) {
    engine::SpriteAnimator* a = enemiesPre[static_cast<std::size_t>(i)].Get();
    if (!a) continue;
    a->gameObject()->SetActive(true);
    // Target i is paired with enemy i by position in the two lists. A sprite already set on the
    // target is kept.
    if (i < static_cast<int>(targets.size()) && !targets[static_cast<std::size_t>(i)].enemySprite.Get())
      targets[static_cast<std::size_t>(i)].enemySprite = a->gameObject()->GetComponentInChildren<engine::BaseSprite>();
  }

  // The working list is a filtered copy, so its indices can differ from those of targets: with a
  // co-op-only entry in the middle of three, a single player's index 1 is the third entry. Hit
  // flags are kept on the copies.
  _targets.clear();
  for (DuelTarget& t : targets) {
    if (!CoopMode && t.onlyCoop) continue;
    // The ring is stored on the source entry before the copy is made, so a later play finds it
    // there and does not create a second one. It stays hidden until SwitchToAim places it.
    if (!t.duelTargetParticle)
      if (const engine::Object* tpl = targetParticleTemplate.Get()) {
        engine::Object* ring = engine::Object::Instantiate(tpl);
        ring->SetActive(false);
        t.duelTargetParticle = ring->GetComponent<DuelTargetParticle>();
      }
    _targets.push_back(t);
    _targets.back().hit = false;
  }

  _time = 0.0f;
  // A hero run by the computer gets 0 bullets, which lets CheckBullets ask in either mode whether
  // both counts are used up. With 6 bullets and only Gorm human, the counts are 6 and 0.
  _gormBullets = (CoopMode || gormIsPlayer) ? numBulletForPlayer : 0;
  _valixBullets = (CoopMode || (valixIsPlayer && !gormIsPlayer)) ? numBulletForPlayer : 0;

  if (engine::Object* bar = TimeBar.Get()) {
    bar->SetActive(true);
    _timeBar = bar->GetComponentInChildren<HUDHpBar>(true);
  }
  InitHUDBullets();
  numHitGorm = numHitValix = 0;
  for (auto* c : {gormCross.Get(), valixCross.Get()})
    if (c) c->SetColor({1, 1, 1, 1});
  gormCrossOnTarget = valixCrossOnTarget = false;
  for (Character* c : {gormIsPlayer ? Gorm() : nullptr, valixIsPlayer ? Valix() : nullptr}) {
    const auto* player = c && c->commander() ? dynamic_cast<const Input_PLAYER*>(c->commander()->input()) : nullptr;
    if (!player) continue;
    engine::ControllerType type = engine::ControllerType::Keyboard;
    const std::string button = player->GetActionButton("Attack0", type);
    engine::Log::Info("BUTTTON NAME: " + button);
    if (HintManager::toggle) SetCrossAnimationAccordingToActionButton(c, type, button, "Attack0");
  }
  MobileInputManager::ShowTouchButtons(false);
  isInitialized = true;
  _missedAtLeastOne = false;
  // Cleared for each play, since it is the latch that lets only one ending start.
  _resultStarted = false;
  engine::Log::Info(name() + ": duel ready, " + std::to_string(_targets.size()) + " targets, " +
                    std::to_string(numBulletForPlayer) + " bullets, " + (CoopMode ? "co-op" : "one player"));
}

// The base runs first and the enabled check follows it; a disabled duel changes nothing further.
// Joining and leaving are barred once Initialize has settled who is human, and end() lifts the
// bar.
void Minigame_Duel::Execute() {
  LMinigame::Execute();
  if (!isEnabled) return;
  Initialize();
  LevelManager* hub = LevelManager::instance();
  if (hub) hub->SetCanPlayerJoinOrLeave(false);

  for (DuelCrossSight* c : {gormCross.Get(), valixCross.Get()}) {
    if (!c) continue;
    SetShown(c->player1label, false);
    SetShown(c->player2label, false);
  }
  for (engine::Ref<engine::Object>* label : {&tPlayerOne, &tPlayerTwo}) {
    if (engine::Object* o = label->Get()) engine::Object::Destroy(o);
    label->Reset();
  }
  if (CoopMode && gormCross.Get() && valixCross.Get()) {
    // Player one is whoever has playerID 0. If that is not Gorm, Valix is taken as player one, and
    // the labels are picked from the two sights to match.
    const auto* pc = Gorm() ? dynamic_cast<const CharacterCommander_PLAYER*>(Gorm()->commander()) : nullptr;
    const bool gormFirst = pc && pc->playerID == 0;
    engine::Object* one = (gormFirst ? gormCross->player1label : valixCross->player1label).Get();
    engine::Object* two = (gormFirst ? valixCross->player2label : gormCross->player2label).Get();
    SetShown(one, true);
    SetShown(two, true);
    // Copies over the heroes themselves, shown with the sights.
    Character* first = gormFirst ? Gorm() : Valix();
    Character* second = gormFirst ? Valix() : Gorm();
    tPlayerOne = LabelOver(one, first);
    tPlayerTwo = LabelOver(two, second);
  }

  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  // Both heroes enter the minigame state, which is given a pointer back to this duel. Computer
  // heroes are put on Valix/Idle, and end() moves them to Valix/Main.
  for (Character* c : {Gorm(), Valix()}) {
    if (!c) continue;
    if (CharacterInteractions* in = c->interactions()) in->DropAllItems(1.0f);
    if (IsCpu(c))
      if (CharacterCommander* cm = c->commander()) cm->PlugAI<AI_FC>("Valix/Idle");
    if (CharacterStateMachine* sm = c->stateMachine())
      if (auto* s = sm->ChangeState<CharacterState_MINIGAME>()) s->minigame = this;
  }
  // The old subscription goes first, so replaying does not leave two handlers.
  _playersChanged.Remove();
  _playersChanged = PlayerManager::gameInstance().OnChanged.Subscribe(
      [this](PlayerManager::MODE) { hOnPlayersChanged(); }, engine::LifeToken(this));
  if (CameraManager* cm = CameraManager::Current()) cm->SetFree();
  if (Director::exists()) Director::instance()->ToggleRules(false);
  status = StatusMG::TUTORIAL;
  _t = 0.0f;
  engine::Log::Info(name() + ": the duel begins");
}

// Drives the timed states. TAKEGUNS, SUCCESS and FAIL fall to the default and do nothing here, as
// routines carry the duel through them.
void Minigame_Duel::Update() {
  if (!isEnabled || !isInitialized) return;
  if (Game::exists() && Game::instance()->isPaused()) return;
  switch (status) {
    case StatusMG::TUTORIAL:
      MobileInputManager::ShowTouchButtons(false);
      _t += engine::Time::deltaTime();
      // The status changes before TakeGuns is called, so the next frame does not call it again.
      if (_t > 2.0f) {
        status = StatusMG::TAKEGUNS;
        _t = 0.0f;
        TakeGuns();
      }
      break;
    case StatusMG::AIM:
      // The sights move before HiglightTargets measures their distances, so the on-target flags
      // match the positions set in this frame.
      UpdateBulletTime();
      MoveSight(true);
      MoveSight(false);
      HiglightTargets();
      // Real time, not slowed time: even with the time scale at 0.18, one second on the clock is
      // one second for the player.
      _time += engine::Time::unscaledDeltaTime();
      if (_time > timeout && !_resultStarted) {
        status = StatusMG::SWITCH;
        engine::Log::Info(name() + ": time is up");
        // CheckBullets can start the ending as well; the shared flag keeps the two from both doing
        // so.
        _resultStarted = true;
        StartOnGame(SwitchToResult());
        GiveBackFireButton();
      }
      UpdateTimeDisplay();
      break;
    // Lets the time scale and the screen effects come back during SwitchToResult's wait. The
    // sights stop once that routine turns bullet time off, because MoveSight works only while it
    // is ON.
    case StatusMG::SWITCH:
      UpdateBulletTime();
      MoveSight(true);
      MoveSight(false);
      break;
    default:
      break;
  }
}

void Minigame_Duel::TakeGuns() {
  for (Character* c : {Gorm(), Valix()}) {
    if (!c || IsCpu(c)) continue;
    Face(*c, 1.0f);
    if (CharacterDrawer* d = c->drawer()) d->ToggleChangeMaterialByAnimator(true);
    PlayClip(c, "gun_intro");
    SyncColours(c);
  }
  engine::Log::Info(name() + ": draw!");
  StartOnGame(SwitchToAim());
}

// The sights appear at once but stay still, since Update does not move them before AIM and
// MoveSight then waits for bullet time to be fully on.
engine::Routine Minigame_Duel::SwitchToAim() {
  ShowCrossSights();
  co_await engine::WaitForSeconds(1.0f);
  _bulletTimeState = BULLETTIME_STATE::TURINING_ON_PT0;
  bulletWarm = 0.0f;
  status = StatusMG::AIM;
  // The rings get precisionDistance, the same radius HiglightTargets tests, so the drawn circle is
  // the area that counts as a hit. Fake targets get no ring.
  for (DuelTarget& t : _targets)
    if (DuelTargetParticle* ring = t.isFakeTarget ? nullptr : t.duelTargetParticle.Get())
      ring->SetTarget(t, precisionDistance);
  if (engine::Object* bar = TimeBar.Get())
    engine::Tweens::LocalMoveY(bar->transform(), timeBarInY, 0.4f).SetEase(engine::Ease::Flash);
  StartOnGame(ShowBullets());
  engine::Log::Info(name() + ": aim");
}

// Rebuilds the icons from nothing, one per bullet, as siblings of the portrait. A single player's
// bar takes slot 0 whichever hero it is; in co-op Valix has slot 1. Both portraits have to exist
// even for one player.
void Minigame_Duel::InitHUDBullets() {
  engine::Object* pg = HUDPortraitGorm.Get();
  engine::Object* pv = HUDPortraitValix.Get();
  if (!pg || !pv) return;
  ClearHUDBullets();
  const engine::Object* icon = HUDBulletSprite.Get();
  auto build = [&](std::vector<engine::Ref<engine::Object>>& list, engine::Object* portrait) {
    if (!icon) return;
    for (int i = 0; i < numBulletForPlayer; ++i) {
      engine::Object* copy = engine::Object::Instantiate(icon, portrait->transform().parent());
      copy->SetActive(false);
      list.emplace_back(copy);
    }
  };
  if (CoopMode) {
    build(HUDBulletsGorm, pg);
    build(HUDBulletsValix, pv);
    SetBulletBar(pg, HUDBulletsGorm, 0);
    SetBulletBar(pv, HUDBulletsValix, 1);
  } else if (gormIsPlayer) {
    build(HUDBulletsGorm, pg);
    SetBulletBar(pg, HUDBulletsGorm, 0);
  } else if (valixIsPlayer) {
    build(HUDBulletsValix, pv);
    SetBulletBar(pv, HUDBulletsValix, 0);
  }
}

// Places the portrait at its hidden height and lines the icons up beside it, to the right in slot
// 0 and to the left in slot 1. With a step of 40 and an offset of 60, icon 2 lies 2 * 40 + 60 =
// 140 away.
void Minigame_Duel::SetBulletBar(engine::Object* portrait, std::vector<engine::Ref<engine::Object>>& icons, int slot) {
  const engine::Vector3 at{static_cast<float>(slot) * bulletSlotSpacing + bulletSlotX, bulletHiddenY, 0.0f};
  portrait->transform().SetLocalPosition(at);
  portrait->SetActive(true);
  const float side = slot == 0 ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    engine::Object* o = icons[i].Get();
    if (!o) continue;
    o->transform().SetLocalPosition(
        at + engine::Vector3(side * (bulletIconStep * static_cast<float>(i) + bulletIconOffset), 0.0f, 0.0f));
    o->SetActive(true);
  }
}

// Raises the portraits and then the icons one index at a time, with both heroes' icons of the same
// index moving together. With six bullets the routine takes 0.5 + 0.04 + 6 * 0.04 = 0.78 seconds.
engine::Routine Minigame_Duel::ShowBullets() {
  DUEL_WAIT(0.5f);
  for (auto* p : {HUDPortraitGorm.Get(), HUDPortraitValix.Get()})
    if (p && p->activeSelf())
      engine::Tweens::LocalMoveY(p->transform(), bulletShownY, 0.2f).SetEase(engine::Ease::OutBounce);
  DUEL_WAIT(0.04f);
  // The longer list sets the count. The sizes are tested again at each step, because
  // ClearHUDBullets can empty the lists during a wait.
  const std::size_t n = std::max(HUDBulletsGorm.size(), HUDBulletsValix.size());
  for (std::size_t i = 0; i < n; ++i) {
    for (auto* list : {&HUDBulletsGorm, &HUDBulletsValix})
      if (i < list->size())
        if (engine::Object* o = (*list)[i].Get())
          engine::Tweens::LocalMoveY(o->transform(), bulletShownY, 0.2f).SetEase(engine::Ease::OutBounce);
    DUEL_WAIT(0.04f);
  }
}

// Lowers the icons on a slower beat of 0.1 seconds but does not destroy them; ClearHUDBullets,
// called from end(), does that.
engine::Routine Minigame_Duel::HideBullets() {
  for (auto* p : {HUDPortraitGorm.Get(), HUDPortraitValix.Get()})
    if (p) engine::Tweens::LocalMoveY(p->transform(), bulletHiddenY, 0.2f).SetEase(engine::Ease::OutBounce);
  const std::size_t n = std::max(HUDBulletsGorm.size(), HUDBulletsValix.size());
  for (std::size_t i = 0; i < n; ++i) {
    DUEL_WAIT(0.1f);
    for (auto* list : {&HUDBulletsGorm, &HUDBulletsValix})
      if (i < list->size())
        if (engine::Object* o = (*list)[i].Get())
          engine::Tweens::LocalMoveY(o->transform(), bulletHiddenY, 0.2f).SetEase(engine::Ease::OutBounce);
  }
}

// Expects the bullet picture as the icon's first child and hides only that child, so the rest of
// the icon stays on the bar.
void Minigame_Duel::UseBullet(engine::Object* icon, bool missed) {
  if (!icon || icon->transform().childCount() == 0) return;
  engine::Object* bullet = icon->transform().GetChild(0)->gameObject();
  // CheckBullets passes every spent icon on each call. An inactive child marks one already dealt
  // with, so a miss throws off just the newly spent bullet.
  if (!bullet->activeSelf()) return;
  if (missed) {
    // The wasted bullet flies off the bar.
    engine::Object* copy = engine::Object::Instantiate(bullet, icon->transform().parent());
    copy->transform().SetPosition(bullet->transform().position());
    // The time scale serves as the duration, so at 0.18 the flight takes 0.18 seconds of tween
    // time. Its x goal lies between about 800 and 1300.
    const float scale = engine::Time::timeScale();
    const engine::Vector3 to{1050.0f + static_cast<float>(engine::Random::Range(-250, 250)), 514.0f, 0.0f};
    engine::Tweens::LocalJump(copy->transform(), to, 100.0f, 1, scale);
    engine::Tweens::PunchRotation(copy->transform(), {0, 0, -500.0f}, scale, 0, 0.0f);
    engine::Object::Destroy(copy, 0.5f);
  }
  bullet->SetActive(false);
}

void Minigame_Duel::ClearHUDBullets() {
  for (auto* list : {&HUDBulletsGorm, &HUDBulletsValix}) {
    for (auto& r : *list)
      if (engine::Object* o = r.Get()) engine::Object::Destroy(o);
    list->clear();
  }
  SetShown(HUDPortraitGorm, false);
  SetShown(HUDPortraitValix, false);
}

void Minigame_Duel::ShowCrossSights() {
  const std::pair<Character*, DuelCrossSight*> sights[] = {{gormIsPlayer ? Gorm() : nullptr, gormCross.Get()},
                                                           {valixIsPlayer ? Valix() : nullptr, valixCross.Get()}};
  for (const auto& [hero, cross] : sights) {
    if (!hero || !cross) continue;
    const engine::Vector3 start = hero->transform().position() + engine::Vector3(3, 3, 0);
    cross->transform().SetPosition(start);
    cross->gameObject()->SetActive(true);
    // A path carried on from an earlier play goes on from here, not from where the sight was then.
    (hero == Gorm() ? _gormFrom : _valixFrom) = start;
    TakeOverFireButton();
  }
  SetShown(tPlayerOne, true);
  SetShown(tPlayerTwo, true);
}

// Returns a hidden copy for the caller to keep: ShowCrossSights reveals it, HideCrossSight hides
// it and the next Execute destroys it. The result is null if either argument is missing.
engine::Object* Minigame_Duel::LabelOver(engine::Object* label, const Character* hero) {
  if (!label || !hero) return nullptr;
  engine::Object* copy = engine::Object::Instantiate(label);
  copy->transform().SetPosition(hero->transform().position() + engine::Vector3(0, 3, 0));
  copy->SetActive(false);
  return copy;
}

// Null hides both sights. The player labels go in any case, including those of a hero whose sight
// stays up.
void Minigame_Duel::HideCrossSight(const Character* hero) {
  if (!hero || hero == Gorm())
    if (DuelCrossSight* c = gormCross.Get()) c->gameObject()->SetActive(false);
  if (!hero || hero == Valix())
    if (DuelCrossSight* c = valixCross.Get()) c->gameObject()->SetActive(false);
  for (DuelCrossSight* c : {gormCross.Get(), valixCross.Get()}) {
    if (!c) continue;
    SetShown(c->player1label, false);
    SetShown(c->player2label, false);
  }
  SetShown(tPlayerOne, false);
  SetShown(tPlayerTwo, false);
}

// The index refers to _targets. One out of range, or a target whose object is gone, yields the
// minigame's own position.
engine::Vector3 Minigame_Duel::AimPoint(int index) const {
  if (index < 0 || index >= static_cast<int>(_targets.size())) return transform().position();
  const engine::Object* o = _targets[static_cast<std::size_t>(index)].target.Get();
  return o ? o->transform().position() : transform().position();
}

// Returns a random visiting order of target indices. The goals of both sights are left out, so
// that a new order neither sends them to the same place nor repeats the current goal. With targets
// 0 to 3, Gorm heading for 2 and Valix at -1, the candidates are 0, 1 and 3. Fake targets stay in,
// so the sights visit them too.
std::vector<int> Minigame_Duel::shuffleSequence() {
  std::vector<int> list;
  for (int i = 0; i < static_cast<int>(_targets.size()); ++i) {
    if (disableTargetOnHit && _targets[static_cast<std::size_t>(i)].hit) continue;
    if (i == _endGormTarget || i == _endValixTarget) continue;
    list.push_back(i);
  }
  // Stepping the seed gives a new draw on each call, while the same starting seed replays the same
  // series of draws.
  ++seed;
  DuelRandom rng(seed);
  // Swaps a random entry to the back and shortens the open part by one, down to the last pair. For
  // three entries k is drawn from 0 to 2, then from 0 to 1.
  for (int n = static_cast<int>(list.size()); n > 1;) {
    const int k = rng.Next(n);
    --n;
    std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
  }
  return list;
}

// Only the starting point is stored, taken from where the sight is now. The goal is looked up
// through AimPoint in each frame, so the target index has no use here.
void Minigame_Duel::BeginMove(bool gorm, int target) {
  DuelCrossSight* cross = (gorm ? gormCross : valixCross).Get();
  if (!cross) return;
  (gorm ? _gormFrom : _valixFrom) = cross->transform().position();
  (void)target;
}

// Moves one sight along its shuffled order. seq is the order, current the next entry to take, endT
// the goal and t the progress from 0 to 1. With the order 2, 0, 1 the sight heads for 2 with
// current at 1, then for 0 with current at 2, then for 1, at which point the order is used up and
// a fresh one is drawn without 1.
void Minigame_Duel::MoveSight(bool gorm) {
  if (!(gorm ? gormIsPlayer : valixIsPlayer)) return;
  // Nothing moves until the slow-down has finished; progress and goal are kept as they are until
  // then.
  if (_bulletTimeState != BULLETTIME_STATE::ON) return;
  int& start = gorm ? _startGormTarget : _startValixTarget;
  int& endT = gorm ? _endGormTarget : _endValixTarget;
  float& t = gorm ? _tGorm : _tValix;
  int& current = gorm ? currentTargetGorm : currentTargetValix;
  std::vector<int>& seq = gorm ? targetSequenceGorm : targetSequenceValix;
  DuelCrossSight* cross = (gorm ? gormCross : valixCross).Get();
  // A speed of 0 would leave the sight stuck on its first leg, so 1 takes the place of anything
  // not above 0.
  const float speed = crossSpeed > 0.0f ? crossSpeed : 1.0f;

  // -1 means that no goal has been chosen yet. The first entry is taken at once, hence current = 1
  // for the one after it.
  if (endT == -1) {
    seq = shuffleSequence();
    // Every target down or taken by the other sight: the sight waits where it is for a reshuffle.
    if (seq.empty()) return;
    endT = seq.front();
    current = 1;
    if (gorm) engine::Log::Info("NextTarget:" + std::to_string(endT));
    t = 0.0f;
    BeginMove(gorm, endT);
  } else {
    // Scaled time, so slow motion slows the sight: at a scale of 0.18 and a speed of 5, a leg
    // lasts 1 / (5 * 0.18), about 1.1 real seconds.
    t += engine::Time::deltaTime() * speed;
    if (t > 1.0f) {
      const int oldStart = start;
      start = endT;
      // HitEnemy can replace the order in the middle of a leg, so the index is checked against the
      // present size before it is used.
      if (current >= static_cast<int>(seq.size())) {
        current = 0;
        seq = shuffleSequence();
      }
      if (seq.empty()) {
        // Nothing left to visit: stay on the current goal until a later order has one.
        t = 1.0f;
      } else {
        endT = seq[static_cast<std::size_t>(current)];
        ++current;
        // Drawn after endT is updated, so the new order leaves out the goal just set and cannot
        // open with it.
        if (current >= static_cast<int>(seq.size())) {
          current = 0;
          seq = shuffleSequence();
        }
        t = 0.0f;
        // A goal equal to the point just reached is no move. start is put back and t set to 1, so
        // the next frame counts as an arrival again and takes the following entry.
        if (endT != start) {
          BeginMove(gorm, endT);
        } else {
          start = oldStart;
          t = 1.0f;
        }
      }
    }
  }
  if (cross && endT >= 0) {
    // Progress is clamped for the easing. The goal is read afresh in each frame, so a moving
    // target is followed: from x = 2 to a goal at 10, an eased 0.25 gives 4.
    const float k = engine::EvaluateEase(targetEase, std::clamp(t, 0.0f, 1.0f));
    const engine::Vector3 from = gorm ? _gormFrom : _valixFrom;
    cross->transform().SetPosition(from + (AimPoint(endT) - from) * k);
  }
}

// Works out in each frame which target the sights are over; ProcessInput reads the flags and
// indices left here to judge a shot. The old flags are saved before the reset, so that a label
// comes up only as a sight moves onto a target and not in each frame it stays there.
void Minigame_Duel::HiglightTargets() {
  const bool wasGormOn = gormCrossOnTarget, wasValixOn = valixCrossOnTarget;
  const bool wasOn = wasGormOn || wasValixOn;
  if (gormIsPlayer)
    if (DuelCrossSight* c = gormCross.Get()) c->SetColor({1, 1, 1, 1});
  if (valixIsPlayer)
    if (DuelCrossSight* c = valixCross.Get()) c->SetColor({1, 1, 1, 1});
  gormCrossOnTarget = valixCrossOnTarget = false;
  idEnemyAimedGorm = idEnemyAimedValix = -1;
  for (int i = 0; i < static_cast<int>(_targets.size()); ++i) {
    const DuelTarget& tg = _targets[static_cast<std::size_t>(i)];
    if (tg.hit || tg.isFakeTarget) continue;
    // The distance covers all three axes and has to be strictly below precisionDistance. Where
    // targets overlap, the later index wins because it overwrites the earlier one.
    const engine::Vector3 aim = AimPoint(i);
    if (gormIsPlayer)
      if (DuelCrossSight* c = gormCross.Get(); c && glm::length(c->transform().position() - aim) < precisionDistance) {
        c->SetColor(colorOnTarget);
        idEnemyAimedGorm = i;
        gormCrossOnTarget = true;
      }
    if (valixIsPlayer)
      if (DuelCrossSight* c = valixCross.Get(); c && glm::length(c->transform().position() - aim) < precisionDistance) {
        c->SetColor(colorOnTarget);
        idEnemyAimedValix = i;
        valixCrossOnTarget = true;
      }
  }
  // The button to press comes up on a sight as it turns red.
  if (gormCrossOnTarget && !wasGormOn) LabelSight(Gorm());
  if (valixCrossOnTarget && !wasValixOn) LabelSight(Valix());
  ShowTouchIcons();
  // A line per sight turning red: what a player sees as the moment to fire.
  if (!wasOn && (gormCrossOnTarget || valixCrossOnTarget))
    engine::Log::Info(name() + ": sight on target " + std::to_string(std::max(idEnemyAimedGorm, idEnemyAimedValix)) +
                      " (frame " + std::to_string(engine::Time::frameCount()) + ")");
}

// Eases the time scale towards 0.18 and fades the screen effects with it. The steps use real time,
// since scaled time would slow the easing as it took hold. At 60 frames a second k is about 0.167,
// so the first step from a scale of 1 goes to about 0.86.
void Minigame_Duel::UpdateBulletTime() {
  const float k = std::clamp(engine::Time::unscaledDeltaTime() * 10.0f, 0.0f, 1.0f);
  const float scale = engine::Time::timeScale();
  switch (_bulletTimeState) {
    // Going off is immediate for the time scale; only the screen effects ease out.
    case BULLETTIME_STATE::OFF:
      engine::Time::SetTimeScale(QorVARS::timeScaleBase);
      break;
    // Half a second passes here before time slows, while the screen effects already start to come
    // in.
    case BULLETTIME_STATE::TURINING_ON_PT0:
      bulletWarm += engine::Time::deltaTime();
      if (bulletWarm > 0.5f) _bulletTimeState = BULLETTIME_STATE::TURINING_ON_PT1;
      break;
    case BULLETTIME_STATE::TURINING_ON_PT1:
      bulletWarm = 0.0f;
      engine::Time::SetTimeScale(scale + (0.18f - scale) * k);
      // The easing goal of 0.18 has to stay below this threshold: the scale only approaches its
      // goal, and ON, which MoveSight waits for, would otherwise not be reached.
      if (engine::Time::timeScale() < 0.2f) {
        _bulletTimeState = BULLETTIME_STATE::ON;
        engine::Log::Info(name() + ": bullet time");
      }
      break;
    case BULLETTIME_STATE::ON:
      engine::Time::SetTimeScale(scale + (0.18f - scale) * k);
      break;
  }
  // The slowed-world look eases in and out with bullet time; each effect switches itself off once
  // its value has fallen back.
  const bool on = _bulletTimeState != BULLETTIME_STATE::OFF;
  auto toward = [k](float& v, float goal) { v += (goal - v) * k; };
  if (engine::Vignette* v = bulletTimeVignette.Get()) {
    toward(v->darkness, on ? 35.0f : 0.0f);
    toward(v->sharpness, on ? 25.0f : 0.0f);
    toward(v->contrast, on ? 110.0f : 0.0f);
    toward(v->redCoeff, on ? 0.0f : 1.0f);
    v->SetEnabled(v->contrast > 0.01f);
  }
  if (engine::Letterbox* l = bulletTimeLetterbox.Get()) {
    toward(l->Aspect, on ? 2.3f : CameraManager::FIXED_ASPECTRATIO);
    l->SetEnabled(l->Aspect > CameraManager::FIXED_ASPECTRATIO + 0.01f);
  }
  // The palette effect has no value of its own to ease, so it follows the photo filter and stays
  // off when there is none.
  bool filterOn = false;
  if (engine::PhotoFilter* f = bulletTimePhotoFilter.Get()) {
    toward(f->Density, on ? 1.0f : 0.0f);
    filterOn = f->Density > 0.01f;
    f->SetEnabled(filterOn);
  }
  if (engine::LowColorPalette* lo = bulletLowFi.Get()) lo->SetEnabled(filterOn);
}

// A timeout of 0 would divide by zero below. The bar's value rises while the label counts down:
// with a timeout of 10 and 2.54 seconds gone, the bar is at 0.254 and the label reads 7.5.
void Minigame_Duel::UpdateTimeDisplay() {
  if (timeout == 0.0f) return;
  if (HUDHpBar* bar = _timeBar.Get()) bar->SetValue(std::clamp(_time / timeout, 0.0f, 1.0f));
  if (TimeLabel.Get() && TimeLabelShadow.Get()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(std::max(0.0f, timeout - _time)));
    TimeLabel->SetText(buf);
    TimeLabelShadow->SetText(buf);
  }
}

// Handles a hero's fire button during AIM. A shot needs a human hero, a bullet left and a shot
// timer above timeBetweenShots; whether it hits comes from the flags that HiglightTargets set.
void Minigame_Duel::ProcessInput(engine::Component* sender, InputState& inputState) {
  if (status != StatusMG::AIM) return;
  const float dt = engine::Time::unscaledDeltaTime();
  _t_bullet_gorm += dt;
  _t_bullet_valix += dt;
  if (inputState.attack0 != InputState::ButtonState::DOWN) return;
  bool missed = false;
  const bool isGorm = sender && sender == Gorm();
  const bool isValix = sender && sender == Valix();
  if (isGorm || isValix) {
    const bool human = isGorm ? gormIsPlayer : valixIsPlayer;
    int& bullets = isGorm ? _gormBullets : _valixBullets;
    float& shotTimer = isGorm ? _t_bullet_gorm : _t_bullet_valix;
    if (human && bullets > 0 && shotTimer > timeBetweenShots) {
      Character* hero = isGorm ? Gorm() : Valix();
      const char* heroName = isGorm ? "Gorm" : "Valix";
      if (isGorm ? gormCrossOnTarget : valixCrossOnTarget) {
        ++(isGorm ? numHitGorm : numHitValix);
        engine::Log::Info(std::string("Yeah! ") + heroName);
        PlayOn(soundHitTarget, hero ? hero->gameObject() : nullptr);
        HitEnemy(isGorm ? idEnemyAimedGorm : idEnemyAimedValix);
      } else {
        engine::Log::Info(std::string("NOOO! ") + heroName);
        PlayOn(soundMissTarget, hero ? hero->gameObject() : nullptr);
        _missedAtLeastOne = true;
        missed = true;
      }
      shotTimer = 0.0f;
      // The count drops before CheckBullets runs, since that compares it with the icons and
      // decides whether the duel is over.
      --bullets;
      if (DuelCrossSight* c = (isGorm ? gormCross : valixCross).Get()) c->ShootAnimation();
    }
  }
  // Also reached by a press that fired nothing; missed is then false, so no bullet flies off the
  // bar.
  CheckBullets(missed);
}

// Takes an index into _targets. It turns away -1, which stands for no target, and a target already
// hit.
void Minigame_Duel::HitEnemy(int index) {
  if (index < 0 || index >= static_cast<int>(_targets.size())) return;
  DuelTarget& t = _targets[static_cast<std::size_t>(index)];
  if (t.hit) return;
  t.hit = true;
  if (engine::BaseSprite* s = t.enemySprite.Get()) s->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
  // The hit flag is set by now, so with disableTargetOnHit the new orders leave this target out.
  // Legs under way are not cut short; the new orders apply from the next arrival.
  targetSequenceGorm = shuffleSequence();
  targetSequenceValix = shuffleSequence();
  currentTargetGorm = currentTargetValix = 0;
}

// Fake targets count as beaten, since HiglightTargets does not let a sight lock on to them. An
// empty list also gives true.
bool Minigame_Duel::EnemiesDefetaed() const {
  return std::all_of(_targets.begin(), _targets.end(), [](const DuelTarget& t) { return t.hit || t.isFakeTarget; });
}

// Icons from the remaining count upwards are spent: with 6 icons and 4 bullets left, those at 4
// and 5 are passed on. The clamp at 0 keeps a negative count from turning into a huge unsigned
// index.
void Minigame_Duel::CheckBullets(bool missed) {
  for (std::size_t i = static_cast<std::size_t>(std::max(_gormBullets, 0)); i < HUDBulletsGorm.size(); ++i)
    UseBullet(HUDBulletsGorm[i].Get(), missed);
  for (std::size_t i = static_cast<std::size_t>(std::max(_valixBullets, 0)); i < HUDBulletsValix.size(); ++i)
    UseBullet(HUDBulletsValix[i].Get(), missed);
  // A computer hero starts with no bullets, so in single player the human's count alone decides.
  if (EnemiesDefetaed() || (_gormBullets <= 0 && _valixBullets <= 0)) {
    if (_resultStarted) return;
    status = StatusMG::SWITCH;
    _resultStarted = true;
    StartOnGame(SwitchToResult());
    return;
  }
  if (hideCrossSightWith0Bullet) {
    if (_gormBullets <= 0 && gormIsPlayer) HideCrossSight(Gorm());
    if (_valixBullets <= 0 && valixIsPlayer) HideCrossSight(Valix());
  }
}

// Both endings pass through here. The status stays SWITCH during the 0.8 second wait, so Update
// can restore the time scale and ease the effects; SUCCESS or FAIL then stops Update's part.
engine::Routine Minigame_Duel::SwitchToResult() {
  _bulletTimeState = BULLETTIME_STATE::OFF;
  HideCrossSight(nullptr);
  co_await engine::WaitForSeconds(0.8f);
  if (engine::Object* bar = TimeBar.Get())
    engine::Tweens::LocalMoveY(bar->transform(), timeBarOutY, 0.3f).SetEase(engine::Ease::Flash);
  StartOnGame(HideBullets());
  for (DuelTarget& t : _targets) {
    if (engine::BaseSprite* s = t.enemySprite.Get()) s->SetColor({1, 1, 1, 1});
    if (DuelTargetParticle* ring = t.duelTargetParticle.Get()) ring->gameObject()->SetActive(false);
  }
  // Only the targets decide, so clearing the last one with the last bullet is a win.
  if (EnemiesDefetaed()) {
    status = StatusMG::SUCCESS;
    engine::Log::Info(name() + ": the duel is won");
    // The script is started but not waited for; it plays alongside WinSequence.
    if (CustomScript* s = scriptSuccess.Get()) s->Execute(delayScriptSuccess);
    StartOnGame(WinSequence());
    ProcessAchievements();
  } else {
    status = StatusMG::FAIL;
    engine::Log::Info(name() + ": the duel is lost");
    if (CustomScript* s = scriptFail.Get()) s->Execute(0.0f);
    StartOnGame(LoseSequence());
  }
}

// Counts only on hard and without a miss. This duel's flag is stored before the three named duels
// are checked, so they can be completed in any order and the last one unlocks the achievement.
void Minigame_Duel::ProcessAchievements() {
  if (Options::instance().difficultyLevel.enumValue() != OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::HARD) return;
  if (_missedAtLeastOne) return;
  GameConfig& cfg = GameConfig::instance();
  cfg.SetFlag("DUEL_WITH_NO_MISS_" + ID, "true");
  engine::Log::Info(name() + ": no miss on hard (" + ID + ")");
  for (const char* id : {"WESTERN_1", "WESTERN_2", "TRAIN_1"})
    if (cfg.GetFlagByID(std::string("DUEL_WITH_NO_MISS_") + id).val != "true") return;
  Achievements::instance().UnlockAchievement(ACHIEVEMENTS::QUICK_DRAW);
}

// Throws a gun along an arc with a spin. The reference is read again in each frame, because the
// gun can be destroyed in flight. speedThrow sets the time: 2 gives half a second.
engine::Routine Minigame_Duel::SimulateThrow(engine::Ref<engine::Object> gun) {
  engine::Object* g = gun.Get();
  if (!g) co_return;
  engine::Vector3 dest{0.0f};
  if (!gunsDestinations.empty()) {
    const auto& d =
        gunsDestinations[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(gunsDestinations.size())))];
    if (const engine::Object* o = d.Get()) dest = o->transform().position();
  }
  // The heroes' own guns ignore the list and go 15 to the left of Gorm, whichever hero they belong
  // to.
  if ((g == gormGun.Get() || g == valixGun.Get()) && Gorm())
    dest = Gorm()->transform().position() - engine::Vector3(15, 0, 0);
  const engine::Vector3 from = g->transform().position();
  const float spin = static_cast<float>(engine::Random::Range(500, 1500));
  for (float p = 0.0f; p < 1.0f; p += engine::Time::deltaTime() * speedThrow) {
    g = gun.Get();
    if (!g) co_return;
    const float q = std::clamp(p, 0.0f, 1.0f);
    // A straight line plus half a sine wave: no lift at the ends and 4 units at the midpoint.
    g->transform().SetPosition(from + (dest - from) * q + engine::Vector3(0, 4.0f * std::sin(q * 3.14159265f), 0));
    g->transform().SetRotation(engine::EulerToQuat({0, 0, spin * q}));
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForEndOfFrame();
  }
}

engine::Routine Minigame_Duel::WinSequence() {
  DUEL_WAIT(0.5f);
  GiveBackFireButton();
  for (int i = 0; i < static_cast<int>(enemyGuns.size()) && i < maxEnemies; ++i) {
    SetShown(enemyGuns[static_cast<std::size_t>(i)], true);
    // Gorm takes the even shots and Valix the odd ones. A computer hero's turn goes to the human,
    // so a lone player fires them all.
    Character* shooter = (i % 2 == 0) ? Gorm() : Valix();
    if (shooter == Gorm() && !gormIsPlayer) shooter = Valix();
    if (shooter == Valix() && !valixIsPlayer) shooter = Gorm();
    PlayClip(shooter, "gun_multishoot");
    if (shooter) MuzzleFlash(HandPoint(*shooter) + engine::Vector3(0.25f, 0, 0));
    PlayOn(soundShot, Gorm() ? Gorm()->gameObject() : nullptr);
    DUEL_WAIT(0.1f);
    StartOnGame(SimulateThrow(enemyGuns[static_cast<std::size_t>(i)]));
    // The sprite from enemiesPre is switched off and the Character at the same index in
    // enemiesPost takes its place, with 0.1 seconds between its activation and its hit clip.
    if (i < static_cast<int>(enemiesPre.size()))
      if (engine::SpriteAnimator* a = enemiesPre[static_cast<std::size_t>(i)].Get())
        if (auto* r = a->gameObject()->GetComponentInChildren<engine::BaseSprite>()) r->SetEnabled(false);
    Character* post =
        i < static_cast<int>(enemiesPost.size()) ? enemiesPost[static_cast<std::size_t>(i)].Get() : nullptr;
    if (post) post->gameObject()->SetActive(true);
    DUEL_WAIT(0.1f);
    if (post && !hitAnims.empty())
      PlayClip(post, hitAnims[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(hitAnims.size())))]);
  }
  DUEL_WAIT(1.0f);
  if (gormIsPlayer) PlayClip(Gorm(), "gun_outro");
  if (valixIsPlayer) PlayClip(Valix(), "gun_outro");
  DUEL_WAIT(1.0f);
  for (auto& g : enemyGuns) SetShown(g, false);
  MobileInputManager::ShowTouchButtons(true);
  for (Character* c : {Gorm(), Valix()}) {
    ToIdle(c);
    SyncColours(c);
  }
  DUEL_WAIT(1.3f);
  // The gunmen's flight sounds from where the first one stands, until they are gone.
  engine::EventInstance escape;
  if (AudioManager* audio = AudioManager::instance(); audio && !soundEnemyEscape.empty())
    if (Character* first = enemiesPost.empty() ? nullptr : enemiesPost.front().Get())
      escape = audio->PlayEvent(soundEnemyEscape, &first->transform(), 1.0f, false);
  for (int i = 0; i < maxEnemies && i < static_cast<int>(enemiesPost.size()); ++i) {
    if (Character* p = enemiesPost[static_cast<std::size_t>(i)].Get()) {
      Face(*p, 1.0f);
      PlayAnim(p, Anim::RUN);
      engine::Tweens::MoveX(p->transform(), p->transform().position().x + 20.0f, 2.0f).SetEase(engine::Ease::Linear);
    }
    DUEL_WAIT(0.4f);
  }
  DUEL_WAIT(1.2f);
  for (auto& p : enemiesPost)
    if (Character* c = p.Get()) c->gameObject()->SetActive(false);
  // Not valid when there was no sound to play or no first gunman to attach it to.
  if (escape.IsValid()) {
    escape.Stop(engine::StopMode::AllowFadeout);
    escape.Release();
  }
  DUEL_WAIT(1.0f);
  // end() clears the set-up of this play but leaves the hit counts, which the points below still
  // need: 3 hits at 100 points add 300.
  end();
  if (CharacterStats* s = gormIsPlayer && Gorm() ? Gorm()->stats() : nullptr)
    s->points.AddPoint(pointsHit * static_cast<float>(numHitGorm));
  if (CharacterStats* s = valixIsPlayer && Valix() ? Valix()->stats() : nullptr)
    s->points.AddPoint(pointsHit * static_cast<float>(numHitValix));
  isEnabled = !DisableOnExit;
  ActiveteDeactivateItems();
  engine::Log::Info(name() + ": " + GoOnSuccess);
  // The level is told last, after controls, HUD and items have been dealt with.
  if (LevelLogic* l = LevelLogic::Instance.Get()) l->GoTo(GoOnSuccess);
}

// Plays the lost ending: the human heroes are shot and lose damagOnFail health, and if the game
// goes on, the heroes retreat to the left before the level moves on.
engine::Routine Minigame_Duel::LoseSequence() {
  GiveBackFireButton();
  DUEL_WAIT(0.2f);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  DUEL_WAIT(0.3f);
  struct Shot {
    bool human;
    Character* hero;
    int gunman;
    const char* fire;
    const char* idle;
    engine::Ref<engine::Object> gun;
    float wait;
  };
  // Row 0 is Gorm against the first gunman, row 1 Valix against the second; a computer hero's row
  // is skipped. The wait is how long the hero stays stunned, 0.75 or 0.33 seconds.
  for (const Shot& s : {Shot{gormIsPlayer, Gorm(), 0, "shot01_fire", "shot01_idle", gormGun, 0.75f},
                        Shot{valixIsPlayer, Valix(), 1, "shot02_fire", "shot02_idle", valixGun, 0.33f}}) {
    if (!s.human) continue;
    engine::SpriteAnimator* gunman =
        s.gunman < static_cast<int>(enemiesPre.size()) ? enemiesPre[static_cast<std::size_t>(s.gunman)].Get() : nullptr;
    PlayOn(soundShot, Gorm() ? Gorm()->gameObject() : nullptr);
    if (gunman) gunman->Play(s.fire);
    if (s.gunman < static_cast<int>(enemyGuns.size()))
      if (const engine::Object* g = enemyGuns[static_cast<std::size_t>(s.gunman)].Get())
        MuzzleFlash(g->transform().position() +
                    (s.gunman == 0 ? engine::Vector3(0.0f) : engine::Vector3(-1.0f / 15.0f, 0.2f, -1.0f / 40.0f)));
    if (Character* h = (s.gunman == 0 ? Gorm() : Valix())) {
      PlayAnim(h, Anim::STUNNED);
      SyncColours(h);
      engine::Tweens::MoveX(h->transform(), h->transform().position().x - 3.0f, 0.75f).SetEase(engine::Ease::Linear);
      if (CharacterStats* st = h->stats()) st->TakeHealth(damagOnFail);
    }
    SetShown(s.gun, true);
    StartOnGame(SimulateThrow(s.gun));
    DUEL_WAIT(s.wait);
    PlayAnim(s.gunman == 0 ? Gorm() : Valix(), Anim::IDLE);
    if (gunman) gunman->Play(s.idle);
  }
  // A missing hero or missing stats counts as 0 health.
  auto hp = [](Character* c) { return c && c->stats() ? c->stats()->health : 0.0f; };
  if (CoopMode) {
    // With both heroes down the routine stops here: neither end() nor the GoOnFailed exit is
    // reached.
    if (hp(Gorm()) <= 0.0f && hp(Valix()) <= 0.0f) {
      engine::Log::Info(name() + ": both heroes are down");
      co_return;
    }
    // One survivor is enough to go on, and the fallen hero is brought back with 5 health.
    for (Character* c : {Gorm(), Valix()})
      if (c && c->stats() && c->stats()->health <= 0.0f) c->stats()->health = 5.0f;
  } else {
    // In single player the computer partner falls together with the human.
    Character* human = gormIsPlayer ? Gorm() : Valix();
    if (human && hp(human) <= 0.0f) {
      for (Character* c : {Gorm(), Valix()})
        if (c && c->stats()) c->stats()->health = 0.0f;
      engine::Log::Info(name() + ": the hero is down");
      co_return;
    }
  }
  DUEL_WAIT(2.5f);
  // Back to the places saved in Start, so another play throws the guns from there.
  if (engine::Object* g = gormGun.Get()) {
    g->SetActive(false);
    g->transform().SetPosition(gormGunPosition);
  }
  if (engine::Object* g = valixGun.Get()) {
    g->SetActive(false);
    g->transform().SetPosition(valixGunPosition);
  }
  for (Character* c : {Gorm(), Valix()})
    if (c) Face(*c, -1.0f);
  DUEL_WAIT(0.1f);
  for (Character* c : {Gorm(), Valix()}) {
    if (!c) continue;
    PlayAnim(c, Anim::RUN);
    engine::Tweens::MoveX(c->transform(), c->transform().position().x - 10.0f, 1.0f).SetEase(engine::Ease::Linear);
  }
  // The camera pans further and longer than the heroes run, 30 units in 1.5 seconds against 10 in
  // 1, so it is still moving when they stop.
  if (CameraManager* cm = CameraManager::Current())
    if (engine::Camera* cam = cm->gameCamera.Get())
      engine::Tweens::MoveX(cam->transform(), cam->transform().position().x - 30.0f, 1.5f)
          .SetEase(engine::Ease::Linear);
  DUEL_WAIT(1.0f);
  for (Character* c : {Gorm(), Valix()}) {
    if (!c) continue;
    Face(*c, 1.0f);
    PlayAnim(c, Anim::IDLE);
  }
  end();
  isEnabled = !DisableOnExit;
  ActiveteDeactivateItems();
  engine::Log::Info(name() + ": " + GoOnFailed);
  if (LevelLogic* l = LevelLogic::Instance.Get()) l->GoTo(GoOnFailed);
}

// A change of players can hand a hero to the computer during the duel; such a hero gets the idle
// behaviour here, as Execute gives it at the start.
void Minigame_Duel::hOnPlayersChanged() {
  for (Character* c : {Gorm(), Valix()})
    if (IsCpu(c))
      if (CharacterCommander* cm = c->commander()) cm->PlugAI<AI_FC>("Valix/Idle");
}

// The handler captures this, so the subscription is dropped before the object goes.
void Minigame_Duel::OnDestroy() {
  _playersChanged.Remove();
  LMinigame::OnDestroy();
}

// Shared by both endings and run before their exit. It undoes what Execute and Initialize set up:
// the bar on joining, the hidden HUD, the hero states, the rules, the computer behaviour, the time
// bar and the icons.
void Minigame_Duel::end() {
  _playersChanged.Remove();
  if (LevelManager* hub = LevelManager::instance()) hub->SetCanPlayerJoinOrLeave(true);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  for (Character* c : {Gorm(), Valix()}) ToIdle(c);
  if (Director::exists()) Director::instance()->ToggleRules(true);
  for (Character* c : {Gorm(), Valix()})
    if (IsCpu(c))
      if (CharacterCommander* cm = c->commander()) cm->PlugAI<AI_FC>("Valix/Main");
  SetShown(TimeBar, false);
  ClearHUDBullets();
  _bulletTimeState = BULLETTIME_STATE::OFF;
  // Set directly, because Update no longer calls UpdateBulletTime once the status is SUCCESS or
  // FAIL.
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  // The effects ease out only while the aim runs: whatever is left of them goes now.
  if (engine::Vignette* v = bulletTimeVignette.Get()) v->SetEnabled(false);
  if (engine::Letterbox* l = bulletTimeLetterbox.Get()) l->SetEnabled(false);
  if (engine::PhotoFilter* f = bulletTimePhotoFilter.Get()) f->SetEnabled(false);
  if (engine::LowColorPalette* lo = bulletLowFi.Get()) lo->SetEnabled(false);
  // The base's exit would follow the success exit: the switching rule comes back here instead.
  LMinigame::Leave();
  // With the flag down, the next Execute builds everything afresh through Initialize.
  isInitialized = false;
}

// Registers the helper types ahead of the duel that holds them. Working state such as _targets and
// the bullet counts is not listed, because Initialize sets it for each play.
void Minigame_Duel::Register(engine::TypeRegistry& reg) {
  DuelTargetParticle::Register(reg);
  DuelCrossSight::Register(reg);
  CustomScript::Register(reg);
  reg.Class<DuelDifficulty>("DuelDifficulty")
      .Field("enabled", &DuelDifficulty::enabled)
      .Field("difficulty", &DuelDifficulty::difficulty)
      .Field("numBulletForPlayer", &DuelDifficulty::numBulletForPlayer)
      .Field("timeout", &DuelDifficulty::timeout)
      .Field("crossSpeed", &DuelDifficulty::crossSpeed)
      .Field("precisionDistance", &DuelDifficulty::precisionDistance)
      .Field("damagOnFail", &DuelDifficulty::damagOnFail);
  reg.Enum<Minigame_Duel::Action>("Minigame_Duel.Action",
                                  {{"Attack0", Minigame_Duel::Action::Attack0}, {"Attack1", Minigame_Duel::Action::Attack1}});
  reg.Class<DuelTarget>("DuelTarget")
      .Field("target", &DuelTarget::target)
      .Field("onlyCoop", &DuelTarget::onlyCoop)
      .Field("enemySprite", &DuelTarget::enemySprite)
      .Field("isFakeTarget", &DuelTarget::isFakeTarget);
  reg.Class<Minigame_Duel>("Minigame_Duel")
      .Base<LMinigame>()
      .Field("ID", &Minigame_Duel::ID)
      .Field("hitAnims", &Minigame_Duel::hitAnims)
      .Field("enemiesPre", &Minigame_Duel::enemiesPre)
      .Field("enemiesPost", &Minigame_Duel::enemiesPost)
      .Field("numEnemiesInSinglePlayer", &Minigame_Duel::numEnemiesInSinglePlayer)
      .Field("numBulletForPlayer", &Minigame_Duel::numBulletForPlayer)
      .Field("pointsHit", &Minigame_Duel::pointsHit)
      .Field("disableTargetOnHit", &Minigame_Duel::disableTargetOnHit)
      .Field("targets", &Minigame_Duel::targets)
      .Field("timeout", &Minigame_Duel::timeout)
      .Field("timeBetweenShots", &Minigame_Duel::timeBetweenShots)
      .Field("damagOnFail", &Minigame_Duel::damagOnFail)
      .Field("crossSpeed", &Minigame_Duel::crossSpeed)
      .Field("precisionDistance", &Minigame_Duel::precisionDistance)
      .Field("colorOnTarget", &Minigame_Duel::colorOnTarget)
      .Field("hideCrossSightWith0Bullet", &Minigame_Duel::hideCrossSightWith0Bullet)
      .Field("bulletTimeVignette", &Minigame_Duel::bulletTimeVignette)
      .Field("bulletTimeLetterbox", &Minigame_Duel::bulletTimeLetterbox)
      .Field("bulletTimePhotoFilter", &Minigame_Duel::bulletTimePhotoFilter)
      .Field("bulletLowFi", &Minigame_Duel::bulletLowFi)
      .Field("gormCross", &Minigame_Duel::gormCross)
      .Field("valixCross", &Minigame_Duel::valixCross)
      .Field("TimeBar", &Minigame_Duel::TimeBar)
      .Field("TimeLabel", &Minigame_Duel::TimeLabel)
      .Field("TimeLabelShadow", &Minigame_Duel::TimeLabelShadow)
      .Field("timeBarInY", &Minigame_Duel::timeBarInY)
      .Field("timeBarOutY", &Minigame_Duel::timeBarOutY)
      .Field("HUDPortraitGorm", &Minigame_Duel::HUDPortraitGorm)
      .Field("HUDPortraitValix", &Minigame_Duel::HUDPortraitValix)
      .Field("HUDBulletSprite", &Minigame_Duel::HUDBulletSprite)
      .Field("bulletSlotSpacing", &Minigame_Duel::bulletSlotSpacing)
      .Field("bulletSlotX", &Minigame_Duel::bulletSlotX)
      .Field("bulletHiddenY", &Minigame_Duel::bulletHiddenY)
      .Field("bulletShownY", &Minigame_Duel::bulletShownY)
      .Field("bulletIconStep", &Minigame_Duel::bulletIconStep)
      .Field("bulletIconOffset", &Minigame_Duel::bulletIconOffset)
      .Field("delayScriptSuccess", &Minigame_Duel::delayScriptSuccess)
      .Field("ShowInputButtons", &Minigame_Duel::ShowInputButtons)
      .Field("actionShot", &Minigame_Duel::actionShot)
      .Field("mobileBtnFireRef", &Minigame_Duel::mobileBtnFireRef)
      .Field("btnAUpRenderer", &Minigame_Duel::btnAUpRenderer)
      .Field("btnADownRenderer", &Minigame_Duel::btnADownRenderer)
      .Field("btnFireUpRenderer", &Minigame_Duel::btnFireUpRenderer)
      .Field("btnFireDownRenderer", &Minigame_Duel::btnFireDownRenderer)
      .Field("scriptSuccess", &Minigame_Duel::scriptSuccess)
      .Field("scriptFail", &Minigame_Duel::scriptFail)
      .Field("difficulties", &Minigame_Duel::difficulties)
      .Field("soundHitTarget", &Minigame_Duel::soundHitTarget)
      .Field("soundMissTarget", &Minigame_Duel::soundMissTarget)
      .Field("soundShot", &Minigame_Duel::soundShot)
      .Field("soundEnemyEscape", &Minigame_Duel::soundEnemyEscape)
      .Field("enemyGuns", &Minigame_Duel::enemyGuns)
      .Field("gunsDestinations", &Minigame_Duel::gunsDestinations)
      .Field("gormGun", &Minigame_Duel::gormGun)
      .Field("valixGun", &Minigame_Duel::valixGun)
      .Field("speedThrow", &Minigame_Duel::speedThrow)
      .Field("seed", &Minigame_Duel::seed);
}

}  // namespace qor
