#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class TextMeshBase;
class LowColorPalette;
}  // namespace engine

namespace qor {

/// The game-over overlay: types "GAME OVER", slows play down while a low-colour palette fades in
/// over the game picture, then opens the game-over state.
class HUDGameOver : public engine::Component {
 public:
  /// The texts that receive the typed letters (a text and its shadow, say).
  std::vector<engine::Ref<engine::TextMeshBase>> gameOverTexts;

  void Start() override;
  /// For a button of the overlay: restarts the level.
  void hClickOnRestart();

  /// The palette effect added to the game camera, or none.
  [[nodiscard]] engine::LowColorPalette* loFiFX() const { return _loFiFX.Get(); }

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<engine::LowColorPalette> _loFiFX;
};

}  // namespace qor
