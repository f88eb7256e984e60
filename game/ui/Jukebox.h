#pragma once
#include <algorithm>
#include <vector>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class AnalogTV;
class BaseSprite;
class Bloom;
class Glitch;
class Renderer;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class Game;

/// The jukebox room: both heroes driven by the computer and never hurt fight an endless stream of
/// enemies; the jukebox view (DEFAULT, with television-style effects) or the cabinet view (GAME).
class Jukebox : public engine::Component {
 public:
  enum class STATE { DEFAULT = 0, GAME = 1 };

  engine::Ref<engine::Object> switcher;
  std::vector<engine::Ref<engine::Object>> enemiesTemplates;
  std::vector<engine::Ref<engine::Object>> spawnPoints;
  engine::Ref<engine::Renderer> background;
  STATE state = STATE::DEFAULT;
  engine::Ref<engine::Bloom> bloomPP;
  engine::Ref<engine::Glitch> glitchPP;
  engine::Ref<engine::AnalogTV> analogPP;
  std::vector<engine::Ref<engine::BaseSprite>> jukeLight, arcadeLight;
  /// Keys of the lights' alpha over time (the curves repeat).
  std::vector<engine::Keyframe> jukeLightCA, arcadeLightCA;
  engine::Ref<engine::Object> bgRoot;
  engine::Ref<engine::Object> disk;

  [[nodiscard]] float fadeOut() const { return _fadeOut; }
  [[nodiscard]] float time() const { return _time; }
  /// Enemies alive and fighting, as the spawn counts them.
  [[nodiscard]] int CountEnemies() const;

  void hMusicChanged();
  void hSfxChanged();
  void MoveDisk();
  void BackToMainMenu();
  void SpawnEnemy();
  /// The room keeps at least three enemies, up to five once 40 s have passed.
  [[nodiscard]] static bool ShouldSpawn(float time, int enemies) {
    return std::clamp(time / 10.0f, 2.0f, 4.0f) >= static_cast<float>(enemies);
  }

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void UpdateView(float dt);
  static void UpdateLight(const std::vector<engine::Ref<engine::BaseSprite>>& sprites,
                          const engine::AnimationCurve& curve);
  engine::Ref<Character> _gorm, _valix;
  engine::AnimationCurve _jukeCurve, _arcadeCurve;
  float _time = 3.0f;
  float _fadeOut = 0.0f;
  float _oanalogPPDist = 0.0f, _oanalogPPCDist = 0.0f, _oanalogPPScale = 1.0f;
};

}  // namespace qor
