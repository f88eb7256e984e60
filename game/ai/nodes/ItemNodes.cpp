/*
 * Lets an AI fighter find pickable items, power-ups and breakable props, walk to them and use
 * them. The searches filter the level's lists by view, route and height and leave the nearest
 * match in the context, or null if there is none. The other nodes read that choice back through
 * ChosenPickable and ChosenBreakable and act by writing stick directions and button presses into
 * the input. Walking is done one path node at a time with the route asked for anew on each Do, so
 * a move node has to run frame after frame until it answers yes.
 */
#include "game/ai/nodes/ItemNodes.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ai/nodes/NodeUtils.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/BreakablesManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"
#include "game/core/Utils.h"
#include "game/items/BreakableItem.h"
#include "game/items/PickableItem.h"
#include "game/items/PowerupItem.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"

namespace qor {

using BS = InputState::ButtonState;
using engine::Vector3;
using nodes::Me;
using nodes::Normalise;

namespace {

/// In the game camera's view (no camera: nothing is in view).
bool InView(const IGameElement& e) {
  const CameraManager* cam = CameraManager::Current();
  return cam && cam->IsInViewPort(e, 0.0f);
}

bool HasPath(const Vector3& from, const Vector3& to) {
  bool found = false;
  (void)Utils::GetFirstPathNode(from, to, found);
  return found;
}

// A fighter without stats counts as 0 health, which makes it both the weaker one and near death in
// the power-up rule.
float Health(const Character& c) { return c.stats() ? c.stats()->health : 0.0f; }

/// The nearest item of `items` that `accept` lets through, by the searches' distance rule.
template <typename Accept>
PickableItem* NearestItem(const Character& c, float maxDistance, Accept accept) {
  PickableItem* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  const Vector3 me = Me(c);
  const Vector3 pos = c.GetPosition();
  for (IPickableItem* i : LevelManager::instance()->pickablesManager().GetAllPickables()) {
    auto* item = dynamic_cast<PickableItem*>(i);
    // The route query stands last, so it runs only for items that passed the type, filter and view
    // tests.
    if (!item || !accept(*item) || !InView(*item) || !HasPath(me, item->GetPosition())) continue;
    const Vector3 ip = item->GetPosition();
    // This is the straight distance with height included; the route only has to exist, its length
    // is not compared. With the fighter at y = 1.0, an item at 1.4 can be chosen and one at 1.5
    // cannot.
    const float d = engine::Vec::Distance(ip, pos);
    // Items more than half a unit above are on a shelf out of reach; those below are fine.
    if (d > maxDistance || ip.y - pos.y >= 0.5f) continue;
    if (d < bestDist) {
      best = item;
      bestDist = d;
    }
  }
  return best;
}

}  // namespace

namespace nodes {
PickableItem* ChosenPickable(const AIContext& context) {
  return dynamic_cast<PickableItem*>(context.pickableItem.Get());
}
BreakableItem* ChosenBreakable(const AIContext& context) {
  auto* b = dynamic_cast<BreakableItem*>(context.breakableItem.Get());
  // Tested on each read, so a prop broken after the search stops the move and attack nodes at
  // once, although the context still refers to it.
  return b && !b->broken() ? b : nullptr;
}
}  // namespace nodes

void SEARCH_PICKABLEITEM::Do() {
  _result = false;
  // Cleared before the early returns, so that a search that fails or is skipped leaves no older
  // choice for the move and grab nodes to act on.
  context()->pickableItem = nullptr;
  Character* c = character();
  if (!c || !LevelManager::exists()) return;
  if (const CharacterInteractions* in = c->interactions(); in && in->HasItemInHands()) return;
  const bool good = c->faction == Character::Faction::GOOD;
  PickableItem* best = NearestItem(*c, maxDistance, [good](const PickableItem& item) {
    // Heroes leave power-ups to their own search.
    return !(good && dynamic_cast<const PowerupItem*>(&item));
  });
  if (!best) return;
  _result = true;
  context()->pickableItem = best;
}

void SEARCH_POWERUP::Do() {
  _result = false;
  context()->pickableItem = nullptr;
  Character* c = character();
  if (!c || !LevelManager::exists()) return;
  // The health rule below in numbers: 30 against a friend's 50 goes, 50 against 50 sends neither,
  // and 10 against 15 stays because the friend is under 20.
  const Character* friendHero = LevelManager::instance()->GetFriend(c);
  if (!friendHero) return;
  // Only the weaker hero goes, and never while its friend is near death.
  if (Health(*c) >= Health(*friendHero) || Health(*friendHero) < 20.0f) return;
  if (CharacterInteractions* in = c->interactions(); in && in->HasItemInHands()) {
    const CharacterStateMachine* sm = c->stateMachine();
    const bool grabbing = sm && (sm->IsState<CharacterState_GRAB>() || sm->IsState<CharacterState_CONSUMEPOWERUP>());
    // Something else is in the hands: drop it and answer no, leaving the search to a later Do. In
    // the GRAB and CONSUMEPOWERUP states nothing is dropped, as the held item may be the power-up
    // just taken.
    if (!grabbing) {
      in->DropAllItems(1.0f);
      return;
    }
  }
  PickableItem* best = NearestItem(*c, maxDistance, [](const PickableItem& item) {
    const auto* p = dynamic_cast<const PowerupItem*>(&item);
    return p && !p->consumed();
  });
  if (!best) return;
  _result = true;
  context()->pickableItem = best;
}

void MOVETO_PICKABLEITEM::Do() {
  _result = false;
  Character* c = character();
  PickableItem* item = nodes::ChosenPickable(*context());
  if (!c || !item || !InView(*item)) return;
  const Vector3 me = Me(*c);
  bool found = false;
  const Vector3 node = Utils::GetFirstPathNode(me, item->GetPosition(), found);
  // The node is the next one on the route, measured with height included. Only moveVector is
  // written, so the look direction stays as it was.
  if (found && engine::Vec::Distance(me, node) >= 0.15f) {
    input().moveVector = Normalise(node - me);
    return;
  }
  // Within reach of the node, or no path at all: the chart takes the item as reached.
  _result = true;
}

void GRAB_PICKABLEITEM::Do() {
  if (nodes::ChosenPickable(*context())) input().grab = BS::DOWN;
}

void THROW_ITEM_IN_HAND::Do() {
  Character* c = character();
  // The initialiser covers a missing fighter as well as missing interactions; with empty hands no
  // button is touched.
  if (const CharacterInteractions* in = c ? c->interactions() : nullptr; in && in->HasItemInHands())
    input().attack1 = BS::DOWN;
}

void SEARCH_BREAKABLEITEM::Do() {
  _result = false;
  context()->breakableItem = nullptr;
  Character* c = character();
  if (!c || !LevelManager::exists()) return;
  LevelManager* level = LevelManager::instance();
  const Character* friendHero = level->GetFriend(c);
  const Vector3 me = Me(*c);
  const Vector3 pos = c->GetPosition();
  BreakableItem* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (IBreakableItem* i : level->breakablesManager().GetAllBreakables(true)) {
    auto* prop = dynamic_cast<BreakableItem*>(i);
    if (!prop || prop->broken() || !InView(*prop)) continue;
    // Route, distance and height are all judged at the attack spot nearest to the fighter, not at
    // the prop's centre, since that spot is where MOVETO_BREAKABLEEITEM walks.
    const Vector3 p = prop->GetNearestAttackPosition(pos);
    if (!HasPath(me, p)) continue;
    // The friend already stands at that spot.
    if (friendHero && engine::Vec::Distance(friendHero->GetPosition(), p) < 1.0f) continue;
    // Unlike the item search there is no upper limit here; being in view is what bounds the
    // distance.
    const float d = engine::Vec::Distance(p, pos);
    if (p.y - pos.y >= 0.5f) continue;
    if (d < bestDist) {
      best = prop;
      bestDist = d;
    }
  }
  if (!best) return;
  _result = true;
  context()->breakableItem = best;
}

void MOVETO_BREAKABLEEITEM::Do() {
  _result = false;
  Character* c = character();
  BreakableItem* prop = nodes::ChosenBreakable(*context());
  if (!c || !prop || !InView(*prop)) return;
  const Vector3 me = Me(*c);
  const Vector3 goal = prop->GetNearestAttackPosition(c->GetPosition());
  bool found = false;
  const Vector3 node = Utils::GetFirstPathNode(me, goal, found);
  // No route means no, whereas MOVETO_PICKABLEITEM answers yes in that case. A yes here leads on
  // to the strike, which makes no distance test of its own.
  if (!found) return;
  // Height is dropped before measuring, so a node slightly above or below the fighter's transform
  // cannot keep it from arriving. A node 0.05 away on the ground and 0.3 higher counts as reached.
  Vector3 d = node - me;
  d.y = 0.0f;
  if (engine::Vec::Magnitude(d) < 0.1f) {
    _result = true;
    return;
  }
  input().moveVector = Normalise(d);
  input().lookVector = Normalise(d);
}

void ATTACK_BREAKABLEITEM::Do() {
  Character* c = character();
  BreakableItem* prop = nodes::ChosenBreakable(*context());
  if (!c || !prop) return;
  // The stick is pushed toward the prop along with the look direction, so the blow is aimed at its
  // position rather than at the attack spot.
  const Vector3 v = Normalise(prop->GetPosition() - Me(*c));
  input().moveVector = v;
  input().lookVector = v;
  input().attack0 = BS::DOWN;
}

void _ARE_THERE_BREAKABLES_AROUND::Do() {
  _result = false;
  Character* c = character();
  if (!c || !LevelManager::exists()) return;
  // Neither view nor route is checked, so a yes does not promise that SEARCH_BREAKABLEITEM will
  // find a target.
  _result = !LevelManager::instance()->breakablesManager().GetAllBreakables(c->GetPosition(), 20.0f, true).empty();
}

SEARCH_POWERUP_AND_GRAB_IT::SEARCH_POWERUP_AND_GRAB_IT() = default;
SEARCH_POWERUP_AND_GRAB_IT::~SEARCH_POWERUP_AND_GRAB_IT() = default;

void SEARCH_POWERUP_AND_GRAB_IT::Do() {
  // The three steps are built on the first run and then kept. The yes links are plain pointers to
  // nodes this object owns, so they stay valid as long as it does. No link is set for a no, so the
  // chain ends at the first step that gives one.
  if (!_search) {
    _search = std::make_unique<SEARCH_POWERUP>();
    _move = std::make_unique<MOVETO_PICKABLEITEM>();
    _pick = std::make_unique<GRAB_PICKABLEITEM>();
    _search->yes = _move.get();
    _move->yes = _pick.get();
  }
  // Search, walk and, once there, grab, all in this frame; the node itself always answers no.
  _search->Exec(*context());
}

void RegisterItemNodes(engine::TypeRegistry& reg) {
  using CP = engine::ChartParam;
  using L = CP::List;
  // The chart supplies maxDistance through slot 0 of its float parameters; the member's initial
  // value is 100.
  reg.Class<SEARCH_PICKABLEITEM>("SEARCH_PICKABLEITEM")
      .Base<ZFC::YesNo>()
      .Field("maxDistance", &SEARCH_PICKABLEITEM::maxDistance, {.chartParam = CP{L::Floats, 0}});
  reg.Class<SEARCH_POWERUP>("SEARCH_POWERUP")
      .Base<ZFC::YesNo>()
      .Field("maxDistance", &SEARCH_POWERUP::maxDistance, {.chartParam = CP{L::Floats, 0}});
  reg.Class<MOVETO_PICKABLEITEM>("MOVETO_PICKABLEITEM").Base<ZFC::YesNo>();
  reg.Class<GRAB_PICKABLEITEM>("GRAB_PICKABLEITEM").Base<ZFC::Task>();
  reg.Class<THROW_ITEM_IN_HAND>("THROW_ITEM_IN_HAND").Base<ZFC::Task>();
  reg.Class<SEARCH_BREAKABLEITEM>("SEARCH_BREAKABLEITEM").Base<ZFC::YesNo>();
  reg.Class<MOVETO_BREAKABLEEITEM>("MOVETO_BREAKABLEEITEM").Base<ZFC::YesNo>();
  reg.Class<ATTACK_BREAKABLEITEM>("ATTACK_BREAKABLEITEM").Base<ZFC::Task>();
  reg.Class<_ARE_THERE_BREAKABLES_AROUND>("_ARE_THERE_BREAKABLES_AROUND").Base<ZFC::YesNo>();
  reg.Class<SEARCH_POWERUP_AND_GRAB_IT>("SEARCH_POWERUP_AND_GRAB_IT").Base<ZFC::YesNo>();
}

}  // namespace qor
