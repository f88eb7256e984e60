/*
 * Ends the chase and keeps its scenery moving. A car that enters the exit trigger is taken from
 * physics and guided through three end points by a routine; for the heroes' car the trigger also
 * sets phase 5, hands the camera to tweens and finally jumps to the next level. Two further
 * components move the surroundings by the car's position: one places passed street decorations
 * ahead again, the other shifts background layers at different rates.
 */
#include "game/vehicles/chase/Chase_Exit.h"

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/Game.h"
#include "game/services/Achievements.h"
#include "game/services/StoryBoard.h"
#include "game/vehicles/cameras/AutoCamHorn.h"
#include "game/vehicles/chase/Chase_Cadillac.h"
#include "game/vehicles/chase/Chase_Look.h"
#include "game/vehicles/chase/Chase_Traffic.h"
#include "game/vehicles/chase/MG_Chase_Manager.h"

namespace qor {

namespace {
// After the delay it also waits on the game's pause condition, so the guided exit doesn't carry on
// during a pause.
engine::Routine Wait(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  co_await engine::WaitFor(Game::stopOnPause());
}

void SetHeading(engine::Object& car, CarDirection d) {
  // The rotation component is preferred, even on an inactive child; the car's own direction is set
  // only when there is none.
  if (auto* look = car.GetComponentInChildren<HornsCar_RotationClamper>(true))
    look->direction = d;
  else if (auto* lane = car.GetComponent<Chase_Car>())
    lane->direction = d;
}
}  // namespace

void Chase_ExitTrigger::OnTriggerEnter(engine::Collider& other) {
  engine::Object* hitObject = other.gameObject();
  engine::Log::Debug(" COLLISION WITH " + hitObject->name);
  engine::Rigidbody* body = other.attachedRigidbody();
  // The collider may sit on a child, so the car is looked up through the attached body.
  engine::Object* car = body ? body->gameObject() : hitObject;
  // Tested before the plain Chase_Car branch, because Chase_Cadillac derives from Chase_Car and
  // would match there too.
  if (car->GetComponent<Chase_Cadillac>()) {
    engine::Log::Debug(" COLLISION WITH HORNS CAR");
    MG_Chase_Manager* m = MG_Chase_Manager::Instance();
    if (m) m->chase_phase = 5;
    // A kinematic body ignores forces, so the pushes of PhysicsStep no longer compete with the
    // positions AutoGuide sets.
    if (body) body->isKinematic = true;
    if (AutoCamHorn* rig = AutoCamHorn::Instance()) {
      rig->SetEnabled(false);
      if (engine::Object* end = endCameraPos.Get()) {
        // The callback runs 5 seconds later, so it holds a handle and checks it again in case the
        // background is gone by then.
        engine::Ref<engine::Object> bg = background;
        engine::Tweens::Move(rig->transform(), end->transform().position(), 5).OnComplete([bg] {
          if (engine::Object* b = bg.Get())
            if (auto* scroller = b->GetComponent<MG_Chase_BG>()) scroller->SetEnabled(false);
        });
      }
      if (m && m->HUD_CHASE) {
        engine::Ref<AutoCamHorn> rigRef = rig;
        // The camera's rise to local y 30 starts only once the HUD has finished its 2 second move.
        engine::Tweens::LocalMoveY(m->HUD_CHASE->transform(), 145, 2).OnComplete([rigRef] {
          if (AutoCamHorn* r = rigRef.Get()) engine::Tweens::LocalMoveY(r->transform(), 30, 10);
        });
      }
    }
    if (!car->GetComponentInChildren<Chase_Car>(true)) return;
  } else if (car->GetComponent<Chase_Car>()) {
    if (body) body->isKinematic = true;
  } else {
    return;
  }
  // The routine is started on Game, so without a Game the car isn't guided.
  if (Game* g = Game::instance()) g->StartRoutine(AutoGuide(car), this);
}

// Runs the three legs in order, changing the heading between them. The car can disappear during
// any wait, so the handle is checked after each one before it is used.
engine::Routine Chase_ExitTrigger::AutoGuide(engine::Ref<engine::Object> car) {
  co_await Wait(0.1f);
  if (!car) co_return;
  struct Leg {
    engine::Object* to;
    float speedChange, limit;
  };
  // Moves the car toward one point until it is within 0.25 units or the time limit has passed. A
  // leg whose point isn't set ends at once. autoguideSpeed belongs to the trigger, so each leg
  // starts at the speed the last one left: from 20, two seconds at -1 leave 18, and two seconds at
  // +1 bring it back to 20.
  auto legStep = [this, &car](Leg leg) -> engine::Routine {
    const float t = engine::Time::time();
    while (car && leg.to &&
           engine::Vec::Distance(car->transform().position(), leg.to->transform().position()) > 0.25f) {
      car->transform().SetPosition(engine::Vec::MoveTowards(car->transform().position(), leg.to->transform().position(),
                                                            autoguideSpeed * engine::Time::deltaTime()));
      autoguideSpeed += leg.speedChange * engine::Time::deltaTime();
      co_await engine::WaitForEndOfFrame{};
      co_await engine::WaitFor(Game::stopOnPause());
      if (engine::Time::time() - t > leg.limit) break;
    }
  };
  SetHeading(*car, CarDirection::LEFT02);
  co_await legStep({endPos1.Get(), -1, 5});
  if (!car) co_return;
  SetHeading(*car, CarDirection::FORWARD);
  co_await legStep({endPos2.Get(), 1, 5});
  if (!car) co_return;
  // The tilt isn't awaited, so it plays during the first quarter second of the last leg.
  engine::Tweens::LocalRotateBy(car->transform(), engine::Vector3(15, 0, 0), 0.25f);
  co_await legStep({endPos3.Get(), -1, 4});
  if (!car) co_return;
  if (auto* heroes = car->GetComponent<Chase_Cadillac>()) {
    engine::Log::Warning("Chase: the heroes' car leaves the road");
    if (engine::Object* bg = background.Get()) engine::Tweens::LocalMoveY(bg->transform(), 0.5f, 10);
    if (AutoCamHorn* rig = AutoCamHorn::Instance()) rig->FadeOut(10);
    if (heroes->safetyFirst) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::SAFETY_FIRST);
    // The wait matches the 10 second fade, so the level changes once the picture has faded. The
    // heroes pointer is used only before it.
    co_await Wait(10);
    StoryBoard::JumpToNextLevel(true);
  } else {
    // Other cars are switched off, not destroyed.
    car->SetActive(false);
  }
}

