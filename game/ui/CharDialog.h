#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/PoolManager.h"

namespace engine {
class Camera;
class Object;
class SlicedSprite;
class BaseSprite;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// A pooled speech balloon under the screen camera: sized from its text, it follows its speaker,
/// points its arrow at it, blinks a next-arrow for a line that waits for a press and closes itself
/// when its time is up. Placed each frame by the DialogManager.
class CharDialog : public engine::Component, public IPoolable {
 public:
  /// Where a balloon sits before its first placement: behind the screen camera, so unseen.
  static inline const engine::Vector3 OUT_OF_SCREEN_POS{0.0f, 0.0f, -1000.0f};
  /// Sprite pixels per balloon unit (the body's dimensions are in pixels).
  static constexpr float kPixelsPerUnit = 16.0f;
  /// Local scale of an open balloon: one balloon unit is ten screen units.
  static constexpr float kOpenScale = 10.0f;

  /// The id given to Show; callers compare it to know whether the balloon is still theirs.
  std::string ID;
  /// Margins added to the text size, in balloon units.
  engine::Vector2 BaloonMarginPercent{0.5f, 0.1f};

  engine::Ref<engine::SlicedSprite> baloon;
  engine::Ref<engine::TextMeshBase> txt;
  engine::Ref<engine::BaseSprite> baloonNextSprite;
  engine::Ref<engine::BaseSprite> baloonToCharArrow;
  engine::Vector3 baloonToCharArrowOffset{0.0f};

  engine::Ref<Character> talkingCharacter;
  engine::Ref<Character> myCharacter;
  engine::Ref<engine::Camera> renderCam;
  engine::Ref<engine::Object> screenCamera;
  engine::Vector3 screenQuadScale{1280.0f, 720.0f, 0.0f};

  float _time = 0.0f;
  /// Seconds allowed; 0 or less keeps the balloon until it is hidden.
  float timeout = 0.0f;
  /// Height of the speaker's drawing (100 when it draws nothing).
  float heightCharacter = 100.0f;
  bool isHiding = false;
  /// False from Show until the end of that frame: the balloon is not placed before it is laid out.
  bool canBeMoved = false;
  engine::Vector3 updateLocalPos{0.0f};
  engine::Vector3 updateLocalPosLerped{0.0f};
  engine::Vector3 goalLocalPosLerped{0.0f};

  void Show(const std::string& textToShow, Character* character, float time, const std::string& id, bool isSkippable);
  /// Shrinks the balloon and returns it to the pool (nothing while it is already closing).
  void Hide();
  /// The per-frame step; run by the DialogManager only.
  void MyLateUpdate();
  /// Shifts the speaker arrow by `offset` screen units (the separation moves the body the other way).
  void SetHorizzontalOffset(float offset);
  /// Resizes the body from the text's actual bounds.
  void FixBaloonSize();
  /// The body's size in balloon units.
  [[nodiscard]] engine::Vector2 GetBaloonDimensions() const;
  /// The body's size in pixels (zero without a body).
  [[nodiscard]] engine::Vector2 dimensions() const;
  /// The position over the speaker's head, local to the screen camera; false when it cannot be
  /// computed (no game camera, no speaker).
  bool GoalPosition(engine::Vector3& goal, engine::Vector3& viewport) const;

  void UpdateMove();
  void UpdateMoveLerped();

  IPoolable* PullFromPool() override { return this; }
  IPoolable* PushInPool() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void SizeFrom(const engine::Vector2& textSize);
  void PointArrow(float orientation);
  engine::Routine ShowAfterFirstRendering();

  engine::Tween tween;
  engine::Tween twSkip;
};

}  // namespace qor
