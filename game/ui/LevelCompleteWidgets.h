#pragma once
#include <string>
#include <utility>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// One level on the level-complete screen's list. So far what that screen sets: shown, locked,
/// interactable and selected; its menu behaviour comes with the menus.
class GUILevelButton : public engine::Component {
 public:
  engine::Ref<engine::Object> lockObject;
  engine::Ref<engine::Object> labelObject;
  engine::Ref<engine::Object> pictureObject;
  /// Shown while the button is selected (optional).
  engine::Ref<engine::Object> selectionObject;
  bool interactable = true;
  bool selected = false;

  /// Keeps the selection mark in step with `selected`.
  void LateUpdate() override {
    if (engine::Object* mark = selectionObject.Get(); mark && mark->activeSelf() != selected) mark->SetActive(selected);
  }

  void SetLocked(bool locked) {
    if (lockObject) lockObject->SetActive(locked);
    if (labelObject) labelObject->SetActive(!locked);
    if (pictureObject) pictureObject->SetActive(!locked);
  }
};

class HUDLevelCompleteStats;

/// One row of the statistics: hidden until shown, then it pops in and both heroes' numbers count up.
struct HUDLevelCompleteStatsEntry {
  engine::Ref<engine::Object> root;
  engine::Ref<engine::TextMeshBase> gormText;
  engine::Ref<engine::TextMeshBase> valixText;
  float _gormValue = 0.0f;
  float _valixValue = 0.0f;
  engine::Ref<HUDLevelCompleteStats> _parent;

  /// Pops the row in on `parent` and counts up to the two values, with a select sound.
  void Show(HUDLevelCompleteStats& parent, float gormValue, float valixValue);
  void Hide();
};

/// The level statistics: the play time, then four rows comparing the heroes (attacks, hits,
/// power-ups consumed, points) that pop in a quarter second apart, then the menu.
class HUDLevelCompleteStats : public engine::Component {
 public:
  HUDLevelCompleteStatsEntry attacks, damages, powerups, points;
  /// Minutes and seconds of the play time; their common parent is the time group.
  engine::Ref<engine::TextMeshBase> timeMM;
  engine::Ref<engine::TextMeshBase> timeSS;
  /// Activated once the rows are in.
  engine::Ref<engine::Object> menu;

  /// Fills the time, starts the rows and awards the single-attack achievement when earned.
  void Show();
  /// Whole minutes and seconds of `seconds`, at least two digits each ({"12", "34"}; from 6,000 s
  /// the minutes have three digits); a negative or broken time reads as 0.
  [[nodiscard]] static std::pair<std::string, std::string> PlayTimeFields(float seconds);
  /// "mm:ss" of the same fields.
  [[nodiscard]] static std::string PlayTimeText(float seconds);
  /// Counts `text` up to `target` over one second of scaled time (the text is held weakly).
  engine::Routine ShowText(engine::Ref<engine::TextMeshBase> text, float target);
  /// The row's pop-in and count-up (run here, on the panel).
  engine::Routine ShowRow(HUDLevelCompleteStatsEntry* row);

  void Awake() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine ShowAnimation();
  void CheckOneTrick() const;
};

void RegisterLevelCompleteWidgets(engine::TypeRegistry& reg);

}  // namespace qor
