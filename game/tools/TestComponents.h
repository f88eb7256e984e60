#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/core/LMinigame.h"
#include "game/core/LogicNodes.h"

namespace engine {
class ControllerMap;
class Material;
class MeshRenderer;
class NavMeshAgent;
class Object;
class SpriteAnimationLibrary;
class SpriteAnimator;
class SpriteRenderer;
class TextMeshBase;
class TypeRegistry;
enum class AxisRange;
enum class ElementType;
enum class KeyCode;
}  // namespace engine

namespace qor {

class Character;

/// A cutscene node for test scenes: ends after `timeout` seconds of play.
class TestCutscene : public LCutsecene {
 public:
  float timeout = 3.0f;
  float t = 0.0f;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// A minigame node for test scenes: won after `timeout` seconds of play.
class TestMinigame : public LMinigame {
 public:
  float timeout = 3.0f;
  float t = 0.0f;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Shows and hides a speech balloon from flags set in the editor.
class TestBaloon : public engine::Component {
 public:
  std::string text;
  engine::Ref<Character> character;
  float time = 0.0f;
  bool ShowBaloon = false;
  bool ShowBaloonTime = false;
  bool _showBaloon = false;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Keypad 1 to 4 make the camera follow one of four groups.
class TestFollowCamera : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> group1, group2, group3, group4;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Sends the navigation agent on its object to `target` every frame.
class NMATarget : public engine::Component {
 public:
  engine::Ref<engine::Object> target;
  engine::Ref<engine::NavMeshAgent> nma;
  void Awake() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Steps a row of enemies through the clips of an animation library (Space: a random one).
class EnemyAnimTester : public engine::Component {
 public:
  std::vector<engine::Ref<Character>> enemies;
  /// Resource path of the clip library.
  std::string anims;
  int index = 0;
  engine::Ref<engine::TextMeshBase> currentAnimText;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void PlayAll();
  std::shared_ptr<const engine::SpriteAnimationLibrary> _library;
};

/// B drops the level's first hero into a fall from where he stands onto the ground at y = -1.
class FallTester : public engine::Component {
 public:
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Placeholder of the input-mapping test scene.
class InputMapperTester : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& reg);
};

/// Puts two props on the "HAND" and "HAND1" points of the animator's current frame.
class TrackerTester : public engine::Component {
 public:
  engine::Ref<engine::SpriteAnimator> animator;
  engine::Ref<engine::Object> item, item1;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Feeds a shader 100 random points in a disc.
class RTT : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> material;
  std::vector<engine::Vector4> _points;
  void Awake() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Feeds a shader drifting targets and sources and a fade that Space restarts.
class RTT2 : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> material;
  std::vector<engine::Vector4> _targets, _sources;
  engine::AnimationCurve fadeCurve, timeCurve;
  float moveMul = 1.0f;
  float _fadeTime = 0.0f;
  void Awake() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Rebinds three actions of player 0's keyboard map and lists the map when Attack0 is released.
class TestRemapKey : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  /// Replaces the last button binding of `action` (or adds one) with `key`; logs the outcome.
  static bool BindKey(engine::ControllerMap& map, engine::ElementType type, const std::string& action,
                      engine::KeyCode key, engine::AxisRange range);
  static void Register(engine::TypeRegistry& reg);
};

/// Shows the picture "pista_bozza.png" from the data folder on its sprite renderer.
class UserTextureLoader : public engine::Component {
 public:
  static constexpr const char* kFile = "pista_bozza.png";
  std::string url;
  void Awake() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Load();
};

/// Drives the "Position" parameter of an ambient sound by the camera's horizontal position.
class DemoAudioParameter : public engine::Component {
 public:
  std::string envSFX;
  float minX = -100.0f, maxX = 44.0f;
  engine::EventInstance instance;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  /// The parameter for camera position x (not clamped).
  [[nodiscard]] float ParameterAt(float x) const;
  static void Register(engine::TypeRegistry& reg);
};

/// Escape quits.
class DemoPlatform : public engine::Component {
 public:
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
