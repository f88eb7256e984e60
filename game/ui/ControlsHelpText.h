#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The control help of one player as text: each action's caption in the current language and the
/// key or pad button bound to it now, so remapped keys and a pad in use show as they are. The text
/// follows the player's last active device: pad buttons after pad input, keys otherwise.
class ControlsHelpText : public engine::Component {
 public:
  /// Input player shown; -1: the player the menu answers to (the pause's caller), else player 0.
  int playerIndex = -1;
  /// The mesh written; the first text mesh of the object when not set.
  engine::Ref<engine::TextMeshBase> text;

  /// The help for `player` (joystick bindings when `pad`), one line per group of actions.
  [[nodiscard]] static std::string Build(int player, bool pad);
  /// Whether `player` last played with a pad (no input yet: a pad when it has no keyboard).
  [[nodiscard]] static bool UsesPad(int player);
  /// Rewrites the text for the shown player and its device.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Connection _languageListener;
};

}  // namespace qor
