/*
 * Small scene components that move, recycle, scale, tint, sort, animate or switch objects, most of
 * them by a little work in Update. The movers compute a place from a remembered start plus an
 * offset, whereas the recycler pushes its layers along and carries renderers that leave on the
 * left back to the right. The platform toggles act once, in Awake or in Start as callOn says. The
 * components do not call one another; RegisterSceneUtilities at the end registers them together.
 */
#include "game/characters/SceneUtilities.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/Scroller.h"
#include "game/core/CameraManager.h"

namespace qor {

namespace {
float Dt() { return engine::Time::deltaTime(); }
}  // namespace

// ---- ObjectVibration ----------------------------------------------------------------------------

void ObjectVibration::OnEnable() { startPos = transform().position(); }

// Swings around startPos, taken in world space when the component is enabled, so the offsets do
// not add up over time. Any other movement of the object is overwritten here. At t = 0 the object
// stands screenOffset.y above the start, because y follows the cosine. Enabling again takes a new
// centre, but t runs on.
void ObjectVibration::Update() {
  t += Dt() * speed;
  transform().SetPosition(
      {startPos.x + screenOffset.x * std::sin(t), startPos.y + screenOffset.y * std::cos(t), startPos.z});
}

void ObjectVibration::Register(engine::TypeRegistry& reg) {
  reg.Class<ObjectVibration>("ObjectVibration")
      .Base<engine::Component>()
      .Field("screenOffset", &ObjectVibration::screenOffset)
      .Field("speed", &ObjectVibration::speed);
}

// ---- TileScroller -------------------------------------------------------------------------------

void TileScroller::Start() {
  startPos = transform().localPosition();
  offset = 0.0f;
  currentPos = startPos;
}

void TileScroller::Update() {
  offset += Dt() * speed;
  // The absolute value makes this work for both directions. With a tileWidth of 10, an offset of
  // 10.1 goes back to 0, not to 0.1. The jump goes unseen only if the picture repeats every
  // tileWidth units.
  if (std::fabs(offset) > tileWidth) offset = 0.0f;
  transform().SetLocalPosition({startPos.x + offset, startPos.y, startPos.z});
  if (_changingSpeed) {
    _tchange += Dt() * _deltaDuration;
    // Held at 1 so that the last step lands exactly on _endSpeed. From speed 1 to 3 over 2
    // seconds, _deltaDuration is 0.5, and after one second the speed is 2. The new speed moves the
    // tile from the next frame on.
    if (_tchange > 1.0f) {
      _tchange = 1.0f;
      _changingSpeed = false;
    }
    speed = _startSpeed + (_endSpeed - _startSpeed) * _tchange;
  }
  if (_testChangeSpeed1) {
    // Cleared first, so one tick of the switch starts one change.
    _testChangeSpeed1 = false;
    ChangeSpeed(_testNewSpeed, _testDuration);
  }
}

void TileScroller::ChangeSpeed(float newSpeed, float duration) {
  if (duration <= 0.0f) {
    speed = 0.0f;
    _changingSpeed = false;
    return;
  }
  // Starts from the speed of this moment, so a call in the middle of another change carries on
  // without a jump.
  _startSpeed = speed;
  _endSpeed = newSpeed;
  _tchange = 0.0f;
  _deltaDuration = 1.0f / duration;
  _changingSpeed = true;
}

void TileScroller::Register(engine::TypeRegistry& reg) {
  reg.Class<TileScroller>("TileScroller")
      .Base<engine::Component>()
      .Field("speed", &TileScroller::speed)
      .Field("tileWidth", &TileScroller::tileWidth)
      .Field("_testChangeSpeed1", &TileScroller::_testChangeSpeed1)
      .Field("_testNewSpeed", &TileScroller::_testNewSpeed)
      .Field("_testDuration", &TileScroller::_testDuration);
}

// ---- CircularMover ------------------------------------------------------------------------------

void CircularMover::Start() {
  // A whole number from 0 to 3 as the starting time, so several movers with the same settings can
  // be at different points of their path.
  _time = static_cast<float>(engine::Random::Range(0, 4));
  _originalPosition = transform().localPosition();
  _offset = engine::Vector3(0.0f);
}

void CircularMover::Update() {
  _time += Dt();
  // Equal timeMul and equal ampMul in x and y give a circle: with ampMul (2, 2, 0) the offset is
  // (2, 0, 0) at time 0 and keeps a radius of 2. Different values give an ellipse or a looping
  // figure.
  _offset = {ampMul.x * std::cos(_time * timeMul.x), ampMul.y * std::sin(_time * timeMul.y),
             ampMul.z * std::cos(_time * timeMul.z)};
  transform().SetLocalPosition(_originalPosition + _offset);
}

void CircularMover::Register(engine::TypeRegistry& reg) {
  reg.Class<CircularMover>("CircularMover")
      .Base<engine::Component>()
      .Field("timeMul", &CircularMover::timeMul)
      .Field("ampMul", &CircularMover::ampMul);
}

// ---- ScrollRecycler -----------------------------------------------------------------------------

void ScrollRecycler::Layer::Recylce(int margin, float lowestVisibleX) {
  // Handles each renderer by itself, so the pieces of a layer wrap one at a time. Only pieces that
  // leave on the left are moved.
  for (const auto& ref : _renderers) {
    engine::Renderer* r = ref.Get();
    if (!r) continue;
    // Half the width of the piece in world units.
    const float h = r->bounds().extents.x;
    engine::Transform& t = r->transform();
    engine::Vector3 p = t.position();
    if (p.x < lowestVisibleX - static_cast<float>(margin) - h - static_cast<float>(extraPad)) {
      // A piece right at the limit lands at lowestVisibleX + WORLD_CAMERA_WIDTH + margin, whatever
      // its width or extraPad. With margin 10, half width 5, no extraPad and lowestVisibleX 0, the
      // limit is -15 and the new x is WORLD_CAMERA_WIDTH + 10.
      p.x += h + (CameraManager::WORLD_CAMERA_WIDTH + 2.0f * static_cast<float>(margin)) + static_cast<float>(extraPad);
      t.SetPosition(p);
    }
  }
}

void ScrollRecycler::Start() {
  auto make = [](engine::Object* o, int pad) {
    Layer l;
    l.transform = o;
    for (engine::Renderer* r : o->GetComponentsInChildren<engine::Renderer>(true)) l._renderers.emplace_back(r);
    l.extraPad = pad;
    // The z is local but the y is in world space; UpdateLayer uses the first only as a test
    // against 0 and the second as a base height.
    l.originalZ = o->transform().localPosition().z;
    l.originalY = o->transform().position().y;
    return l;
  };
  bool first = true;
  for (const auto& ref : layers) {
    engine::Object* o = ref.Get();
    if (!o) continue;
    _layers.push_back(make(o, 0));
    // _minY and _maxX hold the smallest and largest world z of the layers, the range over which
    // the parallax is spread.
    const float z = o->transform().position().z;
    _minY = first ? z : std::min(_minY, z);
    _maxX = first ? z : std::max(_maxX, z);
    first = false;
  }
  // Added after the range is measured, so its depth does not stretch the parallax of the other
  // layers, and its own share may fall outside 0 to 1. Its extra pad of 50 makes its pieces wrap
  // later.
  if (engine::Object* fg = foreground.Get()) _layers.push_back(make(fg, 50));
}

void ScrollRecycler::UpdateLayer(Layer& l, float dt, float lowestX) {
  engine::Object* o = l.transform.Get();
  if (!o) return;
  const float z = o->transform().position().z;
  // With all layers at one depth there is no range to spread the parallax over.
  const float range = _maxX - _minY;
  // The nearest z to _minY moves at plain speed, and the one at _maxX gets the full parallaxFactor
  // on top. With depths 0 to 10, speed -1 and parallaxFactor -2, a layer at z 5 moves at -2 units
  // per second.
  const float k = speed + (range > 0.0f ? (z - _minY) / range : 0.0f) * parallaxFactor;
  engine::Vector3 p = o->transform().position();
  p.x += k * dt;
  // Computed from originalY, so it does not build up over frames. At z 6 and yOffset 0.1 the layer
  // stands 2 units above originalY. A layer whose local z was 0 at the start keeps its height.
  if (l.originalZ != 0.0f) p.y = l.originalY + (z + 14.0f) * yOffset;
  o->transform().SetPosition(p);
  // Must follow the move, so that the pieces are tested where they stand in this frame.
  l.Recylce(extraMargin, lowestX);
}

void ScrollRecycler::Update() {
  const CameraManager* cam = CameraManager::instance();
  const float lowestX = cam ? cam->GetLowestVisibileX() : 0.0f;
  for (Layer& l : _layers) UpdateLayer(l, Dt(), lowestX);
}

void ScrollRecycler::Register(engine::TypeRegistry& reg) {
  reg.Class<ScrollRecycler>("ScrollRecycler")
      .Base<engine::Component>()
      .Field("layers", &ScrollRecycler::layers)
      .Field("foreground", &ScrollRecycler::foreground)
      .Field("speed", &ScrollRecycler::speed)
      .Field("extraMargin", &ScrollRecycler::extraMargin)
      .Field("parallaxFactor", &ScrollRecycler::parallaxFactor)
      .Field("yOffset", &ScrollRecycler::yOffset);
}

// ---- ScaleAnimationCurve, SetSortingLayer, SpriteColorTremble -----------------------------------

void ScaleAnimationCurve::Step() {
  // Evaluated before the time advances, so the first step after a reset shows the curve at time 0.
  // The scale is the same on all three axes and replaces any scale set elsewhere.
  transform().SetLocalScale(engine::Vector3(mul * animCurve.Evaluate(_time)));
  _time += Dt();
}

void ScaleAnimationCurve::OnEnable() {
  if (!resetOnEnable) return;
  _time = 0.0f;
  // Applied at once, so the object does not keep the scale of its last run until the next Update.
  // Without resetOnEnable the curve goes on from where it stopped.
  Step();
}

void ScaleAnimationCurve::Update() { Step(); }

void ScaleAnimationCurve::Register(engine::TypeRegistry& reg) {
  reg.Class<ScaleAnimationCurve>("ScaleAnimationCurve")
      .Base<engine::Component>()
      .Field("animCurve", &ScaleAnimationCurve::animCurve)
      .Field("mul", &ScaleAnimationCurve::mul)
      .Field("resetOnEnable", &ScaleAnimationCurve::resetOnEnable);
}

void SetSortingLayer::Take() {
  // A sprite that is already set is kept; otherwise the one on this object is used.
  if (!_sprite) _sprite = GetComponent<engine::BaseSprite>();
  if (engine::BaseSprite* s = _sprite.Get()) s->SetSortingOrder(startOrder);
}

void SetSortingLayer::Update() {
  // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2. Written on every update, so it replaces
  // startOrder and any order set elsewhere.
  if (engine::BaseSprite* s = _sprite.Get()) s->SetSortingOrder(static_cast<int>(std::trunc(sortingOrder)));
}

void SetSortingLayer::Register(engine::TypeRegistry& reg) {
  reg.Class<SetSortingLayer>("SetSortingLayer")
      .Base<engine::Component>()
      .Field("_sprite", &SetSortingLayer::_sprite)
      .Field("startOrder", &SetSortingLayer::startOrder)
      .Field("sortingOrder", &SetSortingLayer::sortingOrder);
}

// The x and y of speed are the limits of a random pace drawn once; z is used in Update to stretch
// the time fed to trembleNoise.
void SpriteColorTremble::Start() { _speed = engine::Random::Range(speed.x, speed.y); }

void SpriteColorTremble::Update() {
  _time += Dt() * _speed;
  // Grows by 1 over duration seconds: with a duration of 2, a frame of 0.1 s adds 0.05. It is not
  // stopped at 1, so the curve is also read past that point.
  _fadeOut += Dt() / duration;
  // Noise 0 gives colorA, 1 gives colorB and 0.5 the middle. The clamp keeps a curve that
  // overshoots from leaving the span between the two colours.
  engine::Color c = colorA + (colorB - colorA) * std::clamp(trembleNoise.Evaluate(speed.z * _time), 0.0f, 1.0f);
  // Fades the trembling colour, not the base one, towards _off, so the tremble shrinks as the fade
  // goes on.
  c = c + (_off - c) * std::clamp(fadeOutCurve.Evaluate(_fadeOut), 0.0f, 1.0f);
  if (engine::BaseSprite* s = sprite.Get()) s->SetColor(c);
}

void SpriteColorTremble::Register(engine::TypeRegistry& reg) {
  reg.Class<SpriteColorTremble>("SpriteColorTremble")
      .Base<engine::Component>()
      .Field("trembleNoise", &SpriteColorTremble::trembleNoise)
      .Field("fadeOutCurve", &SpriteColorTremble::fadeOutCurve)
      .Field("speed", &SpriteColorTremble::speed)
      .Field("sprite", &SpriteColorTremble::sprite)
      .Field("colorA", &SpriteColorTremble::colorA)
      .Field("colorB", &SpriteColorTremble::colorB)
      .Field("duration", &SpriteColorTremble::duration);
}

// ---- SpriteSnapper, SyncPosition ----------------------------------------------------------------

engine::Vector3 SpriteSnapper::GetSnapPosition(const engine::Vector3& p) {
  // snap counts steps per unit and must not be 0 on any axis, as it is also the divisor. With snap
  // 4, 1.3 becomes 1.25 and -1.3 becomes -1.5, since floor goes down and not towards zero.
  return {std::floor(p.x * snap.x) / snap.x, std::floor(p.y * snap.y) / snap.y, std::floor(p.z * snap.z) / snap.z};
}

void SpriteSnapper::Start() {
  auto* r = GetComponent<engine::Renderer>();
  if (!r) {
    // Removes only this component; the object stays.
    engine::Object::Destroy(this);
    return;
  }
  const engine::Bounds b = r->bounds();
  // Logs the full width, twice the extent, and the centre; the object is not moved.
  engine::Log::Infof("{}  {}   ({}, {}, {})", gameObject()->name, b.extents.x * 2.0f, b.center.x, b.center.y,
                     b.center.z);
}

void SpriteSnapper::Register(engine::TypeRegistry& reg) {
  reg.Class<SpriteSnapper>("SpriteSnapper").Base<engine::Component>();
}

void SyncPosition::Update() {
  engine::Object* t = target.Get();
  const engine::Object* s = source.Get();
  if (!t || !s) return;
  engine::Vector3 p = t->transform().position();
  const engine::Vector3 q = s->transform().position() + offset;
  // Each axis is switched by its own constraint: (1, 0, 0) makes the target follow in x and keep
  // its own y and z. The offset is added along the world axes, whatever the rotation of the
  // source.
  for (int i = 0; i < 3; ++i)
    if (constraints[i] > 0.0f) p[i] = q[i];
  t->transform().SetPosition(p);
}

void SyncPosition::Register(engine::TypeRegistry& reg) {
  reg.Class<SyncPosition>("SyncPosition")
      .Base<engine::Component>()
      .Field("target", &SyncPosition::target)
      .Field("source", &SyncPosition::source)
      .Field("offset", &SyncPosition::offset)
      .Field("constraints", &SyncPosition::constraints);
}

// ---- TicTac, RandomAnimationsPlayer -------------------------------------------------------------

void TicTac::Awake() {
  for (const auto& o : objs)
    if (o) o->SetActive(false);
}

void TicTac::OnEnable() {
  // Ends the earlier cycle, so that enabling again does not leave two of them switching the same
  // objects. _index is kept, and the new cycle goes on from there.
  StopRoutine(_routine);
  _routine = StartRoutine(Cycle());
}

engine::Routine TicTac::Cycle() {
  for (;;) {
    // Exactly one index is on per pass. When the entry at that index is missing, all the others
    // are off for that turn.
    for (std::size_t i = 0; i < objs.size(); ++i)
      if (engine::Object* o = objs[i].Get()) o->SetActive(static_cast<int>(i) == _index);
    // The test avoids a remainder by 0 on an empty list. With three objects the turns go 0, 1, 2,
    // 0.
    if (!objs.empty()) _index = (_index + 1) % static_cast<int>(objs.size());
    co_await engine::WaitForSeconds(delay > 0.0f ? delay : 0.0f);
  }
}

void TicTac::Register(engine::TypeRegistry& reg) {
  reg.Class<TicTac>("TicTac").Base<engine::Component>().Field("objs", &TicTac::objs).Field("delay", &TicTac::delay);
}

void RandomAnimationsPlayer::PlayRandom() {
  if (animationsNames.empty()) return;
  // One name is drawn for all animators, so they play the same clip together. The same name may
  // come up twice in a row.
  const std::string& name =
      animationsNames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(animationsNames.size())))];
  for (const auto& a : animators)
    if (engine::SpriteAnimator* an = a.Get()) an->Play(name);
}

