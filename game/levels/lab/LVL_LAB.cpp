/*
 * Runs the laboratory alarm and the stealth areas the two heroes cross. The alarm goes through one
 * shared instance: switching it on picks a story node, starts the sound and begins a filter pulse
 * that keeps rescheduling itself until the alarm is off. In the stealth part, waypoints record
 * which hero stands on them and ask their obstacles whether the way is safe, while areas use those
 * records to give the next waypoint. An area also changes camera, stealth mode and computer
 * control as heroes enter and leave.
 */
#include "game/levels/lab/LVL_LAB.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/Cutscene.h"
#include "game/levels/lab/LVL_LAB_Obstacles.h"

namespace qor {

namespace {
// A missing character or commander gives false, since dynamic_cast of a null pointer is null.
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }
engine::Transform* Mid(Character* c) {
  CharacterInteractions* in = c ? c->interactions() : nullptr;
  return in ? in->midPoint() : nullptr;
}
engine::Camera* GameCam() {
  CameraManager* cm = CameraManager::Current();
  return cm ? cm->gameCamera.Get() : nullptr;
}
constexpr const char* kAlarmSound = "event:/LEVELS/LAB/ENVIROMENT/Alarm";
}  // namespace

// Compares object identity, so an object that is merely a child of a hero gives nullptr. The
// triggers below rely on this to ignore everything but the two heroes.
Character* LabHeroOf(const engine::Object* o) {
  if (!o) return nullptr;
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()})
    if (h && h->gameObject() == o) return h;
  return nullptr;
}

// Not the plain opposite of IsCpu: a hero without a commander is neither.
bool LabIsHuman(const Character* c) { return c && dynamic_cast<CharacterCommander_PLAYER*>(c->commander()); }

// ---- the alarm -----------------------------------------------------------------------------------

void LVL_LAB::Awake() {
  // AlarmOn and AlarmOff find the laboratory through this, so they have an effect only once Awake
  // has run.
  Instance = this;
  if (alarmFilter) alarmFilter->SetEnabled(false);
}

void LVL_LAB::OnDestroy() {
  // The sound is cut at once here, whereas Off lets it fade.
  if (alarmSoundEvent.IsValid()) {
    alarmSoundEvent.Stop(engine::StopMode::Immediate);
    alarmSoundEvent.Release();
  }
  _pulse.Kill();
}

std::string LVL_LAB::AlarmNode() const {
  // The first alarm has its own node. Later ones depend on position: a hero at local x -100 is
  // past -125 and gives CS_ALARM_MID; with both at -130 it is CS_ALARM_SHORT.
  if (alarmCount == 0) return "CS_ALARM";
  Character* g = LevelManager::Gorm();
  Character* v = LevelManager::Valix();
  const bool far = (g && g->transform().localPosition().x > -125.0f) || (v && v->transform().localPosition().x > -125.0f);
  return far ? "CS_ALARM_MID" : "CS_ALARM_SHORT";
}

void LVL_LAB::AlarmOn() {
  if (LVL_LAB* lab = Instance.Get()) lab->On();
  else engine::Log::Error("LVL_LAB: an alarm with no laboratory in the scene");
}

void LVL_LAB::AlarmOff() {
  // Without a laboratory this does nothing and, unlike AlarmOn, logs nothing.
  if (LVL_LAB* lab = Instance.Get()) lab->Off();
}

void LVL_LAB::On() {
  // A repeated call during an alarm changes nothing, so the count goes up once per alarm and no
  // second sound or pulse starts.
  if (isAlarmActive) return;
  if (alarmFilter) alarmFilter->SetEnabled(true);
  isAlarmActive = true;
  // Must be chosen before alarmCount goes up, or the first alarm would never get CS_ALARM.
  const std::string node = AlarmNode();
  if (LevelLogic* logic = LevelLogic::Instance.Get()) logic->GoTo(node);
  ++alarmCount;
  // The alarm is the one error line a clean stealth run never shows.
  engine::Log::Error("Alarm ON");
  if (AudioManager* a = AudioManager::instance()) {
    engine::Camera* cam = GameCam();
    // The position is read once, from the game camera if there is one and otherwise from this
    // object.
    alarmSoundEvent = a->PlayEvent(kAlarmSound, cam ? cam->transform().position() : transform().position(), 1.0f);
  }
  PulseIn();
}

