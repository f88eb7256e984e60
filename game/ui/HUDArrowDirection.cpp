/*
 * Places and animates the pointing hand, and a variant of it that hovers over a downed hero. Each
 * fixed step computes a fresh position, either from the target seen through the game camera or
 * from a screen edge, adds the bobbing and the offset, and writes it as a local position under the
 * screen camera. Initialize must have found the sprite and the cameras first, since without them a
 * step moves nothing. The variant shares this stepping and changes only its setup and its bobbing
 * speed.
 */
#include "game/ui/HUDArrowDirection.h"

#include <cmath>
#include <numbers>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/QorGFXS.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/HintManager.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

using engine::Vector3;

namespace {
// The hands live under the screen camera, which looks down +z: one unit in front of it they show
// over the game picture (behind it, as they once were, nothing drew them in play).
constexpr float kDepth = 1.0f;
}  // namespace

// The game camera is cleared first, so if none is found the reference stays empty and FixedUpdate
// leaves the hand where it is. An unknown "Screen" layer gives a negative number, and the object
// then keeps its layer.
void HUDArrowDirection::FindCameras() {
  _renderCam.Reset();
  if (engine::Object* cam = engine::Object::FindWithTag(CameraManager::GAME_CAMERA_TAG))
    _renderCam = cam->GetComponent<engine::Camera>();
  _screenCamera = engine::Object::FindWithTag("MainCamera");
  _screenQuadScale = CameraManager::SCREEN_RESOLUTION;
  const int screen = engine::Layers::NameToLayer("Screen");
  if (screen >= 0) gameObject()->layer = screen;
}

void HUDArrowDirection::Initialize() {
  // The latest hand to run this becomes the shared instance. The downed hero's arrow overrides
  // Initialize without calling it, so it does not replace the main hand.
  _instance = this;
  _sprite = gameObject()->GetComponent<engine::BaseSprite>();
  FindCameras();
  // Its places are in screen units: it lives under the screen camera.
  if (_sprite && !transform().parent())
    if (engine::Object* screen = _screenCamera.Get()) transform().SetParent(&screen->transform(), false);
  direction = DIRECTION::RIGHT;
  _t = 0.0f;
}

void HUDArrowDirection::SetTarget(engine::Transform* t) { target = t ? t->gameObject() : nullptr; }

bool HUDArrowDirection::IsVisible() const {
  const engine::BaseSprite* s = _sprite.Get();
  return s && s->enabled();
}

// With hints off this does nothing at all: a hand already shown is not hidden by it.
void HUDArrowDirection::Show(bool enableSound) {
  if (!HintManager::toggle) return;
  engine::BaseSprite* s = _sprite.Get();
  if (!s) return;
  s->SetEnabled(true);
  if (enableSound) StartRoutine(DelayedSound());
}

// PlaySound tests visibility when the delay ends, not whether the hand stayed up throughout:
// hidden by then it is silent, hidden and shown again it still sounds.
engine::Routine HUDArrowDirection::DelayedSound() {
  co_await engine::WaitForSeconds(kSoundDelay);
  PlaySound();
}

void HUDArrowDirection::PlaySound() {
  if (!IsVisible()) return;
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(kHandSound);
}

void HUDArrowDirection::Hide() {
  if (engine::BaseSprite* s = _sprite.Get()) s->SetEnabled(false);
}

// Traced for DOWN: the horizontal flip makes the hand point left, and the quarter turn carries
// left to down. For UP there is no horizontal flip, so the turn carries right to up.
void HUDArrowDirection::Turn(DIRECTION d) {
  // The hand points right unturned; up is a quarter turn flipped vertically, down the same flipped
  // both ways, left a horizontal flip.
  const bool vertical = d == DIRECTION::UP || d == DIRECTION::DOWN;
  transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, vertical ? 90.0f : 0.0f));
  if (engine::BaseSprite* s = _sprite.Get()) {
    s->SetFlipX(d == DIRECTION::LEFT || d == DIRECTION::DOWN);
    // ApplyAnim reads this flip to choose the bobbing axis, so it must be set for UP and DOWN
    // alone.
    s->SetFlipY(vertical);
  }
}

// Positions count from the screen's centre. At 1280 by 720, LEFT and RIGHT lie at x = -512 and
// 512, UP at y = 252 and DOWN at y = -288.
void HUDArrowDirection::SetDirection(DIRECTION d) {
  const float w = _screenQuadScale.x;
  const float h = _screenQuadScale.y;
  switch (d) {
    case DIRECTION::LEFT:
      _screenPos = Vector3(-0.4f * w, 0.0f, kDepth);
      break;
    case DIRECTION::RIGHT:
      _screenPos = Vector3(0.4f * w, 0.0f, kDepth);
      break;
    case DIRECTION::UP:
      _screenPos = Vector3(0.0f, 0.35f * h, kDepth);
      break;
    case DIRECTION::DOWN:
      _screenPos = Vector3(0.0f, -0.4f * h, kDepth);
      break;
  }
  Turn(d);
}

