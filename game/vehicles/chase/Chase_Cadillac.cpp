/*
 * Drives the player's car in the chase: the driver's throttle and steering and the passenger's
 * horn, turbo and super horn become forces, sounds, timers and effects. InitialStep binds the
 * input players and has to run first. FrameStep then reads input into accelerator and steering,
 * which PhysicsStep turns into a push. tAcceleration is the shared strength of that push: it grows
 * with time, drops on a crash in ContactStep and can be lifted by TurboStart. In phase -1 the car
 * steers itself through SelfDrivingStep, and in phase 5 both input and forces stop.
 */
#include "game/vehicles/chase/Chase_Cadillac.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/input/Controller.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerManager.h"
#include "game/services/Achievements.h"
#include "game/services/Options.h"
#include "game/ui/HUDPlayerSkillButton.h"
#include "game/vehicles/cameras/AutoCamHorn.h"
#include "game/vehicles/car/TouchDriving.h"
#include "game/vehicles/chase/Chase_Look.h"
#include "game/vehicles/chase/Chase_Traffic.h"
#include "game/vehicles/chase/MG_Chase_Manager.h"

namespace qor {

namespace {
// The hint icons and the button reads share these names, so a prompt shows the same action that is
// polled.
const char* const kHorn = "Attack0";
const char* const kTurbo = "Attack1";
const char* const kSuperHorn = "Block";

// Shifts the phase by one so that -1 can index a table: -1 gives 0, 1 gives 2, and phases from 2
// up, 5 included, share entry 3.
int PhaseIndex(int phase) { return std::clamp(phase + 1, 0, 3); }

// Rounds the remaining seconds up by truncating and adding one: 2.3 shows 3 and 0.4 shows 1, so a
// running countdown does not show 0. An icon without a text is skipped.
void ShowCountdown(ChaseSkillIcon* icon, float left, const engine::Color& c) {
  engine::TextMesh* t = icon && icon->myText ? icon->myText.Get() : nullptr;
  if (!t) return;
  t->gameObject()->SetActive(true);
  t->SetColor(c);
  t->SetText(std::to_string(static_cast<int>(left) + 1));
}

void HideCountdown(ChaseSkillIcon* icon) {
  if (icon && icon->myText) icon->myText->gameObject()->SetActive(false);
}
}  // namespace

int Chase_Cadillac::Difficulty() const { return static_cast<int>(Options::instance().difficultyLevel.enumValue()); }

// Lower bound of tAcceleration: the phase's table value less 5 per difficulty step. With
// difficulty 2 the floor lies 10 under the table value and the ceiling 10 over it, so a higher
// difficulty lets crashes cost more strength.
float Chase_Cadillac::StrengthFloor(int phase, int difficulty) const {
  return maxSpeedsByPhase[static_cast<std::size_t>(PhaseIndex(phase))] - 5.0f * static_cast<float>(difficulty);
}

float Chase_Cadillac::StrengthCeiling(int phase) const {
  return maxSpeedsByPhase[static_cast<std::size_t>(PhaseIndex(phase))] + 10.0f;
}

// Strength lost in a crash. A relative speed of 10 costs 4; anything under 1.25 still costs 0.5,
// and from 37.5 up the cost stays at 15.
float Chase_Cadillac::CrashCost(float relativeSpeed) { return std::clamp(relativeSpeed / 2.5f, 0.5f, 15.0f); }

void Chase_Cadillac::InitialStep() {
  rigidbody = GetComponent<engine::Rigidbody>();
  collider = GetComponent<engine::BoxCollider>();
  old_acceleration = acceleration;
  tMaxSpeed = maxSpeed;
  tAcceleration = 20;
  using C = Player::CONTROLLER;
  using H = Player::CHARACTER;
  // One chosen character is enough to keep the players as they are; the slots are filled in here
  // only when neither has one.
  if (PlayerManager::players[0].character() != H::NONE || PlayerManager::players[1].character() != H::NONE) {
    playerCount = PlayerManager::AreBothPlayers() ? 2 : 1;
  } else if (playerCount == 1 || playerCount == 2) {
    // The chase scene started on its own.
    PlayerManager::Join(0, C::KEYBOARD, H::GORM);
    PlayerManager::Join(1, playerCount == 2 ? C::KEYBOARD : C::CPU, H::VALIX);
  }
  playerCount = 2;
  engine::InputManager* input = engine::InputManager::Current();
  // A CPU slot leaves its id and input player untouched, and the tests for ids below zero read
  // that as a seat without a human.
  auto bind = [&](int slot, int& id, engine::Ref<engine::InputPlayer>& re) {
    const Player& p = PlayerManager::players[slot];
    if (p.controller() == C::CPU) return;
    id = slot;
    re = input ? input->GetPlayer(p.ID()) : nullptr;
  };
  bind(0, playerOne, rePlayerOne);
  bind(1, playerTwo, rePlayerTwo);
  // A single human both drives and works the horns.
  if (playerOne < 0 && playerTwo >= 0) {
    playerOne = playerTwo;
    rePlayerOne = rePlayerTwo;
  }
  if (playerTwo < 0 && playerOne >= 0) {
    playerTwo = playerOne;
    rePlayerTwo = rePlayerOne;
  }
  if (auto* audio = engine::AudioSystem::Current()) {
    audio_engine_event = audio->CreateInstance(car_engine_path);
    audio_engine_event.Set3DAttributes(transform().position(), Velocity());
    audio_engine_event.AttachTo(gameObject());
    audio_engine_event.Start();
  }
  std::vector<HUDPlayerSkillButton*> hints;
  // Shows a hint for its action and remembers it for the hiding pass below. The ids are read after
  // the seats were shared out, so a lone human's slot gets all four hints.
  auto bindHint = [&](HUDPlayerSkillButton* b, int player, const char* action) {
    if (!b) return;
    b->Show(player, action);
    hints.push_back(b);
  };
  bindHint(hornIcon ? hornIcon->hudButton.Get() : nullptr, playerTwo, kHorn);
  bindHint(nitroIcon ? nitroIcon->hudButton.Get() : nullptr, playerTwo, kTurbo);
  bindHint(superHornIcon ? superHornIcon->hudButton.Get() : nullptr, playerTwo, kSuperHorn);
  bindHint(gasSkillButton.Get(), playerOne, "AcceleratorY0");
  for (HUDPlayerSkillButton* b : hints) b->Hide();
  if (keepSkillHintsShown)
    for (HUDPlayerSkillButton* b : hints) b->gameObject()->SetActive(true);
  // Marks a controller whose lowercased name contains "fpc". PlayerOneControls does not stop time
  // to wait for the throttle of such a device.
  fakeController = false;
  if (engine::InputPlayer* p = rePlayerOne.Get())
    if (engine::Controller* c = p->lastActiveController().Get()) {
      std::string name = c->name();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
      fakeController = name == "uinput-fpc" || name.find("fpc") != std::string::npos;
    }
  if (MG_Chase_Manager* m = MG_Chase_Manager::Instance()) m->InitDriverAndPassenger();
}

// The car owns the event instances it created, so whatever is still playing is stopped and
// released with it.
void Chase_Cadillac::OnDestroy() {
  for (engine::EventInstance* e : {&audio_engine_event, &audio_horn_event, &audio_turbo_event}) {
    e->Stop();
    e->Release();
  }
  for (engine::EventInstance& e : audio_horns_events) {
    e.Stop();
    e.Release();
  }
}

// Runs the per-frame part. Outside phase 5, strength grows back by 2 per second within the phase's
// bounds, so a crash that cost 4 takes two seconds to make good. The engine sound is updated in
// every phase.
void Chase_Cadillac::FrameStep() {
  const int phase = ChasePhase();
  if (phase != 5) {
    tAcceleration = std::clamp(tAcceleration + 2 * engine::Time::deltaTime(), StrengthFloor(phase, Difficulty()),
                               StrengthCeiling(phase));
    // Both are cleared first because PlayerOneControls adds to them; without this, input would
    // pile up from frame to frame.
    accelerator = 0;
    steering = 0;
    if (rePlayerOne) PlayerOneControls();
    if (rePlayerTwo) PassengerControls();
  }
  // The goal rises linearly with speed, and RPM closes part of the gap each frame: at 60 frames a
  // second 35 * dt is about 0.58. The clamp to 1 keeps a long frame from overshooting. maxSpeed is
  // a divisor here and in PhysicsStep, so it must not be zero.
  const float goal = (Speed() / maxSpeed) * (rpm_max - rpm_min) + 620;
  RPM += (goal - RPM) * std::clamp(35 * engine::Time::deltaTime(), 0.0f, 1.0f);
  audio_engine_event.SetParameter("RPM", RPM);
}

void Chase_Cadillac::PlayerOneControls() {
  engine::InputPlayer* p = rePlayerOne.Get();
  if (!p) return;
  // The axis is subtracted because positive steering pushes towards +x in PhysicsStep, so a
  // positive axis value steers towards -x.
  steering -= p->GetAxis("SteeringY0");
  accelerator += p->GetAxis("AcceleratorY0");
  // The touch arrows replace both: down steers one way and up the other, left drives on.
  if (const TouchDriving touch = TouchDriving::Read(); touch.present) {
    steering = TouchDriving::Axis(touch.down, touch.up);
    accelerator = TouchDriving::Axis(touch.left, touch.right);
  }
  if (isDumb) {
    engine::Controller* c = p->lastActiveController().Get();
    if (c && c->type() == engine::ControllerType::Joystick && ChasePhase() >= 0 && !fakeController) {
      // The chase holds still until a gamepad driver finds the throttle.
      if (accelerator != 0) {
        isDumb = false;
        if (gamepadTriggerHint) gamepadTriggerHint->SetActive(false);
        engine::Time::SetTimeScale(1);
      } else {
        if (gamepadTriggerHint) gamepadTriggerHint->SetActive(true);
        engine::Time::SetTimeScale(0);
      }
    }
  }
  if (gasSkillButton) gasSkillButton->Show(playerOne, "AcceleratorY0");
  Needle();
  // The flag makes the unlock call happen once instead of on each frame spent at 44 or more.
  const float vz = Velocity().z;
  if (!backToFagioli && vz >= 44) {
    Achievements::instance().UnlockAchievement(ACHIEVEMENTS::BACK_TO_ZADUZ);
    backToFagioli = true;
  }
  if (nitroInUse)
    for (std::size_t i = 0; i < mphSprites.size() && i < mphSpeeds.size(); ++i)
      if (engine::Sprite* lamp = mphSprites[i].Get()) {
        engine::Color c = lamp->color();
        // Lights each lamp within half a unit of speed: for an mphSpeeds entry of 50 the alpha is
        // 0 at a speed of 25 and 1 at 25.5. It is not clamped, so it goes negative below that and
        // far over 1 above it.
        c.a = 2 * vz - mphSpeeds[i];
        lamp->SetColor(c);
      }
}

// Turns the speed needle towards 160 - 8 * speed: 160 at rest, 0 at speed 20, and the end of the
// scale, -160, at 40. It swings up the scale at 480 degrees per second and falls back at 256, and
// the max and min stop it at the goal.
void Chase_Cadillac::Needle() {
  const float dt = engine::Time::deltaTime();
  lancettaRotationZGoal = 160 - 8 * Velocity().z;
  float& a = lancettaRotationEuler.z;
  if (lancettaRotationZGoal <= -160) {
    // At the end of the scale the needle trembles.
    lancettaRotationZGoal = -160;
    // These steps are deliberately not limited to the goal, so the needle keeps crossing it. At 60
    // frames a second it drops 8 degrees when above -160 and otherwise climbs about 4.3.
    a += a > -160 ? -480 * dt : 256 * dt;
  } else if (lancettaRotationZGoal < a) {
    a = std::max(lancettaRotationZGoal, a - 480 * dt);
  } else {
    a = std::min(lancettaRotationZGoal, a + 256 * dt);
  }
  if (engine::Object* n = lancettaSpeed.Get()) n->transform().SetEulerAngles(lancettaRotationEuler);
}

// Handles the three skills from press to cooldown. The early return also freezes their timers, so
// no turbo or cooldown time passes in phase -1 or 5.
void Chase_Cadillac::PassengerControls() {
  const int phase = ChasePhase();
  engine::InputPlayer* p = rePlayerTwo.Get();
  if (!p || phase == -1 || phase == 5) return;
  const std::pair<ChaseSkillIcon*, const char*> icons[3] = {
      {hornIcon.Get(), kHorn}, {nitroIcon.Get(), kTurbo}, {superHornIcon.Get(), kSuperHorn}};
  for (const auto& [icon, action] : icons) {
    if (!icon) continue;
    if (icon->hudButton) icon->hudButton->Show(playerTwo, action);
    if (p->GetButton(action))
      icon->SetPressed();
    else
      icon->SetReleased();
  }
  // The touch buttons' one-shot edges, each taken once a frame (all false without touch controls).
  const bool turboDown = TouchDriving::Down("Fire2"), turboUp = TouchDriving::Up("Fire2");
  // Taking the edges here, and not inside the || tests below, means a pad press in the same frame
  // cannot leave a touch edge pending.
  const bool hornDown = TouchDriving::Down("Fire1"), hornUp = TouchDriving::Up("Fire1");
  const bool superDown = TouchDriving::Down("Fire3"), superUp = TouchDriving::Up("Fire3");
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 pos = transform().position();
  // Horn.
  if (p->GetButtonDown(kHorn) || hornDown) {
    if (hornIcon) hornIcon->SetPressed();
    if (auto* audio = engine::AudioSystem::Current()) {
      audio_horn_event = audio->CreateInstance(car_horn_path);
      audio_horn_event.Set3DAttributes(pos, Velocity());
      audio_horn_event.AttachTo(gameObject());
      audio_horn_event.Start();
    }
    engine::RaycastHit h;
    // The plain horn probes a thin path straight ahead, starting 3 units in front of the car's
    // position, and takes a single hit. Only a Chase_Car there reacts, and only on the press, not
    // while the horn is held.
    if (engine::Physics::SphereCast(pos + engine::Vector3(0, 0, 3), 0.35f, engine::Vector3(0, 0, 1), h, 10,
                                    engine::Layers::kDefaultRaycastLayers, engine::QueryTriggerInteraction::UseGlobal,
                                    Self())) {
      engine::Log::Debug(h.gameObject ? h.gameObject->name : std::string());
      if (Chase_Car* car = ChaseCarOn(h.gameObject.Get())) car->BeepBeep();
    }
  } else if (p->GetButtonUp(kHorn) || hornUp) {
    if (hornIcon) hornIcon->SetReleased();
    audio_horn_event.Stop(engine::StopMode::Immediate);
    audio_horn_event.Release();
    engine::Log::Info("Horn up");
  }
  // Turbo.
  if (p->GetButtonDown(kTurbo) || turboDown) {
    if (nitroIcon) nitroIcon->SetPressed();
    // The icon reacts to every press, but a press during use or cooldown starts nothing.
    if (!nitroInUse && !nitroInCooldown) TurboStart();
  } else if (p->GetButtonUp(kTurbo) || turboUp) {
    if (nitroIcon) nitroIcon->SetReleased();
  }
  // Green digits count the use down and red ones the cooldown. TurboEnd zeroes the cooldown timer
  // and sets its flag, so the cooldown block below already runs in the same frame.
  if (nitroInUse) {
    nitroInUseTimer += dt;
    if (nitroInUseTimer > nitroDuration)
      TurboEnd();
    else
      ShowCountdown(nitroIcon.Get(), nitroDuration - nitroInUseTimer, engine::Color(0, 1, 0, 1));
  }
  // Super horn.
  if (p->GetButtonDown(kSuperHorn) || superDown) {
    if (superHornIcon) superHornIcon->SetPressed();
    // The press only starts the sound. The blast and its cooldown wait for the release.
    if (!superhornsInCooldown) {
      if (auto* audio = engine::AudioSystem::Current()) {
        audio_horns_events[0] = audio->CreateInstance(car_horns_paths[0]);
        audio_horns_events[0].Set3DAttributes(pos, Velocity());
        audio_horns_events[0].AttachTo(gameObject());
        audio_horns_events[0].Start();
      }
      engine::Log::Info("Horn down");
    }
  } else if (p->GetButtonUp(kSuperHorn) || superUp) {
    if (superHornIcon) superHornIcon->SetReleased();
    if (!superhornsInCooldown) SuperHornBlast();
  }
  // The timer runs on outside a cooldown too, which does no harm because SuperHornBlast zeroes it
  // before setting the flag that makes it count.
  timerSuperHorns += dt;
  if (superhornsInCooldown) {
    if (timerSuperHorns > cdSuperHorns) {
      HideCountdown(superHornIcon.Get());
      superhornsInCooldown = false;
      if (superHornIcon) superHornIcon->InCooldown(false, 0);
    } else {
      ShowCountdown(superHornIcon.Get(), cdSuperHorns - timerSuperHorns, engine::Color(1, 0, 0, 1));
    }
  }
  nitroCooldownTimer += dt;
  if (nitroInCooldown) {
    if (nitroCooldownTimer > cdNitro) {
      HideCountdown(nitroIcon.Get());
      nitroInCooldown = false;
      if (nitroIcon) nitroIcon->InCooldown(false, 0);
    } else {
      ShowCountdown(nitroIcon.Get(), cdNitro - nitroCooldownTimer, engine::Color(1, 0, 0, 1));
    }
  }
}

// Starts the boost: TURBO scales the throttle part of the push in PhysicsStep but not the steering
// part. PassengerControls calls this only when the turbo is neither in use nor cooling down.
void Chase_Cadillac::TurboStart() {
  nitroInUseTimer = 0;
  nitroInUse = true;
  if (nitroIcon) nitroIcon->InUse(true, nitroDuration);
  TURBO = 1.5f;
  // The blur belongs to the camera rig, so it is looked up on first use and then kept.
  if (!blur)
    if (AutoCamHorn* rig = AutoCamHorn::Instance())
      blur = rig->gameObject()->GetComponentInChildren<engine::RadialBlur>(true);
  // Lifts a car weakened by crashes to the phase's table value at once; a strength already above
  // that is kept.
  tAcceleration = std::max(tAcceleration, maxSpeedsByPhase[static_cast<std::size_t>(PhaseIndex(ChasePhase()))]);
  if (engine::RadialBlur* b = blur.Get()) {
    b->strength = 0;
    b->SetEnabled(true);
    // A fade-out from TurboEnd finishes by disabling the blur, so it is killed before the new
    // tween takes over. The strength then rises to 0.2 over five seconds.
    twBlur.Kill();
    twBlur = engine::Tweens::To([b] { return b->strength; }, [b](float v) { b->strength = v; }, 0.2f, 5, b);
  }
  if (turboParticleSystem) turboParticleSystem->SetEmissionEnabled(true);
  if (auto* audio = engine::AudioSystem::Current()) {
    audio_turbo_event = audio->CreateInstance("event:/LEVELS/HIGHWAY/Boost");
    audio_turbo_event.Set3DAttributes(transform().position(), Velocity());
    audio_turbo_event.AttachTo(gameObject());
    audio_turbo_event.Start();
  }
  engine::Log::Info("TURBO");
  if (nitroLensFlareParticle) nitroLensFlareParticle->Emit(10);
  for (auto& ref : nitroLights)
    if (engine::Sprite* lamp = ref.Get()) {
      // Each lamp fades in over two seconds and out over five. The callbacks hold the handle and
      // test it again, since the sprite may be gone by the time they run.
      lamp->SetColor(engine::Color(1, 1, 1, 0));
      engine::Tweens::FadeOf(*lamp, 1, 2).SetEase(engine::Ease::Linear).OnComplete([ref] {
        if (engine::Sprite* l = ref.Get())
          engine::Tweens::FadeOf(*l, 0, 5).SetEase(engine::Ease::Linear).OnComplete([ref] {
            if (engine::Sprite* l2 = ref.Get()) l2->SetColor(engine::Color(1, 1, 1, 0));
          });
      });
    }
}

// Ends the boost and opens the cooldown. The blur fades within a quarter of a second and is
// disabled only when that is done, so it does not cut off abruptly.
void Chase_Cadillac::TurboEnd() {
  nitroCooldownTimer = 0;
  nitroInUse = false;
  nitroInCooldown = true;
  if (nitroIcon) nitroIcon->InCooldown(true, cdNitro);
  TURBO = 1;
  if (!blur)
    if (AutoCamHorn* rig = AutoCamHorn::Instance())
      blur = rig->gameObject()->GetComponentInChildren<engine::RadialBlur>(true);
  if (engine::RadialBlur* b = blur.Get()) {
    twBlur.Kill();
    twBlur =
        engine::Tweens::To([b] { return b->strength; }, [b](float v) { b->strength = v; }, 0, 0.25f, b).OnComplete([b] {
          b->SetEnabled(false);
        });
  }
  if (turboParticleSystem) turboParticleSystem->SetEmissionEnabled(false);
  audio_turbo_event.Stop(engine::StopMode::AllowFadeout);
  audio_turbo_event.Release();
  for (auto& ref : mphSprites)
    if (engine::Sprite* lamp = ref.Get()) {
      // PlayerOneControls can leave an alpha far above 1: speed 30 against an entry of 50 gives
      // 10. Without the cut to 1 the lamp would look fully lit for much of the fade. nitroInUse is
      // already false here, so the fade is not overwritten by new alphas.
      if (lamp->color().a > 1) lamp->SetColor(engine::Color(1, 1, 1, 1));
      engine::Tweens::FadeOf(*lamp, 0, 5);
    }
}

// Fires on release of the super horn: starts the cooldown, ends the held sound and throws the cars
// ahead aside. The sweep is 3.5 units in radius and returns all hits, unlike the plain horn's
// single one.
void Chase_Cadillac::SuperHornBlast() {
  timerSuperHorns = 0;
  superhornsInCooldown = true;
  if (superHornIcon) superHornIcon->InCooldown(true, cdSuperHorns);
  for (engine::EventInstance& e : audio_horns_events)
    if (e.IsValid()) {
      e.Stop(engine::StopMode::AllowFadeout);
      e.Release();
    }
  engine::Log::Info("Horns up");
  if (AudioManager* am = AudioManager::instance()) am->PlayOneShot("event:/LEVELS/HIGHWAY/BigHorn_SHOOT", gameObject());
  if (waveParticleSystem) waveParticleSystem->Emit(100);
  const engine::Vector3 pos = transform().position();
  const std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
      pos + engine::Vector3(0, 0, 3), 3.5f, engine::Vector3(0, 0, 1), 15, engine::Layers::kDefaultRaycastLayers,
      engine::QueryTriggerInteraction::UseGlobal, Self());
  for (const engine::RaycastHit& h : hits) {
    Chase_Car* car = ChaseCarOn(h.gameObject.Get());
    // This car is a Chase_Car itself and must not be pushed by its own horn.
    if (!car || car == this) continue;
    if (car->rigidbody) {
      car->rigidbody->drag = 0.1f;
      const engine::Vector3 away = engine::Vec::Normalized(car->transform().position() - pos);
      car->rigidbody->AddForce(away * 25000.0f, engine::ForceMode::Impulse);
    }
    car->collisionCounter = 0;
    car->CollisionCounterEnd();
    // Sends each car outwards, away from this one: UP moves towards -x and lower lanes, DOWN
    // towards +x and higher ones. A car level in x goes DOWN. The clamp keeps a car from lane 0 or
    // 3 on the road's lanes.
    if (car->transform().position().x < pos.x) {
      car->state = ChaseCarState::UP;
      car->myLane = std::clamp(car->myLane - 1, 0, 3);
    } else {
      car->state = ChaseCarState::DOWN;
      car->myLane = std::clamp(car->myLane + 1, 0, 3);
    }
    if (AudioManager* am = AudioManager::instance())
      am->PlayEvent("event:/LEVELS/HIGHWAY/HitCar", pos, 1, {{"Intensity", 5}});
    if (glassParticle) {
      glassParticle->transform().SetPosition(h.point);
      glassParticle->Emit(2 * static_cast<int>(Speed()));
    }
  }
}

