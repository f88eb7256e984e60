/*
 * Drives the race camera rig. LateUpdate gathers the cars to follow, turns the distance between
 * the first two into a zoom goal, and eases the zoom and the rig towards the group's middle, held
 * within the map. In a started race with more than one player it then checks whether a car has
 * left the view and may hand the one behind to the race manager for a respawn. Fades run apart
 * from this, as a tween on the screen camera's colour blend.
 */
#include "game/vehicles/cameras/AutoCam.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/vehicles/car/CarUserControl.h"
#include "game/vehicles/race/DuneBugged_Car.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"

namespace qor {

using Race = DuneBugged_RaceManager;

AutoCam* AutoCam::Instance() {
  // The rig is found by object name and cached; a failed search is repeated on the next call, so
  // callers can get null.
  if (!instance_)
    if (engine::Object* o = engine::Object::Find("CarCameraRig")) instance_ = o->GetComponent<AutoCam>();
  return instance_.Get();
}

void AutoCam::OnDestroy() {
  // Clears the cache only if it points here, so a rig destroyed late does not drop its successor.
  if (instance_.Get() == this) instance_ = {};
}

engine::ColorBlend* AutoCam::Blend() const {
  engine::Camera* c = screenCamera.Get();
  return c ? c->gameObject()->GetComponent<engine::ColorBlend>() : nullptr;
}

void AutoCam::FadeIn(float duration) {
  // Starts fully covered, whereas FadeOut starts from whatever amount is showing.
  if (auto* b = Blend()) b->amount = 1;
  Fade(0, duration);
}

void AutoCam::FadeOut(float duration) { Fade(1, duration); }

void AutoCam::Fade(float to, float duration) {
  // A tween of the effect's own, not the rig's step: the last finish switches the rig off before
  // the level's end fades the picture out.
  fade_.Kill();
  engine::ColorBlend* b = Blend();
  if (!b) return;
  engine::Ref<engine::ColorBlend> blend = b;
  fade_ = engine::Tweens::To([blend] { return blend ? blend->amount : 0.0f; },
                             [blend, to, told = false](float v) mutable {
                               if (blend) blend->amount = v;
                               // `told` lets the setter log the arrival once, when the value is
                               // within 0.0001 of the goal.
                               if (told || std::fabs(v - to) > 1e-4f) return;
                               told = true;
                               // The race mutes information: its own lines are warnings.
                               engine::Log::Warning(to >= 1.0f ? "Race: faded out" : "Race: faded in");
                             },
                             to, duration, engine::LifeToken(b))
              .SetEase(engine::Ease::InCubic);
}

engine::Vector3 AutoCam::SnapInsideScreen(const engine::Vector3& p) {
  v3 = p;
  const float o = camera ? camera->orthographicSize() : 18.0f;
  // Worked out only while it is 0, so a value set in the data wins and the first result is kept.
  if (aspect == 0) {
    const float w = camera ? camera->aspect() : 16.0f / 9.0f;
    aspect = w > 0 ? w : 16.0f / 9.0f;
  }
  // The orthographic size at which the map's width just fills the view. For 3200 pixels, aspect 2
  // and 10 pixels per unit it is 80: 320 units across, the whole map.
  PixelPerfectOrthoSizeX = static_cast<float>(mapWidth) / aspect * 0.5f / static_cast<float>(PIXELS_FOR_UNIT);
  PixelPerfectOrthoSizeY = static_cast<float>((mapHeight / 2) / PIXELS_FOR_UNIT);
  tempCameraZoomValue.orthoSize = o;
  const float mw = static_cast<float>(mapWidth), mh = static_cast<float>(mapHeight);
  // The free room on each side at the current zoom: none at the perfect size, a quarter of the
  // map's width at half of it.
  tempCameraZoomValue.xExtension = (mw - mw * o / PixelPerfectOrthoSizeX) * UNITS_FOR_PIXEL * 0.5f;
  tempCameraZoomValue.yExtension = (mh - mh * o / PixelPerfectOrthoSizeY) * UNITS_FOR_PIXEL * 0.5f;
  // Not std::clamp, whose result is undefined when lo exceeds hi, as a negative extension can
  // cause. Here a value below lo gives lo, and any other is capped at hi.
  auto clampAxis = [](float v, float lo, float hi) { return v < lo ? lo : std::min(v, hi); };
  // The axes cross over: world x uses the y limits and world z the x limits.
  v3.x = clampAxis(v3.x, yOffsetTop - tempCameraZoomValue.yExtension, yOffsetBot + tempCameraZoomValue.yExtension);
  v3.z = clampAxis(v3.z, xOffsetBot - tempCameraZoomValue.xExtension, xOffsetTop + tempCameraZoomValue.xExtension);
  return v3;
}

float AutoCam::GoalOrtho(float distance) const {
  // A distance of 16.25 gives 18, the floor, and 32.5 gives 23 unless maxOrtho is lower.
  const float z = distance / 3.25f + 13;
  return z < 18 ? 18 : std::min(z, maxOrtho);
}

void AutoCam::LateUpdate() { FollowTarget(engine::Time::deltaTime()); }

void AutoCam::FollowTarget(float deltaTime) {
  struct Member {
    DuneBugged_Car* car;
    engine::Object* root;
  };
  std::vector<Member> group;
  Race* race = Race::Instance();
  DuneBugged_Car* followed = nullptr;
  // During a respawn wait only the slowed car is followed, and a distance of 1 brings the zoom
  // goal to its floor of 18.
  if (Race::RaceStatus == Race::RacePhase::WAIT_FOR_RESPAWN && race && race->carToSlowDown) {
    engine::Object* root = race->carToSlowDown->gameObject();
    followed = root->GetComponentInChildren<DuneBugged_Car>();
    group.push_back({followed, root});
    carDistance = 1;
  } else {
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(Race::playerCount, 1)), carsToFollow.size());
    for (std::size_t i = 0; i < n; ++i) {
      DuneBugged_Car* c = carsToFollow[i].Get();
      if (c && c->myCar) group.push_back({c, c->myCar.Get()});
    }
    // The car with the least progress becomes the target.
    for (const Member& m : group)
      if (!followed || m.car->progress() < followed->progress()) followed = m.car;
    if (Race::playerCount > 1 && carsToFollow.size() > 1 && carsToFollow[0] && carsToFollow[1] &&
        carsToFollow[0]->myCar && carsToFollow[1]->myCar)
      carDistance = engine::Vec::Distance(carsToFollow[0]->myCar->transform().position(),
                                          carsToFollow[1]->myCar->transform().position());
  }
  // Also guards the divisions by the group's size below.
  if (group.empty()) return;
  camOrtho = GoalOrtho(carDistance);
  if (engine::Camera* c = camera.Get())
    c->SetOrthographicSize(c->orthographicSize() +
                           (camOrtho - c->orthographicSize()) * std::clamp(deltaTime, 0.0f, 1.0f));
  if (followed) target = followed->myCar;

  engine::Vector3 m(0.0f), w(0.0f);
  for (const Member& g : group) {
    m += g.root->transform().position();
    if (auto* b = g.root->GetComponent<engine::Rigidbody>()) w += b->velocity();
  }
  m /= static_cast<float>(group.size());
  w /= static_cast<float>(group.size());
  // Looks half a second ahead: a mean speed of 20 units per second shifts the goal by 10. A car
  // without a Rigidbody counts as standing still.
  velocityPos = engine::Vector3(w.x * 0.5f, 0, w.z * 0.5f);
  newPos = SnapInsideScreen(m + cameraOffset + velocityPos);
  engine::Vector3 p = transform().position();
  // A steady 15 units per second at the start; afterwards a share of the remaining way, 5% for a
  // 0.02-second frame.
  if (Race::RaceStatus == Race::RacePhase::START)
    p = engine::Vec::MoveTowards(p, newPos, 15 * deltaTime);
  else
    p = engine::Vec::Lerp(p, newPos, std::clamp(deltaTime * 2.5f, 0.0f, 1.0f));
  transform().SetPosition(p);

  if (!Race::IsStarted || Race::playerCount == 1 || Race::RaceStatus == Race::RacePhase::WAIT_FOR_RESPAWN) return;
  if (carsToFollow.size() < 2 || !carsToFollow[0] || !carsToFollow[1] || !race) return;
  bool allDriven = true, anyOut = false;
  engine::Camera* cam = camera.Get();
  for (const Member& g : group) {
    auto* user = g.root->GetComponent<CarUserControl>();
    if (!user || user->isControlledByAI) allDriven = false;
    auto* col = g.root->GetComponentInChildren<engine::Collider>();
    if (!col || !cam) continue;
    engine::Vector3 centre, ext;
    col->GetBounds(centre, ext);
    bool inside = false;
    // The bits of k pick the corner: 5 is +x, -y, +z. One corner in view is enough to count as
    // inside.
    for (int k = 0; k < 8 && !inside; ++k) {
      const engine::Vector3 corner =
          centre + engine::Vector3((k & 1) ? ext.x : -ext.x, (k & 2) ? ext.y : -ext.y, (k & 4) ? ext.z : -ext.z);
      const engine::Vector3 v = cam->WorldToViewportPoint(corner);
      inside = v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    }
    anyOut = anyOut || !inside;
  }
  if (!allDriven || !anyOut) return;
  DuneBugged_Car* a = carsToFollow[0].Get();
  DuneBugged_Car* b = carsToFollow[1].Get();
  // The car behind is respawned, whichever one left the view; on equal progress it is the second.
  DuneBugged_Car* lagging = a->progress() < b->progress() ? a : b;
  DuneBugged_Car* other = lagging == a ? b : a;
  auto* respawn = lagging->myCar ? lagging->myCar->GetComponent<CarUserControl>() : nullptr;
  auto* slow = other->myCar ? other->myCar->GetComponent<CarUserControl>() : nullptr;
  if (!respawn || !slow) return;
  race->WaitForRespawn(respawn, slow);
  engine::Log::Debug(" ------------------ SWITCH " + respawn->gameObject()->name + " TO AI ------------------ ");
}

void AutoCam::Register(engine::TypeRegistry& reg) {
  reg.Class<AutoCam>("AutoCam")
      .Base<engine::Component>()
      .Field("carsToFollow", &AutoCam::carsToFollow)
      .Field("cameraOffset", &AutoCam::cameraOffset)
      .Field("camera", &AutoCam::camera)
      .Field("maxOrtho", &AutoCam::maxOrtho)
      .Field("mapWidth", &AutoCam::mapWidth)
      .Field("mapHeight", &AutoCam::mapHeight)
      .Field("PIXELS_FOR_UNIT", &AutoCam::PIXELS_FOR_UNIT)
      .Field("UNITS_FOR_PIXEL", &AutoCam::UNITS_FOR_PIXEL)
      .Field("aspect", &AutoCam::aspect)
      .Field("xOffsetBot", &AutoCam::xOffsetBot)
      .Field("xOffsetTop", &AutoCam::xOffsetTop)
      .Field("yOffsetBot", &AutoCam::yOffsetBot)
      .Field("yOffsetTop", &AutoCam::yOffsetTop)
      .Field("screenCamera", &AutoCam::screenCamera);
}

}  // namespace qor
