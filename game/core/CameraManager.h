#pragma once
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/CachedFind.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class ColorBlend;
class Renderer;
class RenderTexture;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CameraArea;
class GameCamera;
class IGameElement;
class Scroller;

/// The pixel camera of a gameplay scene: it moves the game camera's parent (the handler) to
/// follow the mean of its targets inside the current camera area, snapped down to the pixel grid
/// of a 640 by 360 picture at 20 pixels per unit, and offers fades, a shake and viewport tests.
class CameraManager : public engine::Component {
 public:
  static constexpr const char* GAME_CAMERA_TAG = "GameCamera";
  static inline const engine::Vector3 FIXED_RESOLUTION{640.0f, 360.0f, 0.0f};
  static constexpr float FIXED_ASPECTRATIO = 640.0f / 360.0f;
  static inline const engine::Vector3 SCREEN_RESOLUTION{1280.0f, 720.0f, 0.0f};
  static constexpr float PIXELS_PER_METERS = 20.0f;
  static constexpr float FIXED_PIXEL = 0.05f;
  static constexpr float WORLD_CAMERA_WIDTH = 32.0f;
  static constexpr float WORLD_CAMERA_HEIGHT = 18.0f;
  static constexpr int VERTICAL_OFFSET = 4;

  enum class CameraStatus { FREE_TO_FOLLOW = 0, FOLLOWING = 1, FREE = 2 };

  engine::Ref<engine::Camera> screenCamera;
  engine::Ref<engine::Renderer> screenQuad;
  engine::Ref<engine::Camera> gameCamera;
  engine::Vector3 midPoint{0.0f};
  CameraStatus status = CameraStatus::FOLLOWING;
  float linkStep = 0.0f;
  float linkTime = 1.0f;
  engine::Vector3 startPoint{0.0f};
  engine::Ref<Scroller> scroller;
  engine::Vector3 childCameraPos{0.0f, 100.0f, -100.0f};
  /// When set the manager no longer moves the handler.
  bool disable = false;
  /// The fade effect last used by FadeIn.
  engine::Ref<engine::ColorBlend> blendinoBlendoso;

  /// The registered manager, else the scene's; logs an error and returns none when there is none.
  static CameraManager* instance();
  /// The same without the error: for callers that work without a camera.
  static CameraManager* Current();

  /// The game camera's parent transform (none without a game camera or parent).
  [[nodiscard]] engine::Transform* gameCameraHandler() const;
  /// The GameCamera on the game camera (none when missing).
  [[nodiscard]] GameCamera* gameCameraComponent() const { return _gameCameraComponent.Get(); }
  /// The targets now followed (destroyed ones left out).
  [[nodiscard]] std::vector<engine::Transform*> followTargets() const;

  /// Snaps the handler to `pos` now (area clamp, pixel grid, vertical offset); keeps the status.
  void SetCameraPosition(const engine::Vector3& pos);
  /// Where the camera would stand for `target`: area clamp and pixel grid, no vertical offset.
  [[nodiscard]] engine::Vector3 SetCameraPositionCutscene(const engine::Vector3& target) const;
  void ResetChildCameraPosition();
  /// Eases towards the mean of `targets` over `time` (clamped to 0.01..10); no targets: FREE.
  void FollowObjects(const std::vector<engine::Transform*>& targets, float time);
  /// Makes `area` current and eases to the heroes' mid points over 2 s.
  void SetArea(CameraArea* area);
  [[nodiscard]] CameraArea* GetArea() const { return _currentArea.Get(); }
  /// No area, no following: the camera stays where it is.
  void SetFree();

  [[nodiscard]] bool IsInViewPort(const IGameElement& element, float extraBorder) const;
  [[nodiscard]] bool IsInViewPort(const engine::Vector3& worldPosition, float extraBorder) const;
  /// Nudges a position one unit per axis towards the inside of the view.
  [[nodiscard]] engine::Vector3 ClampInCamera(const engine::Vector3& position, float margin) const;
  /// The position with x moved to the view's horizontal extent.
  [[nodiscard]] engine::Vector3 ClampInCamera2(const engine::Vector3& position, float margin) const;
  /// The world x of the view's left edge.
  [[nodiscard]] float GetLowestVisibileX() const;

  /// Blend amount from 1 to 0 over `duration` (in-cubic), enabling the effect.
  void FadeIn(float duration);
  /// Blend amount from 0 to 1 over `duration` (in-cubic).
  void FadeOut(float duration);
  /// Shakes the game camera; see the late step for how the view snaps afterwards.
  void Shake(float duration, float strength, bool snapStep);
  /// Seconds left during which the late step uses the coarsely snapped view.
  [[nodiscard]] float shaking() const { return _shaking; }

  /// Enables or disables the image effect of kind T on the game camera or its children.
  template <typename T>
  void EnablePostProcessComponent(bool enable) {
    engine::Camera* cam = gameCamera.Get();
    if (!cam) return;
    if (T* e = cam->gameObject()->template GetComponentInChildren<T>(true)) e->SetEnabled(enable);
  }

  /// Puts the game camera's live picture (its render target, point filtered) on `r`'s material;
  /// false when there is no renderer, material, game camera or target.
  bool ShowGameView(engine::Renderer* r) const;
  /// A still copy of the game camera's last picture (one texture, reused by later calls); none
  /// without a game camera target.
  std::shared_ptr<engine::RenderTexture> FreezeGameView();

  /// Places the handler at `target` as the late step does (area clamp, pixel grid, offset).
  void SnapHandler(const engine::Vector3& target, bool withVerticalOffset);
  /// floor(c * 20) / 20 on each axis: down to the pixel grid, negative values included.
  [[nodiscard]] static engine::Vector3 SnapToPixel(const engine::Vector3& v);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::ColorBlend* FindBlend() const;

  static inline engine::CachedFind<CameraManager> _instance;
  std::vector<engine::Ref<engine::Object>> _followTargets;
  engine::Ref<CameraArea> _currentArea;
  engine::Ref<GameCamera> _gameCameraComponent;
  float _shaking = 0.0f;
  std::shared_ptr<engine::RenderTexture> _still;
};

}  // namespace qor
