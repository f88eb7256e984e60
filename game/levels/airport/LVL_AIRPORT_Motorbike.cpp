/*
 * Drives the airport bikes as a small state machine: Update decides when a ride or a turn ends,
 * while FixedUpdate does the moving from moveVector and the eased tSpeed. A ride (SX or DX) ends
 * in TURN, which starts the clip and passes at once to WAIT; WaitStep then sees the clip through,
 * lets TurnEnd mirror the picture and picks the next goal. The drawer's mirrored scale is the one
 * record of which way the bike faces. Hit boxes forward blows to ApplyDamage, which ends in Fall
 * and the DESTROYED state.
 */
#include "game/levels/airport/LVL_AIRPORT_Motorbike.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/ClampInCameraArea.h"
#include "game/characters/FlashDestroyer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_HITTED.h"

namespace qor {

using engine::Vector3;

namespace {
// Falls back to 0 without a camera, so goals are then picked around the world's origin.
float CameraX() {
  CameraManager* cam = CameraManager::Current();
  engine::Transform* handler = cam ? cam->gameCameraHandler() : nullptr;
  return handler ? handler->position().x : 0.0f;
}
}  // namespace

void AirportMotorbike::OnEnable() {
  if (AudioManager* audio = AudioManager::instance())
    motoEngine = audio->PlayEvent("event:/VEHICLE/Motorbike/MotoEngine", &transform(), 1.0f, true);
}

void AirportMotorbike::OnDisable() {
  if (motoEngine.IsValid()) {
    motoEngine.Stop(engine::StopMode::AllowFadeout);
    motoEngine.Release();
  }
  // Emptying the handle keeps a later OnDisable from stopping and releasing the same event again.
  motoEngine = {};
}

// Gives -1 when the drawer's x scale is negative, otherwise 1, also when there is no drawer.
float AirportMotorbike::facing() const {
  const CharacterDrawer* d = spriteDrawer.Get();
  return d && d->transform().localScale().x < 0.0f ? -1.0f : 1.0f;
}

void AirportMotorbike::Mirror() {
  CharacterDrawer* d = spriteDrawer.Get();
  if (!d) return;
  Vector3 s = d->transform().localScale();
  s.x = -s.x;
  d->transform().SetLocalScale(s);
  // The saved copy is what the fat enemy's ShiftAndMirror reads to choose the side of its shift.
  m_sprite_scale = s;
}

void AirportMotorbike::Update() {
  switch (state) {
    case MotorbikeState::WAIT:
      WaitStep();
      break;
    case MotorbikeState::SX:
      // Arrival is judged on x alone; a bike already past its goal when the ride starts turns on
      // the next Update.
      if (transform().position().x < goalPos.x) state = MotorbikeState::TURN;
      break;
    case MotorbikeState::DX:
      if (transform().position().x > goalPos.x) state = MotorbikeState::TURN;
      break;
    case MotorbikeState::TURN: {
      isTurnAnimationFinished = false;
      Vector3 p = transform().localPosition();
      // Shifts the bike forward along its facing: with a turnShift of 2, local x changes by +2
      // facing right and by -2 facing left.
      p.x += turnShift() * facing();
      transform().SetLocalPosition(p);
      // Cleared before the clip is requested, so WaitStep cannot take a clip that has not begun
      // for one that has ended.
      isTurnAnimationStarted = false;
      if (CharacterDrawer* d = spriteDrawer.Get()) d->PlayCutsceneAnimation("turn");
      state = MotorbikeState::WAIT;
      break;
    }
    case MotorbikeState::DESTROYED:
      break;
  }
}

// Runs on each Update in WAIT and passes three gates: the clip was seen playing, it has stopped,
// and the pause is over. Both turn flags start out true and waitTimer at 0, so a new bike skips
// the turn and picks a ride at once.
void AirportMotorbike::WaitStep() {
  CharacterDrawer* d = spriteDrawer.Get();
  if (d && d->IsCutsceneAnimationIsPlaying("turn")) {
    isTurnAnimationStarted = true;
    return;
  }
  if (!isTurnAnimationStarted) return;
  if (!isTurnAnimationFinished) TurnEnd();
  if (waitTimer > engine::Time::time()) return;
  if (d) d->PlayCutsceneAnimation(rideClip());
  const float camX = CameraX();
  MotorbikeState next;
  // With the camera at x 100, a bike facing left gets a goal x between 90 and 100, and one facing
  // right between 105 and 115.
  if (facing() < 0.0f) {
    goalPos = Vector3(camX + engine::Random::Range(-10.0f, 0.0f), 0.0f, engine::Random::Range(-2.0f, 6.0f));
    next = MotorbikeState::SX;
  } else {
    goalPos = Vector3(camX + engine::Random::Range(5.0f, 15.0f), 0.0f, engine::Random::Range(-1.0f, 5.0f));
    next = MotorbikeState::DX;
  }
  const Vector3 to = goalPos - transform().position();
  // Normalizing a vector of almost no length would divide by about zero, so a bike already at its
  // goal gets no direction instead.
  moveVector = glm::length(to) > 1e-5f ? glm::normalize(to) : Vector3(0.0f);
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot("event:/VEHICLE/Motorbike/Gas", gameObject());
  state = next;
}

void AirportMotorbike::TurnEnd() {
  isTurnAnimationFinished = true;
  ShiftAndMirror();
  // The whole numbers drawn are 0, 1 and 2, so about two turns in three end in a pause; the third
  // lets WaitStep start the next ride in the same call.
  if (engine::Random::Range(0, 3) != 0) {
    waitTimer = engine::Time::time() + engine::Random::Range(1.5f, 3.5f);
    if (CharacterDrawer* d = spriteDrawer.Get()) d->PlayCutsceneAnimation("idleStop");
  } else {
    waitTimer = engine::Time::time();
  }
}

void AirportMotorbike::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  // Eases tSpeed towards its target by a share of the gap, and the clamp keeps a long step from
  // overshooting. With speed 15 the target is 22.5, so at dt 0.02 the first step from rest adds
  // 0.45, while braking from 22.5 takes off 1.35.
  if (riding())
    tSpeed += (1.5f * speed - tSpeed) * std::clamp(dt, 0.0f, 1.0f);
  else
    tSpeed += (0.0f - tSpeed) * std::clamp(3.0f * dt, 0.0f, 1.0f);
  if (state == MotorbikeState::DESTROYED) return;
  // moveVector survives the end of a ride, so the bike coasts on in its old direction while tSpeed
  // dies down.
  transform().SetPosition(transform().position() + moveVector * tSpeed * dt);
}

