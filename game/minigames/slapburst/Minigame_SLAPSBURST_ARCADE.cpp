/*
 * Stages the brawl from the heroes' walk-in to the end of the node. Each hero gets a start routine
 * that walks him in and fades him out, and Gorm's alone goes on into the scripted intro with the
 * miniboss and the thug queue. Input stays closed through all of this, until the intro calls
 * SwitchBrawlOn. References are resolved again after the waits, because a character may be gone by
 * the time a routine resumes.
 */
#include "game/minigames/slapburst/Minigame_SLAPSBURST_ARCADE.h"

#include "engine/audio/AudioEventEmitter.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/Game.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/ui/DialogManager.h"

namespace qor {

using Anim = CharacterAnimation::Animation;

namespace {

// Awaited next to the timed waits so that a routine does not run on through a pause.
auto Hold() { return engine::WaitFor(Game::stopOnPause()); }

// The linear ease keeps the speed even. The walk covers at most maxDistance, so `to` may serve
// merely as a direction. A null character is skipped, which lets callers pass unresolved
// references.
void Walk(Character* c, const engine::Vector3& to, float maxDistance, float time) {
  if (!c) return;
  if (CharacterDrawer* d = c->drawer()) d->PlayAnimation(Anim::WALK);
  engine::Tweens::MoveTowards(c->transform(), to, maxDistance, time).SetEase(engine::Ease::Linear);
}

void FadeOut(Character* c) {
  if (CharacterDrawer* d = c ? c->drawer() : nullptr) d->FadeOut();
}

}  // namespace

// Members line up 3 units apart along x, so member 2 starts at x = 61.29 + 6 = 67.29.
engine::Vector3 Minigame_SLAPSBURST_ARCADE::QueueStart(int i) {
  return {61.29f + 3.0f * static_cast<float>(i), 0.0f, -5.78f};
}

float Minigame_SLAPSBURST_ARCADE::QueueWalkTime(int i) { return 3.0f + 0.3f * static_cast<float>(i); }

void Minigame_SLAPSBURST_ARCADE::Execute() {
  Minigame::Execute();
  PlayerReady(Gorm());
  PlayerReady(Valix());
}

void Minigame_SLAPSBURST_ARCADE::OnStart(Character* hero) {
  difficulty = Minigame_SLAPSBURST::GetDifficulty(difficultyMultiplier);
  // The intro runs once: a second start of the node finds both heroes' routines done.
  if (hero && !(_startAnimationGormAlreadyPerformed && _startAnimationValixAlreadyPerformed)) {
    // The flags are set when the routine is launched, not when it finishes.
    if (hero->name() == "Gorm") _startAnimationGormAlreadyPerformed = true;
    if (hero->name() == "Valix") _startAnimationValixAlreadyPerformed = true;
    StartOnGame(OnStartAnimation(engine::Ref<Character>(hero)));
  }
  audio_event_emitter = gameObject()->GetComponentInChildren<engine::AudioEventEmitter>();
  throwedEnemies.clear();
}

void Minigame_SLAPSBURST_ARCADE::ProcessInput(engine::Component* sender, InputState& inputState) {
  if (canProcessInput && slapburstSound) slapburstSound->SetVerorStage();
  SlapBurstBrawl::ProcessInput(sender, inputState);
}

// The two half-second waits add up to the 1 s of the walk-in. The fade starts halfway, while the
// hero is still moving.
engine::Routine Minigame_SLAPSBURST_ARCADE::OnStartAnimation(engine::Ref<Character> hero) {
  canProcessInput = false;
  if (Character* h = hero.Get()) slapburst::WalkIn(*this, *h);
  co_await Hold();
  co_await engine::WaitForSeconds(0.5f);
  slapburst::HoldHero(*this, hero.Get());
  FadeOut(hero.Get());
  co_await Hold();
  co_await engine::WaitForSeconds(0.5f);
  Character* h = hero.Get();
  if (!h) co_return;
  if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::IDLE);
  // The other hero's routine stops here; otherwise the intro would play twice over the same
  // miniboss and queue.
  if (h != Gorm()) co_return;
  co_await Intro();
}

