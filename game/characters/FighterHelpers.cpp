/*
 * Four small components that do their work from Start, with only the mid-point follower also
 * running every frame. Each one reaches its fighter through a handle, set as a registered field or
 * found on its own object, and tests it before use. They share no state with one another; the AI
 * plugger alone writes to the level manager, whose flags hold for the whole level.
 */
#include "game/characters/FighterHelpers.h"

#include <algorithm>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"

namespace qor {

void MidPointUpdater::Start() {
  // Without a game root (tests, tools) the object stays where it is.
  if (engine::Object::Find("_GAME"))
    if (Game* g = Game::instance()) g->AddToBeatEmUp(transform());
}

void MidPointUpdater::LateUpdate() {
  Character* c = target.Get();
  CharacterDrawer* d = c ? c->drawer() : nullptr;
  if (!d) return;
  // Closes a share of the remaining gap instead of jumping: at 1/60 s a frame t is about 0.17, so
  // a sixth of the distance goes each frame. From 0.1 s upwards t is held at 1, which lands on the
  // mid point and never overshoots it after a long frame.
  const engine::Vector3 pos = transform().position();
  const float t = std::clamp(10.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
  transform().SetPosition(pos + (d->GetMidPoint() - pos) * t);
}

void MidPointUpdater::Register(engine::TypeRegistry& reg) {
  reg.Class<MidPointUpdater>("MidPointUpdater").Base<engine::Component>().Field("target", &MidPointUpdater::target);
}

void AIFCPlugger::Start() {
  Character* c = character.Get();
  CharacterCommander* comm = c ? c->commander() : nullptr;
  // This return comes before the level flags are touched, so a human-driven fighter, or one with
  // no commander, leaves joining and switching as they were.
  if (!comm || dynamic_cast<CharacterCommander_PLAYER*>(comm)) return;
  comm->PlugAI<AI_FC>(aiTemplateName);
  LevelManager* lm = LevelManager::instance();
  lm->SetCanPlayerJoinOrLeave(canJoinOrSwitch);
  lm->SetCanSwitchCharacters(canJoinOrSwitch);
}

void AIFCPlugger::Register(engine::TypeRegistry& reg) {
  reg.Class<AIFCPlugger>("AIFCPlugger")
      .Base<engine::Component>()
      .Field("character", &AIFCPlugger::character)
      .Field("aiTemplateName", &AIFCPlugger::aiTemplateName)
      .Field("canJoinOrSwitch", &AIFCPlugger::canJoinOrSwitch);
}

void AddRigidBody::Start() {
  // An object has at most one body: one already there is left as it is.
  if (gameObject()->GetComponent<engine::Rigidbody>()) return;
  auto* rb = gameObject()->AddComponent<engine::Rigidbody>();
  // Applies only to a body added here, and adds to whatever constraints that body starts with.
  if (rb && freeze3Drotation)
    rb->constraints |= engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY;
}

void AddRigidBody::Register(engine::TypeRegistry& reg) {
  reg.Class<AddRigidBody>("AddRigidBody")
      .Base<engine::Component>()
      .Field("freeze3Drotation", &AddRigidBody::freeze3Drotation);
}

void EnemySpecialEventsListener::Start() {
  // Until this delayed call has run, character() gives null, so readers must test it.
  Invoke(
      "Initialize", [this] { _character = gameObject()->GetComponent<Character>(); }, 0.1f, engine::LifeToken(this));
}

void EnemySpecialEventsListener::Register(engine::TypeRegistry& reg) {
  reg.Class<EnemySpecialEventsListener>("EnemySpecialEventsListener").Base<engine::Component>();
}

}  // namespace qor
