/*
 * Runs a button-mashing brawl in which each attack press throws one enemy out until a set count is
 * reached. OnStart walks a hero in through a routine that opens canProcessInput; presses then
 * reach ThrowEnemy, which counts the throws and starts a walk-out routine for each needed hero.
 * The first walk-out to finish ends the minigame, and OnEnd returns a hero to normal play. The
 * routines share canProcessInput, enemyThrowed and totalEndAnimationTimer, so one hero's routine
 * affects the other's.
 */
#include "game/minigames/slapburst/Minigame_SLAPSBURST.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/services/Options.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

using Anim = CharacterAnimation::Animation;

// ---- shared by the slap bursts ---------------------------------------------------------------

namespace slapburst {

// Takes the hero out of normal play and walks him to a point 4 units along z from the trigger he
// entered. The agent goes off before the tween moves the transform directly. With no trigger he
// stays where he is but still enters the minigame state. GiveBack has to follow later.
void WalkIn(Minigame& node, Character& hero) {
  hero.ToggleIgnorable(true);
  if (CharacterDrawer* d = hero.drawer()) d->PlayAnimation(Anim::WALK);
  if (engine::NavMeshAgent* a = hero.agent()) a->SetEnabled(false);
  if (MinigameTrigger* t = node.EnteredTrigger(&hero)) {
    const engine::Vector3 target = t->transform().position() + engine::Vector3(0.0f, 0.0f, 4.0f);
    engine::Tweens::MoveTowards(hero.transform(), target, 2.0f, 1.0f).SetEase(engine::Ease::Linear);
  }
  if (CharacterStateMachine* sm = hero.stateMachine())
    if (auto* s = sm->ChangeState<CharacterState_MINIGAME>()) s->minigame = &node;
}

// Takes over the hero as WalkIn does, but without walk or animation, so GiveBack undoes either
// one.
void HoldHero(Minigame& node, Character* hero) {
  if (!hero) return;
  hero->ToggleIgnorable(true);
  if (engine::NavMeshAgent* a = hero->agent()) a->SetEnabled(false);
  if (CharacterStateMachine* sm = hero->stateMachine())
    if (auto* st = sm->ChangeState<CharacterState_MINIGAME>()) st->minigame = &node;
}

// Without this call the hero would stay ignorable, with his agent off and his state still tied to
// the minigame.
void GiveBack(Character& hero) {
  if (CharacterStateMachine* sm = hero.stateMachine()) sm->ChangeState<CharacterState_IDLE>();
  if (engine::NavMeshAgent* a = hero.agent()) a->SetEnabled(true);
  hero.ToggleIgnorable(false);
}

void ShakeCamera() {
  CameraManager* cm = CameraManager::Current();
  engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  if (!cam) return;
  // The callback runs when the shake completes, so it keeps a Ref and checks it instead of
  // trusting the raw pointer to last that long.
  engine::Ref<CameraManager> manager(cm);
  engine::Tweens::ShakePosition(cam->transform(), 0.5f, 1.0f, 10, 90.0f, false, true)
      .SetLink(engine::LifeToken(static_cast<const engine::Trackable*>(cm)))
      .OnComplete([manager] {
        if (CameraManager* m = manager.Get()) m->ResetChildCameraPosition();
      });
}

}  // namespace slapburst

// ---- the simple slap burst -------------------------------------------------------------------

int Minigame_SLAPSBURST::GetDifficulty(float multiplier) {
  // An unknown level leaves the base at 0, and then the result is 0 for whatever multiplier.
  int base = 0;
  switch (Options::instance().difficultyLevel.enumValue()) {
    case OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::EASY:
      base = 18;
      break;
    case OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::MEDIUM:
      base = 28;
      break;
    case OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::HARD:
      base = 38;
      break;
    default:
      base = 0;
      break;
  }
  auto isCpu = [](const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); };
  // Applied once, even if both heroes are CPU driven. Fractions are cut off here and again below:
  // medium gives 28 * 0.65 = 18.2, so 18, and a multiplier of 1.5 then makes 27.
  if (isCpu(Gorm()) || isCpu(Valix())) base = static_cast<int>(static_cast<float>(base) * 0.65f);
  return static_cast<int>(static_cast<float>(base) * multiplier);
}

