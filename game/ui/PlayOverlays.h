#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/Handle.h"

namespace engine {
class Object;
class Renderer;
}  // namespace engine

namespace qor {

/// Play's own pictures over the game (the HUD, the pointing hands, the in-level game-over title, a
/// race's timer) are drawn on the screen layer, and so are the pause and game-over stages. While a
/// stage shows, it hides them; it gives back exactly those it hid.
class PlayOverlays {
 public:
  /// Hides every shown renderer on the screen layer that is not part of `stage` (the states' tree)
  /// and is not `keep` (the screen quad that shows play's picture).
  void Hide(const engine::Object* stage, const engine::Renderer* keep);
  /// Shows again the renderers Hide took away that still exist.
  void Restore();
  [[nodiscard]] std::size_t hiddenCount() const { return _hidden.size(); }

 private:
  std::vector<engine::Ref<engine::Renderer>> _hidden;
};

}  // namespace qor
