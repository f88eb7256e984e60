#pragma once
#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class InputState;
class Minigame_PLANECHASE;

/// The bike a hero rides in the plane chase: moved straight from the rider's input with smoothing,
/// drifting left against the scrolling world, held for a moment by a barrel, tilted up at the end.
class Motorcycle : public engine::Component {
 public:
  static constexpr const char* kEngine = "event:/VEHICLE/Motorbike/MotoEngine";
  engine::Ref<Minigame_PLANECHASE> minigame;
  engine::Vector3 _moveVector{0.0f};
  engine::Ref<engine::SpriteAnimator> mAnimator, rAnimator;
  bool _stopped = false;
  bool _endAnimation = false;
  engine::Quaternion _endRotation{1, 0, 0, 0};
  engine::EventInstance brum;

  /// Moves the bike from the rider's input; writes the smoothed vector back into the input.
  void ProcessInput(InputState& input);
  void Hit();
  void RestartAnimation();
  void EndAnimation() { _endAnimation = true; }
  void UpdateSfx(float rpmF, float pitchF);
  /// The hold after a barrel hit: 0.25 s on easy, 0.5 on medium, 1 on hard.
  [[nodiscard]] static float GetDifficulty();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void StartEngine();
};

}  // namespace qor
