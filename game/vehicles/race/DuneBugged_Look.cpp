/*
 * Draws each race buggy as a flat sprite whose frame is chosen by heading. A car waits 0.2 seconds
 * after Start, takes a slot and a quad from the current atlas manager, then detaches the quad's
 * shadow so that it follows the body by itself. From then on LateUpdate moves the quad to the
 * snapped body position and picks the frame from the rotation clamper beside it, or from the
 * body's own rotation if there is none. The clamper writes its rounded rotation in Update and the
 * car reads it in LateUpdate.
 */
#include "game/vehicles/race/DuneBugged_Look.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sprite/Sprite.h"
#include "game/core/CameraManager.h"
#include "game/vehicles/race/BuggyHeadings.h"

namespace qor {

namespace {
// Built once on the first call and then shared by the cars, since LateUpdate needs the list each
// frame.
const std::vector<float>& Headings() {
  static const std::vector<float> h = buggy::AllHeadings();
  return h;
}
}  // namespace

void DuneBugged_CarAtlasManager::Awake() {
  instance_ = this;
  const float s = 256 * CameraManager::FIXED_PIXEL;
  const float w = CameraManager::WORLD_CAMERA_WIDTH, h = CameraManager::WORLD_CAMERA_HEIGHT;
  // The centre of the first slot lies half a slot in from the corner; _origin keeps the row start
  // so that Add can return to it.
  _origin = _offset = engine::Vector3(-w + s / 2, h - s / 2, 0);
  _uvOffset = engine::Vector3(0, 1 - 256.0f / 720.0f, 0);
  _carCount = 0;
}

void DuneBugged_CarAtlasManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = {};
}

int DuneBugged_CarAtlasManager::Add(DuneBugged_CarAtlas& car) {
  _carCount += 1;
  engine::Object* q =
      quadTemplate ? engine::Object::Instantiate(quadTemplate.Get()) : engine::Object::Create("CarQuad");
  q->name = car.gameObject()->name + "_quad";
  q->SetActive(true);
  car.quad = q;
  const float s = 256 * CameraManager::FIXED_PIXEL;
  _offset.x += s;
  if (_offset.x >= CameraManager::WORLD_CAMERA_WIDTH) {
    _offset.x = _origin.x;
    _offset.y -= s;
  }
  // One slot is 256 / 1280 = 0.2 wide, so the fifth step ends a row. Testing against 0.999 instead
  // of 1 still catches a float sum that falls just short.
  _uvOffset.x += 0.2f;
  if (_uvOffset.x >= 0.999f) {
    _uvOffset.x = 0;
    _uvOffset.y -= 256.0f / 720.0f;
  }
  return _carCount - 1;
}

void DuneBugged_CarAtlasManager::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBugged_CarAtlasManager>("DuneBugged_CarAtlasManager")
      .Base<engine::Component>()
      .Field("quadTemplate", &DuneBugged_CarAtlasManager::quadTemplate);
}

engine::Quaternion DuneBugged_CarAtlas::QuadRotation() { return engine::Quat::Euler(45, -90, 0); }

// Rounds down, not to the nearest: 1.27 becomes 12.7, then 12, then 1.2, while -0.05 becomes -0.1.
engine::Vector3 DuneBugged_CarAtlas::SnapToPixels(const engine::Vector3& p) {
  auto snap = [](float v) { return std::floor(v * PIXELS_PER_METERS) / PIXELS_PER_METERS; };
  return {snap(p.x), snap(p.y), snap(p.z)};
}

void DuneBugged_CarAtlas::Awake() {
  if (engine::Transform* parent = transform().parent()) referenceTransform = parent->gameObject();
}

void DuneBugged_CarAtlas::Start() {
  Invoke(
      "Initialize", [this] { Initialize(); }, 0.2f);
}

void DuneBugged_CarAtlas::Initialize() {
  if (auto* m = DuneBugged_CarAtlasManager::instance()) {
    _index = m->Add(*this);
  } else {
    engine::Log::Warningf("{}: no atlas manager in the race scene; the buggy is not drawn", gameObject()->name);
    return;
  }
  // The shadow copy: a dark blob on the ground under the buggy.
  if (engine::Object* q = quad.Get()) {
    if (engine::Transform* s = q->transform().Find("Shadow")) {
      shadow_ = s->gameObject();
      // Off the quad, the shadow no longer takes on the quad's snapped steps and fixed tilt.
      s->SetParent(nullptr, true);
      shadow_->name = gameObject()->name + "_shadowCaster";
      shadow_->AddComponent<DuneBugged_CarShadowCaster>()->carAtlasReference = this;
    }
  }
  LateUpdate();
}

