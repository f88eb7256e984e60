/*
 * Turns a player's controls into calls to the car's Move and lets an AI driver stand in for a
 * while. Update handles the horn and the first throttle that ends isDumb, and FixedUpdate reads
 * the controls for the physics step. A teleport or reset moves the buggy through PutBackOnRoute
 * and then calls GiveControlToAI, which disables this component and enables the AI control until
 * GiveControlToPlayer swaps them back. Speed limit and mass change with the driver, so those two
 * methods have to be kept in step.
 */
#include "game/vehicles/car/CarUserControl.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WaypointCircuit.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/PlayerManager.h"
#include "game/core/QorCONSTS.h"
#include "game/services/Options.h"
#include "game/vehicles/car/CarAIControl.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/car/TouchDriving.h"
#include "game/vehicles/race/DuneBugged_Car.h"
#include "game/vehicles/race/DuneBugged_Look.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"

namespace qor {

using Phase = DuneBugged_RaceManager::RacePhase;

// Places the buggy at a distance along its own tracker's circuit. Without a tracker or circuit
// nothing changes but the log.
void PutBackOnRoute(engine::Object& buggy, float progress) {
  auto* tracker = buggy.GetComponent<WaypointProgressTracker>();
  engine::WaypointCircuit* circuit = tracker ? tracker->circuit.Get() : nullptr;
  if (!circuit) {
    engine::Log::Warningf("{}: no route to put the buggy back on", buggy.name);
    return;
  }
  // The tracker has to agree with the new place, or its stored progress would still be that of the
  // old one.
  tracker->progressDistance = progress;
  const engine::Vector3 p = circuit->GetRoutePosition(progress) + engine::Vec::kUp * 2.0f;
  const engine::Vector3 dir = engine::Vec::Normalized(circuit->GetRouteDirection(progress));
  const engine::Quaternion q = engine::Quat::LookRotation(dir, engine::Vec::kUp);
  if (auto* body = buggy.GetComponent<engine::Rigidbody>()) {
    // With a body, its motion is replaced as well: the old spin is cleared and the speed becomes
    // 10 along the route.
    body->SetPosition(p);
    body->SetRotation(q);
    body->SetVelocity(dir * 10.0f);
    body->SetAngularVelocity(engine::Vector3(0.0f));
  } else {
    buggy.transform().SetPositionAndRotation(p, q);
  }
}

void ResetOnOwnRoute(engine::Object& buggy) {
  auto* tracker = buggy.GetComponent<WaypointProgressTracker>();
  if (!tracker) return;
  engine::Log::Warningf("{} was in the air too long: back on the route", buggy.name);
  // From 150 it goes back to 130. PutBackOnRoute stores that, so a second reset straight after
  // leads to 110.
  PutBackOnRoute(buggy, tracker->progressDistance - 20.0f);
}

void CarUserControl::Start() {
  m_Car = GetComponent<CarController>();
  PlayerManager::Setup();
  if (auto* input = engine::InputManager::Current())
    if (auto* p = input->GetPlayer(playerIndex)) p->SetMapsEnabled(true, "DuneBuggy");
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    using D = OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS;
    switch (Options::instance().difficultyLevel.enumValue()) {
      case D::EASY:
        body->drag = DuneBugged_RaceManager::EASY_DRAG;
        body->angularDrag = DuneBugged_RaceManager::EASY_ANGULARDRAG;
        break;
      case D::MEDIUM:
        body->drag = DuneBugged_RaceManager::NORMAL_DRAG;
        body->angularDrag = DuneBugged_RaceManager::NORMAL_ANGULARDRAG;
        break;
      case D::HARD:
        body->drag = DuneBugged_RaceManager::HARD_DRAG;
        body->angularDrag = DuneBugged_RaceManager::HARD_ANGULARDRAG;
        break;
    }
  }
  InitCommandList();
}

// A missing input manager or player reads as 0, the same as a released control.
float CarUserControl::Axis(const char* action) const {
  auto* input = engine::InputManager::Current();
  auto* p = input ? input->GetPlayer(playerIndex) : nullptr;
  return p ? p->GetAxis(action) : 0.0f;
}

// Forward throttle clears both flags; reverse, such as -1, clears isDumb but leaves onlyRetro. The
// time scale changes just on the call that ends isDumb.
void CarUserControl::UpdatePlayer1IsDumb(float throttle) {
  if (onlyRetro && throttle > 0) onlyRetro = false;
  if (isDumb && throttle != 0) {
    isDumb = false;
    engine::Time::SetTimeScale(1.4f);
  }
}

