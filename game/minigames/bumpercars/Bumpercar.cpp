/*
 * Drives an arena car through its fixed steps, its contacts and its wreck. FixedUpdate ramps up
 * the speed and lets the status choose between chasing a target, driving straight on and backing
 * off after a hit. Contacts and damage change the heading, status and stamina, and the next step
 * acts on them. Steering also picks the clips of the sprite layers, but a hit or damaged clip
 * holds the steering clips back until its completion callback arrives. Start must run first,
 * because it finds the layers, the obstacle sizes and the targets used later.
 */
#include "game/minigames/bumpercars/Bumpercar.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/items/PickableItem.h"
#include "game/minigames/bumpercars/Minigame_BUMPERCARS.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/ui/DialogManager.h"

namespace qor {

namespace bumpercars {

// Sorts a heading into five looks; left and right share one and differ by angle and flip. The
// tests against zero are exact, so (0.7, 0, 0.7) gives class 1 with clip "dir-45" and angle -45,
// while (1, 0, 0) gives class 0. Diagonals shrink the obstacle to 0.8. A zero heading ends in the
// last case.
DirectionLook LookOf(const engine::Vector3& dir) {
  const bool back = dir.x < 0.0f;
  if (dir.x != 0.0f && dir.z == 0.0f) return {0, "dir0", "0", back ? 180.0f : 0.0f, 1.0f};
  if (dir.x != 0.0f && dir.z > 0.0f) return {1, "dir-45", "-45", back ? -135.0f : -45.0f, 0.8f};
  if (dir.x != 0.0f && dir.z < 0.0f) return {2, "dir45", "45", back ? 135.0f : 45.0f, 0.8f};
  if (dir.z > 0.0f) return {3, "dir-90", "-90", -90.0f, 1.0f};
  return {4, "dir90", "90", 90.0f, 1.0f};
}

// Rounds the way to the target to one of eight headings, using the z part of the unit vector. From
// (0, 0, 0) to (3, 0, 4) that part is 0.8, so the result is the diagonal of +x and +z, about
// (0.71, 0, 0.71). A height difference lengthens the vector and so pulls the choice towards the
// plain sideways heading.
engine::Vector3 AimTowards(const engine::Vector3& car, const engine::Vector3& target, const engine::Vector3& oldDir) {
  const engine::Vector3 to = target - car;
  const float len = glm::length(to);
  const engine::Vector3 d = len < 0.00001f ? engine::Vector3(0.0f) : to / len;
  const float c = d.z;
  const engine::Vector3 side = car.x > target.x ? engine::Vector3(-1, 0, 0) : engine::Vector3(1, 0, 0);
  if (c >= -1.0f && c < -0.9f) return {0, 0, -1};
  if (c >= 0.9f && c <= 1.0f) return {0, 0, 1};
  if (c >= -0.9f && c < -0.2f) return glm::normalize(side + engine::Vector3(0, 0, -1));
  if (c >= -0.2f && c < 0.2f) return side;
  if (c >= 0.2f && c < 0.9f) return glm::normalize(side + engine::Vector3(0, 0, 1));
  // The ranges above cover -1 to 1, so this is reached when rounding puts c just outside them; the
  // car then keeps its heading.
  return oldDir;
}

}  // namespace bumpercars

// ---- the hit box and the edge ----------------------------------------------------------------

void Bumpercars_damage::ApplyDamage(float damage, const engine::Vector3& push) {
  // The hit box has no stamina of its own: the Bumpercar must sit on the direct parent, otherwise
  // the damage is dropped.
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  if (auto* car = parent->gameObject()->GetComponent<Bumpercar>()) car->ApplyDamage(damage, push);
}

engine::Vector3 Bumpercars_damage::GetPosition() const {
  const engine::Transform* parent = transform().parent();
  return parent ? parent->position() : transform().position();
}

void Bumpercars_damage::Register(engine::TypeRegistry& reg) {
  reg.Class<Bumpercars_damage>("Bumpercars_damage").Base<engine::Component>();
}

void Bumbercars_border::Register(engine::TypeRegistry& reg) {
  reg.Class<Bumbercars_border>("Bumbercars_border")
      .Base<engine::Component>()
      .Field("reflectVector", &Bumbercars_border::reflectVector)
      .Field("color", &Bumbercars_border::color);
}

// ---- the car ---------------------------------------------------------------------------------

engine::Vector3 Bumpercar::GetPosition() const { return transform().position(); }

void Bumpercar::Start() {
  mg = engine::Object::FindObjectOfType<Minigame_BUMPERCARS>(true);
  if (auto* o = gameObject()->GetComponent<engine::NavMeshObstacle>()) {
    obstacle = o;
    // The unscaled sizes are kept because TurnToDirection derives each new size from them; scaling
    // the current size instead would shrink the obstacle again at each diagonal turn.
    radiusObstacle = o->radius;
    sizeObstacle = o->size;
  }
  // Starting with a full timer makes the first pursuit step aim at once instead of driving blind
  // for one interval.
  _t = refreshDirectionTimer;
  engine::Ref<Bumpercar> self(this);
  auto layer = [](engine::Object* o, engine::Ref<engine::SpriteAnimator>& a, engine::Ref<engine::BaseSprite>& s) {
    if (!o) return;
    a = o->GetComponentInChildren<engine::SpriteAnimator>(true);
    s = o->GetComponentInChildren<engine::BaseSprite>(true);
  };
  // The layer order matters: index 0 is the main sprite, 5 the driver, 1, 6 and 7 take the tints
  // below, and PlayLayersAnim picks the clip letter by index.
  layer(Drawer.Get(), _animators[0], _sprites[0]);
  layer(Dr_body.Get(), _animators[1], _sprites[1]);
  layer(Dr_elements.Get(), _animators[2], _sprites[2]);
  layer(Dr_specular.Get(), _animators[3], _sprites[3]);
  layer(Dr_lights.Get(), _animators[4], _sprites[4]);
  layer(Dr_enemy.Get(), _animators[5], _sprites[5]);
  layer(Dr_enemy_HAIR.Get(), _animators[6], _sprites[6]);
  layer(Dr_enemy_SHIRT.Get(), _animators[7], _sprites[7]);
  // Layer 0 reports the end of a clip for the whole car and layer 5 the end of the driver's
  // damaged clip. Both callbacks go through a Ref and check it, so a car that is gone is not
  // called.
  if (engine::SpriteAnimator* a = _animators[0].Get())
    a->SetCompletedCallback([self](engine::SpriteAnimator&, const engine::SpriteAnimationClip&) {
      if (Bumpercar* c = self.Get()) c->OnCompleteAnim();
    });
  if (engine::SpriteAnimator* a = _animators[5].Get())
    a->SetCompletedCallback([self](engine::SpriteAnimator&, const engine::SpriteAnimationClip&) {
      if (Bumpercar* c = self.Get()) c->OnCompleteAnimDamaged();
    });
  auto tint = [](const engine::Ref<engine::BaseSprite>& s, const engine::Color& c) {
    if (engine::BaseSprite* sp = s.Get()) sp->SetColor(c);
  };
  tint(_sprites[1], bumpercarBodyColor);
  tint(_sprites[7], enemyShirtColor);
  tint(EnemyShirt, enemyShirtColor);
  tint(_sprites[6], enemyHairColor);
  tint(EnemyHair, enemyHairColor);
  tint(stickFlag, bumpercarFlagColor);
  // Targets set beforehand are kept. Otherwise the list is filled once, here, with the characters
  // on the good side.
  if (targets.empty())
    for (Character* c : engine::Object::FindObjectsOfType<Character>(true))
      if (c->faction == Character::Faction::GOOD) targets.emplace_back(c->gameObject());
}

void Bumpercar::FixedUpdate() {
  if (Game* g = Game::instance(); g && g->isPaused()) return;
  const float dt = engine::Time::fixedDeltaTime();
  // Numbers the physics steps so that OnContact can tell a repeated report from a new contact.
  ++_step;
  _currentspeed = std::min(_currentspeed + dt * acceleration, speed);
  bool place = true;
  if (status == Status::FREE) {
    _currentspeed = 0.0f;
  } else {
    if (status != Status::WASTED) {
      // The engine sound takes speed on a scale of 0 to 10: half of the top speed gives 5. The
      // test on speed avoids a division by zero.
      const float ratio = speed > 0.0f ? _currentspeed / speed * 10.0f : 0.0f;
      if (!_currentSoundInstance.IsValid()) {
        if (AudioManager* a = AudioManager::instance())
          _currentSoundInstance = a->PlayEvent(kEngineEvent, transform().position(), 1.0f, {{"Speed", ratio}});
      } else {
        _currentSoundInstance.Set3DAttributes(transform().position());
        _currentSoundInstance.SetParameter("Speed", ratio);
      }
    }
    switch (status) {
      case Status::PURSUIT:
        TurnToDirection();
        PursuitTarget(dt);
        break;
      case Status::PURSUIT_FAILED:
        TurnToDirection();
        FollowCurrentDirection(0.0f, dt);
        break;
      case Status::HIT_PLAYER:
        FollowCurrentDirection(1.0f, dt);
        break;
      case Status::HIT_ENEMY:
        // A border has set disableCollision, so the bounce off another car is cut short. The car
        // goes back to driving straight, and the drawn parts are not moved in this step.
        if (disableCollision) {
          status = Status::PURSUIT_FAILED;
          place = false;
        } else {
          FollowCurrentDirection(1.0f, dt);
        }
        break;
      default:
        break;
    }
  }
  if (!place) return;
  // The drawing, driver and stick do not follow the car by themselves here, so its position is
  // copied to them. After the wreck the driver and stick have been let go and must not be pulled
  // back.
  const engine::Vector3 at = transform().position();
  if (engine::Object* d = Drawer.Get()) d->transform().SetPosition(at);
  if (status != Status::WASTED) {
    if (Character* e = EnemyDriver.Get()) e->transform().SetPosition(at);
    if (engine::Object* s = BumpercarStick.Get()) s->transform().SetPosition(at);
  }
}

void Bumpercar::PursuitTarget(float dt) {
  // Without targets the car is parked: the FREE status holds its speed at zero in FixedUpdate.
  if (targets.empty()) {
    status = Status::FREE;
    return;
  }
  _t += dt;
  if (_t > refreshDirectionTimer) {
    _t = 0.0f;
    const engine::Vector3 at = transform().position();
    const engine::Object* nearest = nullptr;
    float best = 0.0f;
    for (const engine::Ref<engine::Object>& r : targets) {
      const engine::Object* t = r.Get();
      if (!t) continue;
      const float dist = glm::distance(at, t->transform().position());
      if (!nearest || dist < best) {
        nearest = t;
        best = dist;
      }
    }
    // If the listed targets are all gone, the car simply holds its course.
    if (nearest) {
      const engine::Vector3 old = currentDir;
      const engine::Vector3 next = bumpercars::AimTowards(at, nearest->transform().position(), old);
      const float lens = glm::length(old) * glm::length(next);
      // The clamp keeps acos in its domain after rounding. A zero heading has no angle to compare,
      // so a cosine of 1 lets the new direction through.
      const float cosAngle = lens > 0.0f ? glm::clamp(glm::dot(old, next) / lens, -1.0f, 1.0f) : 1.0f;
      // Beyond 45 degrees the turn is refused: the car drives on as it was, no longer aiming.
      if (std::acos(cosAngle) > glm::radians(45.0f) + 1e-4f) {
        currentDir = old;
        status = Status::PURSUIT_FAILED;
      } else {
        currentDir = next;
      }
    }
  }
  FollowCurrentDirection(0.0f, dt);
}

// A timeout of 0 means plain driving. After a hit the car first stands still, for 0.5 s with a
// fighter or 0.3 s with a car, then backs off along the heading OnContact reversed. Past the
// timeout it faces forward again, swerves and drives on without aiming.
void Bumpercar::FollowCurrentDirection(float timeout, float dt) {
  if (timeout != 0.0f && (status == Status::HIT_PLAYER || status == Status::HIT_ENEMY)) {
    const bool player = status == Status::HIT_PLAYER;
    float& t = player ? _tbackFromHitPlayer : _tbackFromHitEnemy;
    t += dt;
    if (t < (player ? 0.5f : 0.3f)) return;
    if (t > timeout) {
      t = 0.0f;
      currentDir = -currentDir;
      _currentspeed = 0.0f;
      ChangeDirRandomlyAndChangeStatus(Status::PURSUIT_FAILED);
    }
  }
  // No dt here: the speed is a distance per fixed step, so changing the step length changes how
  // fast the cars travel.
  transform().SetPosition(transform().position() + _currentspeed * currentDir);
}

void Bumpercar::ChangeDirRandomlyAndChangeStatus(Status st) {
  _currentspeed = 0.0f;
  // Crossing a flat heading with up or down gives a vector of the same length at right angles, so
  // the sum lies 45 degrees to one side. With up, (1, 0, 0) becomes (1, 0, 1) before normalizing.
  const engine::Vector3 v = engine::Random::value() > 0.5f ? engine::Vector3(0, 1, 0) : engine::Vector3(0, -1, 0);
  const engine::Vector3 swerved = currentDir + glm::cross(currentDir, v);
  if (glm::length(swerved) > 0.0f) currentDir = glm::normalize(swerved);
  TurnToDirection();
  status = st;
}

bool Bumpercar::MainSpriteFlipped() const {
  const engine::BaseSprite* s = _sprites[0].Get();
  return s ? s->flipX() : _flipped;
}

// Shows the current heading. Flip, rotation and _lastRot are updated even during a hit or damaged
// clip, so that a one-shot clip started meanwhile matches the real heading.
void Bumpercar::TurnToDirection() {
  const bumpercars::DirectionLook look = bumpercars::LookOf(currentDir);
  _flipped = currentDir.x >= 0.0f;
  for (const engine::Ref<engine::BaseSprite>& r : _sprites)
    if (engine::BaseSprite* s = r.Get()) s->SetFlipX(_flipped);
  transform().SetRotation(engine::EulerToQuat({0.0f, look.angle, 0.0f}));
  _lastRot = look.cls;
  // Playing a direction clip now would cut off the hit or damaged clip. The obstacle keeps its
  // size for that time too.
  if (!AnimIsCompleted || !AnimDamagedIsCompleted) return;
  if (engine::NavMeshObstacle* o = obstacle.Get()) {
    o->radius = radiusObstacle * look.obstacleScale;
    o->size = sizeObstacle * look.obstacleScale;
  }
  // The sideways look has a separate clip for the flipped side, marked by a trailing underscore;
  // the other looks use one clip for both.
  PlayLayersAnim(look.clip, look.cls == 0 && _flipped ? "_" : "");
}

// Builds one clip name per layer from its letter: "dir-45" gives "bumper_dir-45_a" for layer 0 and
// "bumper_dir-45_c" for layer 2. The letters cover eight layers, so a ninth would need its own.
void Bumpercar::PlayLayersAnim(const std::string& anim, const std::string& suffix) {
  static constexpr const char* kLetters = "abcdefgh";
  for (std::size_t i = 0; i < _animators.size(); ++i) {
    _lastClips[i] = "bumper_" + anim + "_" + kLetters[i] + suffix;
    if (engine::SpriteAnimator* a = _animators[i].Get()) a->Play(_lastClips[i]);
  }
  // The stick is moved by hand to fit the drawn car. Only direction clips have a place for it;
  // during hit, damaged and wasted clips it stays where it was.
  engine::Object* stick = Dr_stick.Get();
  if (!stick) return;
  const bool flipped = MainSpriteFlipped();
  engine::Vector3 at;
  if (anim == "dir0")
    at = suffix.empty() ? engine::Vector3(1.45f, 2.45f, -0.1f) : engine::Vector3(-2.47f, 2.45f, -0.1f);
  else if (anim == "dir-45")
    at = flipped ? engine::Vector3(-1.24f, 1.74f, -0.1f) : engine::Vector3(0.42f, 1.74f, -0.1f);
  else if (anim == "dir45")
    at = flipped ? engine::Vector3(-1.0f, 3.06f, 0.02f) : engine::Vector3(0.16f, 3.06f, 0.02f);
  else if (anim == "dir-90")
    at = {-0.48f, 1.71f, -0.13f};
  else if (anim == "dir90")
    at = {-0.33f, 3.06f, 0.02f};
  else
    return;
  stick->transform().SetLocalPosition(at);
}

void Bumpercar::PlayOneShotClip(const char* kind) {
  // Until the first turn there is no heading to choose a clip by.
  if (_lastRot < 0) return;
  // The order must match the class numbers of LookOf: class 1 with "hit" gives "hit-45".
  static constexpr const char* kStems[] = {"0", "-45", "45", "-90", "90"};
  PlayLayersAnim(std::string(kind) + kStems[_lastRot], _lastRot == 0 && MainSpriteFlipped() ? "_" : "");
}

void Bumpercar::PlayAttached(const char* sfx) {
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(sfx, gameObject());
}

void Bumpercar::ShowDriverBalloon(const char* id, float seconds) {
  DialogManager* d = DialogManager::instance();
  // A driver's remark never talks over an open dialog.
  if (!d || d->GetNumOpenDialogs() != 0) return;
  d->ShowBaloonID(id, EnemyDriver.Get(), seconds, false);
}

void Bumpercar::OnTriggerEnter(engine::Collider& other) {
  if (engine::Object* o = other.gameObject()) OnContact(*o);
}

void Bumpercar::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::Object* o = collision.gameObject.Get()) OnContact(*o);
}

