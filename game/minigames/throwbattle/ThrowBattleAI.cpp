/*
 * Drives one fighter of the battle as a state machine: find a fruit, walk to it, pick it up,
 * choose a launch spot, walk there, throw, pause and begin again. Update runs one state per frame,
 * and the state methods move on by writing the next state. Walking works by filling in the
 * character's input vectors, as a player's controls would. Delays run as routines that hold the
 * fighter weakly, so it may be gone when they wake. The owner must set host and call Init before
 * it turns AIenabled on.
 */
#include "game/minigames/throwbattle/ThrowBattleAI.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/IInput.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/core/Utils.h"
#include "game/minigames/throwbattle/ItemGenerator.h"
#include "game/minigames/throwbattle/ThrowBattleItem.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"

namespace qor {

using Anim = CharacterAnimation::Animation;

namespace {
// Missing characters and missing stats read as 0, which the callers treat as downed.
float HealthOf(const Character* c) {
  const CharacterStats* s = c ? c->stats() : nullptr;
  return s ? s->health : 0.0f;
}
}  // namespace

void ThrowBattle_EnemyAI::Init(Character* fighter, ItemGenerator* generator,
                               const std::vector<engine::Ref<engine::Object>>& spots,
                               std::vector<engine::Ref<Character>> targets, bool isPlayer) {
  // The fighter stands still until the minigame's start routine switches it on.
  AIenabled = false;
  if (LevelManager* lm = LevelManager::instance()) {
    gorm = lm->gorm.Get();
    valix = lm->valix.Get();
  }
  state = TB_State::FIND_ITEM;
  enemy = fighter;
  itemGenerator = generator;
  positions = spots;
  targetCharacters = std::move(targets);
  IsPlayer = isPlayer;
  // Heroes throw towards +x and enemies towards -x; Face uses this direction while walking too.
  launchDirection = isPlayer ? engine::Vector3(1.0f, 0.0f, 0.0f) : engine::Vector3(-1.0f, 0.0f, 0.0f);
  const float inf = std::numeric_limits<float>::infinity();
  // Starts inverted so that the first x sets both ends. An x of 5 gives 4 to 6, a following 4.5
  // changes nothing, and a 3 moves the lower end to 2. With no spots and no items the range stays
  // inverted, and GoToItem rejects every fruit.
  minMaxPosition = engine::Vector2(inf, -inf);
  auto widen = [this](float x) {
    if (x < minMaxPosition.x) minMaxPosition.x = x - 1.0f;
    if (x > minMaxPosition.y) minMaxPosition.y = x + 1.0f;
  };
  for (const engine::Ref<engine::Object>& p : positions)
    if (const engine::Object* o = p.Get()) widen(o->transform().position().x);
  if (const ItemGenerator* g = itemGenerator.Get())
    for (const engine::Ref<engine::Object>& it : g->items)
      if (const engine::Object* o = it.Get()) widen(o->transform().position().x);
  engine::Log::Infof("MD_THROWBATTLE minmax area: ({:.1f}, {:.1f})", minMaxPosition.x, minMaxPosition.y);
}

// A fighter whose character is gone counts as dead too, which frees its slot for a reinforcement.
bool ThrowBattle_EnemyAI::IsDeath() const {
  const Character* c = enemy.Get();
  return !c || HealthOf(c) <= 0.0f;
}

// Game is the preferred host, with the minigame as the fallback when Game is missing or inactive.
// The life token comes from the minigame either way.
void ThrowBattle_EnemyAI::StartOnGame(engine::Routine r) {
  engine::Component* h = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : host.Get();
  if (h && !h->gameObject()->activeInHierarchy()) h = host.Get();
  if (!h) return;
  h->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(host.Get())));
}

void ThrowBattle_EnemyAI::Update() {
  // A downed fighter keeps its state, so a reinforcement put into this slot goes on from there.
  if (!AIenabled || IsDeath()) return;
  switch (state) {
    case TB_State::FIND_ITEM:
      _timeout = 0.0f;
      showTarget = false;
      FindItem();
      break;
    case TB_State::GOTO_ITEM:
      _timeout = 0.0f;
      GoToItem();
      break;
    case TB_State::PICK_ITEM:
      _timeout = 0.0f;
      PickItem();
      break;
    case TB_State::FIND_BETTERPOS:
      _timeout = 0.0f;
      FindBetterPosition();
      // No delay shows the marker in the same frame the aim is taken.
      if (state == TB_State::GOTO_BETTERPOS) {
        if (delayShowTarget <= 0.0f)
          showTarget = !IsPlayer;
        else
          StartOnGame(ShowTargetRoutine(weak_from_this(), delayShowTarget));
      }
      break;
    case TB_State::GOTO_BETTERPOS:
      _timeout = 0.0f;
      GoToBetterPosition();
      break;
    case TB_State::THROW:
      _timeout = 0.0f;
      StartOnGame(ThrowRoutine(weak_from_this()));
      break;
    // A fallback for ThrowRoutine, which normally sets FIND_ITEM itself. The pause is drawn
    // between the minimum and maximum, so this wins when the routine is late or gone: with a
    // maximum of 5, after more than 5 seconds.
    case TB_State::MOVING:
      _timeout += engine::Time::deltaTime();
      if (_timeout > maxPauseBetweenThrow) state = TB_State::FIND_ITEM;
      break;
  }
}

