#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "game/services/UserSaveObject.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// A multiple-choice setting that carries its own labels (comma-separated in `valuesString`).
class OptionsEnum {
 public:
  virtual ~OptionsEnum() = default;
  OptionsEnum() = default;
  OptionsEnum(OptionsEnum&&) noexcept = default;
  OptionsEnum& operator=(OptionsEnum&&) noexcept = default;

  std::string valuesString;
  int valueInt = 0;
  engine::Event<OptionsEnum&> OnValueChange;

  /// The labels, split at every comma (no trimming, empty parts kept).
  [[nodiscard]] const std::vector<std::string>& values() const;
  /// The label at `valueInt` ("" when the index is outside the labels).
  [[nodiscard]] std::string valueString() const;
  /// Next label, wrapping to the first; then PostUpdateValue.
  void Next();
  virtual void PostUpdateValue() { OnValueChange.Raise(*this); }
  /// Brings a saved index that is out of range back to `fallback` (the default document's).
  void ClampIndex(int fallback);

 private:
  mutable std::vector<std::string> _values;
  mutable std::string _valuesOf;
};

class OptionsEnum_TOGGLE : public OptionsEnum {
 public:
  enum class TOGGLE { OFF = 0, ON = 1 };
  [[nodiscard]] TOGGLE enumValue() const { return static_cast<TOGGLE>(valueInt); }
  [[nodiscard]] bool boolValue() const { return valueInt == 1; }
};

class OptionsEnum_DIFFICULTYLEVEL : public OptionsEnum {
 public:
  enum class DIFFICULTY_LEVELS { EASY = 0, MEDIUM = 1, HARD = 2 };
  [[nodiscard]] DIFFICULTY_LEVELS enumValue() const { return static_cast<DIFFICULTY_LEVELS>(valueInt); }
};

class OptionsEnum_LANGUAGE : public OptionsEnum {
 public:
  enum class LANGUAGES { ENG, ITA, GER, HUN, FRE, SPA, SPL, CZE, BRA, DAN, RUS, CHN, JAP };
  [[nodiscard]] LANGUAGES enumValue() const { return static_cast<LANGUAGES>(valueInt); }
  /// The language code of an index; "eng" for any index that is not a language.
  [[nodiscard]] static std::string CodeOf(int index);
  void PostUpdateValue() override;
  /// The code of the device's language (also setting `valueInt`); "eng" (index unchanged) otherwise.
  std::string GetFromSysLang();
};

/// A numeric setting with its own range.
class OptionsEnum_FLOAT {
 public:
  float min = 0;
  float max = 100;
  float valueFloat = 0;
  [[nodiscard]] int valueInt() const { return static_cast<int>(valueFloat); }
  void Add(float delta);
};

class OptionsResolution {
 public:
  int width = 0;
  int height = 0;
  OptionsResolution() = default;
  OptionsResolution(int w, int h) : width(w), height(h) {}
};

/// The persisted user settings (key "OPTIONS").
class Options : public UserSaveObject {
 public:
  static inline const std::string FILE_NAME = "OPTIONS";

  OptionsEnum_LANGUAGE language;
  OptionsEnum_DIFFICULTYLEVEL difficultyLevel;
  OptionsEnum_TOGGLE whiteFlash;
  OptionsEnum_TOGGLE hitStop;
  OptionsEnum_TOGGLE vibration;
  OptionsResolution resolution;
  OptionsEnum_TOGGLE fullscreen;
  OptionsEnum_TOGGLE invertY;
  OptionsEnum_FLOAT musicVolume;
  OptionsEnum_FLOAT sfxVolume;
  OptionsEnum_FLOAT jb_musicVolume;
  OptionsEnum_FLOAT jb_sfxVolume;

  /// Loads on first use (the saved options or the default), initialises, and applies the language.
  static Options& instance();
  /// Forgets the instance; the next use reloads it.
  static void Empty();
  [[nodiscard]] static bool exists() { return static_cast<bool>(_instance); }

  void Initialize();
  [[nodiscard]] const std::map<std::string, OptionsResolution>& GetSupportedResolutions() const {
    return _supportedResolutions;
  }
  /// The stored resolution and full-screen choice are only kept.
  void ApplyVideoSettings() {}
  void SyncMusicVolume();
  void SyncSfxVolume();
  void SyncMusicVolume_JukeBox();
  void SyncSfxVolume_JukeBox();
  void SyncInvertY();
  void Save() { SaveMe<Options>(FILE_NAME); }

  static void Register(engine::TypeRegistry& reg);

 private:
  /// Puts the shipped labels and ranges back over saved ones and brings saved choices outside them
  /// back to the shipped default's, each logged.
  void KeepShippedChoices(const Options& shipped);
  static inline std::unique_ptr<Options> _instance;
  std::map<std::string, OptionsResolution> _supportedResolutions;
};

}  // namespace qor
