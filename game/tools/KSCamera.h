#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {
class Bloom;
class HueSaturation;
class MeshRenderer;
class Object;
class PlayableDirector;
class TypeRegistry;
class VintageFilter;
}  // namespace engine

namespace qor {

class KSStartTimeline;

/// The trailer scene's shot picker: one button per shot, and one into the brawl scene "KS_scene2".
class KSUI : public engine::GuiBehaviour {
 public:
  static constexpr const char* kBrawlScene = "KS_scene2";
  std::vector<engine::Ref<KSStartTimeline>> Kscenes;

  void Awake() override;
  void OnGUI() override;
  /// What shot i's button does.
  void Pick(int i);

  static void Register(engine::TypeRegistry& reg);
};

/// One shot: a timeline that J restarts; Escape goes back to the picker.
class KSStartTimeline : public engine::Component {
 public:
  engine::Ref<engine::PlayableDirector> director;
  engine::Ref<KSUI> ui;

  void Awake() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);
};

/// The filming camera: follows the heroes' midpoint (or a target) and zooms out as they part, with
/// some hysteresis on the way back in.
class KSCamerafollow : public engine::Component {
 public:
  engine::Ref<engine::Object> gorm, valix;
  engine::Ref<engine::Object> target;
  engine::Vector3 offset{0, 60, -70};
  float delay = 2.0f;
  float forceOrthoSize = 0.0f;
  float minOrthoSize = 9.0f, midOrthoSize = 14.0f, maxOrthoSize = 18.0f;
  /// Thresholds on the squared distance between the heroes.
  float dmin = 10.0f, dmid = 15.0f, dmax = 20.0f;
  float margin = 2.0f;
  int stateOrtho = 0;
  /// Position limits; 0 switches a limit off.
  float LimitRight = 0.0f, LimitLeft = 0.0f, LimitTop = 0.0f, LimitBottom = 0.0f;

  /// The zoom table: the new state for squared distance D, and that state's size.
  [[nodiscard]] float StepZoom(float D);

  void Update() override;

  static void Register(engine::TypeRegistry& reg);
};

/// While enabled, the camera zooms to `orthoSize` whatever the heroes do.
class KSCameraForceOrthoSize : public engine::Component {
 public:
  engine::Ref<KSCamerafollow> camFollow;
  float orthoSize = 9.0f;
  void OnEnable() override;
  void OnDisable() override;
  static void Register(engine::TypeRegistry& reg);
};

/// When enabled, the camera follows `target`.
class KSSwitchCameraTarget : public engine::Component {
 public:
  engine::Ref<KSCamerafollow> Cam;
  engine::Ref<engine::Object> target;
  void OnEnable() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Developer keys while filming: K cycles the sets, 1 to 4 cycle the heroes' shirt and trousers colours.
class KSChangeScene : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> GormRenderer, ValixTenderer;
  std::vector<engine::Ref<engine::Object>> scenes;
  std::vector<engine::Color> shirtsGorm, TrousersGorm, shirtsValix, TrousersValix;
  int _currentScene = 0;
  int _colorShirtGorm = -1, _colorTrousersGorm = -1, _colorShirtValix = -1, _colorTrousersValix = -1;

  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Sliders over the look's full-screen effects while filming (H shows and hides them, R resets).
class KSConfigPostprocess : public engine::GuiBehaviour {
 public:
  engine::Ref<engine::VintageFilter> vintage;
  engine::Ref<engine::Bloom> bloom;
  engine::Ref<engine::HueSaturation> hueSat;
  float vintageAmount = 0, blurSize = 0, bloomIntensity = 0, bloomThreshold = 0, hue = 0, saturation = 0, value = 0;
  int filter = 0;
  float _vintageAmount = 0, _blurSize = 0, _bloomIntensity = 0, _bloomThreshold = 0, _hue = 0, _saturation = 0,
        _value = 0;
  int _filter = 0;
  bool _visible = true;

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  /// The "<" and ">" buttons of the filter row.
  void FilterDown();
  void FilterUp();
  void ResetParams();

  static void Register(engine::TypeRegistry& reg);

 private:
  void Apply();
};

}  // namespace qor
