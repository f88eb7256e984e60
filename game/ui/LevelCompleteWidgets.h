#pragma once
#include <string>
#include <utility>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class BaseSprite;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// A level's picture tile: its level's id, picture and lock. Selected, it shows its over picture,
/// its text and a pulsing flash; locked, only the lock. A level that is not unlocked, or whose scene
/// this build does not ship, is locked and cannot be chosen.
class GUILevelButton : public engine::Component {
 public:
  /// Id of the level in the saved progress.
  std::string levelID;
  /// The tile picture; its material takes "_HpFlash" (0 normal, 1 fully flashed).
  engine::Ref<engine::BaseSprite> levelSprite;
  /// The picture shown while the tile is selected (empty: the tile's own).
  std::string overSprite;
  /// The lock over a locked level.
  engine::Ref<engine::Object> lockObject;
  /// The tile's text.
  engine::Ref<engine::Object> labelObject;
  /// The tile's picture object (hidden while locked).
  engine::Ref<engine::Object> pictureObject;
  /// Shown while the tile is selected (optional).
  engine::Ref<engine::Object> selectionObject;
  /// The text shows only while the tile is selected (the level list); off, it shows whenever the
  /// tile is unlocked (the level-complete grid).
  bool textOnlyWhenSelected = true;
  /// The tile's place among the unlocked tiles, from 0 (-1: locked).
  int index = -1;
  bool interactable = true;
  bool selected = false;

  /// The scene of the tile's level (empty when the level is unknown).
  [[nodiscard]] std::string sceneName() const;
  /// The level exists, is unlocked and its scene ships with this build.
  [[nodiscard]] static bool IsPlayable(const std::string& levelID);
  [[nodiscard]] bool locked() const { return _locked; }
  [[nodiscard]] const std::string& defaultSprite() const { return _defaultSprite; }

  void Select();
  void Deselect();
  /// Shows the lock and hides the picture and text (a locked tile cannot be chosen), or the reverse.
  void SetLocked(bool locked);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void SetFlash(float v);
  void ShowText(bool on);
  std::string _defaultSprite;
  bool _locked = false;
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
