#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/ui/GUIContainer.h"

namespace engine {
class Renderer;
class VintageFilter;
class TypeRegistry;
}  // namespace engine

namespace qor {

class GUIButton;
class GUILevelButton;
class GUISelectableElement;

/// The level list that Continue opens: one tile per level, playable levels selectable, the others
/// covered by a bouncing lock. Confirming a tile starts its scene through the main menu.
class GUILevelSelectionContainer : public GUIVerticalMenu {
 public:
  /// Renderer whose material's "_FadeOut" goes from 1 (hidden) to 0 (shown) as the window opens.
  engine::Ref<engine::Renderer> backgroundQuad;
  /// The tiles in order. A tile's level tile look (`GUILevelButton` on the same object) gives its
  /// level id and lock and shows its selection; without one, `levelIDs` and `lockSprites` do.
  std::vector<engine::Ref<GUIButton>> levelButtons;
  std::vector<std::string> levelIDs;
  /// The lock over each tile (kept beside the tile, so it shows while the tile is inactive).
  std::vector<engine::Ref<engine::Object>> lockSprites;
  /// The vintage look on the menu camera, blended out as the window opens (optional).
  engine::Ref<engine::VintageFilter> vintageFX;
  /// The touch-layout tile of each level, same order (optional).
  std::vector<engine::Ref<engine::Object>> mobileLevelButtons;

  /// Re-reads the saved progress: playable tiles get their place among the playable ones and
  /// confirm into their scene; the locks of the others bounce in. Then the window opens.
  void Open() override;
  void Close(bool disable = true) override;
  void OnEnable() override;
  /// Selects the last playable tile, when there is one.
  void SelectLastUnlockedLevel();
  /// Loads the scene of the confirmed tile through the main menu.
  void HOnConfirm(GUISelectableElement& source);

  /// The tile's place among the playable tiles, or -1 when it is locked.
  [[nodiscard]] int IndexOf(const GUIButton* tile) const;
  /// The scene a tile starts, empty when it is locked.
  [[nodiscard]] std::string SceneOf(const GUISelectableElement* tile) const;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine FadeIn();

  struct Entry {
    engine::Ref<GUIButton> tile;
    std::string sceneName;
    int index = -1;
  };
  std::vector<Entry> _playable;
  engine::Ref<GUIButton> _lastButtonUnlocked;
  std::vector<engine::Ref<GUIButton>> _looked;
};

}  // namespace qor
