/*
 * Small scene components that move, tint, show or recolour the objects given to them by handle.
 * They do not call one another. Those with an effect that runs over time rewind it in OnEnable and
 * advance it in Update, while the attach-point follower and the turning shadow work out their pose
 * afresh each frame. Handles are looked up at each use, and an empty one skips its part of the
 * work.
 */
#include "game/tools/KSActors.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/Bloom.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/tools/KSCommon.h"

namespace qor {

using engine::Vector3;

// ---- waypoint mover -------------------------------------------------------------------------

void KSMoveTimeline::OnEnable() {
  // Enabling again restarts the whole path with a jump to the first waypoint. If that waypoint is
  // gone, the target starts from where it stands.
  engine::Object* t = target.Get();
  engine::Object* first = waypoints.empty() ? nullptr : waypoints.front().Get();
  if (t && first) t->transform().SetPosition(first->transform().position());
  currentWP = 0;
  _moving = true;
}

// `a` is the full step for this frame. A `lerp` of 0 takes it whole, any other value scales it by
// deltaTime * lerp, held between 0 and 1. At speed 6 and a frame of 0.02 s, `a` is 0.12, and a
// `lerp` of 25 halves the step to 0.06.
void KSMoveTimeline::StepTowards(engine::Transform& t, const Vector3& to, float a) {
  const Vector3 gap = to - t.position();
  const float len = glm::length(gap);
  // A gap of almost no length gives a zero direction, since dividing by it could put invalid
  // numbers into the position.
  const Vector3 u = len > 0.00001f ? gap / len : Vector3(0.0f);
  const float k = lerp == 0.0f ? 1.0f : std::clamp(engine::Time::deltaTime() * lerp, 0.0f, 1.0f);
  t.SetPosition(t.position() + u * a * k);
}

void KSMoveTimeline::Update() {
  engine::Object* targetObj = target.Get();
  if (!_moving || !targetObj || waypoints.empty()) return;
  engine::Transform* t = &targetObj->transform();
  const float a = speed * engine::Time::deltaTime();
  const int last = static_cast<int>(waypoints.size()) - 1;
  // One frame may pass several waypoints that are removed or already near, but it takes one step
  // at most. Each round either returns or raises `currentWP`, and the last index always returns,
  // so the loop ends.
  while (true) {
    // Keeps the index valid if the list has become shorter since the last frame.
    currentWP = std::clamp(currentWP, 0, last);
    engine::Object* wpObj = waypoints[static_cast<std::size_t>(currentWP)].Get();
    engine::Transform* wp = wpObj ? &wpObj->transform() : nullptr;
    if (!wp) {  // a removed waypoint is passed over
      if (currentWP == last) {
        _moving = false;
        return;
      }
      ++currentWP;
      continue;
    }
    const Vector3 gap = wp->position() - t->position();
    const float D = glm::dot(gap, gap);
    if (currentWP == last) {
      // Both sides are squared distances. Once the end is nearer than a full step the target lands
      // exactly on it, as another step could overshoot and swing back. With `a` at 0.12, a gap of
      // 0.1 compares 0.01 with 0.0144 and snaps.
      if (D < a * a) {
        t->SetPosition(wp->position());
        _moving = false;
      } else {
        StepTowards(*t, wp->position(), a);
      }
      return;
    }
    // This limit is squared too, so a waypoint on the way counts as reached within about 0.45
    // units. The path cuts its corners, and only the last waypoint is met exactly.
    if (D > 0.2f) {
      StepTowards(*t, wp->position(), a);
      return;
    }
    ++currentWP;
  }
}

void KSMoveTimeline::Register(engine::TypeRegistry& reg) {
  reg.Class<KSMoveTimeline>("KSMoveTimeline")
      .Base<engine::Component>()
      .Field("target", &KSMoveTimeline::target)
      .Field("waypoints", &KSMoveTimeline::waypoints)
      .Field("speed", &KSMoveTimeline::speed)
      .Field("lerp", &KSMoveTimeline::lerp);
}

// ---- arc mover ------------------------------------------------------------------------------

void KSUomoPalla::OnEnable() {
  _t = 0.0f;
  if (engine::Object* s = start.Get()) transform().SetPosition(s->transform().position());
}

void KSUomoPalla::Update() {
  engine::Object* s = start.Get();
  engine::Object* e = end.Get();
  if (!s || !e) return;
  // A `time` of 0 or less goes straight to the end and avoids the division. Both ends are read
  // each frame, so the arc follows them if they move.
  _t = time > 0.0f ? std::min(_t + engine::Time::deltaTime() / time, 1.0f) : 1.0f;
  const Vector3 from = s->transform().position();
  const Vector3 to = e->transform().position();
  // At the end the bulge is gone: sin of the float pi is not quite 0, so land on the end itself.
  if (_t >= 1.0f) {
    transform().SetPosition(to);
    return;
  }
  // A straight line plus a sideways bulge along world x that is widest halfway. From (0,0,0) to
  // (0,4,0) with `f` at 2, the midpoint is (2,2,0).
  transform().SetPosition(from + (to - from) * _t + Vector3(1, 0, 0) * (std::sin(_t * 3.1415927f) * f));
}

void KSUomoPalla::Register(engine::TypeRegistry& reg) {
  reg.Class<KSUomoPalla>("KSUomoPalla")
      .Base<engine::Component>()
      .Field("start", &KSUomoPalla::start)
      .Field("end", &KSUomoPalla::end)
      .Field("time", &KSUomoPalla::time)
      .Field("f", &KSUomoPalla::f);
}

// ---- attach-point follower ------------------------------------------------------------------

void KSSocketSync::Update() {
  engine::SpriteAnimator* anim = charanimator.Get();
  engine::Object* obj = ObjToSync.Get();
  if (!anim || !obj) return;
  // The point is looked up by name for the frame now showing, so the object follows the animation
  // without keeping any state here.
  const engine::Vector2 px = KSCurrentFramePoint(*anim, NameSocket);
  Vector3 p = KSAttachPosition(anim->transform().position(), px, xOffset, yOffset);
  p.z += behind ? -0.1f : 0.1f;
  obj->transform().SetPosition(p);
}

void KSSocketSync::Register(engine::TypeRegistry& reg) {
  reg.Class<KSSocketSync>("KSSocketSync")
      .Base<engine::Component>()
      .Field("NameSocket", &KSSocketSync::NameSocket)
      .Field("charanimator", &KSSocketSync::charanimator)
      .Field("ObjToSync", &KSSocketSync::ObjToSync)
      .Field("xOffset", &KSSocketSync::xOffset)
      .Field("yOffset", &KSSocketSync::yOffset)
      .Field("behind", &KSSocketSync::behind);
}

// ---- idle desynchroniser --------------------------------------------------------------------

void KSDesyncIdles::Awake() {
  // All animators of this object are stopped here and started together after one random delay. The
  // offset is therefore between separate objects, not between the parts of one.
  mainAnimator = gameObject()->GetComponent<engine::SpriteAnimator>();
  childernAnimators.clear();
  for (engine::SpriteAnimator* a : gameObject()->GetComponentsInChildren<engine::SpriteAnimator>(true)) {
    childernAnimators.emplace_back(a);
    a->SetEnabled(false);
  }
  if (engine::SpriteAnimator* own = mainAnimator.Get()) own->SetEnabled(false);
  // The method is called by its name, the same string that Register gives it, so the two have to
  // change together.
  Invoke("ActivateAnimators", engine::Random::Range(0.0f, randomTime));
}

void KSDesyncIdles::ActivateAnimators() {
  // Animators may have been destroyed during the delay, so each handle is checked again.
  if (engine::SpriteAnimator* own = mainAnimator.Get()) own->SetEnabled(true);
  for (auto& a : childernAnimators)
    if (engine::SpriteAnimator* anim = a.Get()) anim->SetEnabled(true);
}

void KSDesyncIdles::Register(engine::TypeRegistry& reg) {
  reg.Class<KSDesyncIdles>("KSDesyncIdles")
      .Base<engine::Component>()
      .Field("randomTime", &KSDesyncIdles::randomTime)
      .Method("ActivateAnimators", &KSDesyncIdles::ActivateAnimators);
}

// ---- flash with bloom -----------------------------------------------------------------------

void KSPowerupExplosion::Begin() {
  _t = 0.0f;
  _show = true;
  // Update adds the flash to this stored base, so it has to be read before the first write to the
  // bloom.
  if (engine::Bloom* b = bloom.Get()) _startBloomIntensity = b->intensity;
}

void KSPowerupExplosion::OnEnable() {
  // Makes the image transparent at once, so that nothing of its former colour shows before the
  // first Update.
  if (engine::MeshRenderer* r = image.Get()) r->SetColor(engine::Color(0, 0, 0, 0));
  Begin();
}

void KSPowerupExplosion::Show() { Begin(); }

void KSPowerupExplosion::Update() {
  if (!_show) return;
  // `speed` is the inverse of the length: 2 makes the flash last half a second.
  _t += engine::Time::deltaTime() * speed;
  if (_t > 1.0f) {
    _t = 1.0f;
    _show = false;  // this frame is still drawn
  }
  const float a = AlphaCurve.Evaluate(_t);
  if (engine::MeshRenderer* r = image.Get()) r->SetColor(engine::Color(baseColor.r, baseColor.g, baseColor.b, a));
  // Adding to the base instead of the current value keeps the boost from piling up frame by frame.
  // A base of 0.5 with a curve value of 0.3 gives 0.8, and a curve ending at 0 brings back 0.5.
  if (engine::Bloom* b = bloom.Get()) b->intensity = _startBloomIntensity + a;
}

void KSPowerupExplosion::Register(engine::TypeRegistry& reg) {
  reg.Class<KSPowerupExplosion>("KSPowerupExplosion")
      .Base<engine::Component>()
      .Field("image", &KSPowerupExplosion::image)
      .Field("baseColor", &KSPowerupExplosion::baseColor)
      .Field("AlphaCurve", &KSPowerupExplosion::AlphaCurve)
      .Field("bloom", &KSPowerupExplosion::bloom)
      .Field("speed", &KSPowerupExplosion::speed)
      .Method("Show", &KSPowerupExplosion::Show);
}

// ---- turning shadow, shaker, talker ---------------------------------------------------------

void KSShadowDirection::Update() {
  engine::Transform* parent = transform().parent();
  // A parent mirrored with an x scale of -1 turns an `angle` of 30 into -30, so the tilt turns
  // with the figure. Without a parent the angle is used as it is.
  const float sx = parent ? parent->localScale().x : 1.0f;
  transform().SetLocalEulerAngles({45.0f, 0.0f, sx * angle});
}

void KSShadowDirection::Register(engine::TypeRegistry& reg) {
  reg.Class<KSShadowDirection>("KSShadowDirection").Base<engine::Component>().Field("angle", &KSShadowDirection::angle);
}

void KSShaker::OnEnable() {
  if (engine::Object* t = shakeObj.Get())
    engine::Tweens::ShakePosition(t->transform(), duration, strength, vibrato, 90, false, true);
}

void KSShaker::Register(engine::TypeRegistry& reg) {
  reg.Class<KSShaker>("KSShaker")
      .Base<engine::Component>()
      .Field("shakeObj", &KSShaker::shakeObj)
      .Field("duration", &KSShaker::duration)
      .Field("strength", &KSShaker::strength)
      .Field("vibrato", &KSShaker::vibrato);
}

void KSTalker::OnEnable() {
  // The renderer's visibility follows this component: enabling shows it, disabling hides it.
  if (engine::Renderer* r = TalkRenderer.Get()) r->SetEnabled(true);
}
void KSTalker::OnDisable() {
  if (engine::Renderer* r = TalkRenderer.Get()) r->SetEnabled(false);
}

void KSTalker::Register(engine::TypeRegistry& reg) {
  reg.Class<KSTalker>("KSTalker").Base<engine::Component>().Field("TalkRenderer", &KSTalker::TalkRenderer);
}

// ---- random outfit --------------------------------------------------------------------------

namespace {
engine::Color Pick(const std::vector<engine::Color>& colors) {
  // An empty palette gives white; without this check the draw would index into an empty list.
  if (colors.empty()) return engine::Color(1, 1, 1, 1);
  return colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
}
void Dress(engine::MeshRenderer* r, const engine::Color& c, bool on) {
  if (!r) return;
  // Hidden pieces are coloured too, so one that is shown later already matches the rest.
  r->gameObject()->SetActive(on);
  r->SetColor(c);
}
// Shows element `chosen` of the set (none when out of range) and colours all of them.
void DressOne(const std::vector<engine::Ref<engine::MeshRenderer>>& set, int chosen, const engine::Color& c) {
  for (std::size_t i = 0; i < set.size(); ++i) Dress(set[i].Get(), c, static_cast<int>(i) == chosen);
}
// An empty set gives -1, an index that DressOne matches with no element.
int Draw(std::size_t n) { return n == 0 ? -1 : engine::Random::Range(0, static_cast<int>(n)); }
}  // namespace

void RandomizeWoman::Awake() {
  if (RandomizeOnStart) RandomizeStyle();
}

// Each colour is drawn once before any dressing, so belt and shoes match, as do eyebrows, fringe
// and hair. With 3 fringes the draw gives 0 to 4, and both 3 and 4 leave every fringe hidden, so
// about two in five figures have none.
void RandomizeWoman::RandomizeStyle() {
  const engine::Color up = Pick(UpColors);
  const engine::Color down = Pick(DownColors);
  const engine::Color shoesColor = Pick(ShoesColors);
  const engine::Color hair = Pick(HairColors);
  Dress(shirt.Get(), up, true);
  DressOne(clothDown, Draw(clothDown.size()), down);
  // Shown in about four cases out of five.
  Dress(belt.Get(), shoesColor, engine::Random::value() < 0.8f);
  DressOne(shoes, Draw(shoes.size()), shoesColor);
  Dress(eyebrows.Get(), hair, true);
  // Two of the outcomes past the last fringe show none.
  DressOne(fringes, engine::Random::Range(0, static_cast<int>(fringes.size()) + 2), hair);
  DressOne(hairs, Draw(hairs.size()), hair);
}

void RandomizeWoman::Register(engine::TypeRegistry& reg) {
  reg.Class<RandomizeWoman>("RandomizeWoman")
      .Base<engine::Component>()
      .Field("RandomizeOnStart", &RandomizeWoman::RandomizeOnStart)
      .Field("UpColors", &RandomizeWoman::UpColors)
      .Field("DownColors", &RandomizeWoman::DownColors)
      .Field("ShoesColors", &RandomizeWoman::ShoesColors)
      .Field("HairColors", &RandomizeWoman::HairColors)
      .Field("shirt", &RandomizeWoman::shirt)
      .Field("belt", &RandomizeWoman::belt)
      .Field("eyebrows", &RandomizeWoman::eyebrows)
      .Field("clothDown", &RandomizeWoman::clothDown)
      .Field("shoes", &RandomizeWoman::shoes)
      .Field("fringes", &RandomizeWoman::fringes)
      .Field("hairs", &RandomizeWoman::hairs)
      .Method("RandomizeStyle", &RandomizeWoman::RandomizeStyle);
}

}  // namespace qor