void LVL_LAB::Off() {
  if (!isAlarmActive) return;
  if (alarmSoundEvent.IsValid()) {
    alarmSoundEvent.Stop(engine::StopMode::AllowFadeout);
    alarmSoundEvent.Release();
  }
  // Drops the released handle so that OnDestroy does not stop and release it again.
  alarmSoundEvent = {};
  if (engine::Object* o = engine::Object::Find("CS_ALARM"))
    if (Cutscene* cs = o->GetComponent<Cutscene>()) cs->IsStarted = false;
  // Ends the pulse as well: PulseOut checks this flag when its fade completes and then schedules
  // no further pulse.
  isAlarmActive = false;
  if (alarmFilter) alarmFilter->SetEnabled(false);
  engine::Log::Info("LVL_LAB: the alarm is off");
}

void LVL_LAB::PulseIn() {
  engine::PhotoFilter* f = alarmFilter.Get();
  if (!f) return;
  // The tween and the delayed calls can outlive the filter or this component, so the lambdas hold
  // references and test them on each use instead of keeping raw pointers.
  engine::Ref<engine::PhotoFilter> ref(f);
  engine::Ref<LVL_LAB> self(this);
  // Fades the density up to 0.75 in 0.5 s, holds it for 0.5 s and hands over to PulseOut. With the
  // fade down and the pause there, a full cycle takes about 2 s.
  _pulse = engine::Tweens::To([ref] { return ref ? ref->Density : 0.0f; },
                              [ref](float d) {
                                if (ref) ref->Density = d;
                              },
                              0.75f, 0.5f)
               .SetTarget(engine::LifeToken(static_cast<const engine::Trackable*>(this)))
               .OnComplete([self] {
                 if (LVL_LAB* l = self.Get()) l->Invoke("pulse-out", [self] {
                   if (LVL_LAB* m = self.Get()) m->PulseOut();
                 }, 0.5f);
               });
}

void LVL_LAB::PulseOut() {
  engine::PhotoFilter* f = alarmFilter.Get();
  if (!f) return;
  engine::Ref<engine::PhotoFilter> ref(f);
  engine::Ref<LVL_LAB> self(this);
  _pulse = engine::Tweens::To([ref] { return ref ? ref->Density : 0.0f; },
                              [ref](float d) {
                                if (ref) ref->Density = d;
                              },
                              0.0f, 0.5f)
               .SetTarget(engine::LifeToken(static_cast<const engine::Trackable*>(this)))
               .OnComplete([self] {
                 LVL_LAB* l = self.Get();
                 // The loop's way out: once the alarm is off, the chain stops here with the
                 // density already down at 0.
                 if (!l || !l->isAlarmActive) return;
                 l->Invoke("pulse-in", [self] {
                   if (LVL_LAB* m = self.Get()) m->PulseIn();
                 }, 0.5f);
               });
}

void LVL_LAB::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB>("LVL_LAB")
      .Base<engine::Component>()
      .Field("securityCamera_Stairs", &LVL_LAB::securityCamera_Stairs)
      .Field("securityCamera_Elevator", &LVL_LAB::securityCamera_Elevator)
      .Field("securityCamera_Corridor2", &LVL_LAB::securityCamera_Corridor2)
      .Field("securityCamera_Rocket", &LVL_LAB::securityCamera_Rocket)
      .Field("alarmFilter", &LVL_LAB::alarmFilter);
}

// ---- obstacles and waypoints ---------------------------------------------------------------------

bool LVL_LAB_StealthObstacle::IsSafe(Character*) { return true; }

// The base obstacle reports itself safe to everyone; a kind that can be dangerous has to override
// IsSafe.
void LVL_LAB_StealthObstacle::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB_StealthObstacle>("LVL_LAB_StealthObstacle")
      .Base<engine::Component>()
      .Field("myStealthArea", &LVL_LAB_StealthObstacle::myStealthArea);
}

bool LVL_LAB_Stealth_SafeNode::IsSafe(Character* requester) {
  // Starts from safe and lets one unsafe obstacle overturn it, so a node with no obstacles is
  // safe. The loop doesn't stop early: each obstacle that still exists is asked, and the result
  // stays in _isSafe.
  _isSafe = true;
  for (auto& o : NextObstables)
    if (LVL_LAB_StealthObstacle* ob = o.Get(); ob && !ob->IsSafe(requester)) _isSafe = false;
  return _isSafe;
}

