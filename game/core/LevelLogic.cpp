/*
 * Runs a level as a graph of named nodes. At the start it covers the screen, gathers the scene's
 * nodes into one list per kind, puts heroes and camera at the entry point and runs the entry node.
 * From then on GoTo looks a name up in those lists and executes the node inside the call, so a
 * node that leads straight to another nests one Run in the next. CheckLogic walks the same lists
 * to report duplicate names, dead links and endless chains.
 */
#include "game/core/LevelLogic.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/ClampInCameraArea.h"
#include "game/core/CameraArea.h"
#include "game/core/CameraManager.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LMinigame.h"
#include "game/core/LevelManager.h"
#include "game/core/LogicNodes.h"
#include "game/core/PlayerManager.h"

namespace qor {

namespace {
// The cast also accepts derived classes, so a boss fight built on LMinigame lands among the
// minigames. A component matching several kinds would enter several lists.
template <typename T>
void Gather(engine::Component* c, std::vector<engine::Ref<T>>& into) {
  if (T* t = dynamic_cast<T*>(c)) into.emplace_back(t);
}

template <typename T>
void NamesOf(const std::vector<engine::Ref<T>>& list, std::vector<std::string>& names) {
  for (const auto& r : list)
    if (r) names.push_back(r->name());
}

// The agents and the clamps to the view would pull a hero back while it is put at the checkpoint.
void SetAgentsAndClamps(Character* hero, bool on) {
  if (!hero) return;
  if (auto* agent = hero->gameObject()->GetComponentInChildren<engine::NavMeshAgent>(true)) agent->SetEnabled(on);
  for (auto* clamp : hero->gameObject()->GetComponentsInChildren<ClampInCameraArea>(true)) clamp->SetEnabled(on);
}
}  // namespace

void LevelLogic::Start() {
  // Init fills the lists that CheckLogic reads, so it has to come first. The result of the check
  // is not used here: problems are logged and the level goes on.
  Init();
  CheckLogic();
}

void LevelLogic::OnDestroy() {
  // A later LevelLogic may have taken the slot in its Init; it must not be cleared by the old one.
  if (Instance.Get() == this) Instance.Reset();
}

void LevelLogic::Init() {
  Instance = this;
  // The screen starts covered and fades in.
  if (CameraManager* cam = CameraManager::Current())
    if (engine::Camera* screen = cam->screenCamera.Get())
      if (auto* blend = screen->gameObject()->GetComponent<engine::ColorBlend>()) {
        // Full cover has to be in place now, since FadeIn waits a second before it lets the camera
        // fade.
        blend->amount = 1.0f;
        blend->SetEnabled(true);
      }
  StartRoutine(FadeIn());
  // The level's nodes, each list in scene order, gathered in one walk of the scene.
  animations.clear();
  colliders.clear();
  cutscenes.clear();
  enemygroups.clear();
  gameareas.clear();
  minigames.clear();
  charSwitches.clear();
  triggers.clear();
  engine::World::Current().ForEachObject(true, [&](engine::Object* o) {
    for (engine::Component* c : o->GetComponents<engine::Component>()) {
      Gather(c, animations);
      Gather(c, colliders);
      Gather(c, cutscenes);
      Gather(c, enemygroups);
      Gather(c, gameareas);
      Gather(c, minigames);
      Gather(c, charSwitches);
      Gather(c, triggers);
    }
    return true;
  });
  arrowDirection = engine::Object::FindObjectOfType<HUDArrowDirection>(true);

  // Direct play begins at startNode, otherwise the static checkpoint decides. Heroes and camera
  // are placed before GoTo so that the entry node finds them there; when no object has the name,
  // the placing is skipped and GoTo still runs.
  const std::string entry = PlayerManager::isDirectPlay ? startNode : currentCheckpoint;
  if (!entry.empty())
    if (engine::Object* checkpoint = engine::Object::Find(entry)) PlaceAtCheckpoint(*checkpoint);
  GoTo(entry);
}

void LevelLogic::PlaceAtCheckpoint(engine::Object& checkpoint) {
  LevelManager* hub = LevelManager::exists() ? LevelManager::instance() : nullptr;
  Character* gorm = hub ? hub->gorm.Get() : nullptr;
  Character* valix = hub ? hub->valix.Get() : nullptr;
  SetAgentsAndClamps(gorm, false);
  SetAgentsAndClamps(valix, false);
  CameraManager* cam = CameraManager::Current();
  if (cam) {
    // The area is remembered and taken off, and following is stopped, so that neither works
    // against the move below. Both are set again once the heroes stand at the checkpoint.
    previousArea = cam->GetArea();
    cam->SetArea(nullptr);
    cam->FollowObjects({}, 1.0f);
    if (engine::Transform* handler = cam->gameCameraHandler()) {
      engine::Vector3 p = handler->position();
      // Just x is taken over; the camera handler keeps its height and depth.
      p.x = checkpoint.transform().position().x;
      handler->SetPosition(p);
    }
  }
  const engine::Vector3 at = checkpoint.transform().position();
  // The heroes stand to the left of the checkpoint, apart from each other: for one at (40, 0, 5)
  // gorm gets (37, 0, 5) and valix (36, 0, 6).
  if (gorm) gorm->transform().SetPosition(at + engine::Vector3(-3, 0, 0));
  if (valix) valix->transform().SetPosition(at + engine::Vector3(-4, 0, 1));
  SetAgentsAndClamps(gorm, true);
  SetAgentsAndClamps(valix, true);
  if (cam) {
    std::vector<engine::Transform*> mids;
    for (Character* hero : {gorm, valix})
      if (hero)
        if (auto* inter = hero->gameObject()->GetComponentInChildren<CharacterInteractions>(true))
          if (engine::Transform* mid = inter->midPoint()) mids.push_back(mid);
    cam->FollowObjects(mids, 1.0f);
    cam->SetArea(previousArea.Get());
  }
  // Told last, when heroes, camera and area are already in place.
  if (auto* trigger = checkpoint.GetComponent<LTrigger>()) trigger->OnCheckpointIsLoaded();
}

engine::Routine LevelLogic::FadeIn() {
  // The camera is looked up after the wait, not before, as it may have changed or gone in that
  // second.
  co_await engine::WaitForSeconds(1.0f);
  if (CameraManager* cam = CameraManager::Current()) cam->FadeIn(1.0f);
}

// Names are matched exactly. Camera areas are searched between enemy groups and minigames and come
// back in their own field, because Run treats them differently; an unknown name leaves both fields
// null.
LevelLogic::Target LevelLogic::Lookup(const std::string& name) const {
  auto search = [&](const auto& list) -> LogicItem* {
    for (const auto& r : list)
      if (r && r->name() == name)
        if (auto* item = dynamic_cast<LogicItem*>(r.Get())) return item;
    return nullptr;
  };
  if (LogicItem* i = search(animations)) return {i, nullptr};
  if (LogicItem* i = search(colliders)) return {i, nullptr};
  if (LogicItem* i = search(cutscenes)) return {i, nullptr};
  if (LogicItem* i = search(enemygroups)) return {i, nullptr};
  for (const auto& area : gameareas)
    if (area && area->name() == name) return {nullptr, area.Get()};
  if (LogicItem* i = search(minigames)) return {i, nullptr};
  if (LogicItem* i = search(charSwitches)) return {i, nullptr};
  if (LogicItem* i = search(triggers)) return {i, nullptr};
  return {};
}

LogicItem* LevelLogic::GoTo(const std::string& name) { return Run(name, false); }

LogicItem* LevelLogic::GoToFromGoOnEnable(const std::string& name) { return Run(name, true); }

LogicItem* LevelLogic::Run(const std::string& name, bool viaGoOnEnable) {
  // Set even when the name finds nothing or a camera area, whereas currentLogicItem changes only
  // when a logic node is about to run.
  currentLogicItemName = name;
  const Target t = Lookup(name);
  if (t.area) {
    t.area->Execute();
    return nullptr;
  }
  LogicItem* item = t.item;
  if (!item) return nullptr;
  // GoTo may re-enter a running node; only the GoOnEnable path refuses it.
  if (viaGoOnEnable && item->IsExecuting()) {
    // Running it again would follow the same chain round for ever.
    engine::Log::Error("LOGIC CHECK: " + name + " reached again through GoOnEnable while it runs; not run again");
    return nullptr;
  }
  currentLogicItem = item;
  // Marks the node as running for as long as its Execute lasts. It is a count and not a flag
  // because GoTo can run the same node again inside itself, and the inner end must not clear the
  // outer mark. The handle covers a node that is destroyed during its own Execute.
  struct Running {
    engine::Ref<LogicItem> node;
    explicit Running(LogicItem* n) : node(n) { ++n->_executing; }
    ~Running() {
      if (LogicItem* n = node.Get()) --n->_executing;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
  } running(item);
  // Nodes started from in here set currentLogicItem themselves: if A leads to B, this call still
  // returns A while currentLogicItem is B.
  item->Execute();
  return item;
}

// Follows GoOnEnable from each name in turn; a node has one such exit, so the walk is a single
// line. Nodes of finished walks go into explored and end later walks early, as they are known to
// lead to no loop. With A to B, B to C and C to B, the walk from A meets B again and the text is
// "B -> C -> B", without the lead-in A. Needs names to be filled.
std::string LevelLogic::FindGoOnEnableLoop() const {
  std::vector<const LogicItem*> explored;
  auto seen = [](const std::vector<const LogicItem*>& v, const LogicItem* n) {
    return std::find(v.begin(), v.end(), n) != v.end();
  };
  for (const std::string& start : names) {
    const LogicItem* node = Lookup(start).item;
    std::vector<const LogicItem*> path;
    while (node && !seen(explored, node) && !seen(path, node)) {
      path.push_back(node);
      node = node->GoOnEnable.empty() ? nullptr : Lookup(node->GoOnEnable).item;
    }
    if (node && seen(path, node)) {
      std::string text;
      for (auto it = std::find(path.begin(), path.end(), node); it != path.end(); ++it) text += (*it)->name() + " -> ";
      return text + node->name();
    }
    explored.insert(explored.end(), path.begin(), path.end());
  }
  return "";
}

// Reads the list that CheckLogic builds; before its first run no name exists here.
bool LevelLogic::logicItemExists(const std::string& name) const {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Stops at the first problem, so one run logs at most one. Names are collected and tested for
// duplicates first, since the link and loop checks look nodes up by name.
bool LevelLogic::CheckLogic() {
  names.clear();
  NamesOf(animations, names);
  NamesOf(colliders, names);
  NamesOf(cutscenes, names);
  NamesOf(enemygroups, names);
  NamesOf(gameareas, names);
  NamesOf(minigames, names);
  NamesOf(charSwitches, names);
  NamesOf(triggers, names);
  // Lookup returns the first match, so the second of two nodes with one name could not be reached.
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      if (names[i] == names[j]) {
        engine::Log::Error("LOGIC CHECK: Logic levels with same name (" + names[i] + ") found");
        return false;
      }
  // True when an exit names no known node. An empty exit means "no link" and passes.
  auto bad = [&](const char* prefix, const std::string& node, std::initializer_list<const std::string*> exits) {
    for (const std::string* e : exits)
      if (!e->empty() && !logicItemExists(*e)) {
        engine::Log::Error(std::string(prefix) + node + " contains an inconsistent link (" + *e + ")");
        return true;
      }
    return false;
  };
  for (auto& a : animations)
    if (a && bad("LOGIC CHECK: Animation Item ", a->name(), {&a->GoOnEnable, &a->GoOnEndAnimation, &a->GoOnAnimationFrame}))
      return false;
  for (auto& c : colliders)
    if (c && bad("LOGIC CHECK: collider Item ", c->name(), {&c->GoOnEnable})) return false;
  for (auto& c : cutscenes)
    if (c && bad("LOGIC CHECK: cutscene Item ", c->name(), {&c->GoOnEnable, &c->GoOnCutsceneEnd})) return false;
  for (auto& g : enemygroups)
    if (g && bad("LOGIC CHECK: enemygroup Item ", g->name(), {&g->GoOnEnable, &g->GoOnKillAll, &g->GoOnKillAtLeast}))
      return false;
  for (auto& m : minigames)
    if (m && bad("LOGIC CHECK: minigame Item ", m->name(), {&m->GoOnEnable, &m->GoOnSuccess, &m->GoOnFailed}))
      return false;
  for (auto& s : charSwitches)
    if (s && bad("LOGIC CHECK: charSwitch Item ", s->name(), {&s->GoOnEnable})) return false;
  for (auto& t : triggers)
    if (t && bad("LOGIC CHECK: trigger Item ", t->name(),
                 {&t->GoOnEnable, &t->GoOnEnter, &t->GoOnLeave, &t->GoOnPressAction, &t->GoOnTimeout}))
      return false;
  // A GoOnEnable chain runs inside one GoTo; one that comes back to itself never ends.
  if (const std::string loop = FindGoOnEnableLoop(); !loop.empty()) {
    engine::Log::Error("LOGIC CHECK: GoOnEnable loop " + loop);
    return false;
  }
  return true;
}

void LevelLogic::Register(engine::TypeRegistry& reg) {
  // The node lists are not fields: Init gathers them from the scene.
  reg.Class<LevelLogic>("LevelLogic").Base<engine::Component>().Field("startNode", &LevelLogic::startNode);
}

}  // namespace qor
