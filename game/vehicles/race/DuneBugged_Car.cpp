/*
 * Follows racers round a circuit and turns their progress into places, laps and a finish.
 * WaypointProgressTracker moves a target ahead of its buggy and accumulates progressDistance;
 * DuneBugged_Car, on a child of the buggy, reads that distance ten times a second at most to
 * update its label and lap count. Laps depend on the shared CircuitLenght, which a tracker in
 * SmoothAlongRoute style fills in, so no laps are counted before that.
 * DuneBugged_FinishChangeRoute handles buggies crossing a finish volume and can send them onto
 * another circuit with their tracker reset.
 */
#include "game/vehicles/race/DuneBugged_Car.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WaypointCircuit.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/services/Achievements.h"
#include "game/services/Options.h"
#include "game/vehicles/cameras/AutoCam.h"
#include "game/vehicles/car/CarAIControl.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/car/CarUserControl.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"

namespace qor {

using Race = DuneBugged_RaceManager;

// --- WaypointProgressTracker ---

void WaypointProgressTracker::Start() { Reset(); }

// Forgets the last position so that the next Step does not take a jump for speed. The smoothed
// speed is kept, and an existing target is reused.
void WaypointProgressTracker::Reset() {
  progressDistance = 0;
  progressNum = 0;
  hasLast_ = false;
  if (!target) {
    engine::Object* t = engine::Object::Create(gameObject()->name + " Waypoint Target");
    target = t;
  }
}

void WaypointProgressTracker::Update() { Step(engine::Time::deltaTime(), transform().position()); }

void WaypointProgressTracker::Step(float dt, const engine::Vector3& position) {
  engine::WaypointCircuit* route = circuit.Get();
  if (!route) return;
  // Eases speed towards the measured value by a fraction dt, capped at 1: at speed 10, measured 20
  // and dt 0.02, it becomes 10.2. The first step after a reset has no earlier position to measure
  // from.
  if (dt > 0 && hasLast_)
    speed += (engine::Vec::Distance(position, lastPosition_) / dt - speed) * std::clamp(dt, 0.0f, 1.0f);
  engine::Object* t = target.Get();
  if (progressStyle == ProgressStyle::SmoothAlongRoute) {
    if (t) {
      t->transform().SetPosition(
          route->GetRoutePosition(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed));
      // The facing is sampled at its own look-ahead, separate from the one used for the position,
      // and both reach further as speed grows.
      const engine::Vector3 dir =
          route->GetRouteDirection(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed);
      // A zero direction defines no heading, so the previous rotation stays.
      if (engine::Vec::Magnitude(dir) > 0) t->transform().SetRotation(engine::Quat::LookRotation(dir));
    }
    const engine::Vector3 d = route->GetRoutePosition(progressDistance) - position;
    // A negative dot product means the racer has passed the progress point. The point then moves
    // on by half the gap, 2 units for a gap of 4, and closes in over several steps; it does not
    // move back when the racer reverses.
    if (engine::Vec::Dot(d, route->GetRouteDirection(progressDistance)) < 0) {
      progressDistance += engine::Vec::Magnitude(d) * 0.5f;
    } else if (t && engine::Vec::Distance(t->transform().position(), position) > 50) {
      // A racer far from its target creeps on, so a tracker that lost its buggy still moves.
      progressDistance += 6 * dt;
    }
    // Shared by all trackers and measured once, while still 0; switching a tracker to another
    // circuit later does not change it.
    if (CircuitLenght == 0) CircuitLenght = route->length();
  } else {
    const auto& pts = route->route().points();
    if (!pts.empty()) {
      // progressNum keeps counting past the last waypoint, and the modulus wraps it round the
      // circuit.
      const engine::Vector3 wp = pts[static_cast<std::size_t>(progressNum) % pts.size()];
      const engine::Vector3 d = wp - position;
      // In this style lookAheadForTargetOffset serves as the arrival radius. On arrival the
      // counter advances first, so the target moves to the next waypoint in the same step.
      if (engine::Vec::Magnitude(d) < lookAheadForTargetOffset) {
        progressDistance += engine::Vec::Magnitude(d);
        ++progressNum;
      }
      if (t) t->transform().SetPosition(pts[static_cast<std::size_t>(progressNum) % pts.size()]);
    }
  }
  lastPosition_ = position;
  hasLast_ = true;
}

void WaypointProgressTracker::Register(engine::TypeRegistry& reg) {
  reg.Enum<ProgressStyle>(
      "WaypointProgressTracker.ProgressStyle",
      {{"SmoothAlongRoute", ProgressStyle::SmoothAlongRoute}, {"PointToPoint", ProgressStyle::PointToPoint}});
  reg.Class<WaypointProgressTracker>("WaypointProgressTracker")
      .Base<engine::Component>()
      .Field("circuit", &WaypointProgressTracker::circuit)
      .Field("target", &WaypointProgressTracker::target)
      .Field("lookAheadForTargetOffset", &WaypointProgressTracker::lookAheadForTargetOffset)
      .Field("lookAheadForTargetFactor", &WaypointProgressTracker::lookAheadForTargetFactor)
      .Field("lookAheadForSpeedOffset", &WaypointProgressTracker::lookAheadForSpeedOffset)
      .Field("lookAheadForSpeedFactor", &WaypointProgressTracker::lookAheadForSpeedFactor)
      .Field("progressStyle", &WaypointProgressTracker::progressStyle);
}

// --- DuneBugged_Car ---

float DuneBugged_Car::progress() const {
  // Without a tracker the progress reads as 0.
  const WaypointProgressTracker* t = gvProgressionTraker.Get();
  return t ? t->progressDistance : 0.0f;
}

// Takes the zero-based index, not the place: index 1 is place 2 and gives "nd".
const char* DuneBugged_Car::PositionSuffix(int index) {
  switch (index) {
    case 0:
      return "st";
    case 1:
      return "nd";
    case 2:
      return "rd";
    default:
      return "th";
  }
}

void DuneBugged_Car::Start() {
  // The tracker is looked up on the parent, so this component has to sit directly below the
  // buggy's object for places and laps to work.
  if (engine::Transform* parent = transform().parent()) {
    gvProgressionTraker = parent->gameObject()->GetComponent<WaypointProgressTracker>();
    if (!myCar) myCar = parent->gameObject();
  }
  if (!gvText) gvText = GetComponent<engine::TextMesh>();
  Race* race = Race::Instance();
  engine::Object* root = myCar.Get();
  // A CarUserControl on the buggy marks a human racer; only the others draw a name from the race
  // manager's list.
  const bool human = root && root->GetComponent<CarUserControl>();
  if (!human && race) {
    if (race->backerNames.empty()) {
      engine::Log::Warning("More computer racers than racer names: this one races as \"Racer\"");
      gvName = gvShortName = "Racer";
    } else {
      const int i = engine::Random::Range(0, static_cast<int>(race->backerNames.size()));
      gvName = race->backerNames[static_cast<std::size_t>(i)];
      // Removing the drawn name keeps two computer racers from getting the same entry.
      race->backerNames.erase(race->backerNames.begin() + i);
      // The short name is what follows the last underscore: "Red_Crow" becomes "Crow", and a name
      // without one is used whole.
      const auto cut = gvName.rfind('_');
      gvShortName = cut == std::string::npos ? gvName : gvName.substr(cut + 1);
    }
    if (auto* t = gvText.Get()) t->SetText(gvShortName);
  }
  // Joining CarList matters for the label: Tick takes the racer's place from its index there.
  if (race) race->CarList.push_back(this);
}

void DuneBugged_Car::Update() {
  // Set again each frame so that the label keeps the same angle while the buggy above it turns.
  transform().SetRotation(engine::Quat::Euler(45, -90, 0));
  if (!Race::IsStarted || raceCompletedForMe) return;
  const float dt = engine::Time::deltaTime();
  _timer += dt;
  // Counts each frame's time, unlike _timer, which restarts at every Tick; this is the race time
  // reported at the finish.
  _totalTimer += dt;
  if (_timer < 0.1f) return;
  _timer = 0;
  Tick();
}

// Refreshes the place label, then derives the lap from distance and handles the finish and lap
// changes. It leaves early without a tracker or a race manager.
void DuneBugged_Car::Tick() {
  if (!gvProgressionTraker) return;
  Race* race = Race::Instance();
  if (!race) return;
  int index = 0;
  // A racer missing from the list keeps index 0 and so shows as first.
  for (std::size_t i = 0; i < race->CarList.size(); ++i)
    if (race->CarList[i].Get() == this) index = static_cast<int>(i);
  if (auto* t = gvText.Get())
    t->SetText((laps ? gvShortName + " - " : std::string()) + std::to_string(index + 1) + PositionSuffix(index));

  const float length = WaypointProgressTracker::CircuitLenght;
  // Guards the division below; the length stays 0 until a tracker has measured the circuit.
  if (length <= 0) return;
  // Whole circuits covered: 1100 units on a circuit of 500 give 2.
  newLaps = static_cast<int>(std::floor(progress() / length));
  engine::Object* root = myCar.Get();
  if (newLaps >= Race::TotalLaps) {
    // Stops Update from calling Tick again, so the winner text and the achievements are handled
    // once per racer.
    raceCompletedForMe = true;
    if (auto* t = gvText.Get()) {
      t->SetColor({0, 0, 0, 0});
      t->gameObject()->SetActive(false);
    }
    race->ShowWinnerText(gvShortName, _totalTimer, root);
    // Computer racers have no CarUserControl and skip the win flag and the achievements.
    if (auto* user = root ? root->GetComponent<CarUserControl>() : nullptr) {
      race->playerWin = true;
      if (_totalTimer <= 197) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::FLASH);
      if (user->onlyRetro && Options::instance().difficultyLevel.valueInt == 2 && race->iWinnerIndex <= 3)
        Achievements::instance().UnlockAchievement(ACHIEVEMENTS::CRAYFISH_TWIRLY);
    }
  }
  // Only a racer with a lap display reports laps to the race manager, and only when the count
  // changes; finishing the last lap ends the race for everyone.
  if (laps && newLaps != oldLaps) {
    if (newLaps < Race::TotalLaps) {
      race->Laps(newLaps);
      // NewLap depends on the exact object name, so renaming the player's buggy would silence it.
      if (root && root->name == "DuneBuggy_PLAYER" && newLaps > 0) race->NewLap();
    } else {
      race->EndRace();
    }
    if (auto* l = laps.Get()) l->SetText("LAP " + std::to_string(newLaps) + "/" + std::to_string(Race::TotalLaps));
  }
  oldLaps = newLaps;
}