void RandomAnimationsPlayer::Update() {
  // Only the first animator decides when the next clip starts; the others are cut over with it,
  // finished or not. If the first is missing, nothing is played.
  const engine::SpriteAnimator* first = animators.empty() ? nullptr : animators.front().Get();
  if (first && !first->Playing()) PlayRandom();
}

void RandomAnimationsPlayer::Register(engine::TypeRegistry& reg) {
  reg.Class<RandomAnimationsPlayer>("RandomAnimationsPlayer")
      .Base<engine::Component>()
      .Field("animators", &RandomAnimationsPlayer::animators)
      .Field("animationsNames", &RandomAnimationsPlayer::animationsNames);
}

// ---- Platform toggles ---------------------------------------------------------------------------

void PlatformToggle::Awake() {
  if (callOn == CALL_ON::AWAKE) ToggleAll();
}
void PlatformToggle::Start() {
  if (callOn == CALL_ON::START) ToggleAll();
}
void PlatformToggle::ToggleAll() { Toggle(engine::Application::isMobilePlatform() ? ANDROID : PC); }

void PlatformToggle::Toggle(bool toggle) {
  // DISABLE works both ways and can switch the object on as well as off. Otherwise false destroys
  // the object for good, and true leaves it untouched.
  if (mode == MODE::DISABLE)
    gameObject()->SetActive(toggle);
  else if (!toggle)
    engine::Object::Destroy(gameObject());
}

