/*
 * Animates the fairground rides and the lever a character can pull. The carousel copies its speed
 * to its horses every frame, and each horse integrates that speed into an angle from which its
 * place, frame, bobbing and shading all follow. Stopping works through the same value: a separate
 * component lowers the carousel's speed in FixedUpdate, and the horses slow down with it. The
 * ferris wheel turns its parts by one shared rotation, while LVL_LUNAPARK_LockRotation cancels a
 * parent's turn so that what hangs on it stays upright.
 */
#include "game/levels/lunapark/LVL_LUNAPARK_Carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"

namespace qor {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;

namespace {
constexpr float kDegToRad = 0.017453292f;
}

// ---- a horse -------------------------------------------------------------------------------------

int LVL_LUNAPARK_CarouselHorse::FrameOf(float angleDegrees) {
  // fmod keeps the sign of its first argument, hence the fabs. From 90 degrees on the frame rises
  // by one every 22.5 degrees: 90 gives 0, 180 gives 4, 270 gives 8, and 450 wraps to 0. Below 90
  // it counts down, so 0 gives 4.
  const float r = std::fmod(90.0f - angleDegrees, 360.0f);
  return std::clamp(static_cast<int>(std::fabs(r / 22.5f)), 0, 15);
}

// Zeroing _time puts the horse back at its own offset on the next Step. Its speed is untouched, so
// it goes on turning from there until the speed reaches 0.
void LVL_LUNAPARK_CarouselHorse::StopRotation() {
  _time = 0.0f;
  stopped = true;
}

void LVL_LUNAPARK_CarouselHorse::Start() {
  if (engine::SpriteAnimator* a = horseAnimator.Get(); a && a->HasClip("carouselHorse_horse")) a->Play("carouselHorse_horse");
  _stickRenderer = gameObject()->GetComponent<engine::BaseSprite>();
}

// Advances the horse by dt seconds. Speed and offset are in degrees, and _time is the angle
// travelled so far rather than seconds.
void LVL_LUNAPARK_CarouselHorse::Step(float dt) {
  _time += dt * speed;
  _angle = _time + offset;
  const float a = _angle * kDegToRad;
  frame = FrameOf(_angle);
  if (engine::SpriteAnimator* anim = horseAnimator.Get()) anim->SetFrame(frame);
  const Vector3 c = center ? center->transform().position() : Vector3(0.0f);
  // The orbit is a flattened, slanted ellipse, not a circle. With radius 2, angle 0 lies 3 to the
  // right of the center at the same depth, and angle 90 lies 1 to the left and 1 deeper in z.
  _pos = Vector3(c.x + radius * std::cos(a) * 1.5f - radius * std::sin(a) * 0.5f, c.y, c.z + radius * std::sin(a) * 0.5f);
  transform().SetPosition(_pos);
  // The bobbing runs on _time, so it slows and halts together with the ride. The offset term keeps
  // horses at different places from rising in unison.
  const float wave = updownMag * std::cos(updownOffset + _time * updownSpeed * 0.01f + 2.0f * offset);
  const float b = wave - 1.5f;
  if (engine::SpriteAnimator* anim = horseAnimator.Get())
    anim->transform().SetPosition(Vector3(_pos.x, c.y + b, _pos.z - 0.15f));
  // Shades by depth: the grey is 1.75 at the lowest z of the orbit, 1.25 level with the center and
  // 0.75 at the highest z.
  const float g = 1.75f - 0.5f * (std::sin(a) + 1.0f);
  if (engine::BaseSprite* stick = _stickRenderer.Get()) stick->SetColor(engine::Color(g, g, g, 1.0f));
  // The shadow fades as the horse rises: its alpha stays at 0.5 up to a wave of 0.5, is 0.2 at 0.8
  // and reaches 0 at 1.
  if (engine::BaseSprite* shadow = horseShadow.Get())
    shadow->SetColor(engine::Color(1.0f, 1.0f, 1.0f, std::clamp(1.0f - wave, 0.0f, 0.5f)));
}

void LVL_LUNAPARK_CarouselHorse::Update() { Step(engine::Time::deltaTime()); }

void LVL_LUNAPARK_CarouselHorse::Register(engine::TypeRegistry& reg) {
  using H = LVL_LUNAPARK_CarouselHorse;
  reg.Class<H>("LVL_LUNAPARK_CarouselHorse")
      .Base<engine::Component>()
      .Field("center", &H::center)
      .Field("radius", &H::radius)
      .Field("speed", &H::speed)
      .Field("offset", &H::offset)
      .Field("updownSpeed", &H::updownSpeed)
      .Field("updownMag", &H::updownMag)
      .Field("updownOffset", &H::updownOffset)
      .Field("horseAnimator", &H::horseAnimator)
      .Field("horseShadow", &H::horseShadow);
}

// ---- the ride ------------------------------------------------------------------------------------

void LVL_LUNAPARK_Carousel::BringToStopPos() {
  for (const auto& h : horses)
    if (LVL_LUNAPARK_CarouselHorse* horse = h.Get()) horse->StopRotation();
}

void LVL_LUNAPARK_Carousel::Update() {
  // This overwrites the horses' own speed every frame, so a change of pace has to be made on the
  // carousel.
  for (const auto& h : horses)
    if (LVL_LUNAPARK_CarouselHorse* horse = h.Get()) horse->speed = speed;
}

void LVL_LUNAPARK_Carousel::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LUNAPARK_Carousel>("LVL_LUNAPARK_Carousel")
      .Base<engine::Component>()
      .Field("speed", &LVL_LUNAPARK_Carousel::speed)
      .Field("horses", &LVL_LUNAPARK_Carousel::horses);
}

