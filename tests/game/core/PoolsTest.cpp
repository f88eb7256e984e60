/*
 * Checks a pool that hands out template instances by component type and template name and reuses
 * those that were put back. Each test writes its template to a folder of its own and points the
 * engine there, so nothing depends on the game's content. The preloader, which serves its child
 * objects by name, is checked last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/PoolManager.h"
#include "tests/game/core/GameFixture.h"

using qor::PoolManager;
using qor::TimePoolable;

namespace {
// A second poolable type on the same template, needed to show that pools are kept apart by type
// and not only by name.
struct Other : engine::Component, qor::IPoolable {
  IPoolable* PullFromPool() override {
    gameObject()->SetActive(true);
    return this;
  }
  IPoolable* PushInPool() override {
    gameObject()->SetActive(false);
    return this;
  }
};

// A content folder holding the pooled template "HitFX".
struct PoolContent {
  // The process id and test name keep test processes that run side by side out of each other's
  // folders.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("qor-pools-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  PoolContent() {
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates" / "HitFX.json")
        << R"({"objects": [{"name": "HitFX", "components": [{"type": "TimePoolable", "maxTime": 0.1}, {"type": "Other"}]}]})";
  }
  ~PoolContent() { std::filesystem::remove_all(dir); }
};

struct Pools : ::testing::Test {
  PoolContent content;
  // Must come after content, whose folder the configuration reads. Members are destroyed in
  // reverse, so the engine is gone before its folder is deleted.
  engine::testing::Runner runner{[this] {
    auto c = qortest::GameConfig();
    c.contentDir = content.dir;
    return c;
  }()};
  void SetUp() override {
    // The types must be registered before the first Get, since the template names its components
    // by type.
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    engine::TypeRegistry::Get().Class<Other>("Other").Base<engine::Component>();
  }
};
}  // namespace

TEST_F(Pools, InstancesAreRecycledOldestFirst) {
  PoolManager* pool = PoolManager::instance();
  EXPECT_NE(engine::Object::Find("_POOL"), nullptr);
  TimePoolable* a = pool->Get<TimePoolable>("HitFX");
  TimePoolable* b = pool->Get<TimePoolable>("HitFX");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // Three times the 0.1 s lifetime in the template, so both have surely run out.
  runner.StepSeconds(0.3);  // both switch themselves off after 0.1 s
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(pool->Get<TimePoolable>("HitFX"), a);
  EXPECT_EQ(pool->Get<TimePoolable>("HitFX"), b);
}

TEST_F(Pools, TypesHaveSeparatePoolsAndDestroyedInstancesAreSkipped) {
  PoolManager* pool = PoolManager::instance();
  TimePoolable* t = pool->Get<TimePoolable>("HitFX");
  Other* o = pool->Get<Other>("HitFX");
  ASSERT_TRUE(t && o);
  EXPECT_NE(t->gameObject(), o->gameObject());
  EXPECT_EQ(pool->poolCount(), 2u);
  // Put back first and then destroyed, so the pool is left holding a dead entry that the next Get
  // must pass over.
  t->PushInPool();
  engine::Object::Destroy(t->gameObject());
  runner.Step();
  TimePoolable* again = pool->Get<TimePoolable>("HitFX");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsAlive());
}

TEST_F(Pools, DisabledPoolMakesAFreshInstanceEachTime) {
  auto& p = PoolManager::instance()->GetPool<TimePoolable>();
  // Switched off, the pool ignores the instance put back below and builds another.
  p.enabled = false;
  TimePoolable* a = p.GetItem("HitFX");
  a->PushInPool();
  TimePoolable* b = p.GetItem("HitFX");
  EXPECT_NE(a, b);
}

TEST_F(Pools, MissingTemplateLogsBothLinesAndGivesNone) {
  EXPECT_EQ(PoolManager::instance()->Get<TimePoolable>("Nope"), nullptr);
  EXPECT_TRUE(runner.log().Contains("[POOL of TimePoolable]item prefab 'Nope' not found in resources",
                                    engine::LogLevel::Error));
  EXPECT_TRUE(runner.log().Contains("[POOL of TimePoolable]item 'Nope' not found in pool of TimePoolable",
                                    engine::LogLevel::Error));
}

TEST_F(Pools, ASecondPreloaderDestroysItself) {
  engine::Object* first = engine::Object::Create("Preload");
  engine::Object* child = engine::Object::Create("Thing");
  child->transform().SetParent(&first->transform());
  first->AddComponent<qor::PoolPreloader>();
  // Load returns the child object itself, not a copy.
  EXPECT_EQ(qor::PoolPreloader::Load("Thing"), child);
  // The Ref turns empty once its object is destroyed; a plain pointer would be left dangling and
  // could not be tested.
  engine::Ref<engine::Object> second = engine::Object::Create("Preload2");
  second->AddComponent<qor::PoolPreloader>();
  runner.Step();
  EXPECT_FALSE(second);
  EXPECT_TRUE(first->keptAcrossLoads());
}