// Fire2 wins when both are held.
float CarUserControl::TouchThrottle(const TouchDriving& touch) { return touch.fire2 ? 1.0f : touch.fire3 ? -1.0f : 0.0f; }

void CarUserControl::Update() {
  if (!DuneBugged_RaceManager::IsStarted) return;
  const float axis = Axis("AcceleratorY");
  const TouchDriving touch = TouchDriving::Read();
  // The whole "or" is the condition: a stick value other than 0 wins, and touch is asked when the
  // stick rests and a pad is present.
  UpdatePlayer1IsDumb(axis != 0 || !touch.present ? axis : TouchThrottle(touch));
  UpdateHorn();
}

// True only in the frame of the press, even without an audio system, because CarHornsUserControl
// uses the result to warn the car ahead.
bool CarUserControl::UpdateHorn() {
  auto* input = engine::InputManager::Current();
  auto* p = input ? input->GetPlayer(playerIndex) : nullptr;
  // Both of the touch horn's edges are taken every frame, so that a stale one never fires later.
  const bool touchDown = TouchDriving::Down("Fire1");
  const bool touchUp = TouchDriving::Up("Fire1");
  if ((p && p->GetButtonDown("Attack0")) || touchDown) {
    if (auto* audio = engine::AudioSystem::Current()) {
      audio_horn_event = audio->CreateInstance(car_horn_path);
      auto* body = GetComponent<engine::Rigidbody>();
      audio_horn_event.Set3DAttributes(transform().position(), body ? body->velocity() : engine::Vector3(0.0f));
      audio_horn_event.AttachTo(gameObject());
      audio_horn_event.Start();
    }
    engine::Log::Info("Horn down");
    return true;
  }
  if ((p && p->GetButtonUp("Attack0")) || touchUp) {
    audio_horn_event.Stop(engine::StopMode::Immediate);
    audio_horn_event.Release();
    engine::Log::Info("Horn up");
  }
  return false;
}

void CarUserControl::ReadControls(float& steering, float& throttle) const {
  steering = throttle = 0;
  if (isDumb) return;
  const TouchDriving touch = TouchDriving::Read();
  throttle = touch.present ? TouchThrottle(touch) : Axis("AcceleratorY");
  if (DuneBugged_RaceManager::RaceStatus == Phase::WAIT_FOR_RESPAWN) throttle *= 0.35f;
  // The pad's left and right together cancel out.
  steering = touch.present ? TouchDriving::Axis(touch.right, touch.left) : Axis("SteeringX");
}

void CarUserControl::FixedUpdate() {
  // While isDumb is set Move isn't called at all, so the car gets neither steering nor drive from
  // here.
  if (isDumb || !m_Car) return;
  float h = 0, v = 0;
  ReadControls(h, v);
  // One value fills both accel and footbrake, and the clamps in TakeInput split it: 1 gives full
  // accel and no brake, -1 gives accel -0.5 and brake 1.
  m_Car->Move(h, v, v, 0, false);
}

// Once the component is disabled Update no longer sees the horn's release, so the sound has to be
// cut here.
void CarUserControl::OnDisable() {
  audio_horn_event.Stop(engine::StopMode::Immediate);
  audio_horn_event.Release();
}

void CarUserControl::InitCommandList() {
  static constexpr RepairCommandListType kRandom[] = {RepairCommandListType::UP, RepairCommandListType::DOWN,
                                                      RepairCommandListType::LEFT, RepairCommandListType::RIGHT};
  RepairCommandList.clear();
  std::string names;
  for (int i = 0; i < 5; ++i) {
    const RepairCommandListType c = kRandom[engine::Random::Range(0, 4)];
    RepairCommandList.push_back(c);
    names += c == RepairCommandListType::UP     ? "UP "
             : c == RepairCommandListType::DOWN ? "DOWN "
             : c == RepairCommandListType::LEFT ? "LEFT "
                                                : "RIGHT ";
  }
  iRepair = 0;
  engine::Log::Debug(names);
}

void CarUserControl::GiveControlToAI() {
  // Set before FadeOut, because the version in CarHornsUserControl returns at once while this is
  // false and the blinking would not begin.
  isControlledByAI = true;
  if (myAtlasDrawer) FadeOut();
  if (m_Car) m_Car->m_Topspeed = 400;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->mass = 1000;
  SetEnabled(false);
  if (auto* ai = GetComponent<CarAIControl>()) ai->SetEnabled(true);
  // After the finish the AI keeps the car: the limit goes back to 88 and no hand-back is
  // scheduled.
  if (DuneBugged_RaceManager::RaceStatus == Phase::FINISH) {
    if (m_Car) m_Car->m_Topspeed = 88;
    CancelInvoke("GiveControlToPlayer");  // an earlier teleport's hand-back must not undo the finish
    return;
  }
  Invoke(
      "GiveControlToPlayer", [this] { GiveControlToPlayer(); }, 10.0f);
}

