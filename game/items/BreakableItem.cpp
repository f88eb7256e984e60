/*
 * Runs props that take damage and break, and stacks of sprites that scatter. A blow enters at
 * ApplyDamage, which lowers hp, starts the shake or flash that Update plays over later frames,
 * switches the parts whose thresholds were passed and, at the limit, calls Break. Break saves
 * pickables in use, throws the pieces and raises the break events before the prop destroys itself.
 * Start and OnDestroy keep the level's list of breakables in step through _registered.
 */
#include "game/items/BreakableItem.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/time/Time.h"
#include "game/characters/FlashDestroyer.h"
#include "game/core/AudioManager.h"
#include "game/core/BreakablesManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/core/QorCONSTS.h"
#include "game/items/PickableItem.h"

namespace qor {

namespace {
constexpr float kShakeTime = 0.1f;
constexpr float kShakeStrength = 0.3f;

// Null gives false, so callers can pass the result of GetComponent unchecked. DROPPING counts too:
// an item still in flight must not be switched off or destroyed with the prop.
bool InUse(const PickableItem* p) {
  return p && (p->state() == PickableItem::STATE::PICKABLE || p->state() == PickableItem::STATE::PICKED ||
               p->state() == PickableItem::STATE::DROPPING);
}

// Takes the object out of the prop's hierarchy, since children are destroyed together with their
// parent. Without a Game it becomes a root of the scene.
void ToPlayRoot(engine::Object& o) {
  if (Game* g = Game::instance())
    g->AddToBeatEmUp(o.transform());
  else
    o.transform().SetParent(nullptr);
}

void PlayAt(const std::string& path, engine::Object* at) {
  if (path.empty()) return;
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(path, at);
}
}  // namespace

void BreakableItem::Initialize() {
  Item::Initialize();
  gameObject()->layer = QorCONSTS::Layers().LAYER_BREAKABLEITEM;
  _collider = gameObject()->GetComponent<engine::Collider>();
  _nmobstacle = gameObject()->GetComponent<engine::NavMeshObstacle>();
  // The resting place is read once, here. Shake offsets are measured from it and the end of a
  // shake returns to it, so offsets never add up.
  _originalPosition = transform().position();
}

void BreakableItem::Start() {
  // Registered once the scene is complete: the level hub may come later in the file than the prop.
  if (_registered) return;
  if (LevelManager* lm = LevelManager::instance()) {
    lm->breakablesManager().Add(this);
    _registered = true;
  }
}

void BreakableItem::OnDestroy() {
  // exists() is asked first, because the hub may already be gone when a scene is torn down.
  if (_registered && LevelManager::exists()) LevelManager::instance()->breakablesManager().Remove(this);
  _registered = false;
}

void BreakableItem::ApplyDamage(float damage, const engine::Vector3& pushVector) {
  // A prop already broken this frame is still in the scene until the frame ends: a second blow in
  // the same frame must not break it again (two sets of pieces, two scores).
  if (_broken) return;
  const float before = hp;
  // With hp 3, damage 10 and clampHP -1 this gives max(-7, -1) = -1, which breaks an item whose
  // lowestHPLimit is 0. While clampHP is above lowestHPLimit, damage alone can't break the item.
  hp = std::max(hp - damage, clampHP);
  engine::Log::Infof("Breakable: {} hit, hp {} -> {}", gameObject()->name, before, hp);
  // A new hit restarts a running flash from its beginning, but leaves a running shake to finish.
  if (hitTypeFX == HITTYPEFX::WHITE_FLASH) {
    _flashTime = 0.0f;
    ++_flashStarts;
  } else if (!_shaking) {
    _shaking = true;
    _shakeWait = true;
    _shakeTime = 0.0f;
  }
  // Runs before Break, so on the last blow the threshold parts are switched first and the break
  // list is handled after them.
  UpdateActivators(pushVector);
  for (const auto& ps : particlesHit)
    if (engine::ParticleSystem* p = ps.Get()) {
      p->Emit(7);
      p->Play();
    }
  OnHit.Raise(this);
  PlayAt(sfxHit, gameObject());
  if (hp <= lowestHPLimit) Break(pushVector);
  // Also called for the blow that broke the item, so an override may find broken() already true.
  Hit(damage, pushVector);
}

void BreakableItem::ApplySingleDamage(int val) { ApplyDamage(static_cast<float>(val), engine::Vector3(0, 1, 0)); }

void BreakableItem::UpdateActivators(const engine::Vector3& pushVector) {
  const engine::Vector3 p = pushVector * 200.0f;
  for (const ActivatorByHP& a : gameObjectsToToggle) {
    // The comparison is strict: a threshold of 5 does nothing at hp 5 and fires at hp 4.
    if (!(a.hpThreshold > hp)) continue;
    engine::Object* o = a.gameObject.Get();
    if (!o) {
      // An entry whose object is gone can never fire, so it is retired like one that has.
      _gameObjectsToToggleToRemove.push_back(a);
      continue;
    }
    auto* pickable = o->GetComponent<PickableItem>();
    if (!a.toggle && InUse(pickable)) {
      // Hidden while a hero carries it (or it flies): it moves to the play root and stays active,
      // else it would freeze in the hand; the activator stays armed for the next hit.
      ToPlayRoot(*o);
      continue;
    }
    o->SetActive(a.toggle);
    // A pickable in a hero's hand is switched but not dropped, as that would tear it from the
    // hand.
    if (pickable && pickable->state() != PickableItem::STATE::PICKED) pickable->Drop(p);
    _gameObjectsToToggleToRemove.push_back(a);
  }
  // Spent entries are erased after the loop, because erasing inside it would invalidate the
  // iteration. An entry matches when object, threshold and toggle are all equal, so exact
  // duplicates go together and each entry fires once.
  std::erase_if(gameObjectsToToggle, [this](const ActivatorByHP& a) {
    for (const ActivatorByHP& r : _gameObjectsToToggleToRemove)
      if (r.gameObject.Get() == a.gameObject.Get() && r.hpThreshold == a.hpThreshold && r.toggle == a.toggle)
        return true;
    return false;
  });
}

void BreakableItem::Break(const engine::Vector3& pushVector) {
  // Break is public and can be reached without ApplyDamage, so it needs its own guard against a
  // second run.
  if (_broken) return;
  _broken = true;
  // The object itself stays in the scene until the frame ends; its collider and navigation
  // obstacle are removed separately.
  if (engine::Collider* c = _collider.Get()) engine::Object::Destroy(c);
  if (engine::NavMeshObstacle* n = _nmobstacle.Get()) engine::Object::Destroy(n);
  // Ends the shake at the resting place, so the pieces start from there and not from a random
  // offset.
  if (_shaking) {
    _shaking = false;
    transform().SetPosition(_originalPosition);
  }
  // A zero push can't be normalized (it would divide by zero), so it counts as no direction and
  // the pieces just fly up.
  const engine::Vector3 n = glm::length(pushVector) > 0.00001f ? glm::normalize(pushVector) : engine::Vector3(0.0f);
  for (const ActivatorByHP& a : gameObjectsToToggleOnBreak) {
    engine::Object* o = a.gameObject.Get();
    if (!o) continue;
    if (a.toggle) ToPlayRoot(*o);  // so that it outlives the item
    o->SetActive(a.toggle);
    // An item in use is kept but gets no force, which would disturb the hand or the flight it is
    // in.
    if (InUse(o->GetComponent<PickableItem>())) {
      ToPlayRoot(*o);
      continue;
    }
    // Only the direction of the push matters here, not its strength: a push of (3, 0, 0) gives n =
    // (1, 0, 0) and a force of (600, 600, 0).
    for (engine::Rigidbody* b : o->GetComponentsInChildren<engine::Rigidbody>(true)) {
      b->AddForce((n + engine::Vector3(0, 1, 0)) * 600.0f);
      b->AddTorque(engine::Vector3(static_cast<float>(engine::Random::Range(0, 360)),
                                   static_cast<float>(engine::Random::Range(0, 360)),
                                   static_cast<float>(engine::Random::Range(0, 360))));
    }
  }
  PlayAt(sfxBreak, gameObject());
  for (PickableItem* p : gameObject()->GetComponentsInChildren<PickableItem>(true))
    if (InUse(p)) ToPlayRoot(*p->gameObject());  // a carried or flying item is not destroyed with the prop
  engine::Log::Infof("Breakable: {} broke", gameObject()->name);
  // Both notifications go out before Destroy, so listeners can still read the item.
  OnBreak.Raise(pushVector);
  onBreakCallbacks.Invoke();
  Destroy();
}

engine::Vector3 BreakableItem::GetNearestAttackPosition(const engine::Vector3& source) const {
  engine::Vector3 best = transform().position();
  float bestD = std::numeric_limits<float>::max();
  for (const auto& ref : attackablesPositions) {
    const engine::Object* o = ref.Get();
    if (!o) continue;
    const engine::Vector3 p = o->transform().position();
    // Squared distances order the places just as real ones do and save the square root. On a tie
    // the earlier place in the list wins.
    const float d = glm::dot(p - source, p - source);
    if (d < bestD) {
      bestD = d;
      best = p;
    }
  }
  return best;
}

// Shake and flash keep separate clocks, so each runs to its end whatever the other does.
void BreakableItem::Update() {
  const float dt = engine::Time::deltaTime();
  if (_shaking) {
    if (_shakeWait) {
      _shakeWait = false;  // the shake starts on the frame after the hit
    } else {
      _shakeTime += dt;
      if (_shakeTime >= kShakeTime) {
        _shaking = false;
        transform().SetPosition(_originalPosition);
      } else {
        // The reach of the shake shrinks evenly to zero: 0.3 at the start, 0.15 after 0.05 s,
        // nothing at 0.1 s.
        const float s = kShakeStrength * (1.0f - _shakeTime / kShakeTime);
        transform().SetPosition(_originalPosition +
                                engine::Vector3(engine::Random::Range(-s, s), engine::Random::Range(-s, s), 0.0f));
      }
    }
  }
  if (_flashTime >= 0.0f) {
    // Two white blinks in 0.2 s.
    _flashTime += dt;
    // Even phases are white, odd ones are not: at 0.12 s the phase is 2 (white), at 0.07 s it is 1
    // (off). From 0.2 s on the value is forced to 0, so a long frame can't leave the prop white.
    const int phase = static_cast<int>(_flashTime / 0.05f);
    const float v = _flashTime >= 0.2f ? 0.0f : (phase % 2 == 0 ? 1.0f : 0.0f);
    if (auto* r = gameObject()->GetComponentInChildren<engine::Renderer>())
      if (engine::Material* m = r->material(); m && m->HasProperty("_WhiteFlash")) m->SetFloat("_WhiteFlash", v);
    // A negative time means no flash is running.
    if (_flashTime >= 0.2f) _flashTime = -1.0f;
  }
}

void BreakableItem::ActivatorByHP::Register(engine::TypeRegistry& reg) {
  reg.Class<ActivatorByHP>("BreakableItem.ActivatorByHP")
      .Field("hpThreshold", &ActivatorByHP::hpThreshold)
      .Field("gameObject", &ActivatorByHP::gameObject)
      .Field("toggle", &ActivatorByHP::toggle);
}

void BreakableItem::Register(engine::TypeRegistry& reg) {
  ActivatorByHP::Register(reg);
  reg.Enum<HITTYPEFX>("BreakableItem.HITTYPEFX",
                      {{"SHAKE", HITTYPEFX::SHAKE}, {"WHITE_FLASH", HITTYPEFX::WHITE_FLASH}});
  // The scene name "OnBreak" is bound to onBreakCallbacks, the parameterless list, and not to the
  // C++ event OnBreak that carries the push.
  reg.Class<BreakableItem>("BreakableItem")
      .Base<Item>()
      .Field("hp", &BreakableItem::hp)
      .Field("clampHP", &BreakableItem::clampHP)
      .Field("lowestHPLimit", &BreakableItem::lowestHPLimit)
      .Field("attackablesPositions", &BreakableItem::attackablesPositions)
      .Field("gameObjectsToToggle", &BreakableItem::gameObjectsToToggle)
      .Field("gameObjectsToToggleOnBreak", &BreakableItem::gameObjectsToToggleOnBreak)
      .Field("hitTypeFX", &BreakableItem::hitTypeFX)
      .Field("sfxHit", &BreakableItem::sfxHit)
      .Field("particlesHit", &BreakableItem::particlesHit)
      .Field("sfxBreak", &BreakableItem::sfxBreak)
      .Field("attractAI", &BreakableItem::attractAI)
      .Field("showHint", &BreakableItem::showHint)
      .Field("OnBreak", &BreakableItem::onBreakCallbacks)
      .Method("ApplyOneDamage", &BreakableItem::ApplyOneDamage);
}

void BreakableItem_Glass::Register(engine::TypeRegistry& reg) {
  reg.Class<BreakableItem_Glass>("BreakableItem_Glass").Base<BreakableItem>();
}

// ---- StackOfItems -------------------------------------------------------------------------------

void StackOfItems::Start() {
  for (engine::BaseSprite* s : gameObject()->GetComponentsInChildren<engine::BaseSprite>(true)) {
    engine::Object* o = s->gameObject();
    // The stack's own sprite is left out, so Boom moves the tagged pieces and not their holder.
    if (o == gameObject() || !o->CompareTag("StackItem")) continue;
    _gos.emplace_back(o);
    auto* box = o->GetOrAddComponent<engine::BoxCollider>();
    const engine::Bounds b = s->localBounds();
    // Extents are half sizes, so they are doubled, then cut to 70%: a sprite 1 unit wide gets a
    // box 0.7 wide.
    box->size = b.extents * 2.0f * 0.7f;
    box->center = b.center;
  }
}

void StackOfItems::Update() {
  // Shift+H and Ctrl+H hide the HUD and the hints: they must not scatter every stack as well.
  if (!engine::Input::GetKeyUp(engine::KeyCode::H)) return;
  if (engine::Input::GetKey(engine::KeyCode::LeftShift) || engine::Input::GetKey(engine::KeyCode::LeftControl)) return;
  BoomUp();
}

void StackOfItems::Boom(const engine::Vector3& pushVector) {
  engine::Log::Errorf("BOOM ({}, {}, {})", pushVector.x, pushVector.y, pushVector.z);
  ++_booms;
  for (const auto& ref : _gos) {
    engine::Object* o = ref.Get();
    if (!o) continue;
    // Bodies are added here and not in Start, so the stack needs no physics bodies until it
    // scatters. A second Boom reuses them and pushes again.
    auto* b = o->GetOrAddComponent<engine::Rigidbody>();
    // With X and Y rotation frozen a piece can only roll in its own plane, so a flat sprite never
    // turns edge-on.
    b->constraints |= engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY;
    b->AddForce(pushVector * 100.0f);
    auto* f = o->GetOrAddComponent<FlashDestroyer>();
    // Drawn per piece, so the pieces need not vanish together.
    f->maxTime = static_cast<float>(engine::Random::Range(4, 14));
  }
  PlayAt(boomSfx, gameObject());
}

void StackOfItems::Register(engine::TypeRegistry& reg) {
  // Scene data calls "Boom" without arguments and so gets BoomUp, with its fixed upward push.
  reg.Class<StackOfItems>("StackOfItems")
      .Base<engine::Component>()
      .Field("boomSfx", &StackOfItems::boomSfx)
      .Method("Boom", &StackOfItems::BoomUp);
}

}  // namespace qor
