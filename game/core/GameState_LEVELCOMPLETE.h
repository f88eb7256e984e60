#pragma once
#include <string>
#include <vector>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "game/core/GameState.h"

namespace engine {
class TypeRegistry;
class Renderer;
class TextMeshBase;
class Object;
}  // namespace engine

namespace qor {

class GUILevelButton;
class HUDLevelCompleteStats;

/// The end of a level: checkpoint reset, scores posted, end-of-level achievements, the title with its
/// flash, the portraits and statistics, the level list, then the next level.
class GameState_LEVELCOMPLETE : public GameState {
 public:
  engine::Ref<engine::Object> pointsState;
  engine::Ref<engine::Object> nextLevelState;
  engine::Ref<engine::TextMeshBase> mainText;
  std::vector<engine::Ref<engine::TextMeshBase>> shadowTexts;
  engine::Ref<engine::Renderer> mainRenderer;
  std::vector<engine::Ref<engine::Renderer>> shadowRenderers;
  engine::Ref<engine::Renderer> screenQuad;
  /// Keys of the title's easing curve (scene data).
  std::vector<engine::Keyframe> animCurveTextKeys;
  engine::Ref<engine::Renderer> gorm;
  engine::Ref<engine::Renderer> valix;
  std::vector<engine::Ref<GUILevelButton>> levels;
  engine::Ref<HUDLevelCompleteStats> stats;

  /// Freezes the play view on its last picture, then the base Begin.
  void Begin() override;
  /// The base End, then the screen quad shows the live play view again.
  void End() override;
  void Start() override;
  void Update() override;
  void hConfirmButton();
  void UnlockEndLevelAchievements();
  [[nodiscard]] bool jumped() const { return _jumped; }

  static void Register(engine::TypeRegistry& reg);

 private:
  void SetTitleFloat(const std::string& name, float titleValue, float shadowValue);
  engine::Routine TitleFlash();
  engine::Routine LevelCompleteAnimation();
  engine::AnimationCurve _curve;
  bool _jumped = false;
};

}  // namespace qor
