/*
 * Creates a named object, steps the runner once and expects lookup by that name to return the same
 * pointer.
 */
#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/testing/Runner.h"

TEST(Smoke, ObjectLives) {
  engine::testing::Runner r;
  engine::Object* o = engine::Object::Create("A");
  r.Step();
  EXPECT_EQ(engine::Object::Find("A"), o);
}
