#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {
class BoxCollider;
class Renderer;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The live components of one kind, listed as they are made, so that finding one never walks the
/// scene (input sources look for the touch controls every frame while a scene has none).
template <typename T>
class LiveList {
 public:
  static void Add(T* c) {
    std::erase_if(items(), [](const engine::Ref<T>& r) { return !r.Get(); });
    items().emplace_back(c);
  }
  /// The first one made that is alive on an active object, or none.
  [[nodiscard]] static T* FirstActive() {
    for (const engine::Ref<T>& r : items())
      if (T* c = r.Get(); c && c->gameObject() && c->gameObject()->activeInHierarchy()) return c;
    return nullptr;
  }

 private:
  static std::vector<engine::Ref<T>>& items() {
    static std::vector<engine::Ref<T>> list;
    return list;
  }
};

/// The look of a touch button: released and pressed renderers, with optional flash, pulse and blink.
class MobileButtonsAnim : public engine::Component {
 public:
  engine::Ref<engine::Renderer> BtnOff, BtnOn;
  float speedFlash = 0, startScale = 80, endScale = 80, speedScale = 0, frequencyUpDown = 0;

  void PressDown();
  void PressUp();
  void Start() override;
  void Update() override;

 private:
  float _tFlash = 0, _tScale = 0, _tFrequency = 0;
};

/// One on-screen button: held state, pending press and release edges, double tap.
class MultiTouchButton : public engine::Component {
 public:
  std::string ButtonName;
  bool pressed = false;
  bool forceHidden = false;
  bool pressDown = false;
  bool pressUp = false;
  bool doubleTap = false;
  bool PauseButton = false;
  engine::Vector3 positionInCam{0.0f};
  engine::Ref<engine::Object> sceneObjectTransform;  // the world object followed
  engine::Ref<engine::Object> screenObjectTransform;  // the screen object followed
  engine::Vector3 startBtnPos{0.0f};
  engine::Ref<MobileButtonsAnim> buttonAnim;
  engine::Vector3 startColliderSize{1.0f};

  /// Seconds between two presses that still make a double tap.
  static constexpr float kDoubleTapTime = 0.5f;

  void PressDown();
  void PressUp();
  void SetColliderSize(const engine::Vector3& size);
  void ResetColliderSize();
  [[nodiscard]] bool IsPressed() const { return pressed; }
  [[nodiscard]] bool GetDoubleTap() const { return doubleTap; }
  void ResetDoubleTap() { doubleTap = false; }
  /// Takes the pending press edge.
  [[nodiscard]] bool GetButtonDown();
  /// Takes the pending release edge.
  [[nodiscard]] bool GetButtonUp();
  /// Whether a touch ray hits this button's touch area (within 1000 units).
  [[nodiscard]] bool HitBy(const engine::Vector3& origin, const engine::Vector3& direction) const;
  [[nodiscard]] engine::BoxCollider* collider() const { return _collider.Get(); }

  void Start() override;
  void Update() override;

 private:
  float _timeFirstTap = 0;
  bool _everPressed = false;
  engine::Ref<engine::BoxCollider> _collider;
};

/// The four arrow buttons (or the analog stick): a move vector and the double-tap run.
class MobileMoveButtons : public engine::Component {
 public:
  enum class POSITION { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  engine::Ref<MultiTouchButton> btnLeft, btnRight, btnUp, btnDown;
  bool IsVisible = true;
  bool enableAnalogic = false;
  engine::Vector3 moveVector{0.0f};
  engine::Vector3 camRayOffset{0.0f};
  POSITION positionOnScreen = POSITION::BottomLeft;
  float hOffset = 200, vOffset = 50;

  MobileMoveButtons() { LiveList<MobileMoveButtons>::Add(this); }
  /// The scene's active arrows, or none (no walk over the scene).
  [[nodiscard]] static MobileMoveButtons* FindActive() { return LiveList<MobileMoveButtons>::FirstActive(); }

  void MoveToPosition(POSITION pos);
  [[nodiscard]] engine::Vector3 GetMoveVector() const;
  [[nodiscard]] bool GetRun() const;
  [[nodiscard]] bool GetMobileAnyButton() const;
  void SetVisible(bool visible);
  void ResetBtns();
  /// Presses or releases `button` by whether the ray hits it.
  void IsPressed(MultiTouchButton& button, const engine::Vector3& origin, const engine::Vector3& direction);
  /// One frame's arrow flags (from the touches); presses, releases and the move vector follow.
  void ApplyArrows(bool down, bool up, bool left, bool right);

  void Update() override;

 private:
  bool _down = false, _up = false, _left = false, _right = false;
  bool _downPrev = false, _upPrev = false, _leftPrev = false, _rightPrev = false;
};

/// The row of named action buttons.
class MobileMultiTouchButtons : public engine::Component {
 public:
  std::vector<engine::Ref<MultiTouchButton>> buttons;
  bool IsVisible = true;
  engine::Vector3 camRayOffset{0.0f};

  MobileMultiTouchButtons() { LiveList<MobileMultiTouchButtons>::Add(this); }
  /// The scene's active action buttons, or none (no walk over the scene).
  [[nodiscard]] static MobileMultiTouchButtons* FindActive() {
    return LiveList<MobileMultiTouchButtons>::FirstActive();
  }

  [[nodiscard]] MultiTouchButton* FindButton(const std::string& name) const;
  /// Take the first named button's pending edge.
  [[nodiscard]] bool GetButtonDown(const std::string& name);
  [[nodiscard]] bool GetButtonUp(const std::string& name);
  [[nodiscard]] bool GetButtonPressed(const std::string& name) const;
  [[nodiscard]] bool GetMobileAnyButton() const;
  [[nodiscard]] bool GetMobileAnyButtonUp();
  void SetVisible(bool visible);
  void ResetBtns();
  /// One frame's touched flags, one per button; presses and releases follow the changes.
  void ApplyTouched(const std::vector<bool>& touched);

  void Start() override;
  void Update() override;

 private:
  std::vector<bool> pressedButtons, pressedButtonsPrev;
};

/// Rays from the main camera through the current touches (origin 100 units back, then `offset`).
struct TouchRay {
  engine::Vector3 origin{0.0f};
  engine::Vector3 direction{0.0f, 0.0f, 1.0f};
};
[[nodiscard]] std::vector<TouchRay> CurrentTouchRays(const engine::Vector3& offset);

void RegisterTouchButtons(engine::TypeRegistry& reg);

}  // namespace qor