// The two records are shared by all nodes, one per hero, so entering a node replaces whichever
// node was recorded before. NextNode works from them.
void LVL_LAB_Stealth_SafeNode::OnTriggerEnter(engine::Collider& other) {
  Character* h = LabHeroOf(other.gameObject());
  if (!h) return;
  // LabHeroOf returns Gorm, Valix or null, so after the null check the other case is Valix.
  if (h == LevelManager::Gorm()) GormOnSafeNode = this;
  else ValixOnSafeNode = this;
}

void LVL_LAB_Stealth_SafeNode::OnTriggerExit(engine::Collider& other) {
  Character* h = LabHeroOf(other.gameObject());
  if (!h) return;
  if (h == LevelManager::Gorm()) GormOnSafeNode = nullptr;
  else ValixOnSafeNode = nullptr;
}

void LVL_LAB_Stealth_SafeNode::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB_Stealth_SafeNode>("LVL_LAB_Stealth_SafeNode")
      .Base<engine::Component>()
      .Field("NextObstables", &LVL_LAB_Stealth_SafeNode::NextObstables);
}

// ---- areas ---------------------------------------------------------------------------------------

void LVL_LAB_Stealth_TriggerArea::Start() {
  CharactersOnAreaList.clear();
  // Reported here once; Enter later ignores heroes in such an area, because it takes the first and
  // last waypoint of the list.
  if (SafeNodes.empty()) engine::Log::Error(name() + ": a stealth area with no waypoint");
}

// With three waypoints, a hero on the first gets the second, and one on the last gets nullptr,
// meaning there is no further waypoint. A hero on no node gets `start`. A node that isn't in this
// area leaves i at -1, so the answer is the area's first waypoint.
LVL_LAB_Stealth_SafeNode* LVL_LAB_Stealth_TriggerArea::NextNode(LVL_LAB_Stealth_SafeNode* on,
                                                                LVL_LAB_Stealth_SafeNode* start) const {
  if (!on) return start;
  int i = -1;
  for (std::size_t k = 0; k < SafeNodes.size(); ++k)
    if (SafeNodes[k].Get() == on) i = static_cast<int>(k);
  if (i + 1 == static_cast<int>(SafeNodes.size())) return nullptr;
  return SafeNodes[static_cast<std::size_t>(i + 1)].Get();
}

// Until Gorm steps on a node, this gives the start node that Enter chose for him.
LVL_LAB_Stealth_SafeNode* LVL_LAB_Stealth_TriggerArea::GormNextNode() const {
  return NextNode(LVL_LAB_Stealth_SafeNode::GormOnSafeNode.Get(), GormStartNode.Get());
}

LVL_LAB_Stealth_SafeNode* LVL_LAB_Stealth_TriggerArea::ValixNextNode() const {
  return NextNode(LVL_LAB_Stealth_SafeNode::ValixOnSafeNode.Get(), ValixStartNode.Get());
}

// The area has no laser mark of its own: one laser among the obstacles of its waypoints is enough,
// and the search stops at the first found.
bool LVL_LAB_Stealth_TriggerArea::IsLaser() const {
  for (const auto& n : SafeNodes)
    if (n)
      for (const auto& o : n->NextObstables)
        if (dynamic_cast<LVL_LAB_Laser*>(o.Get())) return true;
  return false;
}

void LVL_LAB_Stealth_TriggerArea::OnTriggerEnter(engine::Collider& other) {
  Character* h = LabHeroOf(other.gameObject());
  if (!h || SafeNodes.empty()) return;
  Enter(h, h == LevelManager::Gorm());
}

