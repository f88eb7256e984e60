/*
 * Runs a barrel course in which junctions throw and turn barrels, barrels hurt the heroes, and a
 * closing trigger undoes the setup. The course node narrows and recolours the heroes on Execute
 * and gives this back in end, so the values saved by Initialize must survive in between. A
 * junction steers a barrel purely by writing its direction; the barrel notices the change in its
 * own Update, picks its look and moves along it. The exploded flag ends a barrel's movement and
 * hits, while its object stays until Destroy is called. LVL_SET_CourseEnd calls end first, then
 * removes the barrels, then lets its base trigger continue.
 */
#include "game/bosses/set/MG_DK.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterDrawerUserDefinedSkinDecorator.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/items/TrapBody.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_LADDER.h"
#include "game/ui/HUDManager.h"

namespace qor {

using engine::Vector3;

namespace {

// A range left at (0, 0) means the feature is switched off, so callers test this before they draw
// a time from it.
bool Set(const engine::Vector2& range) { return range.x != 0.0f || range.y != 0.0f; }
float Draw(const engine::Vector2& range) { return engine::Random::Range(range.x, range.y); }
// With no Game present, the answer is "not paused", so barrels still move.
bool Paused() { return Game::exists() && Game::instance()->isPaused(); }

engine::NavMeshAgent* AgentOf(const engine::Ref<Character>& c) { return c ? c->agent() : nullptr; }

CharacterDrawerUserDefinedSkinDecorator* SkinOf(Character* c) {
  CharacterDrawer* d = c ? c->drawer() : nullptr;
  return d ? d->gameObject()->GetComponent<CharacterDrawerUserDefinedSkinDecorator>() : nullptr;
}

// Does nothing when the skin, its sprite or the material is missing, so callers may pass a null
// skin straight from SkinOf.
void Dress(CharacterDrawerUserDefinedSkinDecorator* skin, const engine::Color& shirt, const engine::Color& trousers) {
  engine::MeshRenderer* main = skin ? skin->mainSprite() : nullptr;
  engine::Material* m = main ? main->material() : nullptr;
  if (!m) return;
  m->SetColor("_ShirtColor", shirt);
  m->SetColor("_TrousersColor", trousers);
}

void Show(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

// ---- the course's node ---------------------------------------------------------------------------

void MG_DK::Awake() {
  LMinigame::Awake();
  // The heroes may not be known yet at this point; Execute looks again if either is still null.
  if (LevelManager::exists()) {
    gorm = LevelManager::instance()->gorm.Get();
    valix = LevelManager::instance()->valix.Get();
  }
}

void MG_DK::Initialize() {
  // A second run would read the already narrowed 0.1 as a hero's own radius and end would then
  // restore 0.1, so the flag lets the saving happen once.
  if (isInitialized) return;
  isInitialized = true;
  if (engine::NavMeshAgent* a = AgentOf(gorm)) {
    gormRadius = a->radius;
    a->radius = 0.1f;
  }
  if (engine::NavMeshAgent* a = AgentOf(valix)) {
    valixRadius = a->radius;
    a->radius = 0.1f;
  }
}

void MG_DK::Execute() {
  LMinigame::Execute();
  // The base class runs first, and nothing is taken from the heroes if the node is not enabled
  // after it.
  if (!isEnabled) return;
  if ((!gorm || !valix) && LevelManager::exists()) {  // the heroes came after the node
    gorm = LevelManager::instance()->gorm.Get();
    valix = LevelManager::instance()->valix.Get();
  }
  Initialize();
  for (Character* h : {gorm.Get(), valix.Get()})
    if (CharacterInteractions* i = h ? h->interactions() : nullptr) i->DropAllItems(1.0f);
  // The skins are kept because end needs the same decorators to bring the heroes' own colours
  // back.
  skinGorm = SkinOf(gorm.Get());
  skinValix = SkinOf(valix.Get());
  Dress(skinGorm.Get(), engine::Color(0.35f, 0.03f, 0.03f, 1.0f), engine::Color(0.0f, 0.0f, 0.9f, 1.0f));
  Dress(skinValix.Get(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f), engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
  engine::Log::Info("MG_DK: the barrel course begins");
}

void MG_DK::end() {
  if (LevelManager::exists()) LevelManager::instance()->SetCanPlayerJoinOrLeave(true);
  // Without the isInitialized test, a course that never began would overwrite the agents with the
  // default 0.5 instead of a saved radius.
  if (engine::NavMeshAgent* a = AgentOf(gorm); a && isInitialized) a->radius = gormRadius;
  if (engine::NavMeshAgent* a = AgentOf(valix); a && isInitialized) a->radius = valixRadius;
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  for (CharacterDrawerUserDefinedSkinDecorator* s : {skinGorm.Get(), skinValix.Get()})
    if (s) s->Sync();
  Leave();
  engine::Log::Info("MG_DK: the barrel course is over");
}

void MG_DK::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_DK>("MG_DK")
      .Base<LMinigame>()
      .Field("gorm", &MG_DK::gorm)
      .Field("valix", &MG_DK::valix)
      .Field("isInitialized", &MG_DK::isInitialized)
      .Field("gormRadius", &MG_DK::gormRadius)
      .Field("valixRadius", &MG_DK::valixRadius)
      .Field("skinGorm", &MG_DK::skinGorm)
      .Field("skinValix", &MG_DK::skinValix);
}

// ---- the junction --------------------------------------------------------------------------------

Vector3 MG_DKbivio::Heading() const {
  if (!dirTarget) return Vector3(0.0f);
  const Vector3 d = dirTarget->transform().position() - transform().position();
  return glm::length(d) < 0.00001f ? Vector3(0.0f) : glm::normalize(d);
}

void MG_DKbivio::Start() {
  // The first barrel leaves at once, and the drawn time is the wait until the second.
  if (Set(minMaxRandomGeneration)) {
    GenerateDamager();
    _timeout = Draw(minMaxRandomGeneration);
  }
  if (Set(minMaxRandomTimeWorking)) _timeoutWorking = Draw(minMaxRandomTimeWorking);
}

void MG_DKbivio::Update() {
  // A one-shot request: the flag is cleared before the barrel is made, so setting it once gives
  // one barrel, whatever the random interval is.
  if (genera) {
    genera = false;
    GenerateDamager();
  }
  const float dt = engine::Time::unscaledDeltaTime();
  if (Set(minMaxRandomGeneration)) {
    _t += dt;
    // With a drawn wait of 3 seconds, the barrel leaves on the first frame in which the clock
    // passes 3. The clock restarts from zero and a new wait is drawn, so the gaps differ each
    // time.
    if (_t > _timeout) {
      _t = 0.0f;
      GenerateDamager();
      _timeout = Draw(minMaxRandomGeneration);
    }
  }
  if (Set(minMaxRandomTimeWorking)) {
    _tWorking += dt;
    if (_tWorking > _timeoutWorking) {
      _tWorking = 0.0f;
      // Working and idle spells take their lengths from the same range. Barrel generation does not
      // look at this flag, so an idle junction still emits but no longer turns what passes
      // through.
      working = !working;
      _timeoutWorking = Draw(minMaxRandomTimeWorking);
    }
  }
}

MG_DKdamager* MG_DKbivio::GenerateDamager() {
  const MG_DKdamager* model = damagerModel.Get();
  if (!model) return nullptr;
  // The copy has no parent, so it does not move with the junction or the template. It is placed
  // before it is activated, which keeps it from appearing active at the template's position.
  engine::Object* copy = engine::Object::Instantiate(model->gameObject(), nullptr);
  copy->transform().SetPosition(transform().position());
  copy->SetActive(true);
  auto* d = copy->GetComponent<MG_DKdamager>();
  if (d) d->direction = Heading();
  return d;
}

void MG_DKbivio::OnTriggerEnter(engine::Collider& other) {
  if (!working) return;
  engine::Object* o = other.gameObject();
  // Only the direction is written; speed and position stay as they were, and the barrel changes
  // its look on its next Update.
  if (auto* d = o ? o->GetComponent<MG_DKdamager>() : nullptr) d->direction = Heading();
}

void MG_DKbivio::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_DKbivio>("MG_DKbivio")
      .Base<engine::Component>()
      .Field("dirTarget", &MG_DKbivio::dirTarget)
      .Field("damagerModel", &MG_DKbivio::damagerModel)
      .Field("genera", &MG_DKbivio::genera)
      .Field("minMaxRandomGeneration", &MG_DKbivio::minMaxRandomGeneration)
      .Field("minMaxRandomTimeWorking", &MG_DKbivio::minMaxRandomTimeWorking)
      .Field("working", &MG_DKbivio::working);
}

// ---- the barrel ----------------------------------------------------------------------------------

void MG_DKdamager::Awake() { MakeTrapBody(*gameObject(), collider, rigidbody); }

void MG_DKdamager::ChooseLook() {
  // The comparison is exact: a heading with even a slight sideways part gets the rolling look.
  // Rolling is mirrored through a negative x scale unless the barrel moves left, and falling
  // resets the scale so that no mirroring is left over.
  if (direction == Vector3(0.0f, -1.0f, 0.0f)) {
    transform().SetLocalScale(Vector3(1.0f));
    Show(rotate, false);
    Show(falling, true);
  } else {
    transform().SetLocalScale(direction.x < 0.0f ? Vector3(1.0f) : Vector3(-1.0f, 1.0f, 1.0f));
    Show(rotate, true);
    Show(falling, false);
  }
  _lastDir = direction;
}

void MG_DKdamager::Update() {
  // The pause has to be tested here because movement uses unscaled time, which a time scale of
  // zero would not stop.
  if (Paused() || exploded) return;
  if (direction != _lastDir) ChooseLook();
  transform().SetPosition(transform().position() + direction * (speed * engine::Time::unscaledDeltaTime()));
}

void MG_DKdamager::OnTriggerEnter(engine::Collider& other) {
  // A broken barrel keeps its object while the exploding look shows, so this stops it from hitting
  // a second fighter.
  if (exploded) return;
  engine::Object* o = other.gameObject();
  Character* c = o ? o->GetComponent<Character>() : nullptr;
  if (!c) return;
  engine::Log::Info("MG_DKdamager: a barrel hits " + o->name);
  if (dynamic_cast<CharacterState_LADDER*>(c->currentState())) {
    // The climber bypasses ProcessHit and keeps his current state. With 3 damage, 10 health
    // becomes 7, while 2 health would become -1 and is set to 1 instead.
    if (CharacterStats* s = c->stats()) s->health = s->health - damage < 0.0f ? 1.0f : s->health - damage;
  } else if (CharacterCommander* cmd = c->commander()) {
    Vector3 push = rigidbody ? rigidbody->velocity() : Vector3(0.0f);
    // The push is a pure direction; a missing or motionless body gives a zero push rather than a
    // NaN.
    push = glm::length(push) > 0.00001f ? glm::normalize(push) : Vector3(0.0f);
    cmd->ProcessHit(this, push, DamagerHitType::STANDARD);
  }
  Explode();
}

// The amount and the push are ignored: one blow of whatever strength breaks the barrel.
void MG_DKdamager::ApplyDamage(float, const Vector3&) {
  if (!exploded) Explode();
}

Vector3 MG_DKdamager::GetPosition() const { return transform().position(); }

// Does not test exploded itself; both callers do so first, which keeps the sound from playing
// twice.
void MG_DKdamager::Explode() {
  if (!hitSound.empty())
    if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(hitSound, gameObject());
  exploded = true;
  Show(rotate, false);
  Show(falling, false);
  Show(exploding, true);
}

void MG_DKdamager::Destroy() { engine::Object::Destroy(gameObject()); }

void MG_DKdamager::Register(engine::TypeRegistry& reg) {
  using D = MG_DKdamager;
  reg.Class<D>("MG_DKdamager")
      .Base<engine::Component>()
      .Field("damage", &D::damage)
      .Field("direction", &D::direction)
      .Field("speed", &D::speed)
      .Field("rotate", &D::rotate)
      .Field("falling", &D::falling)
      .Field("exploding", &D::exploding)
      .Field("hitSound", &D::hitSound)
      .Field("exploded", &D::exploded);
}

// ---- the course's end ----------------------------------------------------------------------------

void LVL_SET_CourseEnd::Execute() {
  // The heroes are restored before the base trigger runs, so whatever it sets going finds them
  // with their own radii.
  if (MG_DK* c = course.Get()) c->end();
  for (MG_DKdamager* d : engine::Object::FindObjectsOfType<MG_DKdamager>())
    if (d && d->gameObject()->activeInHierarchy()) d->Destroy();
  LTrigger::Execute();
}

void LVL_SET_CourseEnd::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_SET_CourseEnd>("LVL_SET_CourseEnd").Base<LTrigger>().Field("course", &LVL_SET_CourseEnd::course);
}

}  // namespace qor
