// Carried and thrown fighters, jumps, climbs, ladders, and the cutscene and minigame holds.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LMinigame.h"
#include "game/items/ClimbableElement.h"
#include "game/items/InteractiveItem.h"
#include "game/items/JumpableElement.h"
#include "game/states/CharacterState_CLIMB.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_JUMP.h"
#include "game/states/CharacterState_LADDER.h"
#include "game/states/CharacterState_PICKED.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/characters/AttackFixture.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterInteractions;
using qor::CharacterState_CLIMB;
using qor::CharacterState_IDLE;
using qor::CharacterState_JUMP;
using qor::CharacterState_LADDER;
using qor::CharacterState_PICKED;
using qor::CharacterState_STUNNED;
using qor::CharacterState_THROWED;
using qor::InputState;

namespace {

/// Clips end at once (unless held), the hand and pick points are set by the test, and a scrubbed
/// clip shows 8 frames a second (negative times wrap), as the climbing clips have.
class CarryDrawer : public ScriptedDrawer {
 public:
  bool holdClips = false;
  // Clip names in the order they were started. The list is never cleared, so Played tells that a
  // clip was started at some time, not when or how often.
  std::vector<std::string> clips;
  // World position reported for either hand, whatever index is asked for.
  engine::Vector3 hand{0.0f};
  bool handBehind = false;
  // In pixels, with y growing downwards and 20 pixels to a unit. The default lies on the feet, so
  // a body without a pick point of its own hangs with its feet at the hand.
  engine::Vector2 pickPoint{128.0f, 200.0f};

  bool PlayAnimation(Anim animation, float fps, float start) override {
    ScriptedDrawer::PlayAnimation(animation, fps, start);
    clips.push_back(GetAnimationClipName(animation, ""));
    // Has to come after the base call, so that the outcome does not depend on what that call left
    // in the flag. With false, a state waiting for its clip can go on in the next frame.
    playing = holdClips;
    return true;
  }
  int SetAnimationFrame(Anim, float time, bool) override {
    // Subtracting the floor brings negative times into the cycle as well: -0.25 becomes 0.75,
    // which is frame 6.
    const float t = time - std::floor(time);  // one-second cycle
    // For a tiny negative time the subtraction can round up to exactly 1, which would give frame
    // 8; the remainder turns that into frame 0.
    return static_cast<int>(t * 8.0f) % 8;
  }
  std::optional<qor::SpriteAnimationFramePoint> GetHandPosition(int, engine::Vector3& world) override {
    world = hand;
    qor::SpriteAnimationFramePoint p;
    p.behind = handBehind;
    return p;
  }
  [[nodiscard]] qor::SpriteAnimationFramePoint GetCurrentFramePoint(const std::string& id) const override {
    qor::SpriteAnimationFramePoint p;
    // Only this id gets the test's value; other ids return a default point.
    if (id == "PickPoint") p.point = pickPoint;
    return p;
  }
  [[nodiscard]] bool Played(const std::string& clip) const {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }
};

/// A ledge whose floor and roof points are fixed.
struct TestLedge : qor::ClimbableElement {
  // Returned whatever position is asked about, so a test knows the exact target wherever the
  // fighter stands.
  engine::Vector3 floor{0.0f}, roof{0.0f};
  // The flags a test sets here decide what the climb may do: end on top, swing, or let go.
  qor::ClimbSettings settings;
  [[nodiscard]] engine::Vector3 GetNearestFloorPoint(const engine::Vector3&) const override { return floor; }
  [[nodiscard]] engine::Vector3 GetNearestRoofPoint(const engine::Vector3&) const override { return roof; }
  [[nodiscard]] qor::ClimbSettings GetClimbSettings() const override { return settings; }
};
struct TestJumpable : qor::JumpableElement {
  engine::Vector3 floor{0.0f}, roof{0.0f};
  [[nodiscard]] engine::Vector3 GetNearestFloorPoint(const engine::Vector3&) const override { return floor; }
  [[nodiscard]] engine::Vector3 GetNearestRoofPoint(const engine::Vector3&) const override { return roof; }
};

/// A ladder with its foot at its own position and its top at `roof`.
struct TestLadder : qor::InteractiveItem, qor::ILadderItem {
  engine::Vector3 roof{0.0f};
  [[nodiscard]] engine::Vector3 GetRoofPosition() const override { return roof; }
};

/// A power-up that records how it was consumed.
struct TestPowerup : engine::Component, qor::IPickableItem, qor::IPowerupItem {
  bool consumed = false;
  // Stays -1 until Consume succeeds, so a test can tell which hand was used.
  int consumedHand = -1;
  [[nodiscard]] engine::Vector3 GetPickHandlePosition() const override { return engine::Vector3(0.0f); }
  [[nodiscard]] bool IsPickable() const override { return true; }
  [[nodiscard]] bool IsThrowable() const override { return true; }
  // Never refuses: it puts itself into the hand it is offered, so the choice of hand is left to
  // the caller.
  bool TryToPick(Character*, qor::CharacterHand* hand) override {
    hand->AddItem(this);
    return true;
  }
  void Drop(const engine::Vector3&) override {}
  void Throw(const engine::Vector3&) override {}
  [[nodiscard]] bool IsConsumed() const override { return consumed; }
  [[nodiscard]] std::string GetConsumeCharacterAnimation(int hand) const override {
    // Each hand has a clip name of its own, so the clips played reveal which hand was taken.
    return hand == CharacterInteractions::LEFT ? "drink_L" : "drink_R";
  }
  [[nodiscard]] std::string GetConsumeItemSfx() const override { return ""; }
  bool Consume(Character*, int hand) override {
    // A second call fails and leaves the recorded hand as it was.
    if (consumed) return false;
    consumed = true;
    consumedHand = hand;
    return true;
  }
  [[nodiscard]] int GetConsumedFx() const override { return 0; }
  [[nodiscard]] float GetConsumedFxDuration() const override { return 0.0f; }
};

/// A minigame node that records the input handed to it.
struct RecordingMinigame : qor::LMinigame {
  std::vector<InputState::ButtonState> attacks;
  // Notes only the first attack button of each input, so the length of the list is also the number
  // of calls.
  void ProcessInput(engine::Component*, InputState& in) override { attacks.push_back(in.attack0); }
};

/// Walkable boxes: (centre x, top y, size x) each, 20 deep, built at once.
void MakeWalkable(std::initializer_list<std::array<float, 3>> boxes) {
  for (const auto& b : boxes) {
    engine::Object* g = engine::Object::Create("Walkable");
    auto* src = g->AddComponent<engine::NavMeshSource>();
    src->size = {b[2], 1.0f, 20.0f};
    // The box is 1 thick, so its centre lies half a unit below the wanted top. {7, 3.5, 4} gives a
    // centre height of 3, a top at 3.5 and x from 5 to 9.
    src->center = {b[0], b[1] - 0.5f, 0.0f};
  }
  // Built once after the loop, so that the boxes are all part of the same mesh; a box added later
  // would need another build.
  engine::NavMesh::Build();
}

// Puts a CarryDrawer on the hero in place of the drawer from AttackTest, so the tests can set the
// hand position and read back the clips. Bodies are carried by this hero unless a test makes its
// own carrier.
struct CarryTest : AttackTest {
  CarryDrawer* heroDrawer = nullptr;