void Bumpercar::OnContact(engine::Object& other) {
  if (status == Status::WASTED) return;
  // Trigger and collision callbacks both lead here and may report the same object in one step.
  // Counting it twice would take stamina twice and end the bounce as soon as it began.
  if (_lastContact.Get() == &other && _lastContactStep == _step) return;
  _lastContact = &other;
  _lastContactStep = _step;
  if (auto* border = other.GetComponent<Bumbercars_border>()) {
    _currentspeed = 0.0f;
    // The vector works as a code rather than a mirror: z sends the car to a respawn point, y
    // straightens it to a sideways heading, and otherwise the vector itself becomes the heading
    // and the chase resumes. With y at 1 a car going (-0.7, 0, 0.7) leaves as (-1, 0, 0); with y
    // at -1 it turns round to (1, 0, 0).
    const engine::Vector3 r = border->reflectVector;
    if (r.z != 0.0f) {
      Respawn();
    } else if (r.y != 0.0f) {
      currentDir = {r.y * (currentDir.x < 0.0f ? -1.0f : 1.0f), 0.0f, 0.0f};
      disableCollision = true;
    } else {
      status = Status::PURSUIT;
      currentDir = r;
    }
    return;
  }
  Bumpercar* car = other.GetComponentInParent<Bumpercar>();
  // The car's own colliders are no contact.
  if (car == this) return;
  if (car) {
    const engine::Object* d = Drawer.Get();
    const auto* r = d ? d->GetComponentInChildren<engine::Renderer>() : nullptr;
    // A car that is not being drawn ignores bumps altogether: no stamina loss, no bounce and no
    // sound.
    if (!r || !r->isVisible()) return;
    currentDir = -currentDir;
    _currentspeed = 0.0f;
    _tbackFromHitEnemy = 0.0f;
    stamina -= 10.0f;
    engine::Log::Info(name() + ": bumped into " + car->name());
    // A second bump during the bounce ends it, so that a car caught between others drives on
    // instead of bouncing back and forth.
    status = status == Status::HIT_ENEMY ? Status::PURSUIT_FAILED : Status::HIT_ENEMY;
    PlayAttached("event:/Vehicle/Bumpercar/Autobump_HITAUTO");
    if (engine::Random::value() > 0.8f) ShowDriverBalloon("CS_AIRPORT02_06", 2.0f);
  } else {
    Character* fighter = other.GetComponentInParent<Character>();
    if (!fighter) return;
    const engine::Vector3 old = currentDir;
    currentDir = -old;
    _currentspeed = 0.0f;
    // The fighter's commander is handed the reverse of the ramming direction, which is also the
    // car's new heading.
    if (CharacterCommander* comm = fighter->commander()) comm->ProcessHit(this, -old, DamagerHitType::STANDARD);
    _tbackFromHitPlayer = 0.0f;
    status = Status::HIT_PLAYER;
    engine::Log::Info(name() + ": rammed " + fighter->name());
    PlayAttached("event:/Vehicle/Bumpercar/Bumpercar_HIT");
    if (fighter->faction == Character::Faction::EVIL && engine::Random::value() > 0.8f)
      ShowDriverBalloon("CS_WESTERN01_SC_16", 1.5f);
  }
  PlayOneShotClip("hit");
  // Holds back the direction clips until layer 0 reports its clip finished. Border contacts return
  // earlier and do not get here.
  AnimIsCompleted = false;
}

