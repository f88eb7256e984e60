/*
 * Steps frames by hand and asserts the exact order of lifecycle calls, then covers destruction,
 * routines, scaled time, finds and copying. The fixture empties the shared journal and registers
 * Probe before each test. Spawn attaches a Probe that writes its calls to the journal, and CallsOf
 * picks out those of one label. Frames run only inside Step, so entries seen before a Step come
 * from the direct call just made.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/testing/Runner.h"
#include "engine/time/Time.h"
#include "tests/engine/scene/Probe.h"

using engine::Object;
using engine::Ref;
using probe::CallsOf;
using probe::Journal;
using probe::Probe;
using Calls = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is one static vector for the whole process; without the clear, a label such as "a"
  // would bring along calls from an earlier test.
  void SetUp() override {
    Journal().clear();
    Probe::Register(engine::TypeRegistry::Get());
  }
  engine::testing::Runner runner;
};

TEST_F(Lifecycle, AddToActiveObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
  probe::Spawn("A", "a");
  EXPECT_EQ(CallsOf("a"), (Calls{"Awake", "OnEnable"}));
  runner.Step();
  EXPECT_EQ(CallsOf("a"), (Calls{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
  runner.Step();
  // Two calls before the first frame, three in it and two in the second: Start does not repeat.
  EXPECT_EQ(CallsOf("a").size(), 7u);
}

TEST_F(Lifecycle, InactiveObjectAwakesAtFirstActivation) {
  Object* o = probe::Spawn("A", "a", false);
  runner.Step(2);
  EXPECT_TRUE(CallsOf("a").empty());
  o->SetActive(true);
  EXPECT_EQ(CallsOf("a"), (Calls{"Awake", "OnEnable"}));
  o->SetActive(false);
  o->SetActive(true);
  // Awake is spent on the first activation; later switches bring only the OnDisable and OnEnable
  // pair.
  EXPECT_EQ(CallsOf("a"), (Calls{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(Lifecycle, ChildOfInactiveParentWaitsForTheParent) {
  Object* parent = Object::Create("P");
  parent->SetActive(false);
  Object* child = probe::Spawn("C", "c");
  // The child woke while it was still a root. Dropping those entries leaves only what the new
  // parent causes.
  Journal().clear();
  child->transform().SetParent(&parent->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(CallsOf("c"), (Calls{"OnDisable"}));
  parent->SetActive(true);
  EXPECT_EQ(CallsOf("c"), (Calls{"OnDisable", "OnEnable"}));
}

TEST_F(Lifecycle, DisablingAComponentStopsItsFrameCallsOnly) {
  Object* o = probe::Spawn("A", "a");
  Probe* p = o->GetComponent<Probe>();
  runner.Step();
  Journal().clear();
  p->SetEnabled(false);
  runner.Step();
  EXPECT_EQ(CallsOf("a"), (Calls{"OnDisable"}));
  p->SetEnabled(true);
  runner.Step();
  // The disabled frame adds nothing, and enabling again does not bring a second Start.
  EXPECT_EQ(CallsOf("a"), (Calls{"OnDisable", "OnEnable", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAfterLateUpdateAndRefsReadNone) {
  Object* o = probe::Spawn("A", "a");
  Ref<Object> ref(o);
  runner.Step();
  Journal().clear();
  Object::Destroy(o);
  Object::Destroy(o);  // a second destroy is harmless
  // Destroy only queues the object: until the flush, references and finds still see it.
  EXPECT_TRUE(ref);
  EXPECT_EQ(Object::Find("A"), o);
  runner.Step();
  // It still ran its frame; the flush after LateUpdate ran the disable and destroy calls once each.
  EXPECT_EQ(CallsOf("a"), (Calls{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(Object::Find("A"), nullptr);
}

TEST_F(Lifecycle, DestroyImmediateUnregistersNowAndKeepsMemoryUntilTheFlush) {
  Object* o = probe::Spawn("A", "a");
  Probe* p = o->GetComponent<Probe>();
  Ref<Probe> ref(p);
  Object::DestroyImmediate(o);
  EXPECT_EQ(CallsOf("a"), (Calls{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(Object::Find("A"), nullptr);
  // The caller may still read the object it just destroyed until the frame's flush.
  EXPECT_EQ(p->label, "a");
  runner.Step();
  // Both teardown calls ran inside DestroyImmediate, so the flush frees the object without
  // repeating them and the count stays at four.
  EXPECT_EQ(CallsOf("a").size(), 4u);
}

TEST_F(Lifecycle, DestroyInsideAnEndOfFrameStepFlushesAtTheEndOfThatFrame) {
  struct Killer : engine::Component {
    Ref<Object> victim;
    void Start() override {
      // The lambda captures nothing and takes the component as a parameter, because a coroutine
      // copies its parameters into its frame. Captures would live in the temporary lambda and
      // dangle after the first co_await.
      StartRoutine([](Killer* self) -> engine::Routine {
        co_await engine::WaitForEndOfFrame{};
        Object::Destroy(self->victim.Get());
      }(this));
    }
  };
  Object* victim = Object::Create("Victim");
  Object::Create("K")->AddComponent<Killer>()->victim = victim;
  Ref<Object> ref(victim);
  // One Step covers it all: Start launches the routine, the routine wakes at the end of the frame
  // and calls Destroy, and the flush follows within the same frame.
  runner.Step();
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DeactivationStopsRoutinesForGoodButDisablingDoesNot) {
  struct Counter : engine::Component {
    int ticks = 0;
    void Begin() {
      StartRoutine([](Counter* self) -> engine::Routine {
        for (;;) {
          ++self->ticks;
          co_await engine::NextFrame();
        }
      }(this));
    }
  };
  Object* o = Object::Create("A");
  Counter* c = o->AddComponent<Counter>();
  c->Begin();
  runner.Step(2);
  // StartRoutine runs the body at once up to its first co_await, which makes one tick; two frames
  // add one each.
  EXPECT_EQ(c->ticks, 3);
  c->SetEnabled(false);
  runner.Step();
  EXPECT_EQ(c->ticks, 4);
  o->SetActive(false);
  o->SetActive(true);
  runner.Step(3);
  // Switching the object off ended the routine, and switching it on does not revive it, so three
  // more frames leave the count at 4.
  EXPECT_EQ(c->ticks, 4);
  EXPECT_EQ(c->RoutineCount(), 0u);
  o->SetActive(false);
  c->Begin();
  EXPECT_TRUE(runner.log().Contains("inactive", engine::LogLevel::Error));
}

TEST_F(Lifecycle, DeactivatingItselfInUpdateSilencesItsSiblingsThatFrame) {
  Object* o = probe::Spawn("A", "a", false);
  // Spawned inactive so that the flag and the second probe are in place before either one wakes.
  o->GetComponent<Probe>()->deactivateSelfInUpdate = true;
  o->AddComponent<Probe>()->label = "b";
  o->SetActive(true);
  runner.Step();
  EXPECT_EQ(CallsOf("a"), (Calls{"Awake", "OnEnable", "Start", "Update", "OnDisable"}));
  // Both probes had started before "a" ran its Update, so "b" shows Start but neither Update nor
  // LateUpdate.
  EXPECT_EQ(CallsOf("b"), (Calls{"Awake", "OnEnable", "Start", "OnDisable"}));
}

TEST_F(Lifecycle, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  probe::Spawn("A", "a")->GetComponent<Probe>()->throwInUpdate = true;
  probe::Spawn("B", "b");
  runner.Step(2);
  EXPECT_EQ(CallsOf("b"), (Calls{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
  // One error for each of the two frames: a throw does not stop the component from being updated
  // again.
  EXPECT_EQ(runner.log().Count("boom", engine::LogLevel::Error), 2);
}

TEST_F(Lifecycle, TimeScaleZeroKeepsUpdatesButStopsFixedSteps) {
  struct Fixed : engine::Component {
    int fixed = 0, updates = 0;
    float lastDelta = -1;
    void FixedUpdate() override { ++fixed; }
    void Update() override {
      ++updates;
      lastDelta = engine::Time::deltaTime();
    }
  };
  Fixed* f = Object::Create("F")->AddComponent<Fixed>();
  runner.Step(60);
  EXPECT_NEAR(f->fixed, 50, 1);  // 0.02 s steps in one second
  engine::Time::SetTimeScale(0);
  const int before = f->fixed;
  runner.Step(10);
  EXPECT_EQ(f->fixed, before);
  // 60 + 10 frames: updates go on while time stands still, with a delta of zero.
  EXPECT_EQ(f->updates, 70);
  EXPECT_EQ(f->lastDelta, 0.0f);
  engine::Time::SetTimeScale(1.4f);
  runner.Step(60);
  // One real second at scale 1.4 is 1.4 scaled seconds, and 1.4 / 0.02 = 70 steps.
  EXPECT_NEAR(f->fixed - before, 70, 1);  // the fixed step follows the scaled clock
}

TEST_F(Lifecycle, FindsSeeActiveObjectsInSceneOrderUnlessAsked) {
  Object* a = Object::Create("Twin");
  Object* b = Object::Create("Twin");
  Object* hidden = probe::Spawn("Hidden", "h", false);
  b->tag = "Enemy";
  EXPECT_EQ(Object::Find("Twin"), a);
  EXPECT_EQ(Object::Find("twin"), nullptr);
  EXPECT_EQ(Object::Find("Hidden"), nullptr);
  EXPECT_EQ(Object::FindWithTag("Enemy"), b);
  EXPECT_EQ(Object::FindObjectOfType<Probe>(), nullptr);
  // Passing true widens the search to inactive objects.
  EXPECT_EQ(Object::FindObjectOfType<Probe>(true), hidden->GetComponent<Probe>());
  a->SetActive(false);
  EXPECT_EQ(Object::Find("Twin"), b);
}

TEST_F(Lifecycle, ComponentQueriesInChildrenAreDepthFirstFromTheObject) {
  Object* root = probe::Spawn("R", "r");
  Object* c1 = probe::Spawn("C1", "c1");
  Object* g = probe::Spawn("G", "g");
  Object* c2 = probe::Spawn("C2", "c2", false);
  c1->transform().SetParent(&root->transform());
  g->transform().SetParent(&c1->transform());
  c2->transform().SetParent(&root->transform());
  auto labels = [](const std::vector<Probe*>& v) {
    std::vector<std::string> out;
    for (auto* p : v) out.push_back(p->label);
    return out;
  };
  // G, a child of C1, comes before C1's sibling C2; breadth first would give r, c1, c2, g once
  // inactive objects are included.
  EXPECT_EQ(labels(root->GetComponentsInChildren<Probe>()), (Calls{"r", "c1", "g"}));
  EXPECT_EQ(labels(root->GetComponentsInChildren<Probe>(true)), (Calls{"r", "c1", "g", "c2"}));
  EXPECT_EQ(g->GetComponentInParent<Probe>()->label, "g");
  EXPECT_EQ(labels(g->GetComponentsInParent<Probe>()), (Calls{"g", "c1", "r"}));
  EXPECT_EQ(root->transform().Find("C1/G"), &g->transform());
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  struct Linker : engine::Component {
    Ref<Object> inner;
    Ref<Object> outer;
    Ref<Probe> probe;
    int value = 0;
  };
  engine::TypeRegistry::Get()
      .Class<Linker>("Linker")
      .Base<engine::Component>()
      .Field("inner", &Linker::inner)
      .Field("outer", &Linker::outer)
      .Field("probe", &Linker::probe)
      .Field("value", &Linker::value);
  Object* outside = Object::Create("Outside");
  Object* root = Object::Create("Root");
  Object* child = probe::Spawn("Child", "orig");
  child->transform().SetParent(&root->transform());
  auto* l = root->AddComponent<Linker>();
  l->inner = child;
  l->outer = outside;
  l->probe = child->GetComponent<Probe>();
  l->value = 7;
  // The original child logged its own Awake and OnEnable under "orig", the label its copy will
  // share, so those entries have to go first.
  Journal().clear();

  Object* copy = Object::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Root(Clone)");
  auto* cl = copy->GetComponent<Linker>();
  Object* copiedChild = copy->transform().Find("Child")->gameObject();
  EXPECT_EQ(cl->value, 7);
  // References into the copied tree, to an object or a component, move to the matching copy; the
  // one pointing outside it stays on the same object.
  EXPECT_EQ(cl->inner.Get(), copiedChild);
  EXPECT_EQ(cl->outer.Get(), outside);
  EXPECT_EQ(cl->probe.Get(), copiedChild->GetComponent<Probe>());
  EXPECT_EQ(CallsOf("orig"), (Calls{"Awake", "OnEnable"}));  // the copy's probe, label copied
}
