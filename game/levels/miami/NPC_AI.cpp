/*
 * Turns a bystander by his horizontal screen position each frame and, once an enemy group is the
 * level's current logic item while he is in view, starts his escape. The escape is a routine on
 * Game that plays the run animation, tweens him sideways and deactivates him. The _escaping flag
 * hands him over: once set, Update no longer touches him.
 */
#include "game/levels/miami/NPC_AI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LevelLogic.h"

namespace qor {

using engine::Vector3;

void NPC_AI::Awake() {
  _character = engine::Ref<Character>(GetComponent<Character>());
  _logic = LevelLogic::Instance ? LevelLogic::Instance : engine::Ref<LevelLogic>(engine::Object::FindObjectOfType<LevelLogic>(true));
}

float NPC_AI::EscapeSide(float pos) const {
  switch (forceEscapeDirection) {
    case Direction::LEFT: return -1.0f;
    case Direction::RIGHT: return 1.0f;
    case Direction::NONE: break;
  }
  // Without a forced side he runs across the middle: from 450 he goes left, from 150 right, and
  // exactly 300 counts as right.
  return pos > 300.0f ? -1.0f : 1.0f;
}

void NPC_AI::Update() {
  Character* c = _character.Get();
  if (_escaping || !c) return;
  CameraManager* cm = CameraManager::Current();
  engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  if (!cam) return;
  const float pos = cam->WorldToScreenPoint(c->transform().position()).x;
  LevelLogic* logic = _logic ? _logic.Get() : LevelLogic::Instance.Get();
  const bool wave = logic && dynamic_cast<LEnemyGroup*>(logic->currentLogicItem.Get());
  // Both limits are exclusive, so a bystander at or beyond an edge keeps turning and flees only
  // once he is inside the range.
  if (wave && pos > 0.0f && pos < 600.0f) {
    engine::Log::Info("NPC_AI " + gameObject()->name + ": " + std::to_string(pos));
    // Set before the routine starts, since its first wait spans frames in which Update would
    // otherwise start more escapes.
    _escaping = true;
    if (Game* g = Game::instance()) g->StartRoutine(Escape(_character, EscapeSide(pos)));
    return;
  }
  c->SetDirection(Vector3(pos > 300.0f ? -1.0f : 1.0f, 0.0f, 0.0f));
}

engine::Routine NPC_AI::Escape(engine::Ref<Character> who, float side) {
  // The integer range excludes its upper end, so the delay is either 0 or 1 second, which keeps a
  // crowd from bolting all at once.
  co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(0, 2)));
  co_await engine::WaitFor(Game::stopOnPause());
  Character* c = who.Get();
  if (!c) co_return;
  c->SetDirection(Vector3(side, 0.0f, 0.0f));
  if (CharacterDrawer* d = c->drawer()) d->PlayAnimation(CharacterAnimation::Animation::RUN, 0.0f, 0.0f);
  // The tween moves the transform directly, about 8.9 units a second: from x = 10 with side -1 he
  // ends at -30. The wait below must match its duration, or he would vanish early or linger.
  engine::Tweens::MoveX(c->transform(), c->transform().position().x + 40.0f * side, 4.5f);
  co_await engine::WaitForSeconds(4.5f);
  co_await engine::WaitFor(Game::stopOnPause());
  // He is looked up again because he may have been destroyed during the run.
  if ((c = who.Get())) c->gameObject()->SetActive(false);
}

void NPC_AI::Register(engine::TypeRegistry& reg) {
  using D = NPC_AI::Direction;
  // The enum is registered by name for the forceEscapeDirection field below.
  reg.Enum<D>("NPC_AI.Direction", {{"NONE", D::NONE}, {"LEFT", D::LEFT}, {"RIGHT", D::RIGHT}});
  reg.Class<NPC_AI>("NPC_AI")
      .Base<engine::Component>()
      .Field("forceEscapeDirection", &NPC_AI::forceEscapeDirection)
      .Field("_escaping", &NPC_AI::_escaping);
}

}  // namespace qor
