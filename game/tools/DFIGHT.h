#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {
class ColorBlend;
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The internal demo's title screen (scene "DFIGHT_MainMenu"): binds Gorm to the keyboard and
/// Valix to the computer, sets the demo's difficulty, and on any key fades into the fun-park level
/// (Escape fades out and quits).
class DFIGHT_MainMenuGUI : public engine::GuiBehaviour {
 public:
  static constexpr const char* kLevel = "LVL_LUNAPARK";
  static constexpr const char* kBanner =
      "Mirovell - Gormy version demo v.0.4  -  This is an internal demo. Do not disclose.";

  /// Resource path of the background picture; the scene draws it, the title only holds it.
  std::string backgroundImage;
  engine::GuiSkin skin;
  float DifficultyHardMultiplier = 2.0f;
  /// The control sheet: while it is shown the title draws nothing (but still reads keys).
  engine::Ref<engine::Object> option_panel;
  engine::Ref<engine::ColorBlend> blend;
  bool fading = false;
  bool exit = false;

  /// Slot 0 (Gorm) driven by the computer.
  [[nodiscard]] bool GormCPU() const;
  void SetGormCPU(bool cpu);
  /// Slot 1 (Valix) driven by the computer.
  [[nodiscard]] bool ValixCPU() const;
  void SetValixCPU(bool cpu);
  /// The difficulty multiplier is 1 (otherwise `DifficultyHardMultiplier`).
  [[nodiscard]] bool DifficultyModeEasy() const;
  void SetDifficultyModeEasy(bool easy);

  void Awake() override;
  void Update() override;
  void OnGUI() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void Finish();
  float _fadeSeconds = 0.0f;
};

/// The control sheet drawn over the demo scenes; its "Main Menu" button leads from "DFIGHT" back to
/// the demo title and hides the sheet.
class DFIGHT_OptionPanel : public engine::GuiBehaviour {
 public:
  engine::GuiSkin skin;

  void Awake() override;
  void OnGUI() override;
  /// What the "Main Menu" button does.
  void hMainMenu();

  static void Register(engine::TypeRegistry& reg);
};

/// A gag walker: walks along its right axis and, when enabled, meets one of five fates; every fate
/// removes it 20 s later.
class DonOrvo : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 20.0f;
  float speed = 4.0f;
  /// The fate drawn at the last enable (0..4; -1 before).
  int fate = -1;

  void OnEnable() override;
  void Update() override;

  /// The fates, by their number.
  void DonOrvoVieneMangiatoDalTirannosauro_EMuore();
  void DonOrvoNonRispettaLaPrecedenza_EMuore();
  void DonOrvoVolaVia_PoiPrecipitaEMuore();
  void DonOrvoTornaIndietroNelTempo_EMuore();
  void DonOrvoDiventaAteo_EMuore();

  static void Register(engine::TypeRegistry& reg);

 private:
  void Die(const char* how);
};

}  // namespace qor
