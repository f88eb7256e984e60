/*
 * Loads the player's settings, corrects them against the shipped defaults and passes them on to
 * localization, audio and input. Options::instance() sets the order: load, KeepShippedChoices,
 * Initialize, then the language's PostUpdateValue, which itself calls instance() again. That inner
 * call returns at once because _instance is already set. A choice setting is a comma-separated
 * label list plus an index, and a numeric setting is a value with its own range. Changing a volume
 * or the Y inversion here only alters the stored value; the matching Sync method makes it take
 * effect.
 */
#include "game/services/Options.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/services/Localization.h"

namespace qor {

// The split list is cached, and _valuesOf remembers the text it was made from, so assigning a new
// valuesString is noticed on the next call. That call refills the same vector, so don't hold on to
// its elements across a label change.
const std::vector<std::string>& OptionsEnum::values() const {
  if (_valuesOf != valuesString || (_values.empty() && !valuesString.empty())) {
    _values.clear();
    std::size_t start = 0;
    for (;;) {
      auto comma = valuesString.find(',', start);
      // On the last part comma is npos, and substr clips the huge count to the end of the string.
      // "a,b" gives "a" from start 0, then "b" from start 2, where the loop ends.
      _values.push_back(valuesString.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    _valuesOf = valuesString;
  }
  return _values;
}

std::string OptionsEnum::valueString() const {
  const auto& v = values();
  return valueInt >= 0 && valueInt < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(valueInt)] : "";
}

// With three labels, index 2 becomes 3 % 3 = 0. The n > 0 test avoids a division by zero when
// there are no labels. PostUpdateValue is virtual, so stepping the language setting also switches
// the language.
void OptionsEnum::Next() {
  const int n = static_cast<int>(values().size());
  valueInt = n > 0 ? (valueInt + 1) % n : 0;
  PostUpdateValue();
}

// The fallback is range-checked too. With two labels, index 7 and fallback 1 give 1, while
// fallback 5 gives 0. No change event is raised here.
void OptionsEnum::ClampIndex(int fallback) {
  const int n = static_cast<int>(values().size());
  if (valueInt < 0 || valueInt >= n) valueInt = fallback >= 0 && fallback < n ? fallback : 0;
}

// The position in this table is the stored index, so the order must match LANGUAGES and the
// indices in GetFromSysLang. The bound 13 is the table's length and has to grow with it.
std::string OptionsEnum_LANGUAGE::CodeOf(int index) {
  static const char* codes[] = {"eng", "ita", "ger", "hun", "fre", "spa", "spl",
                                "cze", "bra", "dan", "rus", "chn", "jap"};
  return index >= 0 && index < 13 ? codes[index] : "eng";
}

// Without a save, the device language decides instead of the index. Detection comes before Save
// because it sets valueInt, which is what gets stored; raising fromSave makes later calls follow
// the index. Handlers are told last, after the language has been switched.
void OptionsEnum_LANGUAGE::PostUpdateValue() {
  std::string code;
  Options& options = Options::instance();
  if (options.fromSave) {
    code = CodeOf(valueInt);
  } else {
    engine::Log::Info("====================================FIRST RUN!========================================");
    code = GetFromSysLang();
    options.fromSave = true;
    options.Save();
  }
  Localization::SetLanguage(code, false);
  OnValueChange.Raise(*this);
}

std::string OptionsEnum_LANGUAGE::GetFromSysLang() {
  using L = engine::SystemLanguage;
  struct Row {
    L lang;
    const char* code;
    int index;
  };
  // Each index must be the code's position in CodeOf, since later calls turn valueInt back into a
  // code: Czech stores 7, and CodeOf(7) is "cze". "spl" has no row, so it can only be reached by
  // choosing it.
  static const Row rows[] = {{L::Chinese, "chn", 11},   {L::Czech, "cze", 7},    {L::Danish, "dan", 9},
                             {L::English, "eng", 0},    {L::French, "fre", 4},   {L::German, "ger", 2},
                             {L::Hungarian, "hun", 3},  {L::Italian, "ita", 1},  {L::Japanese, "jap", 12},
                             {L::Portuguese, "bra", 8}, {L::Russian, "rus", 10}, {L::Spanish, "spa", 5}};
  const L sys = engine::Application::systemLanguage();
  for (const Row& r : rows)
    if (r.lang == sys) {
      valueInt = r.index;
      return r.code;
    }
  return "eng";
}

// Adding 10 to 95 with a maximum of 100 gives 100. std::clamp requires min <= max. Nothing is sent
// to the audio system, so the caller has to sync afterwards.
void OptionsEnum_FLOAT::Add(float delta) { valueFloat = std::clamp(valueFloat + delta, min, max); }

Options& Options::instance() {
  if (!_instance) {
    _instance = UserSaveObject::Get<Options>(FILE_NAME);
    // If the shipped document is missing or does not parse, the correction step is skipped and the
    // loaded values stay as they are.
    if (auto res = engine::Resources::Load<engine::TextAsset>("Settings/" + FILE_NAME))
      if (auto shipped = Serializer::FromString<Options>(res->text)) _instance->KeepShippedChoices(*shipped);
    // Must follow the correction, because it sends the volumes to the audio system.
    _instance->Initialize();
    _instance->language.PostUpdateValue();
  }
  return *_instance;
}

void Options::KeepShippedChoices(const Options& shipped) {
  struct Choice {
    const char* name;
    OptionsEnum* mine;
    const OptionsEnum* shipped;
  };
  const Choice choices[] = {
      {"Language", &language, &shipped.language},       {"DifficultyLevel", &difficultyLevel, &shipped.difficultyLevel},
      {"WhiteFlash", &whiteFlash, &shipped.whiteFlash}, {"HitStop", &hitStop, &shipped.hitStop},
      {"Vibration", &vibration, &shipped.vibration},    {"Fullscreen", &fullscreen, &shipped.fullscreen},
      {"InvertY", &invertY, &shipped.invertY}};
  // The labels are the game's, not the player's: a saved list never adds choices the menus and the
  // code do not know. The saved index is then checked against the shipped labels.
  for (const Choice& c : choices) {
    if (c.mine->valuesString != c.shipped->valuesString) {
      // The saved text is cut to 200 bytes so that an overlong value cannot flood the log.
      engine::Log::Errorf("Saved option '{}' lists the choices '{}'; the shipped '{}' are kept", c.name,
                          c.mine->valuesString.substr(0, 200), c.shipped->valuesString);
      c.mine->valuesString = c.shipped->valuesString;
    }
    const int saved = c.mine->valueInt;
    // Needs the shipped labels to be in place already, since ClampIndex counts them. A saved
    // "a,b,c" with index 2 against a shipped "a,b" with default 1 first gets its labels back, then
    // index 1.
    c.mine->ClampIndex(c.shipped->valueInt);
    if (c.mine->valueInt != saved)
      engine::Log::Errorf("Saved option '{}' chooses {}, which is not one of its choices; {} is used", c.name, saved,
                          c.mine->valueInt);
  }
  struct Number {
    const char* name;
    OptionsEnum_FLOAT* mine;
    const OptionsEnum_FLOAT* shipped;
  };
  const Number numbers[] = {{"MusicVolume", &musicVolume, &shipped.musicVolume},
                            {"SfxVolume", &sfxVolume, &shipped.sfxVolume},
                            {"JukeBox_MusicVolume", &jb_musicVolume, &shipped.jb_musicVolume},
                            {"JukeBox_SfxVolume", &jb_sfxVolume, &shipped.jb_sfxVolume}};
  // Likewise a saved range never widens the shipped one, and a value outside it is not a choice the
  // menus could have made.
  for (const Number& n : numbers) {
    n.mine->min = n.shipped->min;
    n.mine->max = n.shipped->max;
    const float v = n.mine->valueFloat;
    // Written as a negation so that NaN, which fails both comparisons, is replaced as well.
    if (!(v >= n.mine->min && v <= n.mine->max)) {
      engine::Log::Errorf("Saved option '{}' is {}, outside {}..{}; {} is used", n.name, v, n.mine->min, n.mine->max,
                          n.shipped->valueFloat);
      n.mine->valueFloat = n.shipped->valueFloat;
    }
  }
}

// Destroys the object without saving it, so references obtained from instance() earlier become
// invalid.
void Options::Empty() { _instance.reset(); }

void Options::Initialize() {
  _supportedResolutions.clear();
  for (const engine::Resolution& r : engine::Screen::resolutions()) {
    const std::string key = std::to_string(r.width) + "x" + std::to_string(r.height);
    // emplace ignores a key that is already present, so a size listed twice yields one entry. The
    // map sorts keys as text: "1280x720" comes before "800x600".
    _supportedResolutions.emplace(key, OptionsResolution(r.width, r.height));
  }
  // A saved resolution the display does not offer is not kept.
  const std::string chosen = std::to_string(resolution.width) + "x" + std::to_string(resolution.height);
  // When the display reports no sizes there is nothing to compare with, and the saved resolution
  // is kept.
  if (!_supportedResolutions.empty() && !_supportedResolutions.count(chosen)) {
    const engine::Resolution cur = engine::Screen::currentResolution();
    resolution = OptionsResolution(cur.width, cur.height);
  }
  SyncMusicVolume();
  SyncSfxVolume();
}

namespace {
// Settings are percentages: 50 becomes a volume of 0.5. Without an audio system the call does
// nothing, and the level is not sent later unless a Sync method runs again.
void SetGroup(const char* path, float value) {
  if (auto* audio = engine::AudioSystem::Current())
    audio->GetVCA(path).SetVolume(std::clamp(value * 0.01f, 0.0f, 10.0f));
}
}  // namespace

void Options::SyncMusicVolume() { SetGroup("vca:/MUSIC", musicVolume.valueFloat); }
void Options::SyncSfxVolume() { SetGroup("vca:/SFX", sfxVolume.valueFloat); }
// The jukebox levels drive the same two groups as the normal ones, so the last call wins. Leaving
// the jukebox levels takes a call to SyncMusicVolume and SyncSfxVolume.
void Options::SyncMusicVolume_JukeBox() { SetGroup("vca:/MUSIC", jb_musicVolume.valueFloat); }
void Options::SyncSfxVolume_JukeBox() { SetGroup("vca:/SFX", jb_sfxVolume.valueFloat); }

void Options::ApplyVideoSettings() {
  if (resolution.width <= 0 || resolution.height <= 0) {
    const engine::Resolution cur = engine::Screen::currentResolution();
    resolution = OptionsResolution(cur.width, cur.height);
  }
  engine::Log::Info("Video settings: " + std::to_string(resolution.width) + "x" + std::to_string(resolution.height) +
                    (fullscreen.boolValue() ? ", full screen" : ", windowed"));
  engine::Screen::SetResolution(resolution.width, resolution.height, fullscreen.boolValue());
}

// Sets the inversion outright instead of toggling it, so repeated calls are harmless. Only maps
// present at the time of the call are reached.
void Options::SyncInvertY() {
  auto* input = engine::InputManager::Current();
  if (!input) return;
  const bool invert = invertY.boolValue();
  for (engine::InputPlayer* p : input->GetPlayers(true))
    for (engine::ControllerMap* map : p->GetMaps(engine::ControllerType::Joystick))
      for (const char* action : {"SteeringY0", "Menu_AxisY"}) {
        const int id = input->GetActionId(action);
        if (id < 0) continue;
        auto axes = map->AxisMapsWithAction(id);
        // Only the first axis bound to the action in each map is changed; any further bindings
        // keep their direction.
        if (!axes.empty()) map->SetInvert(axes.front().id, invert);
      }
}

void Options::Register(engine::TypeRegistry& reg) {
  using engine::FieldAttributes;
  // Labels are stored as a "values" attribute and the index as the element's text.
  reg.Class<OptionsEnum>("OptionsEnum")
      .Field("valuesString", &OptionsEnum::valuesString, {.xmlName = "values", .xmlAttribute = true})
      .Field("valueInt", &OptionsEnum::valueInt, {.xmlText = true});
  reg.Class<OptionsEnum_TOGGLE>("OptionsEnum_TOGGLE").Base<OptionsEnum>();
  reg.Class<OptionsEnum_DIFFICULTYLEVEL>("OptionsEnum_DIFFICULTYLEVEL").Base<OptionsEnum>();
  reg.Class<OptionsEnum_LANGUAGE>("OptionsEnum_LANGUAGE").Base<OptionsEnum>();
  reg.Class<OptionsEnum_FLOAT>("OptionsEnum_FLOAT")
      .Field("min", &OptionsEnum_FLOAT::min, {.xmlName = "min", .xmlAttribute = true})
      .Field("max", &OptionsEnum_FLOAT::max, {.xmlName = "max", .xmlAttribute = true})
      .Field("valueFloat", &OptionsEnum_FLOAT::valueFloat, {.xmlText = true});
  reg.Class<OptionsResolution>("OptionsResolution")
      .Field("width", &OptionsResolution::width, {.xmlName = "width", .xmlAttribute = true})
      .Field("height", &OptionsResolution::height, {.xmlName = "height", .xmlAttribute = true});
  // The XML names are the saved format. Changing one would leave that setting in existing saves
  // unmatched.
  reg.Class<Options>("Options")
      .Base<UserSaveObject>()
      .Field("language", &Options::language, {.xmlName = "Language"})
      .Field("difficultyLevel", &Options::difficultyLevel, {.xmlName = "DifficultyLevel"})
      .Field("whiteFlash", &Options::whiteFlash, {.xmlName = "WhiteFlash"})
      .Field("hitStop", &Options::hitStop, {.xmlName = "HitStop"})
      .Field("vibration", &Options::vibration, {.xmlName = "Vibration"})
      .Field("resolution", &Options::resolution, {.xmlName = "Resolution"})
      .Field("fullscreen", &Options::fullscreen, {.xmlName = "Fullscreen"})
      .Field("invertY", &Options::invertY, {.xmlName = "InvertY"})
      .Field("musicVolume", &Options::musicVolume, {.xmlName = "MusicVolume"})
      .Field("sfxVolume", &Options::sfxVolume, {.xmlName = "SfxVolume"})
      .Field("jb_musicVolume", &Options::jb_musicVolume, {.xmlName = "JukeBox_MusicVolume"})
      .Field("jb_sfxVolume", &Options::jb_sfxVolume, {.xmlName = "JukeBox_SfxVolume"});
}

}  // namespace qor
