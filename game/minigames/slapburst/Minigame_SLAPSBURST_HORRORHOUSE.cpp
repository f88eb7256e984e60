/*
 * Runs the brawl inside the ride, where a thrown enemy is counted and handed to the ride instead
 * of flying out. Both heroes walk in and fade out, while Gorm's routine also moves the camera and
 * finally switches the brawl on. Slaps reach the shared brawl code through HitEnemy, and
 * ThrowEnemy reports progress to the sound emitter and the ride.
 */
#include "game/minigames/slapburst/Minigame_SLAPSBURST_HORRORHOUSE.h"

#include "engine/audio/AudioEventEmitter.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/levels/lunapark/LVL_LUNAPARK_HorrorHouse.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

using Anim = CharacterAnimation::Animation;

void Minigame_SLAPSBURST_HORRORHOUSE::Execute() {
  Minigame::Execute();
  PlayerReady(Gorm());
  PlayerReady(Valix());
}

void Minigame_SLAPSBURST_HORRORHOUSE::OnStart(Character* hero) {
  difficulty = Minigame_SLAPSBURST::GetDifficulty(difficultyMultiplier);
  if (hero) StartOnGame(OnStartAnimation(engine::Ref<Character>(hero)));
  audio_event_emitter = gameObject()->GetComponentInChildren<engine::AudioEventEmitter>();
}

engine::Routine Minigame_SLAPSBURST_HORRORHOUSE::OnStartAnimation(engine::Ref<Character> hero) {
  canProcessInput = false;
  if (Character* h = hero.Get()) {
    slapburst::WalkIn(*this, *h);
    // Done for one hero only, so the camera move starts once. The area is cleared and nobody is
    // followed first, so that neither pulls against the 2 s move to cameraView.
    if (h == Gorm())
      if (CameraManager* cm = CameraManager::Current()) {
        cm->SetArea(nullptr);
        cm->FollowObjects({}, 1.0f);
        if (engine::Transform* handler = cm->gameCameraHandler()) engine::Tweens::Move(*handler, cameraView, 2.0f);
      }
    if (CharacterStateMachine* sm = h->stateMachine())
      if (auto* s = sm->ChangeState<CharacterState_MINIGAME>()) s->minigame = this;
  }
  co_await engine::WaitForSeconds(0.5f);
  co_await engine::WaitFor(Game::stopOnPause());
  // The hero is held again before the fade, since another node may have released him during the
  // wait.
  slapburst::HoldHero(*this, hero.Get());
  if (Character* h = hero.Get())
    if (CharacterDrawer* d = h->drawer()) d->FadeOut();
  co_await engine::WaitForSeconds(0.5f);
  co_await engine::WaitFor(Game::stopOnPause());
  Character* h = hero.Get();
  if (!h) co_return;
  if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::IDLE);
  // One routine opens the brawl for both heroes, and only if the node is still running after the
  // waits.
  if (h == Gorm() && state == MinigameState::RUNNING) SwitchBrawlOn();
}

void Minigame_SLAPSBURST_HORRORHOUSE::HitEnemy() {
  // Adds the ride's own slap sound and leaves the hit itself to the base class.
  PlayAtMinigame(kSlapSound);
  SlapBurstBrawl::HitEnemy();
}

void Minigame_SLAPSBURST_HORRORHOUSE::ThrowEnemy() {
  // No thug flies out: each one thrown turns up among the ride's riders.
  const int destroy = enemyThrowed / 6;
  // The level is taken before the count goes up and rises by one every six throws: throws 1 to 6
  // report 0, the seventh reports 1, the thirteenth 2.
  engine::Log::Info(name() + ": Destroy " + std::to_string(destroy));
  if (engine::AudioEventEmitter* e = audio_event_emitter.Get()) e->SetParameter("Destroy", static_cast<float>(destroy));
  ++enemyThrowed;
  // The throw is counted even when no ride is set.
  if (LVL_LUNAPARK_HORRORHOUSE::HorrorHouse* ride = HorrorHouse.Get()) ride->EnableEnemy();
}

engine::Routine Minigame_SLAPSBURST_HORRORHOUSE::OnEndAnimation(engine::Ref<Character>) {
  canProcessInput = false;
  // A short fixed delay replaces an exit walk; the heroes are neither moved nor faded back in
  // here.
  co_await engine::WaitForSeconds(0.25f);
  co_await engine::WaitFor(Game::stopOnPause());
  EndOnce();
}

void Minigame_SLAPSBURST_HORRORHOUSE::Register(engine::TypeRegistry& reg) {
  reg.Class<Minigame_SLAPSBURST_HORRORHOUSE>("Minigame_SLAPSBURST_HORRORHOUSE")
      .Base<SlapBurstBrawl>()
      .Field("HorrorHouse", &Minigame_SLAPSBURST_HORRORHOUSE::HorrorHouse)
      .Field("cameraView", &Minigame_SLAPSBURST_HORRORHOUSE::cameraView);
}

}  // namespace qor
