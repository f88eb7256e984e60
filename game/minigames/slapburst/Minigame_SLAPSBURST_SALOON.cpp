/*
 * Starts a brawl for both heroes at once and replaces the shared walk in and walk out with quicker
 * versions. Execute readies the heroes, each then gets an OnStartAnimation routine, and Gorm's
 * routine alone switches the brawl on. From there the shared code runs the fight and calls back
 * into AtThrowPlace for each thrown enemy and OnEndAnimation after a win.
 */
#include "game/minigames/slapburst/Minigame_SLAPSBURST_SALOON.h"

#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

using Anim = CharacterAnimation::Animation;

void Minigame_SLAPSBURST_SALOON::Execute() {
  Minigame::Execute();
  PlayerReady(Gorm());
  PlayerReady(Valix());
}

engine::Routine Minigame_SLAPSBURST_SALOON::OnStartAnimation(engine::Ref<Character> hero) {
  canProcessInput = false;
  MinigameTrigger* anchor = TriggersList.empty() ? nullptr : TriggersList.front().Get();
  if (Character* h = hero.Get()) {
    h->ToggleIgnorable(true);
    if (engine::NavMeshAgent* a = h->agent()) a->SetEnabled(false);
    // A hero who never touched a trigger is recorded at the first one, because the walk back after
    // a lost try looks up the hero's trigger through EnteredTrigger.
    if (anchor && !EnteredTrigger(h)) EnteredCharacter.emplace_back(h, anchor);
    if (CharacterStateMachine* sm = h->stateMachine())
      if (auto* s = sm->ChangeState<CharacterState_MINIGAME>()) s->minigame = this;
    if (CharacterDrawer* d = h->drawer()) d->SetFade(1.0f);
  }
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(0.5f);
  Character* h = hero.Get();
  if (!h) co_return;
  if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::IDLE);
  if (h == Gorm()) SwitchBrawlOn();
  // Set down 2 units apart around the saloon's first trigger, out of each other's way.
  if (anchor) {
    engine::NavMeshAgent* a = h->agent();
    // The agent is off while the position is written, so that it does not steer the transform at
    // the same time. With the trigger at x = 10, Gorm lands at 11 and Valix at 9.
    if (a) a->SetEnabled(false);
    const float side = h == Gorm() ? 1.0f : -1.0f;
    h->transform().SetPosition(anchor->transform().position() + engine::Vector3(side, 0.0f, 0.0f));
    if (a) a->SetEnabled(true);
  }
}

engine::Vector3 Minigame_SLAPSBURST_SALOON::AtThrowPlace(std::size_t place) {
  // The order of ThrowPoints matters: places 0 and 1 pair with the windows of the same index, 2 is
  // the door, and later ones have no effect of their own.
  if (place < 2) {
    engine::Object* window = place < WindowsList.size() ? WindowsList[place].Get() : nullptr;
    if (window) {
      window->SetActive(true);
      if (engine::ParticleSystem* dust = windowParticle.Get()) {
        dust->transform().SetPosition(window->transform().position());
        dust->Emit(engine::Random::Range(100, 300));
      }
    }
  } else if (place == 2) {
    if (engine::SpriteAnimator* door = saloonDoor.Get()) {
      door->Play(kDoorClip);
      if (!doorSound.empty())
        if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(doorSound, door->gameObject());
    }
  }
  const float r = engine::Random::Range(-1.0f, 1.0f);
  // Place 3 gets almost no push along z; the others are driven 3 units toward the viewer.
  return {r, 0.2f, place == 3 ? -0.1f : -3.0f};
}

engine::Routine Minigame_SLAPSBURST_SALOON::OnEndAnimation(engine::Ref<Character> hero) {
  canProcessInput = false;
  // The step out takes half a second, so the wait below lets it finish before EndOnce, 0.6 to 0.9
  // seconds after the win.
  StepHeroOut(hero.Get(), Anim::WALK);
  co_await engine::WaitForSeconds(0.5f);
  co_await engine::WaitForSeconds(engine::Random::Range(0.1f, 0.4f));
  EndOnce();
}

void Minigame_SLAPSBURST_SALOON::Register(engine::TypeRegistry& reg) {
  reg.Class<Minigame_SLAPSBURST_SALOON>("Minigame_SLAPSBURST_SALOON")
      .Base<SlapBurstBrawl>()
      .Field("saloonDoor", &Minigame_SLAPSBURST_SALOON::saloonDoor)
      .Field("doorSound", &Minigame_SLAPSBURST_SALOON::doorSound);
}

}  // namespace qor
