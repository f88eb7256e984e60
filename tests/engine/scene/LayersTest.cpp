/*
 * Checks layer names, masks and collision pairs through static Layers calls, starting from Reset
 * so earlier names don't linger.
 */
#include <gtest/gtest.h>

#include "engine/scene/Layers.h"

TEST(Layers, NamesMasksAndTheMissingLayer) {
  engine::Layers::Reset();
  engine::Layers::SetName(8, "Characters");
  EXPECT_EQ(engine::Layers::NameToLayer("Characters"), 8);
  EXPECT_EQ(engine::Layers::NameToLayer("Nope"), -1);
  EXPECT_EQ(engine::Layers::MaskOf(8), 1u << 8);
  // A missing layer's number shifts modulo 32, as the platform's masks do: bit 31, never UB.
  EXPECT_EQ(engine::Layers::MaskOf(engine::Layers::NameToLayer("Nope")), 1u << 31);
  // The unknown name adds no bit here, so the mask is 1 + 256 = 257.
  EXPECT_EQ(engine::Layers::GetMask({"Default", "Characters", "Nope"}), (1u << 0) | (1u << 8));
  EXPECT_EQ(engine::Layers::kDefaultRaycastLayers & (1u << 2), 0u);
  // Set as (8, 9), read as (9, 8): pairs have no order.
  engine::Layers::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(engine::Layers::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(engine::Layers::GetIgnoreLayerCollision(8, 8));
}