void Minigame_SLAPSBURST::StartOnGame(engine::Routine r) {
  // Game hosts the routine when it exists and is active in the hierarchy; otherwise this minigame
  // does. The token belongs to this object in both cases, because the routines work on its
  // members.
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : this;
  if (!host || !host->gameObject()->activeInHierarchy()) host = this;
  host->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

void Minigame_SLAPSBURST::PlayAtMinigame(const char* sfx) {
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(sfx, gameObject());
}

void Minigame_SLAPSBURST::OnStart(Character* hero) {
  // The hero is passed as a Ref because the routine runs on long after this call, and it looks him
  // up again after each wait.
  if (hero) StartOnGame(OnStartAnimation(engine::Ref<Character>(hero)));
}

// Takes about a second: half of it walking, half fading out, then the idle pose. The routine runs
// per hero, but canProcessInput is shared, so the first to finish opens input for both.
// ThrowsToEnd() must be at least 1, or input never opens.
engine::Routine Minigame_SLAPSBURST::OnStartAnimation(engine::Ref<Character> hero) {
  canProcessInput = false;
  if (Character* h = hero.Get()) slapburst::WalkIn(*this, *h);
  co_await engine::WaitForSeconds(0.5f);
  co_await engine::WaitFor(Game::stopOnPause());
  if (Character* h = hero.Get())
    if (CharacterDrawer* d = h->drawer()) d->FadeOut();
  co_await engine::WaitForSeconds(0.5f);
  co_await engine::WaitFor(Game::stopOnPause());
  if (Character* h = hero.Get())
    if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::IDLE);
  // A press can end the brawl before the other hero's walk-in is over: it is not reopened.
  if (state == MinigameState::RUNNING && enemyThrowed < ThrowsToEnd()) {
    canProcessInput = true;
    engine::Log::Info(name() + ": the slap burst is on");
  }
}

void Minigame_SLAPSBURST::ProcessInput(engine::Component* sender, InputState& inputState) {
  // Drops presses during the walk-in and after the last throw, when a routine has closed the gate.
  if (!canProcessInput) return;
  Minigame::ProcessInput(sender, inputState);
}

void Minigame_SLAPSBURST::GormInputEvent(InputState& inputState) {
  // The two buttons are tested separately, so pressing both in one frame throws two enemies.
  // ThrowEnemy allows for the count passing its target this way.
  if (inputState.attack0 == InputState::ButtonState::DOWN) {
    PlayAtMinigame("event:/GORM/PUGNI/FistM");
    ThrowEnemy();
  }
  if (inputState.attack1 == InputState::ButtonState::DOWN) {
    PlayAtMinigame("event:/GORM/PUGNI/FistL");
    ThrowEnemy();
  }
}

void Minigame_SLAPSBURST::ValixInputEvent(InputState& inputState) {
  if (inputState.attack0 == InputState::ButtonState::DOWN) {
    PlayAtMinigame("event:/VALIX/PUGNI/FistM");
    ThrowEnemy();
  }
  if (inputState.attack1 == InputState::ButtonState::DOWN) {
    PlayAtMinigame("event:/VALIX/PUGNI/FistM");
    ThrowEnemy();
  }
}

