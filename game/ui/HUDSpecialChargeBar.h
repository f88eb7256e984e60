#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/ui/HUDSpecialChargeBarPiece.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The special charge shown in pieces, left to right: each piece holds an equal share.
class HUDSpecialChargeBar : public engine::Component {
 public:
  /// The pieces, left to right.
  std::vector<engine::Ref<HUDSpecialChargeBarPiece>> pieces;
  /// The whole bar's fill (0..1), written by the panel every frame.
  float value = 0.0f;

  /// The fill piece `i` of `n` takes when the whole bar holds `value`.
  [[nodiscard]] static float PieceValue(int i, int n, float value);

  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
