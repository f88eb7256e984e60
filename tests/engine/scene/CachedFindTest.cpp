#include <gtest/gtest.h>

#include "engine/scene/CachedFind.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"

using engine::Object;

namespace {
class Marker : public engine::Component {};
}  // namespace

// A remembered miss must not hide what comes later, however it comes into the world.
TEST(CachedFind, MissHoldsOnlyUntilSomethingNewCanBeFound) {
  engine::testing::Runner runner;
  engine::CachedFind<Marker> find;
  EXPECT_EQ(find.Get(), nullptr);
  EXPECT_EQ(find.Get(), nullptr);

  // Added to a live object.
  Object* a = Object::Create("A");
  EXPECT_EQ(find.Get(), nullptr);
  auto* m = a->AddComponent<Marker>();
  EXPECT_EQ(find.Get(), m);

  // Gone: the next find looks again and misses.
  Object::DestroyImmediate(a);
  runner.Step();
  EXPECT_EQ(find.Get(), nullptr);

  // On an object switched on later.
  Object* b = Object::Create("B");
  b->SetActive(false);
  auto* hidden = b->AddComponent<Marker>();
  EXPECT_EQ(find.Get(), nullptr);
  b->SetActive(true);
  EXPECT_EQ(find.Get(), hidden);

  // A copy made from a template held outside the world.
  Object::DestroyImmediate(b);
  runner.Step();
  EXPECT_EQ(find.Get(), nullptr);
  Object* source = Object::Create("Source");
  source->AddComponent<Marker>();
  source->SetActive(false);
  EXPECT_EQ(find.Get(), nullptr);
  Object* copy = Object::Instantiate(source);
  copy->SetActive(true);
  EXPECT_EQ(find.Get(), copy->GetComponent<Marker>());
}

TEST(CachedFind, SetAnswersWithoutLooking) {
  engine::testing::Runner runner;
  engine::CachedFind<Marker> find;
  auto* m = Object::Create("A")->AddComponent<Marker>();
  find.Set(m);
  EXPECT_EQ(find.held(), m);
  find.Reset();
  EXPECT_EQ(find.held(), nullptr);
  EXPECT_EQ(find.Get(), m);
}

// Code running before an engine starts or after it ends (a static's destructor, a tool) may look
// things up: with no world there is nothing to find, and asking must not crash.
TEST(FindWithoutWorld, EveryLookUpFindsNothing) {
  {
    engine::testing::Runner runner;
    Object* o = Object::Create("Marked");
    o->tag = "Player";
    o->AddComponent<Marker>();
    ASSERT_NE(Object::FindObjectOfType<Marker>(), nullptr);
  }
  ASSERT_FALSE(engine::World::Exists());
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(Object::FindObjectOfType<Marker>(true), nullptr);
  EXPECT_TRUE(Object::FindObjectsOfType<Marker>(true).empty());
  EXPECT_EQ(Object::Find("Marked"), nullptr);
  EXPECT_EQ(Object::FindWithTag("Player"), nullptr);
  EXPECT_TRUE(Object::FindGameObjectsWithTag("Player").empty());
}
