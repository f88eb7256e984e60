/*
 * Loads a scene from JSON text, checks that component fields arrive on the named objects, and then
 * lets the loaded ball fall to show that the parts work in the world. The Runner comes first,
 * since its configuration supplies the registration of the physics types. Parse, Build and
 * Activate then follow in that order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsTestUtil.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneLoader.h"

namespace physics_test {
namespace {

TEST(PhysicsSceneFiles, ComponentsAndFieldsLoadByName) {
  engine::testing::Runner r(Config());
  nlohmann::json doc;
  ASSERT_TRUE(SceneLoader::Parse(R"({"objects": [
    {"name": "ground", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20], "friction": 0.9}]},
    {"name": "ball", "position": [0, 4, 0],
     "components": [{"type": "SphereCollider", "radius": 0.25},
                    {"type": "Rigidbody", "mass": 3, "drag": 0.5, "constraints": 112}]},
    {"name": "zone", "components": [{"type": "CapsuleCollider", "isTrigger": true, "height": 3, "direction": 2}]},
    {"name": "car", "components": [{"type": "WheelCollider", "radius": 0.3, "motorTorque": 10}]}
  ]})", "physics-test", doc));
  auto roots = SceneLoader::Build(doc, "physics-test", false);
  SceneLoader::Activate(roots);
  EXPECT_EQ(r.log().CountAtLeast(LogLevel::Error), 0);
  auto* rb = Object::Find("ball")->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass, 3.0f);
  // The file's 112 is 16 + 32 + 64, three bits that together must equal the named mask.
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
  EXPECT_FLOAT_EQ(Object::Find("ball")->GetComponent<SphereCollider>()->radius, 0.25f);
  auto* zone = Object::Find("zone")->GetComponent<CapsuleCollider>();
  EXPECT_TRUE(zone->isTrigger);
  EXPECT_EQ(zone->direction, 2);
  EXPECT_FLOAT_EQ(Object::Find("car")->GetComponent<WheelCollider>()->motorTorque, 10.0f);
  r.StepSeconds(2.0);
  // The ground's top is at 0, so the ball rests at its loaded radius, 0.25; the default radius
  // would leave it at 0.5.
  EXPECT_NEAR(Object::Find("ball")->transform().position().y, 0.25f, 0.06f);
}

}  // namespace
}  // namespace physics_test
