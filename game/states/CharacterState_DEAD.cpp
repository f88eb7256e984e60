/*
 * Puts a fighter out of play. On entering, the state takes away his AI, his booked slot and the
 * first item he carries, then starts a blink that ends by switching his object off. The blink
 * holds its own Ref and looks the fighter up at each step, so he may vanish meanwhile.
 * AddPushForce comes after the state change and starts the death clip.
 */
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlot.h"
#include "game/core/Game.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

namespace {
void Show(const engine::Ref<Character>& who, bool visible) {
  if (Character* c = who.Get())
    if (CharacterDrawer* d = c->drawer()) d->Toggle(visible);
}

/// Two seconds down, a blink that slows with pause, then the fighter's object goes off.
engine::Routine Blink(engine::Ref<Character> who) {
  co_await engine::WaitForSeconds(2.0f);
  const float steps[] = {0.1f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f};
  // Each wait is used twice, once hidden and once shown: 2 * 0.35 = 0.7 seconds, so the object
  // goes off after 2.7 seconds plus any pause.
  for (float wait : steps) {
    Show(who, false);
    co_await engine::WaitForSeconds(wait);
    co_await engine::WaitFor(Game::stopOnPause());
    Show(who, true);
    co_await engine::WaitForSeconds(wait);
    co_await engine::WaitFor(Game::stopOnPause());
  }
  Show(who, false);
  if (Character* c = who.Get()) c->gameObject()->SetActive(false);
}
}  // namespace

void CharacterState_DEAD::Begin() {
  CharacterState::Begin();
  Character* c = character();
  if (!c) return;
  if (CharacterCommander* comm = c->commander()) comm->RemoveAI();
  if (CharacterSlot* slot = c->GetBookedSlot()) slot->UnBook();
  if (CharacterInteractions* in = c->interactions()) in->ThrowFirstItem(1.0f);
  // On the game object, so the blink outlives this state; without one, on the fighter's machine.
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : stateMachine();
  if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) return;
  // Remembered with the routine, because StopFlash has to stop it on the component that started
  // it.
  _blinkHost = host;
  _blink = host->StartRoutine(Blink(engine::Ref<Character>(c)));
}

void CharacterState_DEAD::AddPushForce(const engine::Vector3& pushVector) {
  _pushVector = pushVector;
  PlayAnimation();
}

void CharacterState_DEAD::PlayAnimation() { CharacterState::PlayAnimation(CharacterAnimation::Animation::DEAD); }

void CharacterState_DEAD::VisibilityToggle(bool visible) {
  if (CharacterDrawer* d = drawer()) d->Toggle(visible);
}

void CharacterState_DEAD::StopFlash() {
  if (engine::Component* host = _blinkHost.Get()) host->StopRoutine(_blink);
  _blink = {};
}

}  // namespace qor
