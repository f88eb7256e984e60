#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"

namespace engine {
class BaseSprite;
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// An optional sprite layer of a fighter (hair, a cap, a jacket), on its own child object with its
/// own animator. Scene data.
struct SpriteLayer {
  virtual ~SpriteLayer() = default;
  SpriteLayer() = default;
  SpriteLayer(const SpriteLayer&) = default;
  SpriteLayer& operator=(const SpriteLayer&) = default;

  engine::Ref<engine::BaseSprite> sprite;
  /// Chance of the layer, 0..1 (1: always, unless an incompatible layer came first).
  float probability = 1.0f;
  /// Layer objects that exclude this one when chosen before it.
  std::vector<engine::Ref<engine::Object>> incompatibilities;

  /// Called when the layer is switched on: its sprite takes `DrawColor` when it gives one.
  void Initialize();
  /// The colour the layer takes when switched on, drawn now; a plain layer keeps its own (no draw).
  [[nodiscard]] virtual std::optional<engine::Color> DrawColor() const { return std::nullopt; }
};

/// A layer that takes one of its own colours when it is switched on.
struct SpriteLayerRandomColors : SpriteLayer {
  std::vector<engine::Color> colors;
  [[nodiscard]] std::optional<engine::Color> DrawColor() const override;
};

/// A skin and hair look of an enemy kind, chosen with a weight.
struct PhotoType {
  std::string name;
  /// Off: never chosen.
  bool toggle = true;
  /// Weight among the enabled phototypes.
  int probability = 3;
  std::vector<engine::Color> skin;
  std::vector<engine::Color> hair;
  std::vector<SpriteLayer> hairLayers;
};

/// A set of clothes colours of an enemy kind, with its own optional layers.
struct ClothColor {
  std::string name;
  bool toggle = true;
  std::vector<engine::Color> trousers;
  std::vector<engine::Color> shoes;
  std::vector<engine::Color> waist;
  std::vector<engine::Color> metal;
  std::vector<SpriteLayerRandomColors> layers;
};

/// The drawer of ordinary enemies: every enemy of a kind shares one sprite set but looks different.
/// At its start it picks a weighted phototype (skin, hair and hair layers) and a clothes set (colours
/// and layers), writes the colours into the main sprite's own material ("_SkinColor",
/// "_TrousersColor", "_ShoesColor", "_WaistColor", "_MetalColor") and switches the chosen layers on
/// and the others off. The look is chosen once for the enemy's life.
class CharacterDrawer_ENEMYBASE : public CharacterDrawer_DEFAULT {
 public:
  std::vector<PhotoType> phototypes;
  std::vector<ClothColor> clothesColors;
  /// A named cast in his own art: his sheet's colours and layers stay as they are. He still draws
  /// from the shared random sequence what an enemy of his kind would draw for its look (and uses
  /// none of it), so that putting him among the enemies leaves the level's play as it was.
  bool ownLook = false;

  /// The default drawer's start, then the look (once).
  void Initialize() override;
  void ChoosePhototype() { ChoosePhototype(nullptr); }
  void ChooseClothColor() { ChooseClothColor(nullptr); }

  /// White for none, else one of the colours at random.
  [[nodiscard]] static engine::Color RandomColor(const std::vector<engine::Color>& inColors);
  /// Draws the layer with the fighter (in step, in its renderers), initialises and shows it.
  void AddLayer(SpriteLayer& layer);
  /// Leaves the layer out and hides it; a layer not drawn is left alone.
  void RemoveLayer(SpriteLayer& layer);
  /// A tint of `color` over `duration` s of play on every renderer ("_SpecialFXColor" and its
  /// progress "_SpecialFXTime"), then the tint is cleared. A boss's boost skills use it.
  void SpecialFX(const engine::Color& color, float duration);

  /// The chosen looks (none before the start or without any to choose).
  [[nodiscard]] const PhotoType* phototype() const;
  [[nodiscard]] const ClothColor* clothColor() const;

  static void Register(engine::TypeRegistry& reg);

 private:
  /// The layers a look without effect has switched on so far (it starts with none on).
  using UnusedLook = std::set<const engine::Object*>;
  // The look's random draws, one sequence for both ways: with `unused` none, the look is worn;
  // with one, the same draws are made and nothing of the fighter is touched (`ownLook`).
  void ChoosePhototype(UnusedLook* unused);
  void ChooseClothColor(UnusedLook* unused);
  /// Shuffles, then keeps each layer by its chance unless a layer chosen before excludes it.
  void ChooseLayers(std::vector<SpriteLayer*>& layers, const engine::Color* hairTint, UnusedLook* unused);
  void SetMainColor(const std::string& property, const engine::Color& c);
  static engine::Routine SpecialFXRoutine(engine::Ref<CharacterDrawer_ENEMYBASE> self, engine::Color color,
                                          float duration);

  // Indexes into the lists: the chosen entry's layer order is shuffled in place.
  int _phototype = -1;
  int _clothColor = -1;
  bool _alreadyInitialized = false;
};

}  // namespace qor