void PlatformToggle::Register(engine::TypeRegistry& reg) {
  reg.Enum<CALL_ON>("PlatformToggle.CALL_ON", {{"AWAKE", CALL_ON::AWAKE}, {"START", CALL_ON::START}});
  reg.Enum<MODE>("PlatformToggle.MODE", {{"DESTROY", MODE::DESTROY}, {"DISABLE", MODE::DISABLE}});
  reg.Class<PlatformToggle>("PlatformToggle")
      .Base<engine::Component>()
      .Field("callOn", &PlatformToggle::callOn)
      .Field("mode", &PlatformToggle::mode)
      .Field("PC", &PlatformToggle::PC)
      .Field("XBOXONE", &PlatformToggle::XBOXONE)
      .Field("PS4", &PlatformToggle::PS4)
      .Field("SWITCH", &PlatformToggle::SWITCH)
      .Field("ANDROID", &PlatformToggle::ANDROID)
      .Field("IOS", &PlatformToggle::IOS);
}

void PlatformComponentToggle::Awake() {
  if (callOn == CALL_ON::AWAKE) ToggleAll();
}
void PlatformComponentToggle::Start() {
  if (callOn == CALL_ON::START) ToggleAll();
}
void PlatformComponentToggle::ToggleAll() {
  // The mobile platform has no flag here: the component is left as it is.
  if (engine::Application::isMobilePlatform()) return;
  Toggle(PC);
}
void PlatformComponentToggle::Toggle(bool toggle) {
  if (engine::Component* c = component.Get()) c->SetEnabled(toggle);
}