// Leaves the state as it is when nothing suitable turns up, so the search repeats each frame until
// a fruit is free.
void ThrowBattle_EnemyAI::FindItem() {
  targetItem.Reset();
  const ItemGenerator* g = itemGenerator.Get();
  const Character* c = enemy.Get();
  if (!g || !c) return;
  auto freeFruit = [](const engine::Object* o) {
    const PickableItem* p = o ? o->GetComponent<PickableItem>() : nullptr;
    return p && !p->destroyed() && p->state() != PickableItem::STATE::PICKED;
  };
  // A valid idItem ties the fighter to that one entry of the pile; any other value means the
  // nearest free fruit. Tied fighters with different indices do not compete for the same fruit.
  if (idItem < 0 || idItem >= static_cast<int>(g->items.size())) {
    const engine::Vector3 me = c->GetPosition();
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<engine::Object>& it : g->items) {
      engine::Object* o = it.Get();
      if (!freeFruit(o)) continue;
      const float d = glm::length(o->transform().position() - me);
      if (d < best) {
        best = d;
        targetItem = o;
      }
    }
  } else if (engine::Object* o = g->items[static_cast<std::size_t>(idItem)].Get(); freeFruit(o)) {
    targetItem = o;
  }
  if (targetItem) state = TB_State::GOTO_ITEM;
}

void ThrowBattle_EnemyAI::ClearMove() {
  if (Character* c = enemy.Get())
    if (CharacterCommander* comm = c->commander())
      if (IInput* in = comm->input()) in->state().moveVector = engine::Vector3(0.0f);
}

void ThrowBattle_EnemyAI::Face() {
  Character* c = enemy.Get();
  if (!c) return;
  c->SetDirection(launchDirection);
  if (CharacterCommander* comm = c->commander())
    if (IInput* in = comm->input()) in->state().lookVector = launchDirection;
}

// Heads for the first corner of the path. It is called again each frame while walking, so the path
// follows the fighter's present position.
void ThrowBattle_EnemyAI::Steer(const engine::Vector3& goal, bool logMissingPath) {
  Character* c = enemy.Get();
  if (!c) return;
  const engine::Vector3 from = c->GetPosition();
  bool found = false;
  const engine::Vector3 corner = Utils::GetFirstPathNode(from, goal, found);
  if (!found && logMissingPath) engine::Log::Error("Tragedia, path non trovato per " + c->name());
  engine::Vector3 d = corner - from;
  // Normalising a zero-length vector would divide by zero, so a fighter already on the corner
  // keeps the tiny difference instead.
  if (glm::length(d) > 0.00001f) d = glm::normalize(d);
  // Flattened after normalising, so a slope shortens the step: (3, 4, 0) becomes (0.6, 0.8, 0) and
  // then (0.6, 0, 0).
  d.y = 0.0f;
  if (CharacterCommander* comm = c->commander())
    if (IInput* in = comm->input()) in->state().moveVector = d;
  // Walking does not turn the fighter: it keeps looking along its throwing direction.
  Face();
}

void ThrowBattle_EnemyAI::GoToItem() {
  Character* c = enemy.Get();
  if (!c) return;
  engine::Object* o = targetItem.Get();
  PickableItem* p = o ? o->GetComponent<PickableItem>() : nullptr;
  if (!o || !p || p->destroyed()) {
    state = TB_State::FIND_ITEM;
    return;
  }
  const engine::Vector3 at = o->transform().position();
  // Fruit that has left the strip between the spots and the pile is given up, which keeps the
  // fighter from following it across the shop.
  if (at.x < minMaxPosition.x || at.x > minMaxPosition.y) {
    state = TB_State::FIND_ITEM;
    return;
  }
  // The fruit's own state decides: DEFAULT means keep walking, PICKABLE means stop and take it,
  // and anything else, such as PICKED, sends the fighter back to searching.
  switch (p->state()) {
    case PickableItem::STATE::DEFAULT:
      Steer(Utils::GetNavMeshPoint(at, 10.0f), true);
      break;
    case PickableItem::STATE::PICKABLE:
      ClearMove();
      if (CharacterDrawer* d = c->drawer()) d->PlayAnimation(Anim::IDLE);
      state = TB_State::PICK_ITEM;
      break;
    default:
      state = TB_State::FIND_ITEM;
      break;
  }
}