void LVL_LAB_Stealth_TriggerArea::Enter(Character* hero, bool gorm) {
  // A hero's colliders each report the entry: the first one counts.
  for (const auto& r : CharactersOnAreaList)
    if (r.Get() == hero->gameObject()) return;
  engine::Camera* cam = GameCam();
  // Laser areas sort transparent objects along a tilted axis of unit length; Exit puts the default
  // back.
  if (IsLaser() && cam)
  {
    cam->SetTransparencySortMode(engine::TransparencySortMode::CustomAxis);
    cam->SetTransparencySortAxis(engine::Vector3(0.40824828f, -0.40824828f, 0.81649655f));
  }
  currentStealthTriggerArea = this;
  // The start is the end of the list on the hero's side. For an area at x 10, a hero at 7 starts
  // at the first waypoint and one at 13, or exactly at 10, at the last. This takes the waypoints
  // to be listed by rising x.
  LVL_LAB_Stealth_SafeNode* start =
      hero->transform().position().x < transform().position().x ? SafeNodes.front().Get() : SafeNodes.back().Get();
  (gorm ? GormStartNode : ValixStartNode) = start;
  CharactersOnAreaList.emplace_back(hero->gameObject());
  if (CameraManager* cm = CameraManager::Current()) {
    std::vector<engine::Transform*> targets;
    for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()})
      if (engine::Transform* m = Mid(h)) targets.push_back(m);
    // The area is entered twice, giving it as many places in the target list as the two heroes
    // together.
    targets.push_back(&transform());
    targets.push_back(&transform());
    cm->FollowObjects(targets, 1.0f);
  }
  if (CharacterInteractions* in = hero->interactions()) in->stealthMode = true;
  engine::Log::Infof("{}: {} enters the stealth area at x {:.1f}", name(), hero->name(), hero->transform().position().x);
  // Only a computer-controlled hero gets the stealth behaviour; a human keeps his commander as it
  // is. By now the start node and stealth mode are already set.
  if (IsCpu(hero)) hero->commander()->PlugAI<AI_FC>(gorm ? "Gorm/StealthAI" : "Valix/StealthAI");
}

void LVL_LAB_Stealth_TriggerArea::OnTriggerExit(engine::Collider& other) {
  if (Character* h = LabHeroOf(other.gameObject())) Exit(h);
}

void LVL_LAB_Stealth_TriggerArea::Exit(Character* hero) {
  engine::Object* t = hero->gameObject();
  const bool inside = std::any_of(CharactersOnAreaList.begin(), CharactersOnAreaList.end(),
                                  [t](const engine::Ref<engine::Object>& r) { return r.Get() == t; });
  // Several colliders of one hero can report the exit; after the first he is no longer listed and
  // the rest stop here.
  if (!inside) return;
  // Dead references go out together with the hero. A leftover one would keep the list from
  // becoming empty, and the camera would never be given back.
  CharactersOnAreaList.erase(std::remove_if(CharactersOnAreaList.begin(), CharactersOnAreaList.end(),
                                            [t](const engine::Ref<engine::Object>& r) { return !r || r.Get() == t; }),
                             CharactersOnAreaList.end());
  // Camera changes wait for the last hero: while the other is still inside, the area stays among
  // the targets.
  if (CharactersOnAreaList.empty()) {
    if (CameraManager* cm = CameraManager::Current()) {
      std::vector<engine::Transform*> targets;
      for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()})
        if (engine::Transform* m = Mid(h)) targets.push_back(m);
      cm->FollowObjects(targets, 1.0f);
    }
    if (engine::Camera* cam = GameCam()) {
      // Reset whether or not this area had lasers, so no test for them is needed here.
      cam->SetTransparencySortMode(engine::TransparencySortMode::Default);
      cam->SetTransparencySortAxis(engine::Vector3(0.0f, 0.0f, 1.0f));
    }
  }
  // Stealth mode belongs to each hero and ends with his own exit, even if his partner is still
  // inside.
  if (CharacterInteractions* in = hero->interactions()) in->stealthMode = false;
  if (CharacterDrawer* d = hero->drawer()) d->SetAnimationClipName(CharacterAnimation::Animation::IDLE, "idle", true);
  engine::Log::Infof("{}: {} leaves the stealth area at x {:.1f}", name(), hero->name(), hero->transform().position().x);
  if (IsCpu(hero)) hero->commander()->PlugAI<AI_FC>("Valix/Main");
}

// The waypoint list is the one field registered; start nodes and the list of heroes inside are
// filled in by Enter during play.
void LVL_LAB_Stealth_TriggerArea::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB_Stealth_TriggerArea>("LVL_LAB_Stealth_TriggerArea")
      .Base<engine::Component>()
      .Field("SafeNodes", &LVL_LAB_Stealth_TriggerArea::SafeNodes);
}

}  // namespace qor