void PlatformComponentToggle::Register(engine::TypeRegistry& reg) {
  // The name carries the class as a prefix, which keeps it apart from the CALL_ON of
  // PlatformToggle.
  reg.Enum<CALL_ON>("PlatformComponentToggle.CALL_ON", {{"AWAKE", CALL_ON::AWAKE}, {"START", CALL_ON::START}});
  reg.Class<PlatformComponentToggle>("PlatformComponentToggle")
      .Base<engine::Component>()
      .Field("component", &PlatformComponentToggle::component)
      .Field("callOn", &PlatformComponentToggle::callOn)
      .Field("PC", &PlatformComponentToggle::PC)
      .Field("XBOXONE", &PlatformComponentToggle::XBOXONE)
      .Field("PS4", &PlatformComponentToggle::PS4)
      .Field("SWITCH", &PlatformComponentToggle::SWITCH);
}

void PlatformToggle_STANDALONE::Register(engine::TypeRegistry& reg) {
  reg.Class<PlatformToggle_STANDALONE>("PlatformToggle_STANDALONE")
      .Base<engine::Component>()
      .Field("toggle", &PlatformToggle_STANDALONE::toggle);
}

// Each component above is registered through this list, so a new one has to be added here to be
// registered along with the rest.
void RegisterSceneUtilities(engine::TypeRegistry& reg) {
  ObjectVibration::Register(reg);
  TileScroller::Register(reg);
  CircularMover::Register(reg);
  ScrollRecycler::Register(reg);
  ScaleAnimationCurve::Register(reg);
  SetSortingLayer::Register(reg);
  SpriteColorTremble::Register(reg);
  SpriteSnapper::Register(reg);
  SyncPosition::Register(reg);
  TicTac::Register(reg);
  RandomAnimationsPlayer::Register(reg);
  PlatformToggle::Register(reg);
  PlatformComponentToggle::Register(reg);
  PlatformToggle_STANDALONE::Register(reg);
}

}  // namespace qor