void ThrowBattle_EnemyAI::PickItem() {
  Character* c = enemy.Get();
  engine::Object* o = targetItem.Get();
  PickableItem* p = o ? o->GetComponent<PickableItem>() : nullptr;
  if (!c || !p) return;
  CharacterInteractions* in = c->interactions();
  // Tested again because this runs a frame after GoToItem saw the fruit as pickable, and someone
  // else may have taken it since. A refused PutInHand also leads back to the search.
  if (in && p->state() == PickableItem::STATE::PICKABLE && in->PutInHand(p)) {
    state = TB_State::FIND_BETTERPOS;
    return;
  }
  state = TB_State::FIND_ITEM;
}

// Picks the launch spot whose z is closest to the target's, since throws go along x. For a target
// at z 2, spots at z 0 and 3 lie 2 and 1 away, so the second is chosen.
void ThrowBattle_EnemyAI::FindBetterPosition() {
  if (!enemy) return;
  betterPosition.Reset();
  float bestDepth = std::numeric_limits<float>::infinity();
  for (const engine::Ref<engine::Object>& spotRef : positions) {
    const engine::Object* spot = spotRef.Get();
    if (!spot) continue;
    Character* target = nullptr;
    if (!targetCharacters.empty())
      target = targetCharacters[static_cast<std::size_t>(
                                    engine::Random::Range(0, static_cast<int>(targetCharacters.size())))]
                   .Get();
    // Enemies do not waste fruit on a downed hero: the other one replaces the random choice. With
    // both down, valix is tested first and gorm becomes the target.
    if (!IsPlayer) {
      if (HealthOf(valix.Get()) <= 0.0f)
        target = gorm.Get();
      else if (HealthOf(gorm.Get()) <= 0.0f)
        target = valix.Get();
    }
    if (!target) continue;
    // A snapshot of where the target stands now. It is not refreshed during the walk to the spot,
    // so a hero who moves on can get out of the way.
    currentTarget = target->GetPosition();
    if (engine::Object* fruit = targetItem.Get())
      if (auto* tb = fruit->GetComponent<ThrowBattle_Item>()) tb->target = currentTarget;
    const float depth = std::abs(spot->transform().position().z - currentTarget.z);
    if (depth < bestDepth) {
      bestDepth = depth;
      betterPosition = const_cast<engine::Object*>(spot);
    }
  }
  if (betterPosition) state = TB_State::GOTO_BETTERPOS;
}

void ThrowBattle_EnemyAI::GoToBetterPosition() {
  Character* c = enemy.Get();
  if (!c) return;
  const engine::Object* spot = betterPosition.Get();
  if (!spot) {
    state = TB_State::FIND_ITEM;
    return;
  }
  const engine::Vector3 goal = spot->transform().position();
  // Within 0.75 units counts as arrived, as the fighter need not hit the spot exactly. Movement is
  // cleared first so that it does not throw while still walking.
  if (glm::length(goal - c->GetPosition()) < 0.75f) {
    ClearMove();
    if (CharacterDrawer* d = c->drawer()) d->PlayAnimation(Anim::IDLE);
    state = TB_State::THROW;
    return;
  }
  Steer(goal, false);
}

// Static with a weak pointer, so a waiting routine neither keeps the fighter alive nor touches one
// that is gone.
engine::Routine ThrowBattle_EnemyAI::ShowTargetRoutine(std::weak_ptr<ThrowBattle_EnemyAI> self, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (auto ai = self.lock())
    if (!ai->IsPlayer) ai->showTarget = true;
}

engine::Routine ThrowBattle_EnemyAI::ThrowRoutine(std::weak_ptr<ThrowBattle_EnemyAI> self) {
  // Lives outside the block because it is needed after the strong pointer is released; holding
  // that pointer through the wait would keep the fighter alive for the whole pause.
  float pause = 0.0f;
  {
    auto ai = self.lock();
    Character* c = ai ? ai->enemy.Get() : nullptr;
    if (!c) co_return;
    ai->Face();
    // Leaves THROW before the wait, or Update would start another throw on each frame of the
    // pause.
    ai->state = TB_State::MOVING;
    pause = engine::Random::Range(ai->minPauseBetweenThrow, ai->maxPauseBetweenThrow);
    if (CharacterStateMachine* sm = c->stateMachine()) sm->ChangeState<CharacterState_THROW>();
  }
  co_await engine::WaitForSeconds(pause);
  co_await engine::WaitFor(Game::stopOnPause());
  if (auto ai = self.lock()) ai->state = TB_State::FIND_ITEM;
}

}  // namespace qor
