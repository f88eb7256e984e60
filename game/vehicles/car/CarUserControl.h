#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
struct Collision;
}  // namespace engine

namespace qor {

class CarController;
class DuneBugged_CarAtlas;
struct TouchDriving;

/// Puts a buggy back on its route at `progress`: 2 units above the route, facing along it, moving
/// along it at 10 units per second.
void PutBackOnRoute(engine::Object& buggy, float progress);
/// The same 20 units of route behind the buggy's own progress.
void ResetOnOwnRoute(engine::Object& buggy);

/// A human buggy's driver: one player slot's throttle and steering, the horn, rumble, and the
/// hand-over to the computer driver after a teleport or for good after the finish.
class CarUserControl : public engine::Component {
 public:
  enum class RepairCommandListType { UP = 11, RIGHT = 12, DOWN = 13, LEFT = 14 };

  bool isControlledByAI = false;
  engine::Ref<CarUserControl> MyFriend;
  engine::Ref<DuneBugged_CarAtlas> myAtlasDrawer;
  int playerIndex = 0;
  std::string car_horn_path = "event:/VEHICLE/Dunebuggy/Horn_B";
  bool isDumb = true;
  bool onlyRetro = true;
  bool isVibrating = false;
  int iRepair = 0;
  std::vector<RepairCommandListType> RepairCommandList;

  void GiveControlToAI();
  void GiveControlToPlayer();
  void TeleportToFriend();
  void ResetRotation();
  void VibrateGamepad(float left, float right, float duration);
  virtual void InitCommandList();
  /// The throttle and steering this physics step (0, 0 while idle): exposed for tests.
  void ReadControls(float& steering, float& throttle) const;
  /// The idle and forward-only checks of one frame with the given throttle.
  void UpdatePlayer1IsDumb(float throttle);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  static void Register(engine::TypeRegistry& reg);

 protected:
  // The picture's blink while the computer drives; the horn car blinks outside the finish too.
  virtual void FadeOut();
  virtual void FadeIn();
  [[nodiscard]] float Axis(const char* action) const;
  /// The touch throttle: "Fire2" forward, else "Fire3" reverse.
  [[nodiscard]] static float TouchThrottle(const TouchDriving& touch);
  /// Starts or stops the horn on this frame's button edge; true on the frame it went down.
  bool UpdateHorn();

  engine::Ref<CarController> m_Car;
  engine::EventInstance audio_horn_event;

 private:
  engine::Routine Vibrate(float duration);
};

}  // namespace qor
