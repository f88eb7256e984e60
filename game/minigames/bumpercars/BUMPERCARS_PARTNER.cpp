/*
 * Turns the distance to the nearest car still in play into input for the computer partner. Do()
 * asks NearestCar() for that car, then attacks within reach, backs off in the ring outside it, or
 * leaves the input as it was. Distances are compared as squares on the ground plane.
 */
#include "game/minigames/bumpercars/BUMPERCARS_PARTNER.h"

#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/core/InputState.h"
#include "game/minigames/bumpercars/Bumpercar.h"
#include "game/minigames/bumpercars/Minigame_BUMPERCARS.h"

namespace qor {

// Null outside the bumper-car arena or when no usable car remains. On a tie the car listed first
// wins.
Bumpercar* BUMPERCAR_FIGHT::NearestCar(const Character& c) {
  const auto* arena = dynamic_cast<const Minigame_BUMPERCARS*>(LMinigame::current.Get());
  if (!arena) return nullptr;
  const engine::Vector3 at = c.transform().position();
  Bumpercar* best = nullptr;
  float bestD = 0.0f;
  for (const engine::Ref<Bumpercar>& r : arena->bumpercars) {
    Bumpercar* car = r.Get();
    if (!car || car->status == Bumpercar::Status::WASTED) continue;
    const engine::Vector3 d = car->GetPosition() - at;
    const float d2 = d.x * d.x + d.z * d.z;
    if (!best || d2 < bestD) {
      best = car;
      bestD = d2;
    }
  }
  return best;
}

void BUMPERCAR_FIGHT::Do() {
  Character* c = character();
  if (!c) return;
  Bumpercar* car = NearestCar(*c);
  if (!car) return;
  engine::Vector3 to = car->GetPosition() - c->transform().position();
  to.y = 0.0f;
  const float d2 = to.x * to.x + to.z * to.z;
  // Standing 4 units off gives 16, under 20, so he attacks; 6 units gives 36, under 64, so he
  // retreats; 9 units gives 81 and neither branch runs.
  if (d2 < kAttackDistanceSq) {
    // Level with the car in depth, facing it, and strike now and then (a held button is no combo).
    input().moveVector = engine::Vector3(to.x > 0.0f ? 0.01f : -0.01f, 0.0f, std::abs(to.z) > 0.5f ? to.z : 0.0f);
    if (engine::Random::value() < 0.25f) input().attack0 = InputState::ButtonState::DOWN;
  } else if (d2 < keepAway * keepAway && d2 > 0.0f) {
    input().moveVector = -to / std::sqrt(d2);
  }
}

void BUMPERCAR_FIGHT::Register(engine::TypeRegistry& reg) {
  reg.Class<BUMPERCAR_FIGHT>("BUMPERCAR_FIGHT")
      .Base<ZFC::Task>()
      .Field("keepAway", &BUMPERCAR_FIGHT::keepAway,
             {.chartParam = engine::ChartParam{engine::ChartParam::List::Floats, 0}});
}

}  // namespace qor