  void SetUp() override {
    AttackTest::SetUp();
    // The hero must not keep two drawers. The fixture's pointer is cleared next, since it would
    // refer to a destroyed object.
    engine::Object::DestroyImmediate(drawer);
    drawer = nullptr;
    heroDrawer = Child(hero.c->gameObject(), "Drawer")->AddComponent<CarryDrawer>();
  }
  // Gives another fighter its own drawer, so that its clips and pick point are separate from the
  // hero's.
  static CarryDrawer* Draw(const Fighter& f) { return Child(f.c->gameObject(), "Drawer")->AddComponent<CarryDrawer>(); }
  /// `f` carried in the hero's right hand.
  void Carry(const Fighter& f) {
    // A failed ASSERT leaves only this helper, which is why it must return void; the calling test
    // goes on after it.
    CharacterInteractions* in = hero.c->interactions();
    ASSERT_TRUE(in->PutInHand(f.c));
    ASSERT_TRUE(f.sm->IsState<CharacterState_PICKED>());
  }
  /// Frames until `f` leaves the flight (at most `max`).
  int FlyUntilLanded(const Fighter& f, int max = 400) {
    // Stays 0 if the fighter is not in flight to begin with. The default limit of 400 frames is
    // about 6.7 s, more than the flight's own 4 s limit, so a flight ended by that limit still
    // finishes here and shows up as a large count.
    int frames = 0;
    while (f.sm->IsState<CharacterState_THROWED>() && frames < max) {
      runner.Step(1);
      ++frames;
    }
    return frames;
  }
};

// ---- carried and thrown -------------------------------------------------------------------------

TEST_F(CarryTest, ACarriedBodyHangsByItsPickPointFromTheHandNearerTheCameraWhenTheHandIsInFront) {
  // The three rows separate two effects: facing mirrors the sideways offset, and the hand's side
  // of the body sets the sign of the depth offset.
  struct Case {
    const char* name;
    float facing;
    bool behind;
    engine::Vector3 expected;
  };
  // Hand at (5, 2, 0); pick point 20 pixels right of and 20 above the feet: 1 unit each.
  const Case cases[] = {
      {"facing right, hand in front", 1.0f, false, {4.0f, 1.0f, -0.1f}},
      {"facing right, hand behind", 1.0f, true, {4.0f, 1.0f, 0.1f}},
      {"facing left, hand in front", -1.0f, false, {6.0f, 1.0f, -0.1f}},
  };
  for (const Case& k : cases) {
    Fighter body = Enemy({1, 0, 0}, k.name);
    CarryDrawer* d = Draw(body);
    // 148 - 128 = 20 pixels to the right and 200 - 180 = 20 up, one unit each way. Facing right,
    // the body's x is 5 - 1 = 4; facing left, the offset is mirrored and gives 5 + 1 = 6. The
    // height is 2 - 1 = 1 in both cases.
    d->pickPoint = {148.0f, 180.0f};
    Start();
    heroDrawer->hand = {5.0f, 2.0f, 0.0f};
    heroDrawer->handBehind = k.behind;
    // Set before the pick-up, because the body is expected to face the way its carrier does.
    hero.c->SetDirection({k.facing, 0, 0});
    Carry(body);
    // The turn clip starts with the pick-up itself, before any frame has run.
    EXPECT_TRUE(d->Played("picked_turn")) << k.name;
    // One frame for each stage is enough only because the drawer ends its clips at once.
    runner.Step(3);  // turn, up, then dangling
    ASSERT_TRUE(body.sm->IsState<CharacterState_PICKED>()) << k.name;
    EXPECT_EQ(static_cast<CharacterState_PICKED*>(body.sm->currentState())->state(), CharacterState_PICKED::STATE::lOOP)
        << k.name;
    EXPECT_TRUE(d->Played("picked_loop")) << k.name;
    EXPECT_EQ(body.c->direction().x, k.facing) << k.name << ": faces the carrier's way";
    const engine::Vector3 p = body.c->GetPosition();
    EXPECT_NEAR(p.x, k.expected.x, 1e-4) << k.name;
    EXPECT_NEAR(p.y, k.expected.y, 1e-4) << k.name;
    EXPECT_NEAR(p.z, k.expected.z, 1e-4) << k.name;
    // Frees the right hand before the body is destroyed. Otherwise the hand would still refer to
    // the old body, and the next row could not use it.
    hero.c->interactions()->GetHand(CharacterInteractions::RIGHT)->RemoveItem();
    engine::Object::DestroyImmediate(body.c->gameObject());
  }
}

TEST_F(CarryTest, ThrownAndDroppedBodiesFlyTheFacingWayAndLandStunnedOnTheGround) {
  // The ground reaches from x = -30 to 30, wide enough for a flight to either side.
  MakeWalkable({{{0.0f, 0.0f, 60.0f}}});
  struct Case {
    const char* name;
    bool thrown;
    float facing;
    engine::Vector3 push;
  };
  // A throw: (0, 50) + (500, 0) towards the facing; a drop: (0, 150) + (300, 0) x facing.
  const Case cases[] = {
      {"thrown right", true, 1.0f, {500, 50, 0}},
      {"thrown left", true, -1.0f, {-500, 50, 0}},
      {"dropped right", false, 1.0f, {300, 150, 0}},
      {"dropped left", false, -1.0f, {-300, 150, 0}},
  };
  for (const Case& k : cases) {
    Fighter body = Enemy({0, 0, 0}, k.name);
    CarryDrawer* d = Draw(body);
    Start();
    hero.c->SetDirection({k.facing, 0, 0});
    Carry(body);
    // Taken while the body still hangs from the hand, as the starting point of the 1.8 units
    // checked below.
    const engine::Vector3 before = body.c->GetPosition();
    CharacterInteractions* in = hero.c->interactions();
    if (k.thrown)
      in->ThrowFirstItem(1.0f);
    else
      in->DropFirstItem(1.0f);
    ASSERT_TRUE(body.sm->IsState<CharacterState_THROWED>()) << k.name;
    auto* flight = static_cast<CharacterState_THROWED*>(body.sm->currentState());
    // Compared exactly: only the x part changes sign with the facing, while the upward part stays
    // 50 for a throw and 150 for a drop.
    EXPECT_EQ(flight->pushVector(), k.push) << k.name;
    EXPECT_TRUE(in->AreAllHandsFree()) << k.name;
    // No frame has run yet, so the body is moved by the throw itself. For a push of (300, 150)
    // this is about 1.61 sideways and 0.80 up.
    EXPECT_NEAR(glm::distance(body.c->GetPosition(), before), 1.8f, 1e-3) << k.name << ": set off 1.8 along the push";
    EXPECT_TRUE(d->Played("picked_flying")) << k.name;
    const int frames = FlyUntilLanded(body);
    // 120 frames are 2 s, half the time limit, so a count below that means the flight ended by
    // landing.
    EXPECT_LT(frames, 120) << k.name << ": lands on the ground, not by the 4 s limit";
    EXPECT_TRUE(body.sm->IsState<CharacterState_STUNNED>()) << k.name;
    EXPECT_TRUE(d->Played("picked_falling")) << k.name;
    const engine::Vector3 p = body.c->GetPosition();
    // Multiplying by the facing turns a flight to the left into a positive distance, so one check
    // serves both directions.
    EXPECT_GT(p.x * k.facing, 1.8f) << k.name << ": flew the facing way";
    EXPECT_NEAR(p.y, 0.0f, 0.15f) << k.name << ": on the ground";
    // This body had no Rigidbody of its own, so the one used for the flight must be removed when
    // it ends.
    EXPECT_EQ(body.c->gameObject()->GetComponent<engine::Rigidbody>(), nullptr) << k.name << ": flight body gone";
    engine::Object::DestroyImmediate(body.c->gameObject());
  }
}

TEST_F(CarryTest, AFighterWithABodyOfItsOwnFliesOnItAndGetsItBackAsItWas) {
  MakeWalkable({{{0.0f, 0.0f, 60.0f}}});
  Fighter body = Enemy({0, 0, 0}, "Kinematic");
  auto* own = body.c->gameObject()->AddComponent<engine::Rigidbody>();
  // Both settings are the opposite of what a flight needs, so the flight has to change them and
  // put them back afterwards.
  own->isKinematic = true;
  own->useGravity = false;
  Start();
  hero.c->SetDirection({1, 0, 0});
  Carry(body);
  hero.c->interactions()->ThrowFirstItem(1.0f);
  ASSERT_TRUE(body.sm->IsState<CharacterState_THROWED>());
  EXPECT_FALSE(own->isKinematic) << "the flight is on the physics engine";
  const int frames = FlyUntilLanded(body);
  EXPECT_LT(frames, 120) << "it falls, not hangs until the 4 s limit";
  EXPECT_GT(body.c->GetPosition().x, 1.8f);
  // Compares the pointer, so a body removed and added again would not pass.
  ASSERT_EQ(body.c->gameObject()->GetComponent<engine::Rigidbody>(), own) << "its own body stays";
  EXPECT_TRUE(own->isKinematic);
  EXPECT_FALSE(own->useGravity);
}

TEST_F(CarryTest, AThrownBodyHurtsTheFightersOfItsOwnSideItFliesIntoAndNotTheOthers) {
  MakeWalkable({{{0.0f, 0.0f, 60.0f}}});
  Fighter body = Enemy({0, 0, 0}, "Thrown");
  Fighter other = Enemy({3.5f, 0, 0}, "Other");
  Fighter friendOfHero = MakeOpponent("Friend", Character::Faction::GOOD, {3.5f, 0, 1.0f});
  Start();
  for (const Fighter* f : {&other, &friendOfHero}) f->sm->ChangeState<CharacterState_IDLE>();
  // Read after Start and the change to IDLE, so that only the flight can account for a difference.
  const float otherHealth = other.stats->health, friendHealth = friendOfHero.stats->health;
  hero.c->SetDirection({1, 0, 0});
  Carry(body);
  hero.c->interactions()->ThrowFirstItem(1.0f);
  FlyUntilLanded(body);
  EXPECT_LT(other.stats->health, otherHealth) << "an enemy thrown into an enemy hurts it";
  EXPECT_EQ(friendOfHero.stats->health, friendHealth) << "not a fighter of the other side";
  // At least one, since the same flight may strike more than once.
  EXPECT_GE(body.stats->throwhits, 1);
  EXPECT_TRUE(runner.log().Contains("Thrown body: Thrown hit Other"));
}

TEST_F(CarryTest, AFlightCannotLeaveTheWalkableAreaAndABodyEndingBelowTheGroundGoesBack) {
  MakeWalkable({{{0.0f, 0.0f, 8.0f}}});  // x from -4 to 4
  Fighter body = Enemy({0, 0, 0}, "Thrown");
  Draw(body);
  Start();
  hero.c->SetDirection({1, 0, 0});
  Carry(body);
  // Three times the strength used in the other throws, on ground that ends only 4 units away.
  hero.c->interactions()->ThrowFirstItem(3.0f);
  FlyUntilLanded(body);
  EXPECT_TRUE(body.sm->IsState<CharacterState_STUNNED>());
  EXPECT_LT(body.c->GetPosition().x, 4.0f) << "stopped at the mesh's edge";

  // A body that never moves on its own and lies far below the ground when its flight ends.
  Fighter sunk = Enemy({1, 0, 0}, "Sunk");
  Start();
  // Enters the flight directly, without a hand or a throw, so the test decides about the push.
  CharacterState_THROWED* flight = sunk.sm->ChangeState<CharacterState_THROWED>();
  flight->AddPushForce({0, 0, 0});
  // Has to be read before the body is moved below the ground, as this is the place it must return
  // to.
  const engine::Vector3 from = flight->originalPosition();
  // Keeps physics from moving the body, so it never lands and the flight runs to its 4 s limit.
  // That is about 240 frames, within the 400 allowed below.
  flight->rigidBody()->isKinematic = true;
  sunk.c->transform().SetPosition({1, -5, 0});
  FlyUntilLanded(sunk, 400);
  EXPECT_TRUE(sunk.sm->IsState<CharacterState_STUNNED>());
  EXPECT_NEAR(glm::distance(sunk.c->GetPosition(), from), 0.0f, 1e-3) << "put back where the flight began";
}

TEST_F(CarryTest, ACarrierThatGoesAwayLetsTheBodyFallAndLand) {
  MakeWalkable({{{0.0f, 0.0f, 60.0f}}});
  for (bool destroyed : {true, false}) {
    Fighter carrier = MakeOpponent(destroyed ? "Destroyed" : "Switched off", Character::Faction::GOOD, {0, 0, 0});
    Draw(carrier);
    Fighter body = Enemy({0, 0, 0}, "Body");
    Start();
    // Carry works only with the fixture's hero, so the body is put into this carrier's hand
    // directly.
    ASSERT_TRUE(carrier.c->interactions()->PutInHand(body.c));
    body.c->transform().SetPosition({0, 2, 0});
    runner.Step(3);
    ASSERT_TRUE(body.sm->IsState<CharacterState_PICKED>());
    // Both ways leave the body without a working carrier, and nobody calls a throw or a drop: the
    // body has to notice by itself within the next two frames.
    if (destroyed)
      engine::Object::Destroy(carrier.c->gameObject());
    else
      carrier.c->gameObject()->SetActive(false);
    runner.Step(2);
    EXPECT_TRUE(body.sm->IsState<CharacterState_THROWED>()) << destroyed;
    FlyUntilLanded(body);
    EXPECT_TRUE(body.sm->IsState<CharacterState_STUNNED>()) << destroyed;
    EXPECT_NEAR(body.c->GetPosition().y, 0.0f, 0.15f) << destroyed;
    // Only the switched-off carrier still exists. The destroyed one must not be touched again, not
    // even to ask about its hands.
    if (!destroyed) {
      EXPECT_TRUE(carrier.c->interactions()->AreAllHandsFree()) << "the switched-off carrier holds nothing";
      engine::Object::DestroyImmediate(carrier.c->gameObject());
    }
    engine::Object::DestroyImmediate(body.c->gameObject());
  }
}

TEST_F(CarryTest, TheLastEnemyOfAWaveIsDroppedAndADeadFighterThrowsAwayWhatItHolds) {
  MakeWalkable({{{0.0f, 0.0f, 60.0f}}});
  Fighter body = Enemy({0, 0, 0}, "Last");
  Start();
  Carry(body);
  for (int i = 0; i < 4; ++i) {
    // Has to be written again before each frame, because the hub's own count would replace it.
    // Three frames bring the body to its dangling stage, and the fourth leaves time for the drop.
    hub()->enemiesCountOfCurrentLogicElement = 1;  // as the hub counts it each frame
    runner.Step(1);
  }
  EXPECT_FALSE(body.sm->IsState<CharacterState_PICKED>()) << "dropped once dangling";
  EXPECT_TRUE(hero.c->interactions()->AreAllHandsFree());
  FlyUntilLanded(body);

  // Picks up the same body again from where it landed.
  Carry(body);
  // No frame is run after this: entering DEAD must free the hands and start the body's flight at
  // once.
  hero.sm->ChangeState<qor::CharacterState_DEAD>();
  EXPECT_TRUE(hero.c->interactions()->AreAllHandsFree());
  EXPECT_TRUE(body.sm->IsState<CharacterState_THROWED>());
}

TEST_F(CarryTest, AFreshPowerUpGrabbedIntoTheFreeHandIsConsumedWithThatHandsClipAndAStaleOneIsNot) {
  Start();
  auto* held = engine::Object::Create("Held")->AddComponent<TestPowerup>();
  // Marked as used up, so this item only fills the right hand and is not consumed in place of the
  // fresh one.
  held->consumed = true;
  ASSERT_TRUE(hero.c->interactions()->PutInHand(held));  // the right hand is busy
  auto* fresh = engine::Object::Create("Fresh")->AddComponent<TestPowerup>();
  // The state is entered first and told its item right after, before the next frame runs.
  hero.sm->ChangeState<qor::CharacterState_GRAB>()->SetItem(fresh);
  runner.Step(3);
  EXPECT_TRUE(hero.sm->IsState<CharacterState_IDLE>());
  EXPECT_TRUE(fresh->consumed);
  // With the right hand busy the item can only go to the left, and the clip below must match that
  // hand.
  EXPECT_EQ(fresh->consumedHand, CharacterInteractions::LEFT);
  EXPECT_TRUE(heroDrawer->Played("drink_L"));
  EXPECT_EQ(hero.stats->consumedPowerupQTY, 1);

  // Leaves the left hand free again, so the second grab can fail only because the item is used up
  // and not for want of a hand.
  hero.c->interactions()->GetHand(CharacterInteractions::LEFT)->RemoveItem();
  hero.sm->ChangeState<qor::CharacterState_GRAB>()->SetItem(fresh);  // consumed already
  runner.Step(3);
  EXPECT_TRUE(hero.sm->IsState<CharacterState_IDLE>());
  EXPECT_EQ(hero.stats->consumedPowerupQTY, 1);
}

// ---- jump and climb -----------------------------------------------------------------------------

TEST_F(CarryTest, AJumpFliesRightPastTheLandingPointOrGivesUpWhenTheTakeOffIsOutOfReach) {
  MakeWalkable({{{0.0f, 0.0f, 60.0f}}});
  // minX is the least x a successful jump must end beyond; the row that gives up does not use it.
  struct Case {
    const char* name;
    float start, end, walkSpeed;
    bool jumps;
    float minX;
  };
  // The second row lands left of its take-off and still must end beyond 6.5, so the flight goes
  // right in any case. In the last row 3 units at speed 2 would take 1.5 s, longer than the second
  // or so after which the run-up is given up; 2 units at speed 6 take only a third of a second.
  const Case cases[] = {
      {"across a gap", 2.0f, 6.0f, 6.0f, true, 9.0f},
      {"landing left of the take-off", 2.0f, -2.0f, 6.0f, true, 6.5f},
      {"take-off 3 away at speed 2", 3.0f, 6.0f, 2.0f, false, 0.0f},
  };
  for (const Case& k : cases) {
    Fighter f = MakeBareFighter(k.name, Character::Faction::GOOD, {0, 0, 0});
    CarryDrawer* d = Draw(f);
    auto* ledge = engine::Object::Create("Ledge")->AddComponent<TestJumpable>();
    ledge->floor = {k.start, 0, 0};
    ledge->roof = {k.end, 0, 0};
    runner.Step(1);
    f.stats->walkSpeed = k.walkSpeed;
    // Starts facing left, so that facing right at the end shows that the jump turned the fighter.
    f.c->SetDirection({-1, 0, 0});
    f.sm->ChangeState<CharacterState_JUMP>()->SetJumpable(ledge);
    int frames = 0;
    // The limit of 300 frames, 5 s, ends the loop if the state is never left, and the IDLE check
    // then reports it.
    while (f.sm->IsState<CharacterState_JUMP>() && frames < 300) {
      runner.Step(1);
      ++frames;
    }
    EXPECT_TRUE(f.sm->IsState<CharacterState_IDLE>()) << k.name;
    // The outro clip belongs to a real flight, so a fighter that gives up must not have played it.
    EXPECT_EQ(d->Played("jump_horizontal_outro"), k.jumps) << k.name;
    if (k.jumps) {
      EXPECT_GT(f.c->GetPosition().x, k.minX) << k.name;
      EXPECT_EQ(f.c->direction().x, 1.0f) << k.name;
    } else {
      EXPECT_NEAR(frames / 60.0f, 1.0f, 0.1f) << k.name;
    }
    engine::Object::DestroyImmediate(f.c->gameObject());
    engine::Object::DestroyImmediate(ledge->gameObject());
  }
}

TEST_F(CarryTest, AClimbPicksItsKindByHeightAndEndsOnTheBoxOrBeyondIt) {
  // Ground at 0 up to x = 4, a box top at 3.5 from x = 5 to 9.
  MakeWalkable({{{-6.0f, 0.0f, 20.0f}}, {{7.0f, 3.5f, 4.0f}}});
  // Both rows use the same box at the same height; only canClimbup differs, and it alone turns the
  // climb onto the box into a vault over it.
  struct Case {
    const char* name;
    float roofHeight;
    bool canClimbup;
    const char* firstClip;
    engine::Vector3 end;
  };
  const Case cases[] = {
      {"onto a box", 3.5f, true, "climb_box_jump", {6.0f, 3.5f, 0.0f}},
      {"over a low box", 3.5f, false, "jump_box", {6.0f, 0.0f, 0.0f}},
  };
  for (const Case& k : cases) {
    Fighter f = MakeBareFighter(k.name, Character::Faction::GOOD, {0, 0, 0});
    CarryDrawer* d = Draw(f);
    auto* ledge = engine::Object::Create("Box")->AddComponent<TestLedge>();
    ledge->floor = {3.0f, 0, 0};
    ledge->roof = {6.0f, k.roofHeight, 0};
    ledge->settings.canClimbup = k.canClimbup;
    int grounded = 0;
    // The listener refers to a local counter. The ledge is destroyed at the end of the same round,
    // so the listener does not outlive it.
    ledge->onGrounded.AddListener([&grounded] { ++grounded; });
    runner.Step(1);
    CharacterState_CLIMB* climb = f.sm->ChangeState<CharacterState_CLIMB>();
    // The kind of climb and its roof point are settled in this call, so the roof point can be
    // checked before any frame runs.
    climb->SetClimbable(ledge);
    if (!k.canClimbup) {
      // The vault lands at the floor's height: nothing walkable there but the ground beyond x = 4
      // is too far, so the roof point stays where it was asked for.
      EXPECT_NEAR(climb->climbRoofPoint().y, 0.0f, 0.1f) << k.name;
    }
    int frames = 0;
    while (f.sm->IsState<CharacterState_CLIMB>() && frames < 300) {
      runner.Step(1);
      ++frames;
    }
    EXPECT_TRUE(f.sm->IsState<CharacterState_IDLE>()) << k.name;
    EXPECT_TRUE(d->Played(k.firstClip)) << k.name;
    EXPECT_TRUE(d->Played("standup")) << k.name;
    EXPECT_NEAR(f.c->GetPosition().y, k.end.y, 0.05f) << k.name;
    // The event comes once when the climber ends on top of the box and not at all for a vault,
    // which ends on the floor beyond.
    EXPECT_EQ(grounded, k.canClimbup ? 1 : 0) << k.name;
    engine::Object::DestroyImmediate(f.c->gameObject());
    engine::Object::DestroyImmediate(ledge->gameObject());
  }
}

TEST_F(CarryTest, AHighBarIsHungFromSwungOnKickedFromAndLetGo) {
  MakeWalkable({{{0.0f, 0.0f, 60.0f}}});
  Fighter f = MakeBareFighter("Climber", Character::Faction::GOOD, {0, 0, 0});
  CarryDrawer* d = Draw(f);
  // AddAttack is not told whose attack it makes, so the fixture's manager has to point to the
  // climber before the kick is added.
  manager = Child(f.c->gameObject(), "Attacks")->AddComponent<CharacterAttackManager>();  // the climber's
  AddAttack("Kick", CharacterAttack::GROUP::ATTACK0);
  Fighter enemy = Enemy({1.0f, 0, 0}, "Below");
  auto* bar = engine::Object::Create("Bar")->AddComponent<TestLedge>();
  bar->floor = {0.5f, 0, 0};
  // A rise of 4.5 gives a bar to hang from, where the boxes of the test before were 3.5 high.
  bar->roof = {0.5f, 4.5f, 0};
  bar->settings.canSwing = true;
  bar->settings.canFall = true;
  Start();
  f.sm->ChangeState<CharacterState_IDLE>();
  CharacterState_CLIMB* climb = f.sm->ChangeState<CharacterState_CLIMB>();
  climb->SetClimbable(bar);
  // The kind of climb is chosen at run time, so the cast both checks that it is a bar and gives
  // access to the swing values.
  auto* h = dynamic_cast<CharacterState_CLIMB::ClimbTypeH*>(climb->climb());
  ASSERT_NE(h, nullptr) << "4.5 above the floor is a bar";
  // Gets the climber past the jump up to the bar. The swing and the kicks are tested only once it
  // is hanging.
  for (int i = 0; i < 60 && h->state() != CharacterState_CLIMB::ClimbType::State::JUMP_LOOP; ++i) runner.Step(1);
  ASSERT_EQ(h->state(), CharacterState_CLIMB::ClimbType::State::JUMP_LOOP);
  EXPECT_TRUE(d->Played("climb_jump"));

  // Holding a direction raises the amplitude by 1 a second up to 10; letting go settles it to 1.5.
  climb->inputState().moveVector = {1, 0, 0};
  runner.Step(60);
  // The swing begins at its resting value of 1.5, and one second at 1 per second brings it to 2.5.
  EXPECT_NEAR(h->swingAmp(), 2.5f, 0.1f);
  climb->inputState().moveVector = {0, 0, 0};
  // Ten seconds, ample time for the swing to settle.
  runner.Step(600);
  EXPECT_NEAR(h->swingAmp(), 1.5f, 0.05f);

  // Four kicks at the enemy below, the fourth lets go (the bar allows falling).
  for (int i = 0; i < 4 && f.sm->IsState<CharacterState_CLIMB>(); ++i) {
    // DOWN is held for a single frame and then cleared, so each round of the loop is one press and
    // one kick.
    climb->inputState().attack0 = InputState::ButtonState::DOWN;
    runner.Step(1);
    climb->inputState().attack0 = InputState::ButtonState::OFF;
  }
  EXPECT_EQ(h->attacks(), 4);
  EXPECT_EQ(Blows(enemy), 4) << "each kick is the climber's Kick attack";
  runner.Step(10);
  EXPECT_TRUE(f.sm->IsState<CharacterState_IDLE>()) << "let go after the fourth kick";
}

TEST_F(CarryTest, AFallAcceleratesToTheGroundPointAndTwiceTheSpeedTakesAboutHalfAsLong) {
  MakeWalkable({{{0.0f, 0.0f, 60.0f}}});
  // Drops a fresh fighter from a height of 20 and returns the frames until the outro. A speed of 0
  // leaves the state's own fall speed in place.
  auto fallFrames = [&](float speed) {
    Fighter f = MakeBareFighter("Faller", Character::Faction::GOOD, {0, 20, 0});
    CarryDrawer* d = Draw(f);
    runner.Step(1);
    auto* fall = f.sm->ChangeState<qor::CharacterState_FALL>();
    if (speed > 0.0f) fall->SetFallSpeed(speed);
    // The landing point is 2 units to the side; only the height reached is checked.
    fall->SetGround({2, 0, 0});
    int frames = 0;
    // Watches the stage of the fall and not the state machine, because the outro is still part of
    // the fall state and must not be counted in the time.
    while (fall->state() != qor::CharacterState_FALL::State::OUTRO && frames < 600) {
      runner.Step(1);
      ++frames;
    }
    EXPECT_NEAR(f.c->GetPosition().y, 0.0f, 0.1f) << speed;
    EXPECT_TRUE(d->Played("fall_intro") && d->Played("fall_loop") && d->Played("standup")) << speed;
    runner.Step(2);
    EXPECT_TRUE(f.sm->IsState<CharacterState_IDLE>()) << speed;
    engine::Object::DestroyImmediate(f.c->gameObject());
    return frames;
  };
  const int normal = fallFrames(0.0f), fast = fallFrames(20.0f);
  // The fall speeds up on its way, so twice the speed does not give exactly half the frames; a
  // ratio from 0.45 to 0.75 is accepted.
  EXPECT_NEAR(static_cast<float>(fast) / static_cast<float>(normal), 0.6f, 0.15f) << normal << " / " << fast;
}

TEST_F(CarryTest, FromABarGrabAtTheForwardEndJumpsToTheNextBarAndUpClimbsOnTop) {
  // The second box spans x from 10 to 14 with its top at 6, the surface that the climb from the
  // second bar must end on.
  MakeWalkable({{{0.0f, 0.0f, 60.0f}}, {{12.0f, 6.0f, 4.0f}}});
  Fighter f = MakeBareFighter("Climber", Character::Faction::GOOD, {0, 0, 0});
  CarryDrawer* d = Draw(f);
  auto* first = engine::Object::Create("Bar1")->AddComponent<TestLedge>();
  first->floor = {0.5f, 0, 0};
  first->roof = {0.5f, 4.5f, 0};
  // This bar allows neither climbing up nor falling, so the grab towards the next bar is the way
  // onward.
  first->settings.canSwing = true;
  engine::Object* ledge = engine::Object::Create("Bar2");
  // The first bar is handed over through SetClimbable, but this one has to be found ahead of the
  // swinging fighter, which is why it gets a layer and a collider.
  ledge->layer = engine::Layers::NameToLayer("Jump");
  ledge->transform().SetPosition({5.5f, 4.5f, 0.0f});  // above the reach ahead of the hanging fighter
  ledge->AddComponent<engine::BoxCollider>()->size = {2.0f, 0.2f, 4.0f};
  auto* next = ledge->AddComponent<TestLedge>();
  next->floor = {5.0f, 0, 0};
  next->roof = {12.0f, 6.0f, 0};
  next->settings.canClimbup = true;  // cannot swing: a request climbs at once
  runner.Step(1);
  CharacterState_CLIMB* climb = f.sm->ChangeState<CharacterState_CLIMB>();
  climb->SetClimbable(first);
  auto* h = dynamic_cast<CharacterState_CLIMB::ClimbTypeH*>(climb->climb());
  ASSERT_NE(h, nullptr);
  climb->inputState().moveVector = {1, 0, 0};
  // Held for the whole loop, so the grab is ready whenever the swing reaches its forward end.
  climb->inputState().grab = InputState::ButtonState::PRESSING;
  int frames = 0;
  // Up to 15 s, since the swing has to build up before its end comes near enough to the next bar.
  while (climb->climbable() != next && frames < 900) {
    runner.Step(1);
    ++frames;
  }
  ASSERT_EQ(climb->climbable(), next) << "held grab at the forward end of a swing takes the bar ahead";
  EXPECT_TRUE(d->Played("climb_jump_R_climb"));
  runner.Step(2);
  // The climb object is the same as on the first bar: the jump across puts it back into its
  // hanging stage instead of making a new one.
  EXPECT_EQ(h->state(), CharacterState_CLIMB::ClimbType::State::JUMP_LOOP);
  EXPECT_EQ(h->swingDir(), 1.0f);
  // The fighter hangs at the x of the floor point, 5.0, and not at the centre of the collider,
  // 5.5.
  EXPECT_NEAR(f.c->GetPosition().x, 5.0f, 0.05f) << "hanging from the new bar's floor point";

  // Grab is released first, so the direction alone has to start the climb to the top.
  climb->inputState().grab = InputState::ButtonState::OFF;
  climb->inputState().moveVector = {0, 0, 1};  // up
  frames = 0;
  while (f.sm->IsState<CharacterState_CLIMB>() && frames < 120) {
    runner.Step(1);
    ++frames;
  }
  EXPECT_TRUE(f.sm->IsState<CharacterState_IDLE>());
  EXPECT_TRUE(d->Played("climb_end"));
  EXPECT_NEAR(f.c->GetPosition().y, 6.0f, 0.1f) << "on top";
  // Leaving the climb must give back what it changed on the interactions: the hints are shown
  // again and the offset is zero.
  EXPECT_TRUE(f.c->interactions()->showHints);
  EXPECT_EQ(f.c->interactions()->jumpableOffset, engine::Vector3(0.0f));
}

// ---- ladder -------------------------------------------------------------------------------------

TEST_F(CarryTest, ALadderIsClimbedUpStepByStepLeftAtTheTopAndDescendedToTheFoot) {
  Fighter f = MakeBareFighter("Climber", Character::Faction::GOOD, {0, 0, 0});
  Draw(f);
  engine::Object* ladderObj = engine::Object::Create("Ladder");
  auto* ladder = ladderObj->AddComponent<TestLadder>();
  // Three steps of 2.3 make 6.9, so the top is a whole number of steps above the foot.
  ladder->roof = {0, 6.9f, 1.0f};
  ladder->interactionPoints.emplace_back(Child(ladderObj, "Foot"));
  runner.Step(1);

  CharacterState_LADDER* st = f.sm->ChangeState<CharacterState_LADDER>();
  st->SetLadder(ladder);
  // The mode follows from where the fighter stands when it gets the ladder: at the foot here, at
  // the top further down.
  EXPECT_EQ(st->mode(), CharacterState_LADDER::MODE::FLOOR);
  // The fighter is set on the ladder at once, a tenth of a step above the foot.
  EXPECT_NEAR(f.c->GetPosition().y, 0.23f, 1e-4);
  EXPECT_NEAR(f.c->GetPosition().z, 1.0f, 1e-4) << "at the ladder's depth";

  st->inputState().moveVector = {0, 0, 1};
  // The drawer's clip cycle lasts one second, so 70 frames complete it once but not twice, and the
  // fighter rises by exactly one step.
  runner.Step(70);  // over one clip cycle: one step up
  EXPECT_NEAR(f.c->GetPosition().y, 0.23f + 2.3f, 1e-3);
  st->inputState().moveVector = {0, 0, 0};
  // Read after the input was cleared, so any later change would mean that the clip runs on without
  // input.
  const float frame = st->frame();
  runner.Step(30);
  EXPECT_EQ(st->frame(), frame) << "no input: the clip and the hero stay";
  EXPECT_NEAR(f.c->GetPosition().y, 0.23f + 2.3f, 1e-3);

  st->inputState().moveVector = {0, 0, 1};
  int frames = 0;
  while (f.sm->IsState<CharacterState_LADDER>() && frames < 300) {
    runner.Step(1);
    ++frames;
  }
  ASSERT_TRUE(f.sm->IsState<CharacterState_IDLE>());
  // The climb began 0.23 above the foot, so whole steps would not meet 6.9; leaving the ladder has
  // to place the fighter exactly at the roof's height.
  EXPECT_NEAR(f.c->GetPosition().y, 6.9f, 1e-4) << "on the top";
  EXPECT_NEAR(f.c->GetPosition().x, -2.0f, 1e-4) << "the second hero steps 2 left off the top";

  // From the top: a moment lying, one step down, then down the rungs to the foot.
  st = f.sm->ChangeState<CharacterState_LADDER>();
  // The fighter has not moved since it stepped off, 2 units to the side of the ladder's top, and
  // that must still count as the top.
  st->SetLadder(ladder);
  EXPECT_EQ(st->mode(), CharacterState_LADDER::MODE::ROOF);
  // Depth input stands for up and down on the ladder: positive z climbed, negative z descends.
  st->inputState().moveVector = {0, 0, -1};
  frames = 0;
  // Twice the frames allowed for the climb, because the way down covers the full height and starts
  // with the lying stage.
  while (f.sm->IsState<CharacterState_LADDER>() && frames < 600) {
    runner.Step(1);
    ++frames;
  }
  EXPECT_TRUE(f.sm->IsState<CharacterState_IDLE>());
  EXPECT_LE(f.c->GetPosition().y, 0.0f + 1e-3) << "left at the foot";
}

// ---- cutscene and minigame ----------------------------------------------------------------------

TEST_F(CarryTest, AMinigameHoldHandsInputToItsNodeOnlyAndACutsceneHoldIgnoresBlows) {
  Fighter f = MakeOpponent("Held", Character::Faction::GOOD, {0, 0, 0});
  Start();
  auto* node = engine::Object::Create("Minigame")->AddComponent<RecordingMinigame>();
  auto* mg = f.sm->ChangeState<qor::CharacterState_MINIGAME>();
  InputState press;
  press.attack0 = InputState::ButtonState::DOWN;
  // The state has no node yet at this point, so the press must end nowhere: neither with the node
  // that already exists nor in the state's own input.
  mg->ProcessInput(press);
  EXPECT_TRUE(node->attacks.empty());
  EXPECT_EQ(mg->inputState().attack0, InputState::ButtonState::OFF) << "no node: the input is dropped";
  mg->minigame = node;
  mg->ProcessInput(press);
  // An ASSERT, because the next line reads the first entry and needs it to exist.
  ASSERT_EQ(node->attacks.size(), 1u);
  EXPECT_EQ(node->attacks[0], InputState::ButtonState::DOWN);
  // Two frames give a press that had reached the state's listeners time to change the state.
  runner.Step(2);
  EXPECT_EQ(f.sm->currentState(), mg) << "the press went to the node, not to the state's listeners";

  auto* cut = f.sm->ChangeState<qor::CharacterState_CUTSCENE>();
  // Entering the cutscene state makes other fighters' AI avoid this one, and leaving it must make
  // the fighter a target again, as the end of the test checks.
  EXPECT_EQ(f.stats->targetTypeForOtherAIs, qor::CharacterStats::TARGET_TYPE::TO_AVOID);
  const float health = f.stats->health;
  FixedDamager heavy(30.0f);
  // Goes straight to the state, so it is the state's own handling that has to ignore even a heavy
  // hit.
  cut->ProcessHit(&heavy, {1, 0, 0}, qor::DamagerHitType::HEAVY);
  EXPECT_EQ(f.stats->health, health);
  EXPECT_EQ(f.sm->currentState(), cut);
  f.sm->ChangeState<CharacterState_IDLE>();
  EXPECT_EQ(f.stats->targetTypeForOtherAIs, qor::CharacterStats::TARGET_TYPE::TO_ATTACK);
}

}  // namespace