void Bumpercar::ApplyDamage(float damage, const engine::Vector3& push) {
  (void)push;
  if (status == Status::WASTED) return;
  _currentspeed = 0.0f;
  stamina -= damage;
  engine::Log::Info(name() + ": hit, stamina " + std::to_string(static_cast<int>(std::ceil(stamina))));
  // Exactly zero still drives: 30 stamina less 30 damage leaves the car running, one more point
  // wrecks it.
  if (stamina < 0.0f) {
    Wasted();
    return;
  }
  PlayAttached("event:/Vehicle/Bumpercar/Bumpercar_BeenHIT");
  PlayOneShotClip("damaged");
  AnimIsCompleted = false;
  // Both flags go down, so steering clips wait for the main layer and the driver's layer to
  // finish.
  AnimDamagedIsCompleted = false;
}

void Bumpercar::Wasted() {
  engine::Log::Info("WASTED");
  _currentSoundInstance.Stop(engine::StopMode::Immediate);
  _currentSoundInstance = {};
  PlayAttached("event:/Vehicle/Bumpercar/Bumpercar_CRASH");
  // From here on contacts and damage are ignored, and FixedUpdate no longer starts the engine
  // sound stopped above.
  status = Status::WASTED;
  if (engine::NavMeshObstacle* o = obstacle.Get()) o->SetEnabled(false);
  for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
  // The driver becomes a character of his own at the spot of the wreck. His stun routine loops for
  // as long as he exists, so Game hosts it when active and the car only as a fallback.
  if (Character* e = EnemyDriver.Get()) {
    e->gameObject()->SetActive(true);
    e->transform().SetPosition(transform().position());
    engine::Routine r = StunEnemy(engine::Ref<Character>(e));
    if (Game* g = Game::instance(); g && g->gameObject()->activeInHierarchy())
      g->StartRoutine(std::move(r));
    else
      StartRoutine(std::move(r));
  }
  if (engine::Object* s = BumpercarStick.Get()) {
    s->SetActive(true);
    if (auto* p = s->GetComponent<PickableItem>()) p->Drop({100.0f, 300.0f, 0.0f});
  }
  // Must be set before the clip starts, because OnCompleteAnim reads it to decide whether to hide
  // the drawing.
  isPlayingWasted = true;
  // The driver now stands beside the wreck, so his painted copy in the car is hidden.
  for (const engine::Ref<engine::Object>& r : {Dr_enemy, Dr_enemy_HAIR, Dr_enemy_SHIRT})
    if (engine::Object* o = r.Get()) o->SetActive(false);
  PlayOneShotClip("wasted");
  // A car that never steered plays no clip: nothing would ever hide it otherwise.
  if (_lastRot < 0) OnCompleteAnim();
}