engine::Routine Minigame_SLAPSBURST_ARCADE::Intro() {
  engine::Object* found = engine::Object::Find("Miniboss");
  // The scene lookup replaces whatever the field held. Without a miniboss his steps are skipped
  // but the waits still run, so the brawl starts all the same.
  Miniboss = found ? found->GetComponent<Character>() : nullptr;
  if (!Miniboss.Get()) engine::Log::Error(name() + ": no \"Miniboss\" in the scene for the arcade's intro");
  if (Character* m = Miniboss.Get()) {
    const engine::Vector3 p = m->transform().position();
    Walk(m, {p.x - 2.0f, 0.0f, p.z}, 2.0f, 1.1f);
  }
  co_await Hold();
  co_await engine::WaitForSeconds(1.1f);
  if (Character* m = Miniboss.Get()) {
    if (CharacterDrawer* d = m->drawer()) {
      // Points the idle animation at the "idle" clip for his line; the end of the intro switches
      // it to "idle_pause_R".
      d->SetAnimationClipName(Anim::IDLE, "idle", true);
      d->PlayAnimation(Anim::IDLE);
    }
    if (DialogManager* dm = DialogManager::instance()) dm->ShowBaloonID(kMinibossLine, m, 4.0f, false);
  }
  co_await Hold();
  co_await engine::WaitForSeconds(4.0f);
  if (Character* m = Miniboss.Get()) {
    FadeOut(m);
    // The target only gives the direction here: he covers at most 2 units while fading.
    Walk(m, {36.44f, 0.0f, 0.0f}, 2.0f, 0.5f);
  }
  if (!enemyQueue.empty()) {
    for (std::size_t i = 0; i < enemyQueue.size(); ++i)
      if (Character* e = enemyQueue[i].Get()) e->transform().SetPosition(QueueStart(static_cast<int>(i)));
    co_await Hold();
    co_await engine::WaitForSeconds(0.1f);
    for (std::size_t i = 0; i < enemyQueue.size(); ++i) {
      const int n = static_cast<int>(i);
      // Member 0 starts about 20.2 units from the target and walks 19 give or take 1, so the thugs
      // halt short of the point at slightly uneven distances.
      const float reach = 19.0f + 3.0f * static_cast<float>(n) + static_cast<float>(engine::Random::Range(-1, 1));
      Walk(enemyQueue[i].Get(), {41.29f, 0.0f, -2.78f}, reach, QueueWalkTime(n));
    }
    co_await Hold();
    // Only member 0 has arrived after 3 s. The loop below adds 0.3 s per member, the same step as
    // QueueWalkTime, so each thug is sent on about when his own walk ends. Change the two
    // together.
    co_await engine::WaitForSeconds(3.0f);
    for (const auto& r : enemyQueue) {
      if (Character* e = r.Get()) {
        FadeOut(e);
        engine::Tweens::MoveTowards(e->transform(), {30.0f, 0.0f, 0.0f}, 5.0f, 1.5f).SetEase(engine::Ease::Linear);
      }
      co_await Hold();
      co_await engine::WaitForSeconds(0.3f);
    }
  }
  co_await Hold();
  co_await engine::WaitForSeconds(0.2f);
  if (Character* m = Miniboss.Get())
    if (CharacterDrawer* d = m->drawer()) d->SetAnimationClipName(Anim::IDLE, "idle_pause_R", true);
  // The intro lasts several seconds, so the node may have left the running state by now.
  if (state == MinigameState::RUNNING) SwitchBrawlOn();
}

engine::Vector3 Minigame_SLAPSBURST_ARCADE::AtThrowPlace(std::size_t place) {
  // A window breaks once: one already broken sends out no dust, though thugs still come out of it.
  engine::Object* window = place < WindowsList.size() ? WindowsList[place].Get() : nullptr;
  engine::Renderer* glass = window ? window->GetComponent<engine::Renderer>() : nullptr;
  // The renderer's enabled flag is the only record that a window is still whole. A place beyond
  // the list, or an empty slot, skips the effect and still gets its random vector.
  if (glass && glass->enabled()) {
    glass->SetEnabled(false);
    if (engine::ParticleSystem* dust = windowParticle.Get()) {
      dust->transform().SetPosition(window->transform().position());
      dust->Emit(engine::Random::Range(100, 300));
    }
  }
  return engine::Random::insideUnitSphere();
}

engine::Routine Minigame_SLAPSBURST_ARCADE::OnEndAnimation(engine::Ref<Character>) {
  canProcessInput = false;
  co_await engine::WaitForSeconds(engine::Random::Range(0.1f, 0.4f));
  EndOnce();
}

void Minigame_SLAPSBURST_ARCADE::Register(engine::TypeRegistry& reg) {
  reg.Class<Minigame_SLAPSBURST_ARCADE>("Minigame_SLAPSBURST_ARCADE")
      .Base<SlapBurstBrawl>()
      .Field("Miniboss", &Minigame_SLAPSBURST_ARCADE::Miniboss)
      .Field("enemyQueue", &Minigame_SLAPSBURST_ARCADE::enemyQueue);
}

}  // namespace qor