// Sets the fixed numbers 88 and 5000 and not values saved earlier, so a car set up with others
// loses them after an AI turn.
void CarUserControl::GiveControlToPlayer() {
  isControlledByAI = false;
  if (auto* atlas = myAtlasDrawer.Get()) atlas->SetQuadColor({1, 1, 1, 1});
  if (m_Car) m_Car->m_Topspeed = 88;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->mass = 5000;
  SetEnabled(true);
  if (auto* ai = GetComponent<CarAIControl>()) ai->SetEnabled(false);
  // Drops a hand-back still pending, such as one from a second teleport within the 10 seconds.
  CancelInvoke("GiveControlToPlayer");
}

// At the finish the picture alternates between white here and a green tint in FadeIn, 0.65 seconds
// apart. In another phase both return without scheduling, which ends the chain.
void CarUserControl::FadeOut() {
  if (DuneBugged_RaceManager::RaceStatus != Phase::FINISH) return;
  if (auto* atlas = myAtlasDrawer.Get()) atlas->SetQuadColor({1, 1, 1, 1});
  Invoke(
      "FadeIn", [this] { FadeIn(); }, 0.65f);
}

void CarUserControl::FadeIn() {
  if (DuneBugged_RaceManager::RaceStatus != Phase::FINISH) return;
  if (auto* atlas = myAtlasDrawer.Get()) atlas->SetQuadColor({0.5f, 1, 0.5f, 1});
  Invoke(
      "FadeOut", [this] { FadeOut(); }, 0.65f);
}

// The friend's distance is applied to this buggy's own circuit, so both must follow the same
// route: with the friend at 300 it lands at 280. If the friend or a tracker is missing the buggy
// stays where it is, but the AI takes over all the same.
void CarUserControl::TeleportToFriend() {
  auto* self = GetComponent<WaypointProgressTracker>();
  CarUserControl* buddy = MyFriend.Get();
  auto* other = buddy ? buddy->GetComponent<WaypointProgressTracker>() : nullptr;
  if (self && other) PutBackOnRoute(*gameObject(), other->progressDistance - 20.0f);
  GiveControlToAI();
}

// Does more than turn the buggy: it goes back 20 along its route and the AI drives it on.
void CarUserControl::ResetRotation() {
  if (auto* self = GetComponent<WaypointProgressTracker>())
    PutBackOnRoute(*gameObject(), self->progressDistance - 20.0f);
  GiveControlToAI();
}

void CarUserControl::VibrateGamepad(float left, float right, float duration) {
  // A hit during a running vibration is dropped, not queued.
  if (!Options::instance().vibration.boolValue() || isVibrating) return;
  auto* input = engine::InputManager::Current();
  auto* p = input ? input->GetPlayer(playerIndex) : nullptr;
  if (!p || p->joystickCount() == 0) return;
  p->SetVibration(0, left);
  p->SetVibration(1, right);
  if (Game* g = Game::instance()) g->StartRoutine(Vibrate(duration), this);
}

// The flag is cleared after the motors stop, so one routine's stop can't cut off another's
// vibration.
engine::Routine CarUserControl::Vibrate(float duration) {
  isVibrating = true;
  co_await engine::WaitForSeconds{duration};
  if (auto* input = engine::InputManager::Current())
    if (auto* p = input->GetPlayer(playerIndex)) p->StopVibration();
  isVibrating = false;
}

// An impact of 5 gives both motors 0.5 for 0.05 seconds; harder hits ask for more strength and a
// longer time.
void CarUserControl::OnCollisionEnter(const engine::Collision& c) {
  const float s = engine::Vec::Magnitude(c.relativeVelocity);
  VibrateGamepad(s / 10, s / 10, s / 100);
}

void CarUserControl::Register(engine::TypeRegistry& reg) {
  reg.Class<CarUserControl>("CarUserControl")
      .Base<engine::Component>()
      .Field("MyFriend", &CarUserControl::MyFriend)
      .Field("myAtlasDrawer", &CarUserControl::myAtlasDrawer)
      .Field("playerIndex", &CarUserControl::playerIndex)
      .Field("car_horn_path", &CarUserControl::car_horn_path)
      .Method("GiveControlToPlayer", &CarUserControl::GiveControlToPlayer)
      .Method("GiveControlToAI", &CarUserControl::GiveControlToAI);
}

}  // namespace qor