engine::Routine Bumpercar::StunEnemy(engine::Ref<Character> driver) {
  co_await engine::WaitForEndOfFrame();
  co_await engine::WaitFor(Game::stopOnPause());
  // Looked up only after the waits, since the driver may have gone in the meantime.
  Character* d = driver.Get();
  if (!d) co_return;
  if (CharacterStateMachine* sm = d->stateMachine())
    if (CharacterState_STUNNED* s = sm->ChangeState<CharacterState_STUNNED>())
      s->AddPushForce({0.0f, -2.0f, 0.0f}, -engine::Random::Range(0.5f, 2.0f));
  engine::Ref<engine::NavMeshAgent> agent(d->agent());
  if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
  // The driver's agent is flipped each frame for as long as the driver lives; once he is gone
  // there is nothing left to do.
  while (driver.Get()) {
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(!a->enabled());
    co_await engine::WaitForEndOfFrame();
  }
}

bool Bumpercar::IsWasted() const {
  const Minigame_BUMPERCARS* arena = mg.Get();
  const Character* g = arena ? arena->gorm.Get() : nullptr;
  // A car more than 100 units from gorm counts as out of the game whatever its status. Without an
  // arena or gorm this rule is skipped.
  if (g && glm::distance(g->transform().position(), transform().position()) > 100.0f) return true;
  if (status != Status::WASTED) return false;
  const Character* e = EnemyDriver.Get();
  // A wreck counts only once its driver is gone, inactive or disabled, so a driver still in the
  // fight keeps it on the books.
  return !e || !e->gameObject()->activeInHierarchy() || !e->enabled();
}

