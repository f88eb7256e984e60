#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CharacterDrawer_DEFAULT;

/// On a hero's drawer object: dresses the hero in the colour set the player chose
/// (`CharacterSkinSetsLibrary`, set `colorSetID`) by writing "_ShirtColor", "_TrousersColor" and,
/// when the set has them, "_ShoesColor", "_WaistColor" and "_ItemColor" into the main sprite's own
/// material, with "_ShirtColorMul" 1 for the first hero's sets and 2 for the others. It dresses the
/// hero again whenever the library changes. When both heroes wear all-dark sets, MIB is awarded.
class CharacterDrawerUserDefinedSkinDecorator : public engine::Component {
 public:
  /// The hero's set in the library ("GORM", "VALIX"...).
  std::string colorSetID;

  void Start() override;
  void OnDestroy() override;
  /// Writes the set's colours now (cutscenes call it after swapping a hero's sprites).
  void Sync();

  /// Whether the hero once wore an all-dark set (kept for the decorator's life).
  [[nodiscard]] bool isBlack() const { return _isBlack; }
  /// The renderer the colours go to, once found.
  [[nodiscard]] engine::MeshRenderer* mainSprite() const { return _mainSprite.Get(); }

  static void Register(engine::TypeRegistry& reg);

 private:
  void CheckBlack();

  engine::Ref<CharacterDrawer_DEFAULT> _drawer;
  engine::Ref<engine::MeshRenderer> _mainSprite;
  bool _isBlack = false;
  bool _firstTime = true;
  bool _reportedMissingSet = false;
  engine::Connection _onChanged;
};

}  // namespace qor
