#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;
class TypeRegistry;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class TransparencySortMode { Default, Perspective, Orthographic, CustomAxis };

/// An orthographic camera. View space looks down -z (world-to-camera = scale(1,1,-1) x world-to-local
/// unless set explicitly); viewport points are 0..1 with z the distance in front of the camera; screen
/// points are pixels from the bottom-left of the camera's target (its texture, else the window).
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  [[nodiscard]] bool orthographic() const { return true; }
  /// Half the view height in world units.
  [[nodiscard]] float orthographicSize() const { return size_; }
  void SetOrthographicSize(float s) { size_ = s; }
  /// Width / height: from the pixel rect unless set.
  [[nodiscard]] float aspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0; }
  [[nodiscard]] float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float v) { near_ = v; }
  [[nodiscard]] float farClipPlane() const { return far_; }
  void SetFarClipPlane(float v) { far_ = v; }
  /// Cameras render in ascending depth.
  [[nodiscard]] float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  /// Object layers it draws.
  [[nodiscard]] std::uint32_t cullingMask() const { return static_cast<std::uint32_t>(cullingMask_); }
  void SetCullingMask(std::uint32_t m) { cullingMask_ = static_cast<int>(m); }
  /// The texture it draws into; a camera whose scene data gives a target size makes its own
  /// texture of that size on first use ("<object name> Target").
  [[nodiscard]] const std::shared_ptr<RenderTexture>& targetTexture() const;
  void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }
  /// Viewport in 0..1 of the target.
  [[nodiscard]] const Rect& rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  /// The viewport in target pixels.
  [[nodiscard]] Rect pixelRect() const;
  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;
  [[nodiscard]] const Color& backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  [[nodiscard]] CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }

  [[nodiscard]] TransparencySortMode transparencySortMode() const { return sortMode_; }
  void SetTransparencySortMode(TransparencySortMode m) { sortMode_ = m; }
  /// Axis of the CustomAxis mode (default (0,0,1)): larger projections draw first.
  [[nodiscard]] const Vector3& transparencySortAxis() const { return sortAxis_; }
  void SetTransparencySortAxis(const Vector3& a) { sortAxis_ = a; }
  /// Distance a renderer at `worldPos` sorts by (larger draws first).
  [[nodiscard]] float SortDistance(const Vector3& worldPos) const;

  [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Matrix4x4& m);
  void ResetWorldToCameraMatrix() { hasView_ = false; }
  [[nodiscard]] Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& m);
  void ResetProjectionMatrix() { hasProjection_ = false; }
  /// The orthographic projection of the current size, aspect and clip planes.
  [[nodiscard]] Matrix4x4 DefaultProjection() const;

  [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& v) const;
  [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& s) const;
  [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& s) const;
  [[nodiscard]] Vector3 ViewportToScreenPoint(const Vector3& v) const;
  /// The ray through a screen point (orthographic: parallel to the view direction).
  [[nodiscard]] ViewRay ScreenPointToRay(const Vector3& s) const;
  [[nodiscard]] ViewRay ViewportPointToRay(const Vector3& v) const;
  /// False when the box lies wholly outside the view volume.
  [[nodiscard]] bool IsInView(const Bounds& b) const;
  /// The same test against a given view-projection matrix (orthographic: w stays 1).
  [[nodiscard]] static bool IsInView(const Matrix4x4& viewProj, const Bounds& b);

  /// Renders this camera now (also disabled ones), with its effects.
  void Render();

  /// The first enabled camera tagged "MainCamera" (none when there is none).
  [[nodiscard]] static Camera* main();
  /// Enabled cameras on active objects, by depth then creation.
  [[nodiscard]] static std::vector<Camera*> allCameras();
  /// The camera being rendered (none outside rendering).
  [[nodiscard]] static Camera* current();
  [[nodiscard]] std::uint64_t serial() const { return serial_; }

  static void Register(TypeRegistry& reg);

 private:
  friend class FrameRenderer;
  [[nodiscard]] Vector2 TargetSize() const;
  float size_ = 5.0f;
  float aspect_ = 0;
  float near_ = 0.3f, far_ = 1000.0f;
  float depth_ = 0;
  int cullingMask_ = -1;  // all layers; an int so scene files can give the bit pattern
  mutable std::shared_ptr<RenderTexture> target_;
  Vector2 targetSize_{0.0f};
  Rect rect_{0, 0, 1, 1};
  Color background_{0.19f, 0.3f, 0.47f, 0.0f};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  TransparencySortMode sortMode_ = TransparencySortMode::Default;
  Vector3 sortAxis_{0, 0, 1};
  Matrix4x4 view_{1.0f}, projection_{1.0f};
  bool hasView_ = false, hasProjection_ = false;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