void DuneBugged_Car::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBugged_Car>("DuneBugged_Car")
      .Base<engine::Component>()
      .Field("myCar", &DuneBugged_Car::myCar)
      .Field("gvText", &DuneBugged_Car::gvText)
      .Field("laps", &DuneBugged_Car::laps);
}

// --- DuneBugged_FinishChangeRoute ---

void DuneBugged_FinishChangeRoute::OnTriggerEnter(engine::Collider& other) {
  // The buggy is expected two levels above the collider; for a shallower hierarchy the root object
  // is tried. Whatever has no CarController is then ignored.
  engine::Transform* parent = other.transform().parent();
  engine::Object* buggy = parent && parent->parent() ? parent->parent()->gameObject() : nullptr;
  if (!buggy) buggy = other.transform().root()->gameObject();
  if (!buggy->GetComponent<CarController>()) return;
  // Any buggy sets the status, computer racers included, before the cases below are told apart.
  Race::RaceStatus = Race::RacePhase::FINISH;
  // With a camera assigned, the volume ends the level: the camera is switched off where it is, and
  // the buggy itself is left alone.
  if (AutoCam* cam = raceCamera.Get()) {
    cam->SetEnabled(false);
    if (Race* race = Race::Instance()) race->EndLevel();
    return;
  }
  if (isSecondFinish) {
    if (!buggy->GetComponent<CarUserControl>()) return;  // only human buggies are stopped here
    if (auto* c = buggy->GetComponent<CarUserControl>()) c->SetEnabled(false);
    if (auto* c = buggy->GetComponent<CarAIControl>()) c->SetEnabled(false);
    if (auto* c = buggy->GetComponent<CarController>()) c->SetEnabled(false);
    // Switching off the controls would leave the buggy rolling on its momentum, so the body is
    // stopped and taken out of the simulation's control too.
    if (auto* b = buggy->GetComponent<engine::Rigidbody>()) {
      b->SetVelocity(engine::Vector3(0.0f));
      b->isKinematic = true;
    }
    return;
  }
  engine::Log::Info(buggy->name + " Finish the race");
  if (auto* tracker = buggy->GetComponent<WaypointProgressTracker>()) {
    if (circuit) tracker->circuit = circuit;
    // progressDistance and progressNum were counted on the old circuit, so they restart at zero
    // after the switch.
    tracker->Reset();
    engine::Log::Info(buggy->name + " Finish the race");
  }
  // Comes after the route change, so the AI takes over with the tracker already on its new
  // circuit.
  if (auto* user = buggy->GetComponent<CarUserControl>()) user->GiveControlToAI();
}

void DuneBugged_FinishChangeRoute::Register(engine::TypeRegistry& reg) {
  // The three fields choose the volume's role: raceCamera takes precedence over isSecondFinish,
  // and circuit matters only when neither is set.
  reg.Class<DuneBugged_FinishChangeRoute>("DuneBugged_FinishChangeRoute")
      .Base<engine::Component>()
      .Field("raceCamera", &DuneBugged_FinishChangeRoute::raceCamera)
      .Field("isSecondFinish", &DuneBugged_FinishChangeRoute::isSecondFinish)
      .Field("circuit", &DuneBugged_FinishChangeRoute::circuit);
}

}  // namespace qor