void Chase_ExitTrigger::Register(engine::TypeRegistry& reg) {
  reg.Class<Chase_ExitTrigger>("Chase_ExitTrigger")
      .Base<engine::Component>()
      .Field("endPos1", &Chase_ExitTrigger::endPos1)
      .Field("endPos2", &Chase_ExitTrigger::endPos2)
      .Field("endPos3", &Chase_ExitTrigger::endPos3)
      .Field("endCameraPos", &Chase_ExitTrigger::endCameraPos)
      .Field("background", &Chase_ExitTrigger::background)
      .Field("cadillacHorns", &Chase_ExitTrigger::cadillacHorns)
      .Field("autoguideSpeed", &Chase_ExitTrigger::autoguideSpeed);
}

void Horns_StreetDecorations::SpawnDecoration() {
  if (streetDecorations.empty() || !car) return;
  // Each call looks at one decoration, in turn. The index moves on even if the entry is empty or
  // stays put, so one entry can't hold up the rest.
  engine::Object* d = streetDecorations[next_ % streetDecorations.size()].Get();
  next_ = (next_ + 1) % streetDecorations.size();
  if (!d) return;
  engine::Vector3 p = d->transform().position();
  // A decoration still ahead of the car keeps its place.
  if (p.z > car->transform().position().z - 30) return;
  p.z = car->transform().position().z + aheadOfCar;
  d->transform().SetPosition(p);
}

void Horns_StreetDecorations::Register(engine::TypeRegistry& reg) {
  reg.Class<Horns_StreetDecorations>("Horns_StreetDecorations")
      .Base<engine::Component>()
      .Field("streetDecorations", &Horns_StreetDecorations::streetDecorations)
      .Field("maxDecorations", &Horns_StreetDecorations::maxDecorations)
      .Field("aheadOfCar", &Horns_StreetDecorations::aheadOfCar)
      .Field("car", &Horns_StreetDecorations::car);
}

// Records the starting x so the first Update sees only real movement; car should be set before
// this runs.
void Miami_Sky_BG::Start() { lastParentX = car ? car->transform().position().x : 0.0f; }

void Miami_Sky_BG::Update() {
  if (!car) return;
  const float x = car->transform().position().x;
  deltaPosX = x - lastParentX;
  const engine::Ref<engine::Object>* layers[5] = {&backgruound1, &backgruound2, &backgruound3, &backgruound4,
                                                  &backgruound5};
  // A larger divisor makes a layer move less and so look farther away. When the car moves 3 units
  // in x, the first layer shifts -0.3 along its local z and the last -0.1.
  static constexpr float kDivisor[5] = {10, 15, 20, 25, 30};
  for (int k = 0; k < 5; ++k)
    if (engine::Object* layer = layers[k]->Get())
      layer->transform().SetLocalPosition(layer->transform().localPosition() +
                                          engine::Vector3(0, 0, -deltaPosX / kDivisor[k]));
  // Stored after the layers have moved, so the next frame measures only its own step.
  lastParentX = x;
}

void Miami_Sky_BG::Register(engine::TypeRegistry& reg) {
  reg.Class<Miami_Sky_BG>("Miami_Sky_BG")
      .Base<engine::Component>()
      .Field("backgruound1", &Miami_Sky_BG::backgruound1)
      .Field("backgruound2", &Miami_Sky_BG::backgruound2)
      .Field("backgruound3", &Miami_Sky_BG::backgruound3)
      .Field("backgruound4", &Miami_Sky_BG::backgruound4)
      .Field("backgruound5", &Miami_Sky_BG::backgruound5)
      .Field("car", &Miami_Sky_BG::car);
}

}  // namespace qor