// Throws a copy of the template from a random point, with some scatter in place, facing, animation
// and force so that repeated throws look different. The throw is counted even when the template or
// the points are missing, so the brawl can still be finished.
void Minigame_SLAPSBURST::ThrowEnemy() {
  const engine::Object* original = minigameEnemy.Get();
  if (!original) {
    engine::Log::Error(name() + ": no enemy template to throw");
  } else if (ThrowPoints.empty()) {
    engine::Log::Error(name() + ": no throw points");
  } else {
    const auto& point =
        ThrowPoints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ThrowPoints.size())))];
    engine::Object* copy = engine::Object::Instantiate(original, &transform());
    // A point without an object falls back to the minigame's own position; its force still
    // applies.
    const engine::Object* at = point.go.Get();
    copy->transform().SetPosition((at ? at->transform().position() : transform().position()) +
                                  engine::Random::insideUnitSphere());
    // A scale of -1 on x mirrors the sprite, so about half the enemies face the other way.
    copy->transform().SetLocalScale({engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f, 1.0f, 1.0f});
    copy->SetActive(true);
    // The empty check comes first because the random index needs at least one animation to choose
    // from.
    if (auto* anim = copy->GetComponentInChildren<engine::SpriteAnimator>(); anim && !EnemiesFallAnimations.empty())
      anim->Play(EnemiesFallAnimations[static_cast<std::size_t>(
          engine::Random::Range(0, static_cast<int>(EnemiesFallAnimations.size())))]);
    if (auto* body = copy->GetComponent<engine::Rigidbody>())
      body->AddForce(point.force + engine::Random::insideUnitSphere(), engine::ForceMode::Impulse);
  }
  ++enemyThrowed;
  engine::Log::Info(name() + ": enemy " + std::to_string(enemyThrowed) + " of " + std::to_string(enemyCount) +
                    " thrown out");
  // Exactly at the count: a second press in the same frame must not start the exits again.
  if (enemyThrowed == ThrowsToEnd()) {
    // The triggers go off before the heroes start to walk out. Each needed hero gets his own exit
    // routine.
    SetTriggersActive(false);
    if (isGormNeeded)
      if (Character* g = Gorm()) StartOnGame(OnEndAnimation(engine::Ref<Character>(g)));
    if (isValixNeeded)
      if (Character* v = Valix()) StartOnGame(OnEndAnimation(engine::Ref<Character>(v)));
  }
  slapburst::ShakeCamera();
}

// Fades the hero back in, waits a short random time so that two heroes do not leave in step, then
// walks him 2 units back along z.
engine::Routine Minigame_SLAPSBURST::OnEndAnimation(engine::Ref<Character> hero) {
  canProcessInput = false;
  if (Character* h = hero.Get())
    if (CharacterDrawer* d = h->drawer()) d->FadeIn();
  const float w = engine::Random::Range(0.1f, 0.4f);
  co_await engine::WaitForSeconds(w);
  co_await engine::WaitFor(Game::stopOnPause());
  // Each routine takes its own wait off the shared timer and walks for what is left. Starting from
  // 2.0 with waits of 0.1 and 0.4, the first hero walks for 1.9 s and the second for 1.5 s.
  totalEndAnimationTimer -= w;
  // Copied to a local because the other hero's routine may lower the member while this one is
  // waiting.
  const float walk = totalEndAnimationTimer;
  if (Character* h = hero.Get()) {
    if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::WALK);
    engine::Tweens::MoveZ(h->transform(), h->transform().position().z - 2.0f, walk).SetEase(engine::Ease::Linear);
  }
  co_await engine::WaitForSeconds(walk + 0.2f);
  co_await engine::WaitFor(Game::stopOnPause());
  // Both heroes' routines get here; once the state is END, the later one leaves without ending the
  // minigame again.
  if (state != MinigameState::END) {
    engine::Log::Info(name() + ": the slap burst is over");
    EndMinigame();
  }
}

void Minigame_SLAPSBURST::OnEnd(Character* hero) {
  if (hero) slapburst::GiveBack(*hero);
}

void Minigame_SLAPSBURST::Register(engine::TypeRegistry& reg) {
  // The throw point is registered as a class of its own because ThrowPoints holds a list of them.
  reg.Class<Minigame_SLAPSBURST_ThrowEnemyPoint>("Minigame_SLAPSBURST_ThrowEnemyPoint")
      .Field("go", &Minigame_SLAPSBURST_ThrowEnemyPoint::go)
      .Field("force", &Minigame_SLAPSBURST_ThrowEnemyPoint::force);
  reg.Class<Minigame_SLAPSBURST>("Minigame_SLAPSBURST")
      .Base<Minigame>()
      .Field("minigameEnemy", &Minigame_SLAPSBURST::minigameEnemy)
      .Field("ThrowPoints", &Minigame_SLAPSBURST::ThrowPoints)
      .Field("EnemiesFallAnimations", &Minigame_SLAPSBURST::EnemiesFallAnimations)
      .Field("totalEndAnimationTimer", &Minigame_SLAPSBURST::totalEndAnimationTimer)
      .Field("enemyCount", &Minigame_SLAPSBURST::enemyCount);
}

}  // namespace qor