// The direction only turns the hand here; the place comes from the target. Viewport coordinates
// run from 0 to 1, so at 1280 by 720 a target at (0.75, 0.5) gives x = 960 - 640 = 320 and y = 0.
void HUDArrowDirection::SetDirectionAndTarget() {
  Turn(direction);
  engine::Object* o = target.Get();
  const engine::Camera* cam = _renderCam.Get();
  if (!o || !cam) return;
  const Vector3 v = cam->WorldToViewportPoint(o->transform().position());
  const float w = _screenQuadScale.x;
  const float h = _screenQuadScale.y;
  _screenPos = Vector3(v.x * w - w * 0.5f, v.y * h - h * 0.5f, kDepth);
}

// The phase is accumulated step by step rather than computed from total time, so a change of speed
// alters the pace without making the hand jump. With the default speed of 10 one full swing takes
// about 0.63 s, reaching len units to either side.
Vector3 HUDArrowDirection::ApplyAnim(Vector3 p) {
  _t += engine::Time::fixedDeltaTime() * speed;
  const float b = len * std::cos(_t);
  const engine::BaseSprite* s = _sprite.Get();
  if (s && s->flipY())
    p.y += b;
  else
    p.x += b;
  return p;
}

void HUDArrowDirection::FixedUpdate() {
  const Game* game = Game::instance();
  engine::BaseSprite* s = _sprite.Get();
  // Returning before ApplyAnim freezes the bobbing while paused or hidden, and it resumes from the
  // same phase.
  if ((game && game->isPaused()) || !s || !s->enabled()) return;
  if (!HintManager::toggle) gameObject()->SetActive(false);
  if (!_renderCam) return;
  _screenPos = Vector3(0.0f);
  if (target)
    SetDirectionAndTarget();
  else
    SetDirection(direction);
  _screenPos = ApplyAnim(_screenPos);
  transform().SetLocalPosition(_screenPos + _offset);
}

// Replaces the base setup rather than extending it. The offset lifts the arrow a quarter of the
// screen height above the hero, 180 units at 720, so that pointing down it aims at him.
void HUDStunnedFriendHint::Initialize() {
  _sprite = gameObject()->GetComponent<engine::BaseSprite>();
  // Without a game camera the arrow has nothing to follow: it stays where its template put it.
  if (!engine::Object::FindWithTag(CameraManager::GAME_CAMERA_TAG)) return;
  FindCameras();
  _t = 0.0f;
  direction = DIRECTION::DOWN;
  _offset = Vector3(0.0f, _screenQuadScale.y * 0.25f, 0.0f);
  // Unlike the base, this moves the arrow under the screen camera even if it already has a parent.
  if (_screenCamera) transform().SetParent(&_screenCamera.Get()->transform(), false);
}

void HUDStunnedFriendHint::Update() {
  Character* downed = stunnedCharacter.Get();
  // Once the hero is no longer in the stunned state, the speed keeps its last value.
  if (!downed || !dynamic_cast<CharacterState_STUNNED_PLAYER*>(downed->currentState())) return;
  const Character* partner = LevelManager::exists() ? LevelManager::instance()->GetFriend(downed) : nullptr;
  bool near = false;
  if (partner && partner != downed) {
    const Vector3 d = partner->GetPosition() - downed->GetPosition();
    // The distance covers all three axes and the limit itself counts as near: a difference of (2,
    // 1, 2) has length 3 and gives the fast bobbing. With no partner, the slow speed is used.
    near = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= kReviveDistance;
  }
  speed = near ? 30.0f : 10.0f;
}

void HUDArrowDirection::Register(engine::TypeRegistry& reg) {
  reg.Enum<DIRECTION>(
      "HUDArrowDirection.DIRECTION",
      {{"LEFT", DIRECTION::LEFT}, {"RIGHT", DIRECTION::RIGHT}, {"UP", DIRECTION::UP}, {"DOWN", DIRECTION::DOWN}});
  reg.Class<HUDArrowDirection>("HUDArrowDirection")
      .Base<engine::Component>()
      .Field("direction", &HUDArrowDirection::direction)
      .Field("target", &HUDArrowDirection::target)
      .Field("len", &HUDArrowDirection::len)
      .Field("speed", &HUDArrowDirection::speed)
      .Method("PlaySound", &HUDArrowDirection::PlaySound)
      .Method("Hide", &HUDArrowDirection::Hide);
  // The variant is registered from here, after the base class it names.
  HUDStunnedFriendHint::Register(reg);
}

void HUDStunnedFriendHint::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDStunnedFriendHint>("HUDStunnedFriendHint")
      .Base<HUDArrowDirection>()
      .Field("stunnedCharacter", &HUDStunnedFriendHint::stunnedCharacter);
  // A downed hero's state makes the arrow; here it learns whom it points at.
  CharacterState_STUNNED_PLAYER::bindHint = [](engine::Object& hint, Character& hero) {
    // Both references are needed: Update reads the hero's state and position for the speed, while
    // the inherited step follows his object. A hint object without this component is left alone.
    if (auto* arrow = hint.GetComponent<HUDStunnedFriendHint>()) {
      arrow->stunnedCharacter = &hero;
      arrow->target = hero.gameObject();
    }
  };
}

}  // namespace qor
