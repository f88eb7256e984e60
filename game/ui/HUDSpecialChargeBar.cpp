/*
 * Splits one charge value over a row of pieces each frame.
 */
#include "game/ui/HUDSpecialChargeBar.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace qor {

float HUDSpecialChargeBar::PieceValue(int i, int n, float value) {
  // With four pieces at 0.6, value * n is 2.4: the pieces get 1, 1, 0.4 and 0.
  const float x = static_cast<float>(i + 1) - value * static_cast<float>(n);
  return x < 0.0f ? 1.0f : 1.0f - std::min(x, 1.0f);
}

void HUDSpecialChargeBar::Update() {
  const int n = static_cast<int>(pieces.size());
  for (int i = 0; i < n; ++i) {
    // An empty slot is skipped but still counts as a share.
    if (auto& p = pieces[static_cast<std::size_t>(i)]) p->value = PieceValue(i, n, value);
  }
}

void HUDSpecialChargeBar::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDSpecialChargeBar>("HUDSpecialChargeBar")
      .Base<engine::Component>()
      .Field("pieces", &HUDSpecialChargeBar::pieces)
      .Field("value", &HUDSpecialChargeBar::value);
}

}  // namespace qor