void DuneBugged_CarAtlas::SetQuadColor(const engine::Color& c) {
  if (engine::Object* q = quad.Get())
    if (auto* sprite = q->GetComponent<engine::Sprite>()) sprite->SetColor(c);
}

void DuneBugged_CarAtlas::LateUpdate() {
  engine::Object* q = quad.Get();
  engine::Object* ref = referenceTransform.Get();
  if (!q || !ref) return;
  q->transform().SetPosition(SnapToPixels(ref->transform().position()));
  q->transform().SetLocalRotation(QuadRotation());
  auto* sprite = q->GetComponent<engine::Sprite>();
  auto* clamper = GetComponent<DuneBugged_RotationClamper>();
  if (!sprite) return;
  // Rounding w and y separately leaves bubi off unit length, so it is normalised before the yaw is
  // read.
  const engine::Quaternion b = clamper ? glm::normalize(clamper->bubi) : ref->transform().rotation();
  const float yaw = buggy::YawOf(b.w, b.y);
  sprite->SetSprite(spritePrefix + std::to_string(buggy::HeadingIndex(Headings(), yaw)));
}

void DuneBugged_CarAtlas::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBugged_CarAtlas>("DuneBugged_CarAtlas")
      .Base<engine::Component>()
      .Field("spritePrefix", &DuneBugged_CarAtlas::spritePrefix);
}

void DuneBugged_CarShadowCaster::LateUpdate() {
  DuneBugged_CarAtlas* atlas = carAtlasReference.Get();
  engine::Object* ref = atlas ? atlas->referenceTransform.Get() : nullptr;
  if (!ref) return;
  engine::Vector3 p = ref->transform().position();
  // The height is fixed, so the shadow stays down when the body leaves the ground.
  p.y = 0.02f;
  transform().SetPosition(p);
}

void DuneBugged_CarShadowCaster::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBugged_CarShadowCaster>("DuneBugged_CarShadowCaster").Base<engine::Component>();
}

engine::Quaternion DuneBugged_RotationClamper::Clamp(const engine::Quaternion& r, int h) {
  engine::Quaternion q = r;
  buggy::QuantiseYaw(q.w, q.y, h);
  return q;
}

void DuneBugged_RotationClamper::Start() {
  if (engine::Transform* parent = transform().parent()) {
    referenceTransform = parent->gameObject();
    // The parent is stored first because detaching loses it; detached, the clamper is no longer
    // turned by the body and shows only the rounded rotation.
    transform().SetParent(nullptr, true);
  }
}

void DuneBugged_RotationClamper::Update() {
  engine::Object* ref = referenceTransform.Get();
  if (!ref) return;
  bubi = Clamp(ref->transform().rotation(), bubi_multiplier_h);
  const float len = glm::length(bubi);
  transform().SetRotation(len > 1e-5f ? bubi / len : engine::Quat::Identity());
}

void DuneBugged_RotationClamper::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBugged_RotationClamper>("DuneBugged_RotationClamper")
      .Base<engine::Component>()
      .Field("bubi_multiplier_h", &DuneBugged_RotationClamper::bubi_multiplier_h);
}

void DuneBugged_Wheel::Update() {
  engine::Object* w = linkedWheel.Get();
  if (doRotation && w) transform().SetRotation(w->transform().rotation());
  // Applied after the copy above, which would otherwise overwrite the quarter turn.
  if (doSpeed) transform().Rotate({0, 0, 90});
}

void DuneBugged_Wheel::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBugged_Wheel>("DuneBugged_Wheel")
      .Base<engine::Component>()
      .Field("linkedWheel", &DuneBugged_Wheel::linkedWheel)
      .Field("doSpeed", &DuneBugged_Wheel::doSpeed)
      .Field("doRotation", &DuneBugged_Wheel::doRotation);
}

}  // namespace qor
