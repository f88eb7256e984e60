#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class CharDialog;

/// The speech balloon service: takes balloons of the language's template from the pool, keeps the
/// open ones, and late in each frame moves them, pushes the first two apart and keeps them all on
/// screen and below the HUD bars.
class DialogManager : public engine::Component {
 public:
  /// Top limit drop while the HUD bars are shown, in screen units.
  static constexpr float kHUDMargin = 105.0f;

  /// The registered service, else the scene's, else a new "_DIALOGMANAGER" object with one.
  static DialogManager* instance();
  /// The registered or scene's service without making one (none when there is none).
  static DialogManager* Current();

  /// The balloon of the last successful ShowBaloon, kept after it closes.
  engine::Ref<CharDialog> d;
  /// Open balloons in the order they were enabled.
  std::vector<engine::Ref<CharDialog>> OpenDialogsList;

  /// A balloon with `text` over `character` for `time` seconds (0: until hidden); `isSkippable`
  /// shows the next-arrow. Without text or speaker: a warning and `d` as it was. While hints are
  /// off the balloon is taken and returned to the pool unshown.
  CharDialog* ShowBaloon(const std::string& text, Character* character, float time, const std::string& id,
                         bool isSkippable);
  /// The same with the sentence of `id` in the current language (an unknown id shows as itself).
  CharDialog* ShowBaloonID(const std::string& id, Character* character, float time, bool isSkippable);
  /// Closes the last balloon shown.
  void HideBaloon();
  /// Closes `dialogue` and takes it off the open list at once.
  void HideBaloon(CharDialog* dialogue);
  /// Closes every open balloon and empties the list.
  void HideBaloons();
  [[nodiscard]] int GetNumOpenDialogs() const { return static_cast<int>(OpenDialogsList.size()); }

  /// The pool template of the current language ("dialog", "dialog_rus", "dialog_chi").
  [[nodiscard]] static std::string TemplateName(const std::string& langID);

  void Add(CharDialog* dialog);
  void Remove(CharDialog* dialog);

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Separate(CharDialog& a, CharDialog& b);
  static void Clamp(CharDialog& dialog);

  static inline engine::Ref<DialogManager> _instance;
};

}  // namespace qor