void LVL_LUNAPARK_StopCarousel::Awake() {
  if (!carousel) carousel = engine::Object::FindObjectOfType<LVL_LUNAPARK_Carousel>(true);
}

// Handles stop as a one-shot request that resets the horses, and brakes on every call whether or
// not stop was set. The speed falls by 20 per second, so 60 takes 3 seconds, and max keeps it from
// going negative and turning the ride backwards.
void LVL_LUNAPARK_StopCarousel::FixedUpdate() {
  LVL_LUNAPARK_Carousel* c = carousel.Get();
  if (!c) return;
  if (stop) {
    stop = false;
    c->BringToStopPos();
  }
  c->speed = std::max(0.0f, c->speed - 20.0f * engine::Time::fixedDeltaTime());
}

void LVL_LUNAPARK_StopCarousel::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LUNAPARK_StopCarousel>("LVL_LUNAPARK_StopCarousel")
      .Base<engine::Component>()
      .Field("carousel", &LVL_LUNAPARK_StopCarousel::carousel)
      .Field("stop", &LVL_LUNAPARK_StopCarousel::stop);
}

// ---- the lever -----------------------------------------------------------------------------------

bool LVL_LUNAPARK_CarouselSwitch::CanInteract(Character* character) const {
  // Only a null character is left to the base class; for a real one the faction alone decides.
  if (!character) return InteractiveItem::CanInteract(character);
  return character->faction != Character::Faction::EVIL;
}

void LVL_LUNAPARK_CarouselSwitch::Begin() {
  InteractiveItem::Begin();
  if (Character* worker = interactingCharacter())
    if (CharacterDrawer* d = worker->drawer()) {
      // The clip has to be bound to CUSTOM before it is played, and Update watches that same slot
      // to learn when the pull is over.
      d->SetAnimationClipName(Anim::CUSTOM, "action", false);
      d->PlayAnimation(Anim::CUSTOM, 0.0f, 0.0f);
    }
  if (!sfx.empty())
    if (AudioManager* a = AudioManager::instance()) a->PlayEvent(sfx, transform().position(), 1.0f);
}

void LVL_LUNAPARK_CarouselSwitch::Update() {
  Character* worker = interactingCharacter();
  if (!worker || !_interacting) return;
  CharacterDrawer* d = worker->drawer();
  // A worker without a drawer has no clip to wait for, so the interaction ends on the first
  // Update.
  if (d && d->IsAnimationPlaying(Anim::CUSTOM)) return;
  EndCharacterInteraction();
  // The lever works once: nothing in this class enables it again.
  SetEnabled(false);
}

void LVL_LUNAPARK_CarouselSwitch::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LUNAPARK_CarouselSwitch>("LVL_LUNAPARK_CarouselSwitch")
      .Base<InteractiveItem>()
      .Field("sfx", &LVL_LUNAPARK_CarouselSwitch::sfx);
}

// ---- the ferris wheel ----------------------------------------------------------------------------

void LVL_LUNAPARK_FerrisWheel::Start() {
  // The cab supplies the starting angle; the other parts take it over on the first Update.
  if (engine::Object* c = cab.Get()) currentRotation = c->transform().rotation();
}

void LVL_LUNAPARK_FerrisWheel::Update() {
  float z = engine::QuatToEuler(currentRotation).z;
  // Brings a negative angle into 0 to 360, for example -10 to 350. Only z is carried on, so a tilt
  // about x or y is dropped.
  z = std::fmod(z + 360.0f, 360.0f);
  currentRotation = engine::EulerToQuat(Vector3(0.0f, 0.0f, z + engine::Time::deltaTime() * speed));
  for (engine::Object* part : {cab.Get(), vertical_front.Get(), vertical_back.Get(), horizontal.Get()})
    if (part) part->transform().SetRotation(currentRotation);
}

void LVL_LUNAPARK_FerrisWheel::Register(engine::TypeRegistry& reg) {
  using F = LVL_LUNAPARK_FerrisWheel;
  reg.Class<F>("LVL_LUNAPARK_FerrisWheel")
      .Base<engine::Component>()
      .Field("cab", &F::cab)
      .Field("vertical_front", &F::vertical_front)
      .Field("vertical_back", &F::vertical_back)
      .Field("horizontal", &F::horizontal)
      .Field("speed", &F::speed);
}

void LVL_LUNAPARK_LockRotation::Update() {
  const engine::Transform* parent = transform().parent();
  if (!parent) return;
  float z = std::fmod(parent->eulerAngles().z + 360.0f, 360.0f);
  // A parent turned by 30 degrees gives a local -30, which leaves no turn about z in the world.
  transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, -z));
}

void LVL_LUNAPARK_LockRotation::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LUNAPARK_LockRotation>("LVL_LUNAPARK_LockRotation").Base<engine::Component>();
}

}  // namespace qor
