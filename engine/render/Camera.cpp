/*
 * Converts points between world, viewport and screen space for an orthographic camera and keeps a
 * list of the live cameras. Screen conversions go through viewport space, which rests on the view
 * and projection matrices; each of these is an explicitly set matrix or one computed on every
 * call. The target's size feeds the pixel rect, that feeds the aspect, and that the default
 * projection, so a new target can change what the camera covers. Constructor and destructor
 * maintain the shared list, from which the drawing order and the main camera are worked out anew
 * on each query.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Holds plain pointers and owns nothing. Being a function-local static, the list exists before the
// first camera adds itself, even during static initialisation.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}
std::uint64_t g_nextCameraSerial = 1;
}  // namespace

Camera* g_currentCamera = nullptr;

Camera::Camera() : serial_(g_nextCameraSerial++) { Registry().push_back(this); }

Camera::~Camera() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // Without this, current() would hand out a dangling pointer.
  if (g_currentCamera == this) g_currentCamera = nullptr;
}

// Made on first use, hence the mutable member. While a texture is held, a changed targetSize_ has
// no effect; after the texture is set to null, the next call makes a new one if both sizes are at
// least 1.
const std::shared_ptr<RenderTexture>& Camera::targetTexture() const {
  // Sizes from scene data are capped, so a typo cannot ask for gigabytes.
  if (!target_ && targetSize_.x >= 1 && targetSize_.y >= 1)
    target_ = std::make_shared<RenderTexture>(static_cast<int>(std::min(targetSize_.x, 8192.0f)),
                                              static_cast<int>(std::min(targetSize_.y, 8192.0f)),
                                              (gameObject() ? gameObject()->name : std::string("Camera")) + " Target");
  return target_;
}

Vector2 Camera::TargetSize() const {
  if (const auto& t = targetTexture()) return Vector2(t->width(), t->height());
  return Vector2(std::max(1, Screen::width()), std::max(1, Screen::height()));
}

Rect Camera::pixelRect() const {
  Vector2 t = TargetSize();
  return Rect{rect_.x * t.x, rect_.y * t.y, rect_.width * t.x, rect_.height * t.y};
}
// The fraction is dropped: a quarter of a 1366 pixel wide target is 341.5 and gives 341.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
  // Zero or less means not set.
  if (aspect_ > 0) return aspect_;
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

// Every mode but CustomAxis sorts by view depth. The axis is used unnormalised, so its length
// scales the result.
float Camera::SortDistance(const Vector3& worldPos) const {
  if (sortMode_ == TransparencySortMode::CustomAxis) return glm::dot(worldPos, sortAxis_);
  // Distance in front of the camera: view space looks down -z.
  return -(worldToCameraMatrix() * Vector4(worldPos, 1.0f)).z;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (hasView_) return view_;
  // From the camera's position and rotation only: scaling the camera's object does not zoom.
  Matrix4x4 flip = glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1));
  // The flip is needed because the camera faces its local +z while view space looks down -z: an
  // unrotated camera at z = -10 sees the origin at view z = -10, a distance of 10.
  if (!gameObject()) return flip;
  const Matrix4x4 pose = glm::translate(Matrix4x4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return flip * glm::inverse(pose);
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& m) {
  view_ = m;
  hasView_ = true;
}

Matrix4x4 Camera::DefaultProjection() const {
  // Size 5 with aspect 2 spans -10 to 10 across and -5 to 5 up.
  const float h = size_, w = size_ * aspect();
  return glm::ortho(-w, w, -h, h, near_, far_);
}

Matrix4x4 Camera::projectionMatrix() const { return hasProjection_ ? projection_ : DefaultProjection(); }

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
  projection_ = m;
  hasProjection_ = true;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  Vector4 view = worldToCameraMatrix() * Vector4(p, 1.0f);
  Vector4 clip = projectionMatrix() * view;
  const float w = clip.w != 0 ? clip.w : 1.0f;
  // Clip x and y go from -1..1 to 0..1, so 0.5 becomes 0.75. The third value is the view distance,
  // not clip depth, which ViewportToWorldPoint relies on to reverse this.
  return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  // Orthographic (w = 1): with the view depth known, x and y solve a 2x2 system. This also covers a
  // projection whose height takes a share of the depth (a sheared projection set by the game).
  const Matrix4x4 P = projectionMatrix();
  const float z = -v.z;
  // Undoes the 0..1 mapping, then takes off what depth and translation add, leaving only the x and
  // y terms. Matrix indices are column first, then row.
  const float cx = v.x * 2.0f - 1.0f - (P[2][0] * z + P[3][0]);
  const float cy = v.y * 2.0f - 1.0f - (P[2][1] * z + P[3][1]);
  const float a = P[0][0], b = P[1][0], c = P[0][1], d = P[1][1];
  const float det = a * d - b * c;
  Vector3 view(0.0f, 0.0f, z);
  // A projection that flattens x and y cannot be inverted; the point then stays on the view axis
  // at the given depth.
  if (det != 0) {
    // Cramer's rule. With size 5 and aspect 2, a is 0.1 and d is 0.2, so viewport x 0.75 gives cx
    // 0.5 and view x 5.
    view.x = (cx * d - b * cy) / det;
    view.y = (a * cy - c * cx) / det;
  }
  return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(view, 1.0f));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return Vector3(r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

ViewRay Camera::ViewportPointToRay(const Vector3& v) const {
  // Two points one unit of depth apart give the direction, so the ray also follows a sheared
  // projection. It starts on the near plane.
  Vector3 a = ViewportToWorldPoint(Vector3(v.x, v.y, near_));
  Vector3 b = ViewportToWorldPoint(Vector3(v.x, v.y, near_ + 1.0f));
  Vector3 d = b - a;
  float len = glm::length(d);
  return ViewRay{a, len > 1e-6f ? d / len : Vector3(0, 0, 1)};
}

ViewRay Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

bool Camera::IsInView(const Bounds& b) const { return IsInView(projectionMatrix() * worldToCameraMatrix(), b); }

bool Camera::IsInView(const Matrix4x4& vp, const Bounds& b) {
  // The box's centre and half size in clip space (a sheared projection included); outside when it
  // misses the unit cube on some axis.
  const Vector4 c = vp * Vector4(b.center, 1.0f);
  const float w = c.w != 0 ? c.w : 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // Absolute values give the box's largest reach along this axis, whatever the rotation. With w
    // = 1, a centre at 1.2 and reach 0.3 still overlaps (0.9), while a centre at 1.4 is outside
    // (1.1).
    const float e = std::fabs(vp[0][axis]) * b.extents.x + std::fabs(vp[1][axis]) * b.extents.y +
                    std::fabs(vp[2][axis]) * b.extents.z;
    if (c[axis] - e > w || c[axis] + e < -w) return false;
  }
  return true;
}

Camera* Camera::main() {
  // The list is sorted, so among several tagged cameras the one with the lowest depth wins.
  for (Camera* c : allCameras())
    if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (c->gameObject() && !c->gameObject()->isAsset() && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    // Serials are unique, so equal depths fall back to creation order.
    return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->serial_ < b->serial_;
  });
  return out;
}

Camera* Camera::current() { return g_currentCamera; }

void Camera::Register(TypeRegistry& reg) {
  reg.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                  {"SolidColor", CameraClearFlags::SolidColor},
                                                  {"Depth", CameraClearFlags::Depth},
                                                  {"Nothing", CameraClearFlags::Nothing}});
  reg.Enum<TransparencySortMode>("TransparencySortMode", {{"Default", TransparencySortMode::Default},
                                                          {"Perspective", TransparencySortMode::Perspective},
                                                          {"Orthographic", TransparencySortMode::Orthographic},
                                                          {"CustomAxis", TransparencySortMode::CustomAxis}});
  // An explicit aspect, explicit matrices and the target texture itself are not registered;
  // reflection sees only the size the texture is made from.
  reg.Class<Camera>("Camera")
      .Base<Component>()
      .Field("cullingMask", &Camera::cullingMask_)
      .Field("rect", &Camera::rect_)
      .Field("targetTextureSize", &Camera::targetSize_)
      .Field("orthographicSize", &Camera::size_)
      .Field("nearClipPlane", &Camera::near_)
      .Field("farClipPlane", &Camera::far_)
      .Field("depth", &Camera::depth_)
      .Field("backgroundColor", &Camera::background_)
      .Field("clearFlags", &Camera::clearFlags_)
      .Field("transparencySortMode", &Camera::sortMode_)
      .Field("transparencySortAxis", &Camera::sortAxis_);
}

}  // namespace engine
