#pragma once
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/services/Options.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUIContainer.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The multiple-choice setting of `Options` called `name` (nullptr when there is none).
[[nodiscard]] OptionsEnum* FindOptionEnum(Options& options, const std::string& name);
/// The numeric setting of `Options` called `name` (nullptr when there is none).
[[nodiscard]] OptionsEnum_FLOAT* FindOptionFloat(Options& options, const std::string& name);

/// Cycles a multiple-choice option on each confirm and saves it.
class GUIOptionEnumButton : public GUIButton {
 public:
  /// The `Options` field it edits ("language", "difficultyLevel", "fullscreen", ...).
  std::string optionFieldName;
  /// Sentence id of the label shown before the value; empty for none.
  std::string suffixTextID;
  /// Raised after the value changed (scene side).
  engine::CallbackList OnValueChanged;

  [[nodiscard]] OptionsEnum* option() const { return _optionEnum; }
  void UpdateText();
  void hValueChanged(OptionsEnum& sender);

  void Initialize() override;
  void ConfirmDown() override;
  void OnDestroy() override;

 private:
  OptionsEnum* _optionEnum = nullptr;
  engine::Connection _valueListener, _languageListener;
};

/// Edits a numeric option: confirm enters edit mode, where left and right step the value by one
/// (held: repeating) and a pointer drag moves it; confirm or back leaves edit mode and saves.
class GUIOptionSlider : public GUIButton {
 public:
  std::string optionFieldName;
  /// Raised after the shown integer value changed (scene side).
  engine::CallbackList OnValueChanged;
  /// Shown exactly while the slider is in edit mode (optional).
  engine::Ref<engine::Object> arrowGO;
  float mobileSlideSensitivity = 0.2f;

  [[nodiscard]] OptionsEnum_FLOAT* option() const { return _optionFloat; }
  [[nodiscard]] bool editing() const;
  void UpdateText();

  void Initialize() override;
  void ConfirmDown() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Changed(int before);
  void Save();
  OptionsEnum_FLOAT* _optionFloat = nullptr;
  engine::Connection _languageListener;
  engine::Vector2 _lastPointerPos{0.0f};
  bool _sliding = false;
  float _skipOneFrame = 0.0f;
  float _sfxTime = 0.0f;
  bool _mustSave = false;
  /// Held-direction repeat: the direction last stepped and the time it has been held.
  int _heldDir = 0;
  float _heldTime = 0.0f;
};

/// The audio window: its pointing hand shows while navigation is on; volume changes reach the
/// audio groups at once.
class GUIAudioContainer : public GUIVerticalMenu {
 public:
  void hMusicChanged();
  void hSfxChanged();
  void Update() override;
};

class GUIVideoContainer;

/// One entry of the resolution list.
class GUIOptionResolution : public GUIButton {
 public:
  int index = 0;
  [[nodiscard]] int width() const { return _resolution.width; }
  [[nodiscard]] int height() const { return _resolution.height; }
  void Setup(GUIVideoContainer* container, const OptionsResolution& r);
  void Initialize() override;
  void Select() override;
  void ConfirmDown() override;
  void LateUpdate() override;
  void Show();
  void Hide();

 private:
  OptionsResolution _resolution;
  engine::Ref<GUIVideoContainer> _container;
  bool _visible = true;
};

/// The video window: a scrolling list of the screen's resolutions, applied (with full screen)
/// on Apply.
class GUIVideoContainer : public GUIVerticalMenu {
 public:
  engine::Ref<GUIOptionResolution> resolutionButtonTemplate;
  /// Holds the entries; its parent object is the list, shown only while open.
  engine::Ref<engine::Object> resolutionRoot;
  engine::Ref<GUIButton> resolutionButton;
  /// Height between two entries, and the height under the list's parent the selected entry
  /// scrolls to (scene units).
  float entrySpacing = 0.25f;
  float selectedHeight = -1.0f;

  [[nodiscard]] const OptionsResolution& currentResolution() const { return _currentResolution; }
  [[nodiscard]] const std::vector<engine::Ref<GUIOptionResolution>>& entries() const { return _resolutionButtons; }
  [[nodiscard]] bool listShown() const;

  void Open() override;
  void InitDelay();
  void UpdateResolution(int w, int h);
  void ToggleResolution();
  void hOverResolutionButton(GUIOptionResolution& entry);
  void Apply();
  void hBack();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void BuildList();
  engine::Vector3 _targetPosition{0.0f};
  OptionsResolution _currentResolution;
  bool _chosen = false;
  bool _built = false;
  std::vector<engine::Ref<GUIOptionResolution>> _resolutionButtons;
};

void RegisterGUIOptionWidgets(engine::TypeRegistry& reg);

}  // namespace qor