void AirportMotorbike::OnTriggerEnter(engine::Collider& other) {
  engine::Object* obj = other.gameObject();
  Character* c = obj ? obj->GetComponent<Character>() : nullptr;
  if (!c || c == biker.Get()) return;
  CharacterState* st = c->currentState();
  // A fighter already in the hit state is not struck again, and a bike that is turning or waiting
  // strikes nobody.
  if (!st || dynamic_cast<CharacterState_HITTED*>(st) || !riding()) return;
  st->ProcessHit(this, moveVector * 3.0f, DamagerHitType::HEAVY);
  engine::Log::Info("OH NO UNA MOTO HA COLPITO " + c->name());
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(soundHit, gameObject());
}

float AirportMotorbike::GetDamageValue() const { return riding() ? 1.0f : 0.0f; }

Vector3 AirportMotorbike::GetPosition() const { return transform().position(); }

void AirportMotorbike::ApplyDamage(float damage, const Vector3&) {
  hp -= damage;
  // The limit is below zero, not zero: at 10 hit points, ten blows of 1 leave the bike up and the
  // eleventh fells it. The state test keeps Fall from running twice.
  if (hp < 0.0f && state != MotorbikeState::DESTROYED) Fall();
}

void AirportMotorbike::Fall() {
  engine::Log::Infof("{}: the bike falls", gameObject()->name);
  if (CharacterDrawer* d = spriteDrawer.Get()) {
    // The picture and the rider are taken off the bike before its object is destroyed, since both
    // go on without it.
    d->transform().SetParent(nullptr, true);
    d->PlayCutsceneAnimation("fall");
    LeaveFallenPicture(*d->gameObject());
  }
  if (Character* rider = biker.Get()) {
    rider->transform().SetParent(nullptr, true);
    if (Game* g = Game::instance()) g->AddToBeatEmUp(rider->transform());
    // The rider is switched on last, once he is detached and, if there is a Game, handed to it.
    rider->gameObject()->SetActive(true);
  }
  if (engine::Object* fake = fakeBiler.Get()) fake->transform().SetParent(&transform(), true);
  // From here riding() is false, so the bike deals no more damage, and FixedUpdate no longer moves
  // it.
  state = MotorbikeState::DESTROYED;
  engine::Object::Destroy(gameObject());
}