// Turns the frame's controls into a push. Sideways push scales with speed, so a standing car
// cannot slide sideways; at half of maxSpeed full steering pushes as hard as full throttle without
// turbo. With strength 20 and turbo, full throttle gives 30 forward.
void Chase_Cadillac::PhysicsStep() {
  const int phase = ChasePhase();
  if (!rigidbody || phase == 5) return;
  if (phase == -1) {
    SelfDrivingStep();
    return;
  }
  const engine::Vector3 v = Velocity();
  // Braking stops working once the car no longer moves forward, so holding reverse cannot drive it
  // backwards. Steering is part of the same force and is dropped with it.
  if (!(accelerator < 0 && v.z <= 0)) {
    const engine::Vector3 f = tAcceleration * (engine::Vector3(0, 0, 1) * accelerator * TURBO +
                                               engine::Vector3(1, 0, 0) * 2.0f * steering * Speed() / maxSpeed);
    rigidbody->AddForce(f, engine::ForceMode::Acceleration);
  }
  // With no steering, sideways speed dies away: a physics step of 0.02 s removes 40 percent of it.
  // The target keeps only z, so vertical speed is damped as well.
  if (v.x != 0 && steering == 0) {
    const float k = std::clamp(20 * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
    rigidbody->SetVelocity(v + (engine::Vector3(0, 0, v.z) - v) * k);
  }
}

// Follows a lane and the traffic ahead without a driver. It first sets a target speed from what
// lies ahead, then a sideways direction from the lane, and finally combines both in one Push.
void Chase_Cadillac::SelfDrivingStep() {
  const float fdt = engine::Time::fixedDeltaTime();
  const engine::Vector3 pos = transform().position();
  const engine::Vector3 vel = Velocity();
  const engine::Vector3 half = HalfExtents();
  engine::RaycastHit h;
  // The sweep follows the velocity, which has no direction at standstill; a standing car therefore
  // counts as having a clear road.
  if (glm::length(vel) > 1e-5f &&
      engine::Physics::BoxCast(pos + engine::Vector3(0, 1, 0), half, engine::Vec::Normalized(vel), h,
                               transform().rotation(), 25, engine::Layers::kDefaultRaycastLayers,
                               engine::QueryTriggerInteraction::UseGlobal, Self())) {
    if (engine::Rigidbody* body = HitBody(h)) {
      Chase_Car* other = ChaseCarOn(body->gameObject());
      // Gap between the bumpers rather than the centres: centres 10 apart with half lengths of 2.5
      // each leave 5.
      obstacleDistanceFront = engine::Vec::Distance(h.gameObject->transform().position(), pos) - half.z -
                              (other ? other->HalfExtents().z : 0.0f);
      const float s = glm::length(body->velocity());
      // Matches the speed of a slower body ahead, and drifts back to the car's own maxSpeed behind
      // a faster one. A hit without a rigidbody changes neither target speed nor distance.
      if (maxSpeed > s)
        tMaxSpeed += (s - tMaxSpeed) * std::clamp(10 * fdt, 0.0f, 1.0f);
      else
        tMaxSpeed += (maxSpeed - tMaxSpeed) * std::clamp(5 * fdt, 0.0f, 1.0f);
      // A lane change is considered only while going straight, so one under way is not replaced,
      // and the random draw keeps it from happening on every step.
      if (state == ChaseCarState::FORWARD && engine::Random::Range(0, 10) == 0) {
        UpdateNearestLane();
        myLane = nearestLane;
        CheckForFreeLanes();
      }
    }
  } else {
    tMaxSpeed += (maxSpeed - tMaxSpeed) * std::clamp(15 * fdt, 0.0f, 1.0f);
    obstacleDistanceFront = 9999;
  }
  myLane = std::clamp(myLane, 0, 3);
  const float laneX = LaneX(myLane), x = LocalX();
  distanceFromMyLane = std::fabs(laneX - x);
  // Within 0.25 of the lane centre the car has arrived. Further out, the sideways part equals the
  // distance, capped at 1, so it weakens on approach. A car that has crossed the centre flips its
  // state and steers back on the next step.
  if (distanceFromMyLane > 0.25f) {
    if (state == ChaseCarState::DOWN) {
      changeLaneVector = engine::Vector3(1, 0, 0) * std::min(distanceFromMyLane, 1.0f);
      if (x > laneX) state = ChaseCarState::UP;
    } else if (state == ChaseCarState::UP) {
      changeLaneVector = engine::Vector3(-1, 0, 0) * std::min(distanceFromMyLane, 1.0f);
      if (x < laneX) state = ChaseCarState::DOWN;
    } else {
      changeLaneVector = engine::Vector3(0.0f);
    }
  } else {
    changeLaneVector = engine::Vector3(0.0f);
    if (state != ChaseCarState::FORWARD) {
      // Drops the leftover sideways speed on arrival, which would otherwise carry the car past its
      // lane.
      rigidbody->SetVelocity(engine::Vector3(0, 0, rigidbody->velocity().z));
      engine::Log::Debug(fmt::format("STOP TURNING {} IN LANE {} MYPOS: {} MYLANEPOS:{}",
                                     state == ChaseCarState::UP ? "UP" : "DOWN", myLane, x, laneX));
      state = ChaseCarState::FORWARD;
    }
  }
  engine::Vector3 dir;
  // Below the target speed the car pushes forward. Above it, it stops pushing only when an
  // obstacle is nearer than 12, and then just the lane change remains.
  if (tMaxSpeed > Speed())
    dir = engine::Vector3(0, 0, 1) + changeLaneVector;
  else
    dir = obstacleDistanceFront < 12 ? changeLaneVector : engine::Vector3(0, 0, 1) + changeLaneVector;
  Push(15, dir);
}

// Puts a copy of the glass template at a random spot beside it. The copy is switched on
// separately, so the template can stay inactive. Harder hits leave larger, longer-lasting cracks:
// relative speed 30 gives size 1.5 and a fade of 7.5 seconds.
void Chase_Cadillac::Crack(float relativeSpeed) {
  engine::Object* tpl = brokenGlass.Get();
  if (!tpl) return;
  engine::Object* crack = engine::Object::Instantiate(tpl, tpl->transform().parent());
  crack->transform().SetLocalPosition(
      engine::Vector3(engine::Random::Range(-100.0f, 100.0f), engine::Random::Range(-60.0f, 60.0f), 0.5f));
  crack->SetActive(true);
  const float size = std::clamp(relativeSpeed / 20, 0.5f, 3.0f);
  crack->transform().SetLocalScale(crack->transform().localScale() * size);
  const engine::Vector2 r = engine::Random::insideUnitCircle();
  engine::Tweens::PunchScale(crack->transform(), engine::Vector3(r.x, r.y, 0), 0.5f, 10, 1);
  if (auto* s = crack->GetComponent<engine::Sprite>()) engine::Tweens::ColorOf(*s, engine::Color(0, 0, 0, 0), size * 5);
}

// Reacts to a hit. Sound, glass and sprite shake follow for whatever was struck outside layer 10,
// but strength, a crack and the crash dialogue are at stake only when it is no obstacle or a
// STATIC one.
void Chase_Cadillac::ContactStep(const engine::Collision& c) {
  engine::Object* other = c.gameObject.Get();
  if (!other || other->layer == 10) return;
  // The collider may sit on a child of the body, so both objects are searched for an obstacle and
  // a car.
  engine::Object* owner = c.rigidbody ? c.rigidbody->gameObject() : other;
  const float rel = glm::length(c.relativeVelocity);
  const Chase_Obstacle* obstacle = owner->GetComponent<Chase_Obstacle>();
  if (!obstacle) obstacle = other->GetComponent<Chase_Obstacle>();
  if (!obstacle || obstacle->obstacleType == ChaseObstacleType::STATIC) {
    const int phase = ChasePhase();
    tAcceleration =
        std::clamp(tAcceleration - CrashCost(rel), StrengthFloor(phase, Difficulty()), StrengthCeiling(phase));
    Crack(rel);
    if (MG_Chase_Manager* m = MG_Chase_Manager::Instance()) m->CrashDialogue();
    if (ChaseCarOn(owner) || ChaseCarOn(other)) safetyFirst = false;
  }
  if (AudioManager* am = AudioManager::instance())
    am->PlayEvent("event:/LEVELS/HIGHWAY/HitCar", transform().position(), 1, {{"Intensity", rel * 0.5f}});
  if (glassParticle && !c.contacts.empty()) {
    glassParticle->transform().SetPosition(c.contacts.front().point);
    glassParticle->Emit(2 * static_cast<int>(Speed()));
  }
  if (engine::Sprite* s = carSprite.Get()) {
    // A second hit during a shake would start from a shifted position, so the old tween is killed
    // and the sprite put back to zero first. Only the sprite moves; the physics body is left
    // alone.
    tw.Kill();
    s->transform().SetLocalPosition(engine::Vector3(0.0f));
    const engine::Vector3 punch = (engine::Vector3(0, -1, 0) + engine::Vec::Normalized(c.relativeVelocity)) / 15.0f;
    engine::Ref<engine::Sprite> ref = s;
    tw = engine::Tweens::PunchPosition(s->transform(), punch, rel * 0.5f, 1, 1).OnComplete([ref] {
      if (engine::Sprite* sp = ref.Get()) sp->transform().SetLocalPosition(engine::Vector3(0.0f));
    });
  }
}

// Exposes the listed fields by name on top of those of Chase_Car. Running state such as timers and
// cooldown flags is not listed. mphSprites is, but mphSpeeds is not; the lamp loop stops at the
// shorter of the two.
void Chase_Cadillac::Register(engine::TypeRegistry& reg) {
  reg.Class<Chase_Cadillac>("Chase_Cadillac")
      .Base<Chase_Car>()
      .Field("playerCount", &Chase_Cadillac::playerCount)
      .Field("hornIcon", &Chase_Cadillac::hornIcon)
      .Field("nitroIcon", &Chase_Cadillac::nitroIcon)
      .Field("superHornIcon", &Chase_Cadillac::superHornIcon)
      .Field("gasSkillButton", &Chase_Cadillac::gasSkillButton)
      .Field("keepSkillHintsShown", &Chase_Cadillac::keepSkillHintsShown)
      .Field("lancettaSpeed", &Chase_Cadillac::lancettaSpeed)
      .Field("brokenGlass", &Chase_Cadillac::brokenGlass)
      .Field("glassParticle", &Chase_Cadillac::glassParticle)
      .Field("car_engine_path", &Chase_Cadillac::car_engine_path)
      .Field("rpm_min", &Chase_Cadillac::rpm_min)
      .Field("rpm_max", &Chase_Cadillac::rpm_max)
      .Field("gamepadTriggerHint", &Chase_Cadillac::gamepadTriggerHint)
      .Field("car_horn_path", &Chase_Cadillac::car_horn_path)
      .Field("nitroDuration", &Chase_Cadillac::nitroDuration)
      .Field("cdNitro", &Chase_Cadillac::cdNitro)
      .Field("cdSuperHorns", &Chase_Cadillac::cdSuperHorns)
      .Field("turboParticleSystem", &Chase_Cadillac::turboParticleSystem)
      .Field("nitroLensFlareParticle", &Chase_Cadillac::nitroLensFlareParticle)
      .Field("waveParticleSystem", &Chase_Cadillac::waveParticleSystem)
      .Field("nitroLights", &Chase_Cadillac::nitroLights)
      .Field("mphSprites", &Chase_Cadillac::mphSprites);
}

}  // namespace qor
