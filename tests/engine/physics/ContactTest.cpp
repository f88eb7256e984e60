/*
 * Checks when trigger and collision messages are sent and who hears them. Recorder components
 * count the messages and can also write them to a shared journal, which shows their order across
 * objects. Changes such as disabling, deactivating or moving a collider take effect at a later
 * step, so the tests read the counters both before and after stepping.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"

namespace physics_test {
namespace {

// A static trigger volume and a kinematic probe moved by position writes.
class TriggerFixture : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the runner: teardown still writes to it
  engine::testing::Runner r{Config()};
  Object* volume = nullptr;
  Object* probe = nullptr;
  Recorder* volRec = nullptr;
  Recorder* probeRec = nullptr;

  void SetUp() override {
    volume = MakeBox("volume", {0, 0, 0}, {2, 2, 2}, true);
    probe = MakeBall("probe", {10, 0, 0}, 0.5f, true);
    volRec = volume->AddComponent<Recorder>();
    probeRec = probe->AddComponent<Recorder>();
    volRec->journal = probeRec->journal = &journal;
    // One step with the probe far away, so that the move below is a real entry into the volume.
    RunSteps(r, 1);
    probe->transform().SetPosition({0.5f, 0, 0});
    RunSteps(r, 3);
    // Only the journal is cleared. The counters keep the entry made here, so every test starts
    // with triggerEnter at 1.
    journal.clear();
  }
};

TEST_F(TriggerFixture, EnterStayExitReachBothSides) {
  EXPECT_EQ(volRec->triggerEnter, 1);
  EXPECT_EQ(probeRec->triggerEnter, 1);
  // Three steps overlapped: one sends the enter, the other two a stay each.
  EXPECT_GE(volRec->triggerStay, 2);
  probe->transform().SetPosition({10, 0, 0});
  RunSteps(r, 2);
  EXPECT_EQ(volRec->triggerExit, 1);
  EXPECT_EQ(probeRec->triggerExit, 1);
  EXPECT_EQ(volRec->collisionEnter, 0);  // triggers never collide
}

TEST_F(TriggerFixture, DisablingSendsExitAtTheNextDispatchNotInsideTheCall) {
  probe->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(volRec->triggerExit, 0);
  RunSteps(r, 1);
  EXPECT_EQ(volRec->triggerExit, 1);
  EXPECT_EQ(probeRec->triggerExit, 1);  // the disabled side hears it too
  // More steps must not repeat the exit.
  RunSteps(r, 3);
  EXPECT_EQ(volRec->triggerExit, 1);
}

TEST_F(TriggerFixture, DisableThenEnableBeforeTheStepChangesNothing) {
  auto* c = volume->GetComponent<Collider>();
  c->SetEnabled(false);
  c->SetEnabled(true);
  // The step sees only the final state, so no exit and second enter appear.
  RunSteps(r, 2);
  EXPECT_EQ(volRec->triggerExit, 0);
  EXPECT_EQ(volRec->triggerEnter, 1);
}

TEST_F(TriggerFixture, DeactivatedObjectGetsItsExitToo) {
  volume->SetActive(false);
  EXPECT_EQ(volRec->triggerExit, 0);
  RunSteps(r, 1);
  EXPECT_EQ(volRec->triggerExit, 1);
  EXPECT_EQ(probeRec->triggerExit, 1);
  volume->SetActive(true);
  RunSteps(r, 1);
  // 2 because SetUp counted the first entry; coming back to life inside the volume is a new one.
  EXPECT_EQ(volRec->triggerEnter, 2);
}

TEST_F(TriggerFixture, DestroyedColliderSendsExitBeforeItsOnDisable) {
  Object::Destroy(probe);
  EXPECT_EQ(volRec->triggerExit, 0);
  r.Step();  // destroy flush at the end of this frame
  // Both sides get their exit while the probe is still whole, and only then do its disable and
  // destroy callbacks run.
  const std::vector<std::string> expected = {"volume:exit:probe", "probe:exit:volume", "probe:disable", "probe:destroy"};
  EXPECT_EQ(journal, expected);
  RunSteps(r, 2);
  EXPECT_EQ(volRec->triggerExit, 1);
}

TEST_F(TriggerFixture, SwitchingIsTriggerEndsOnePairKindAndBeginsTheOther) {
  // Give the probe a dynamic body so a solid pair can exist.
  auto* rb = probe->GetComponent<Rigidbody>();
  rb->isKinematic = false;
  // Without gravity the probe stays inside the volume, so the exit can only come from the switch.
  rb->useGravity = false;
  volume->GetComponent<Collider>()->isTrigger = false;
  RunSteps(r, 1);
  EXPECT_EQ(volRec->triggerExit, 1);
  EXPECT_EQ(volRec->collisionEnter, 1);
}

TEST(Contacts, StaticTriggerWithoutBodiesStaysSilent) {
  engine::testing::Runner r(Config());
  Object* a = MakeBox("a", {0, 0, 0}, {2, 2, 2}, true);
  // Half a unit apart, the boxes clearly overlap, so the zero below is not a matter of distance.
  Object* b = MakeBox("b", {0.5f, 0, 0}, {2, 2, 2}, false);
  auto* ra = a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  RunSteps(r, 3);
  EXPECT_EQ(ra->triggerEnter, 0);
}

TEST(Contacts, DisabledComponentsStillReceiveContacts) {
  engine::testing::Runner r(Config());
  Object* v = MakeBox("v", {0, 0, 0}, {2, 2, 2}, true);
  auto* rec = v->AddComponent<Recorder>();
  // Disabling the receiver does not mute it; what counts is the collider.
  rec->SetEnabled(false);
  MakeBall("p", {0, 0, 0}, 0.5f, true);
  RunSteps(r, 2);
  EXPECT_EQ(rec->triggerEnter, 1);
}

TEST(Contacts, ContactsReachTheBodysObjectFromAChildCollider) {
  engine::testing::Runner r(Config());
  MakeBox("v", {0, 0, 0}, {2, 2, 2}, true);
  // The body sits on the root and the collider on the child, and each of the two objects must hear
  // the contact once.
  Object* root = Object::Create("root");
  auto* rb = root->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Object* child = Object::Create("child");
  child->transform().SetParent(&root->transform());
  child->AddComponent<SphereCollider>();
  auto* rootRec = root->AddComponent<Recorder>();
  auto* childRec = child->AddComponent<Recorder>();
  RunSteps(r, 2);
  EXPECT_EQ(rootRec->triggerEnter, 1);
  EXPECT_EQ(childRec->triggerEnter, 1);
}

TEST(Contacts, AHandlerThatThrowsIsLoggedAndOthersStillRun) {
  engine::testing::Runner r(Config());
  struct Thrower : Component {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
  };
  Object* v = MakeBox("v", {0, 0, 0}, {2, 2, 2}, true);
  // Added before the Recorder on the same object, so an exception that broke off the dispatch
  // would leave the Recorder at 0.
  v->AddComponent<Thrower>();
  auto* rec = v->AddComponent<Recorder>();
  MakeBall("p", {0, 0, 0}, 0.5f, true);
  RunSteps(r, 2);
  EXPECT_EQ(rec->triggerEnter, 1);
  EXPECT_TRUE(r.log().Contains("boom", LogLevel::Error));
}

}  // namespace
}  // namespace physics_test