void LVL_AIRPORT_ENEMY_MOTORBIKE::ShiftAndMirror() {
  // The shift is the same whichever way the bike faces, so its order with Mirror does not matter
  // here.
  transform().SetPosition(transform().position() + Vector3(-0.5f, 0.0f, -0.9f));
  Mirror();
}

void LVL_AIRPORT_ENEMY_MOTORBIKE::LeaveFallenPicture(engine::Object& drawer) {
  if (isPersistant)
    drawer.AddComponent<ClampInCameraArea>();
  else
    drawer.AddComponent<FlashDestroyer>();
}

void LVL_AIRPORT_ENEMYFAT_MOTORBIKE::ShiftAndMirror() {
  // Mirror has to come first because the sign of dx is read from the scale it saves: a picture
  // going from -1 to 1 moves the bike by +1.25.
  Mirror();
  const float dx = m_sprite_scale.x >= 0.0f ? 1.25f : -1.25f;
  transform().SetPosition(transform().position() + Vector3(dx, 0.0f, -1.65f));
}

namespace {
// A template because the two hit box classes refer to different bike classes; a blow on a box
// whose bike is gone is dropped.
template <typename Bike>
void HitBike(const engine::Ref<Bike>& bike, float damage, const Vector3& push) {
  if (Bike* b = bike.Get()) b->ApplyDamage(damage, push);
}
// A hit box reports its parent's position, or its own when it has no parent.
Vector3 ParentPosition(const engine::Component& c) {
  const engine::Transform* p = c.transform().parent();
  return p ? p->position() : c.transform().position();
}
}  // namespace

void LVL_AIRPORT_ENEMY_MOTORBIKE_DAMAGE::ApplyDamage(float damage, const Vector3& push) { HitBike(motorbike, damage, push); }
Vector3 LVL_AIRPORT_ENEMY_MOTORBIKE_DAMAGE::GetPosition() const { return ParentPosition(*this); }
void LVL_AIRPORT_ENEMYFAT_MOTORBIKE_DAMAGE::ApplyDamage(float damage, const Vector3& push) { HitBike(motorbike, damage, push); }
Vector3 LVL_AIRPORT_ENEMYFAT_MOTORBIKE_DAMAGE::GetPosition() const { return ParentPosition(*this); }

void AirportMotorbike::Register(engine::TypeRegistry& reg) {
  using M = AirportMotorbike;
  // The enum is registered ahead of the class whose `state` field uses it.
  reg.Enum<MotorbikeState>("MotorbikeState", {{"WAIT", MotorbikeState::WAIT},
                                              {"SX", MotorbikeState::SX},
                                              {"DX", MotorbikeState::DX},
                                              {"TURN", MotorbikeState::TURN},
                                              {"DESTROYED", MotorbikeState::DESTROYED}});
  reg.Class<M>("AirportMotorbike")
      .Base<engine::Component>()
      .Field("state", &M::state)
      .Field("spriteDrawer", &M::spriteDrawer)
      .Field("fakeBiler", &M::fakeBiler)
      .Field("biker", &M::biker)
      .Field("speed", &M::speed)
      .Field("soundHit", &M::soundHit)
      .Field("hp", &M::hp);
}

void LVL_AIRPORT_ENEMY_MOTORBIKE::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_AIRPORT_ENEMY_MOTORBIKE>("LVL_AIRPORT_ENEMY_MOTORBIKE")
      .Base<AirportMotorbike>()
      .Field("isPersistant", &LVL_AIRPORT_ENEMY_MOTORBIKE::isPersistant);
  // The hit box is registered along with its bike, so callers need just this one Register.
  reg.Class<LVL_AIRPORT_ENEMY_MOTORBIKE_DAMAGE>("LVL_AIRPORT_ENEMY_MOTORBIKE_DAMAGE")
      .Base<engine::Component>()
      .Field("motorbike", &LVL_AIRPORT_ENEMY_MOTORBIKE_DAMAGE::motorbike);
}

void LVL_AIRPORT_ENEMYFAT_MOTORBIKE::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_AIRPORT_ENEMYFAT_MOTORBIKE>("LVL_AIRPORT_ENEMYFAT_MOTORBIKE").Base<AirportMotorbike>();
  reg.Class<LVL_AIRPORT_ENEMYFAT_MOTORBIKE_DAMAGE>("LVL_AIRPORT_ENEMYFAT_MOTORBIKE_DAMAGE")
      .Base<engine::Component>()
      .Field("motorbike", &LVL_AIRPORT_ENEMYFAT_MOTORBIKE_DAMAGE::motorbike);
}

}  // namespace qor
