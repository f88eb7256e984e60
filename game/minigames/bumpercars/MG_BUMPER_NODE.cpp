/*
 * Steers the computer partner in the bumper-car arena by writing moves, attack and run into its
 * input. Begin() gathers the cars, then Do() walks that list and either strikes a car within reach
 * and stops there, or hands over to Escape() for a direction. Escape() measures room with
 * GetMinDist(), which skips dead references and wasted cars. All distances compared here are
 * squared, so a limit of 60 means about 7.7 units.
 */
#include "game/minigames/bumpercars/MG_BUMPER_NODE.h"

#include <array>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/core/CameraManager.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/minigames/bumpercars/Bumpercar.h"

namespace qor {

using engine::Vector3;

namespace {

float SqrDistance(const Vector3& a, const Vector3& b) { return engine::Vec::SqrMagnitude(a - b); }

// Goes by the status alone and not by IsWasted(), so a car that is merely far from Gorm still
// counts as a threat.
bool Live(const Bumpercar* car) { return car && car->status != Bumpercar::Status::WASTED; }

}  // namespace

void MG_BUMPER_NODE::Begin() {
  // A list that is already filled is kept. One that came out empty is searched for again at the
  // next Begin().
  if (_cars.empty())
    for (Bumpercar* car : engine::Object::FindObjectsOfType<Bumpercar>()) _cars.emplace_back(car);
  escapeDir = Vector3(0.0f);
}

float MG_BUMPER_NODE::GetMinDist(const Vector3& point, Bumpercar** car) const {
  float best = std::numeric_limits<float>::max();
  Bumpercar* nearest = nullptr;
  for (const engine::Ref<Bumpercar>& r : _cars) {
    Bumpercar* c = r.Get();
    if (!Live(c)) continue;
    const float d = SqrDistance(c->GetPosition(), point);
    if (d < best) {
      best = d;
      nearest = c;
    }
  }
  if (car) *car = nearest;
  return best;
}

// The order of the tests matters: going back to the other hero beats fleeing, and standing still
// beats probing. With no live car the distance is the largest float, so the fighter either returns
// or stands.
Vector3 MG_BUMPER_NODE::Escape(const Character& fighter) {
  const Vector3 me = fighter.transform().position();
  const float m = GetMinDist(me, nullptr);
  // Below 60 it runs, from 60 up to 80 it walks away, and from 80 on it stops. A car 7 units off
  // gives 49 and a run; one 8.5 units off gives 72.25 and a walk.
  run = m < 60.0f;
  const LevelManager* hub = LevelManager::exists() ? LevelManager::instance() : nullptr;
  const Character* other = nullptr;
  if (hub) other = &fighter == hub->gorm.Get() ? hub->valix.Get() : hub->gorm.Get();
  const float f = other ? SqrDistance(me, other->transform().position()) : 0.0f;
  const bool wasReturning = _returning;
  // Beyond about 14.8 units it returns whatever the cars do. With the nearest car over 10 units
  // away, about 8.4 units is enough. Without another hero f is 0 and this stays false.
  _returning = other && (f > 220.0f || (m > 100.0f && f > 70.0f));
  if (_returning) {
    if (!wasReturning) engine::Log::Info(fighter.gameObject()->name + ": back to " + other->gameObject()->name);
    run = true;
    const Vector3 to = other->transform().position() - me;
    const float len = engine::Vec::Magnitude(to);
    return len < 1e-5f ? Vector3(0.0f) : to / len;
  }
  if (m >= 80.0f) {
    run = false;
    return Vector3(0.0f);
  }
  // Eight probes one unit out; forward needs no view test, the others must stay on screen.
  const Vector3 fwd(0, 0, 1), back(0, 0, -1), left(-1, 0, 0), right(1, 0, 0);
  // The diagonals are normalised so that each probe lies one unit out; a longer diagonal would be
  // compared unfairly with the straight ones.
  const std::array<Vector3, 7> others = {back,
                                         left,
                                         right,
                                         engine::Vec::Normalized(right + fwd),
                                         engine::Vec::Normalized(left + fwd),
                                         engine::Vec::Normalized(left + back),
                                         engine::Vec::Normalized(right + back)};
  Vector3 best = fwd;
  float room = GetMinDist(me + fwd, nullptr);
  Bumpercar* bestCar = nullptr;
  const CameraManager* cams = CameraManager::Current();
  for (const Vector3& d : others) {
    const Vector3 probe = me + d;
    // Without a camera these seven are all skipped and forward stands.
    if (!cams || !cams->IsInViewPort(probe, 0.0f)) continue;
    Bumpercar* car = nullptr;
    const float r = GetMinDist(probe, &car);
    if (r > room) {
      room = r;
      best = d;
      bestCar = car;
    }
  }
  // A car driving the very way we would flee: step aside from its path by 45 degrees.
  if (room < 40.0f && bestCar && SqrDistance(bestCar->currentDir, best) < 1e-10f)
    best = Vector3(best.x - best.z, best.y, best.z + best.x);
  // Unit length except after the side step, which also lengthens the vector: left (-1, 0, 0)
  // becomes (-1, 0, -1).
  return best;
}

void MG_BUMPER_NODE::Do() {
  // Set before the early returns, so the answer is no on every path.
  _result = false;
  Character* c = character();
  if (!c) return;
  const Vector3 me = c->transform().position();
  for (const engine::Ref<Bumpercar>& r : _cars) {
    Bumpercar* car = r.Get();
    if (!Live(car)) continue;
    const Vector3 v = car->GetPosition() - me;
    // Takes the first car in list order within about 4.5 units, not the nearest. escapeDir and run
    // then keep their values from the previous choice.
    if (engine::Vec::SqrMagnitude(v) < kHitDistanceSq) {
      input().moveVector = input().lookVector = v;
      c->SetDirection(v);
      input().attack0 = InputState::ButtonState::DOWN;
      return;
    }
  }
  run = false;
  escapeDir = Escape(*c);
  input().moveVector = input().lookVector = escapeDir;
  if (run) input().run = InputState::ButtonState::PRESSING;
}

void MG_BUMPER_NODE::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_BUMPER_NODE>("MG_BUMPER_NODE").Base<ZFC::YesNo>();
}

}  // namespace qor