// Lifts the collision ban set by a border and heads the car along -x. The status stays as it was;
// without an arena the position does too.
void Bumpercar::Respawn() {
  disableCollision = false;
  currentDir = {-1.0f, 0.0f, 0.0f};
  if (Minigame_BUMPERCARS* arena = mg.Get()) transform().SetPosition(arena->GetNextRespawner());
}

// Runs at the end of layer 0's clips, and straight from Wasted when there was no clip to wait for.
void Bumpercar::OnCompleteAnim() {
  AnimIsCompleted = true;
  if (isPlayingWasted)
    if (engine::Object* d = Drawer.Get()) d->SetActive(false);
}

void Bumpercar::OnCompleteAnimDamaged() { AnimDamagedIsCompleted = true; }

void Bumpercar::OnDestroy() {
  // A car can be removed without being wrecked, so the engine loop is stopped here as well.
  _currentSoundInstance.Stop(engine::StopMode::Immediate);
  _currentSoundInstance = {};
}

// Timers, the current speed and the animation flags are left out, as they are running state. The
// obstacle radius is listed, but Start overwrites it when the object has an obstacle.
void Bumpercar::Register(engine::TypeRegistry& reg) {
  reg.Enum<Status>("Bumpercar.Status", {{"FREE", Status::FREE},
                                        {"PURSUIT", Status::PURSUIT},
                                        {"PURSUIT_FAILED", Status::PURSUIT_FAILED},
                                        {"HIT_PLAYER", Status::HIT_PLAYER},
                                        {"HIT_ENEMY", Status::HIT_ENEMY},
                                        {"HIT", Status::HIT},
                                        {"ESCAPE", Status::ESCAPE},
                                        {"WASTED", Status::WASTED}});
  reg.Class<Bumpercar>("Bumpercar")
      .Base<engine::Component>()
      .Field("damageHit", &Bumpercar::damageHit)
      .Field("refreshDirectionTimer", &Bumpercar::refreshDirectionTimer)
      .Field("stamina", &Bumpercar::stamina)
      .Field("speed", &Bumpercar::speed)
      .Field("acceleration", &Bumpercar::acceleration)
      .Field("status", &Bumpercar::status)
      .Field("targets", &Bumpercar::targets)
      .Field("currentDir", &Bumpercar::currentDir)
      .Field("Drawer", &Bumpercar::Drawer)
      .Field("EnemyDriver", &Bumpercar::EnemyDriver)
      .Field("BumpercarStick", &Bumpercar::BumpercarStick)
      .Field("bumpercarBodyColor", &Bumpercar::bumpercarBodyColor)
      .Field("bumpercarFlagColor", &Bumpercar::bumpercarFlagColor)
      .Field("enemyShirtColor", &Bumpercar::enemyShirtColor)
      .Field("enemyHairColor", &Bumpercar::enemyHairColor)
      .Field("Dr_body", &Bumpercar::Dr_body)
      .Field("Dr_elements", &Bumpercar::Dr_elements)
      .Field("Dr_specular", &Bumpercar::Dr_specular)
      .Field("Dr_lights", &Bumpercar::Dr_lights)
      .Field("Dr_stick", &Bumpercar::Dr_stick)
      .Field("Dr_enemy", &Bumpercar::Dr_enemy)
      .Field("Dr_enemy_SHIRT", &Bumpercar::Dr_enemy_SHIRT)
      .Field("Dr_enemy_HAIR", &Bumpercar::Dr_enemy_HAIR)
      .Field("EnemyShirt", &Bumpercar::EnemyShirt)
      .Field("EnemyHair", &Bumpercar::EnemyHair)
      .Field("stickFlag", &Bumpercar::stickFlag)
      .Field("radiusObstacle", &Bumpercar::radiusObstacle);
}

}  // namespace qor
