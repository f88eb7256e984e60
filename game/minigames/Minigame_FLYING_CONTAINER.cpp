/*
 * Plays a wave of enemies cloned from one template, then moves the level on. RunMinigame starts a
 * chain of timed calls in which each SpawnEnemy books the next, while a Spawn routine per enemy
 * runs it to the edge, makes it jump and only then gives it an AI. Update watches iSpawnedEnemy
 * and SpawnedEnemiesList, which the spawning side fills, and calls EndMinigame when the count is
 * reached and the list is empty. The two trigger-started nodes at the end use none of this state.
 */
#include "game/minigames/Minigame_FLYING_CONTAINER.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/LEnemyGroupHorde.h"
#include "game/core/LevelLogic.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState.h"
#include "game/tools/Cheats.h"
#include "game/ui/HUDArrowDirection.h"

namespace qor {

using engine::Vector3;

void Minigame_FLYING_CONTAINER::Execute() { Minigame::Execute(); }

// Current while it plays; the switch permission is left as it is.
void Minigame_FLYING_CONTAINER::Enter() { LMinigame::current = this; }

void Minigame_FLYING_CONTAINER::RunMinigame() {
  state = MinigameState::RUNNING;
  if (HUDArrowDirection* arrow = HUDArrowDirection::Instance()) arrow->Hide();
  ScheduleSpawn();
  SetTriggersActive(false);
}

// Books a single call, not a repeating one, so the gap is drawn afresh for each enemy. At 0.25 to
// 2 seconds a gap, 25 enemies take roughly 6 to 50 seconds to appear. StopSpawn cancels by the
// same name, so change both together.
void Minigame_FLYING_CONTAINER::ScheduleSpawn() {
  Invoke("FlyingContainerSpawn", [this] { SpawnEnemy(); }, engine::Random::Range(0.25f, 2.0f),
         engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

void Minigame_FLYING_CONTAINER::SpawnEnemy() {
  if (Game* g = Game::instance()) g->StartRoutine(Spawn(), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
  // Counted even when Spawn finds no template, so the total is still reached and Update can end
  // the node. With a total of 25, the 25th call makes the test below 25 < 25 and the chain stops.
  ++iSpawnedEnemy;
  if (iSpawnedEnemy < totalEnemyCount) ScheduleSpawn();
}

void Minigame_FLYING_CONTAINER::StopSpawn() { CancelInvoke("FlyingContainerSpawn"); }

engine::Routine Minigame_FLYING_CONTAINER::Spawn() {
  Character* tpl = enemyTemplate.Get();
  if (!tpl) {
    engine::Log::Error(name() + ": no enemy template");
    co_return;
  }
  const Vector3 at = tpl->transform().position();
  engine::Object* copy = engine::Object::Instantiate(tpl->gameObject(), &transform());
  copy->transform().SetPosition(at);
  copy->transform().SetRotation(tpl->transform().rotation());
  copy->SetActive(true);
  engine::Ref<Character> enemy(copy->GetComponent<Character>());
  // Listed before the first wait: were it added later, Update could find the last enemy counted
  // but the list empty, and end the minigame too early.
  SpawnedEnemiesList.push_back(enemy);
  engine::Log::Info(name() + ": enemy " + std::to_string(iSpawnedEnemy) + " out of the container");
  co_await engine::WaitForSeconds(0.1f);
  co_await engine::WaitFor(Game::stopOnPause());
  Character* e = enemy.Get();
  if (!e) co_return;
  e->SetDirection(Vector3(-1.0f, 0.0f, 0.0f));
  e->transform().SetPosition(at);
  // Navigation stays off until the landing, so that the agent does not pull against the tweens
  // that move the enemy.
  if (engine::NavMeshAgent* a = e->agent()) a->SetEnabled(false);
  if (CharacterDrawer* d = e->drawer()) d->PlayCutsceneAnimation("run");
  // Without a jump point the run goes nowhere for its second and the jump starts from the exit.
  // The landing is 8 units towards negative x: an edge at x 12 gives x 4.
  const Vector3 edge = jumpPos ? jumpPos->transform().position() : at;
  engine::Tweens::Move(e->transform(), edge, 1.0f).SetEase(engine::Ease::Linear).OnComplete([enemy, edge] {
    Character* c = enemy.Get();
    if (!c) return;
    engine::Tweens::Jump(c->transform(), edge + Vector3(-8.0f, 0.0f, 0.0f), 2.0f, 1, 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([enemy] {
          Character* l = enemy.Get();
          if (!l) return;
          if (engine::NavMeshAgent* a = l->agent()) a->SetEnabled(true);
          if (CharacterCommander* cmd = l->commander()) cmd->PlugAI<AI_FC>("EnemyBase/SearchTarget");
          if (CharacterDrawer* d = l->drawer()) d->PlayAnimation(CharacterAnimation::Animation::IDLE);
        });
  });
}

void Minigame_FLYING_CONTAINER::Update() {
  Minigame::Update();
  if (state != MinigameState::RUNNING) return;
  // The developers' kill-all chord knocks out the enemies already out, as it does a wave's.
  if (Cheats::OnKillAllEnemies()) StrikeDown(SpawnedEnemiesList, 10, false);
  // One finished enemy a frame leaves the list: gone, out of play, or knocked out.
  const auto done = std::find_if(SpawnedEnemiesList.begin(), SpawnedEnemiesList.end(), [](const engine::Ref<Character>& r) {
    // The empty handle has to be tested first, as the other tests go through the pointer. An enemy
    // without stats cannot count as knocked out.
    const Character* c = r.Get();
    return !c || !c->isActiveAndEnabled() || (c->stats() && c->stats()->health <= 0.0f);
  });
  // Three enemies that fall in one frame take three updates to clear, and the third can also end
  // the minigame.
  if (done != SpawnedEnemiesList.end()) SpawnedEnemiesList.erase(done);
  // Both tests are needed, since the list is also empty whenever the enemies are beaten between
  // two spawns.
  if (iSpawnedEnemy >= totalEnemyCount && SpawnedEnemiesList.empty()) EndMinigame();
}

void Minigame_FLYING_CONTAINER::EndMinigame() {
  if (state == MinigameState::END) return;
  state = MinigameState::END;
  SetTriggersActive(false);
  if (LevelLogic* l = LevelLogic::Instance.Get()) l->GoTo(GoOnSuccess);
  engine::Log::Info(name() + ": GoOnLeave->" + GoOnSuccess);
  SetEnabled(false);
}

void Minigame_FLYING_CONTAINER::Register(engine::TypeRegistry& reg) {
  using F = Minigame_FLYING_CONTAINER;
  reg.Class<F>("Minigame_FLYING_CONTAINER")
      .Base<Minigame>()
      .Field("enemyTemplate", &F::enemyTemplate)
      .Field("jumpPos", &F::jumpPos)
      .Field("totalEnemyCount", &F::totalEnemyCount);
}

// ---- skeletons ----------------------------------------------------------------------------------

void Minigame_TEMPLATE::OnEnter(Character* character, MinigameTrigger*) {
  if (character) character->ToggleIgnorable(true);
}

void Minigame_TEMPLATE::OnLeave(Character* character) {
  if (character) character->ToggleIgnorable(false);
}

void Minigame_TEMPLATE::OnStart(Character* character) {
  if (!character) return;
  // An absolute scale, so a repeated start does not shrink the hero further.
  character->transform().SetLocalScale(Vector3(0.25f, 0.25f, 0.25f));
  if (CharacterDrawer* d = character->drawer()) d->PlayAnimation(CharacterAnimation::Animation::IDLE);
  if (CharacterStateMachine* sm = character->stateMachine())
    if (auto* st = sm->ChangeState<CharacterState_MINIGAME>()) st->minigame = this;
}

void Minigame_TEMPLATE::Register(engine::TypeRegistry& reg) {
  reg.Class<Minigame_TEMPLATE>("Minigame_TEMPLATE").Base<Minigame>();
}

void Minigame_PUNGIBALL::Register(engine::TypeRegistry& reg) {
  reg.Class<Minigame_PUNGIBALL>("Minigame_PUNGIBALL").Base<Minigame_TEMPLATE>();
}

}  // namespace qor
