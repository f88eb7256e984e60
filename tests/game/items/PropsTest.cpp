/*
 * Damages, lifts, hides and approaches stage props, then reads their fields, event counts, log
 * lines and the list of live objects. Objects are built in code and wired up first, and the runner
 * is stepped where a frame has to pass for setup, key input or removal to take effect. Damage is
 * applied straight from the test, so several blows can land between two frames and the results can
 * be read at once. A prop that breaks lives only until the next step, so its own fields have to be
 * read before that step and its absence checked by name afterwards.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/CameraManager.h"
#include "game/core/QorCONSTS.h"
#include "game/items/JumpableElement.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/items/StreetFighterCar.h"
#include "tests/game/items/ItemsFixture.h"

using qor::BreakableItem;
using qor::PickableItem;
using qortest::Fighter;
using V3 = engine::Vector3;
using Faction = qor::Character::Faction;

namespace {

// MakeProp names its object "Barrel" whatever the test calls its variable, and that name is what
// Find and the log line use. It leaves clampHP at its default, so a test that needs another floor
// sets it before the first blow.
struct Props : qortest::ItemsTest {
  BreakableItem* MakeProp(float hp) {
    auto* b = qortest::MakeItem<BreakableItem>("Barrel", {3, 0, 0});
    b->hp = hp;
    return b;
  }
};

// The hit points run 3, 2, 1, then 1 - 5 = -4, which is clamped to -1, and the last blow leaves
// them there. The break event and its log line must each come once, although two blows arrive at
// or below the breaking point.
TEST_F(Props, HitsClampAndBreakOnceEvenTwiceInOneFrame) {
  BreakableItem* barrel = MakeProp(3.0f);
  int hits = 0, breaks = 0;
  barrel->OnHit.Subscribe([&](BreakableItem*) { ++hits; });
  barrel->OnBreak.Subscribe([&](const V3&) { ++breaks; });
  runner.Step(1);
  barrel->ApplyDamage(1.0f, V3(1, 0, 0));
  EXPECT_TRUE(barrel->shaking());
  barrel->ApplyDamage(1.0f, V3(1, 0, 0));  // during the shake: no second shake, still a hit
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(breaks, 0);
  // Two blows land in the frame that breaks it (the object lives until the frame ends).
  barrel->ApplyDamage(5.0f, V3(1, 0, 0));
  // The barrel is already broken here but not yet removed. This blow shows that being broken is
  // remembered: without that, the break listeners would run a second time.
  barrel->ApplyDamage(5.0f, V3(1, 0, 0));
  EXPECT_EQ(barrel->hp, -1.0f);  // never below clampHP
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(runner.log().Count("Breakable: Barrel broke"), 1);
  // Removal happens during this step, so the barrel pointer must not be used after it; the check
  // goes by name instead.
  runner.Step(1);
  EXPECT_EQ(engine::Object::Find("Barrel"), nullptr);
}

// With the floor at 1 the hit points go 2, 1, 1, 1, so the wall never gets low enough to break.
// All four blows still count as hits: the flash starts four times, unlike the shake, which a
// second blow does not restart.
TEST_F(Props, AClampAboveTheLimitNeverBreaksAndWhiteFlashRestarts) {
  BreakableItem* wall = MakeProp(2.0f);
  wall->clampHP = 1.0f;
  wall->hitTypeFX = BreakableItem::HITTYPEFX::WHITE_FLASH;
  runner.Step(1);
  for (int i = 0; i < 4; ++i) wall->ApplyDamage(1.0f, V3(0, 1, 0));
  EXPECT_FALSE(wall->broken());
  EXPECT_EQ(wall->hp, 1.0f);
  EXPECT_EQ(wall->whiteFlashStarts(), 4);
  EXPECT_FALSE(wall->shaking());
}

TEST_F(Props, ActivatorsFireOnceAndAHiddenItemInUseStaysArmed) {
  BreakableItem* crate = MakeProp(3.0f);
  auto* bottle = qortest::MakeItem("Bottle", {3, 0, 0});
  // Parenting puts both items inside the crate, so they would share its fate unless they leave it
  // before it breaks.
  bottle->transform().SetParent(&crate->transform());
  bottle->gameObject()->SetActive(false);
  auto* pipe = qortest::MakeItem("Pipe", {3, 0, 0});
  pipe->transform().SetParent(&crate->transform());
  // An entry holds a hit point threshold, an object and the active state to give it. The bottle is
  // to be shown at 2 and the pipe hidden at 2.5.
  crate->gameObjectsToToggle.push_back({2.0f, bottle->gameObject(), true});
  crate->gameObjectsToToggle.push_back({2.5f, pipe->gameObject(), false});
  Fighter hero = qortest::MakeToucher("Hero", Faction::GOOD, {0, 0, 0});
  runner.Step(1);
  pipe->SetPickable();
  // The pipe has to be in a hand before the crate is hit, since being carried is what holds its
  // activator back.
  ASSERT_TRUE(pipe->TryToPick(hero.c, hero.c->interactions()->GetHand(qor::CharacterInteractions::RIGHT)));

  crate->ApplyDamage(1.5f, V3(1, 0, 0));  // 3 -> 1.5: both thresholds passed
  EXPECT_TRUE(bottle->gameObject()->activeSelf());
  EXPECT_EQ(bottle->state(), PickableItem::STATE::DROPPING);  // revealed and pushed out
  EXPECT_TRUE(pipe->gameObject()->activeSelf()) << "hidden in the hero's hand it would freeze there";
  EXPECT_EQ(pipe->transform().parent(), nullptr);
  // An activator that has fired leaves the list, while one that was held back stays in it to be
  // tried again.
  ASSERT_EQ(crate->gameObjectsToToggle.size(), 1u);  // the pipe's activator stays armed
  // At 1.4 hit points the crate is still under both thresholds. The pipe is still carried, so its
  // entry is held back again and the count stays at one.
  crate->ApplyDamage(0.1f, V3(1, 0, 0));
  EXPECT_EQ(bottle->state(), PickableItem::STATE::DROPPING);  // the bottle's fired once
  EXPECT_EQ(crate->gameObjectsToToggle.size(), 1u);

  // The carried pipe outlives the prop.
  crate->ApplyDamage(5.0f, V3(1, 0, 0));
  // The blow above takes the crate from 1.4 to its floor and breaks it, and this step removes it
  // together with whatever is still its child. The pipe survives because it no longer hangs under
  // the crate.
  runner.Step(1);
  EXPECT_NE(engine::Object::Find("Pipe"), nullptr);
  EXPECT_EQ(pipe->state(), PickableItem::STATE::PICKED);
}

TEST_F(Props, StackScattersOnItsKeyButNotOnTheHudChords) {
  engine::Object* stack = engine::Object::Create("Stack");
  auto* s = stack->AddComponent<qor::StackOfItems>();
  auto* dev = runner.engine().GetService<engine::ScriptedDevice>();
  runner.Step(1);
  // The held keys go down before H and come up a frame after it, so no frame sees H without its
  // chord. Stepping after each release also makes the next tap count as a new press.
  auto tap = [&](std::initializer_list<engine::KeyCode> held) {
    for (auto k : held) dev->PressKey(k);
    dev->PressKey(engine::KeyCode::H);
    runner.Step(1);
    dev->ReleaseKey(engine::KeyCode::H);
    runner.Step(1);
    for (auto k : held) dev->ReleaseKey(k);
    runner.Step(1);
  };
  tap({engine::KeyCode::LeftShift});
  tap({engine::KeyCode::LeftControl});
  EXPECT_EQ(s->booms(), 0);
  // With an empty list both loops do nothing, so H goes down alone and the stack scatters.
  tap({});
  EXPECT_EQ(s->booms(), 1);
}

// The blows add up to 30 + 12 + 4 + 3 = 49, each of 1, and the stage is driven by the damage
// counted in the current group. Only the first group is checked by side; the later ones are given
// a single maxDamage.
TEST_F(Props, ACarGoesThroughItsFourStagesAndStaysAWreck) {
  auto* car = qortest::MakeItem<qor::StreetFighterCar>("Car", {0, 0, 0});
  car->hp = 100;
  car->clampHP = 50;  // the car ends through its stages, never by the base break
  engine::Object* roots[4];
  for (int i = 0; i < 4; ++i) {
    roots[i] = qortest::Child(car->gameObject(), "Stage" + std::to_string(i + 1));
    roots[i]->SetActive(i == 0);
  }
  car->group1.root = roots[0];
  car->group2.root = roots[1];
  car->group3.root = roots[2];
  car->group4.root = roots[3];
  for (int i = 0; i < 4; ++i) car->group1.rightStates.emplace_back(qortest::Child(roots[0], "R" + std::to_string(i)));
  car->group2.maxDamage = 3;
  car->group3.maxDamage = 2;
  runner.Step(1);

  // Blows pointing to -x count for the right side, whose damage stops at 12, so 18 of the 30 add
  // nothing. The last right picture shows, but the stage holds because the other side is
  // untouched.
  for (int i = 0; i < 30; ++i) car->ApplyDamage(1, V3(-1, 0, 0));  // one side only
  EXPECT_EQ(car->currentStage(), 1);
  EXPECT_EQ(car->group1.rDamage, 12);
  EXPECT_TRUE(car->group1.rightStates[3]->activeSelf());
  EXPECT_FALSE(car->group1.rightStates[0]->activeSelf());
  // Twelve blows the other way fill the second side too, and only then does stage 1 give way to
  // stage 2.
  for (int i = 0; i < 12; ++i) car->ApplyDamage(1, V3(1, 0, 0));
  EXPECT_EQ(car->currentStage(), 2);
  EXPECT_FALSE(roots[0]->activeSelf());
  EXPECT_TRUE(roots[1]->activeSelf());
  for (int i = 0; i < 4; ++i) car->ApplyDamage(1, V3(1, 0, 0));  // the hit that passes 3 ends stage 2
  EXPECT_EQ(car->currentStage(), 3);
  // The limit is passed, not just reached: with maxDamage 2 the counts 1 and 2 keep stage 3, and
  // the third blow ends it.
  for (int i = 0; i < 3; ++i) car->ApplyDamage(1, V3(1, 0, 0));
  EXPECT_EQ(car->currentStage(), 4);
  EXPECT_TRUE(roots[3]->activeSelf());
  EXPECT_FALSE(car->broken());
  // The car's own fields are read before this step, because afterwards no car component is found
  // above the last stage's root.
  runner.Step(1);
  EXPECT_EQ(roots[3]->GetComponentInParent<qor::StreetFighterCar>(true), nullptr);  // the wreck stays, unhit
  EXPECT_NE(engine::Object::Find("Car"), nullptr);
}

TEST_F(Props, TheDefaultViewsShadowFadesAndSlidesWithHeight) {
  struct Case {
    float height, alpha, x;
  };
  // The shadow slides by -0.3 of the height in x and by 0.3 of that in z: at height 2 it is at x
  // -0.6 and z -0.18. Its alpha is still the full 0.15 at 1.8, then 0.1 at 2 and nothing at 2.3.
  for (const Case& k :
       {Case{0.0f, 0.15f, 0.0f}, Case{1.8f, 0.15f, -0.54f}, Case{2.0f, 0.1f, -0.6f}, Case{2.3f, 0.0f, -0.69f}}) {
    EXPECT_NEAR(qor::ItemDrawer_DEFAULT::ShadowAlpha(k.height), k.alpha, 1e-4f) << k.height;
    const V3 p = qor::ItemDrawer_DEFAULT::ShadowPosition({0, 0, 0}, {0, k.height, 0});
    EXPECT_NEAR(p.x, k.x, 1e-4f) << k.height;
    EXPECT_NEAR(p.z, 0.3f * k.x, 1e-4f) << k.height;
  }
  // A view with a hand-placed shadow never moves it, and hiding the view removes it.
  engine::Object* item = engine::Object::Create("Crate");
  engine::Object* view = qortest::Child(item, "View");
  auto* drawer = view->AddComponent<qor::ItemDrawer_DEFAULT>();
  engine::Object* holder = engine::Object::Create("ShadowHolder");
  engine::Object* shadow = qortest::Child(holder, "Shadow", {5, 0, 0});
  drawer->overrideAutomaticShadow = shadow;
  item->AddComponent<qor::BreakableItem>();
  runner.Step(1);
  // At height 3 an automatic shadow would have slid by -0.9 in x, so a position that stays at 5
  // shows that the override is left alone.
  item->transform().SetPosition({0, 3, 0});
  runner.Step(2);
  EXPECT_EQ(shadow->transform().position(), V3(5, 0, 0));
  EXPECT_EQ(drawer->GetCurrentSpriteName(), "");  // no sprite: nothing to report, nothing played
  drawer->PlayAnimation("idle");
  EXPECT_FALSE(drawer->IsAnimationPlaying("idle"));
  // Hiding takes the shadow's parent along, not just the shadow, so a hand-placed shadow needs a
  // holder with nothing else under it.
  drawer->Hide();
  runner.Step(1);
  EXPECT_EQ(engine::Object::Find("ShadowHolder"), nullptr);
}

// ---- ledges -------------------------------------------------------------------------------------

TEST_F(Props, LedgePointsAlongTheEdgeAndItsBoxes) {
  // The edge runs in z between A and B, and a fighter's depth is clamped to it: -3 gives 0 and 13
  // gives 10. Five segments give six boxes, one at each division including both ends. An edge of
  // no length or with no segments must fall back to one box and a log line, with finite points
  // despite the zero divisor.
  struct Case {
    const char* name;
    float az, bz;
    int samples;
    float fighterZ;
    float expectZ;
    std::size_t boxes;
    bool logged;
  };
  const Case cases[] = {
      {"inside", 0, 10, 5, 4, 4, 6, false},     {"before A", 0, 10, 5, -3, 0, 6, false},
      {"beyond B", 0, 10, 5, 13, 10, 6, false}, {"both ends at one depth", 2, 2, 5, 7, 2, 1, true},
      {"no segments", 0, 10, 0, 7, 7, 1, true},
  };
  for (const Case& k : cases) {
    engine::Object* o = engine::Object::Create(std::string("Ledge_") + k.name);
    o->transform().SetPosition({5, 2, 0});
    auto* j = o->AddComponent<qor::JumpableElement>();
    j->edgeA = qortest::Child(o, "A", {0, 0, k.az});
    j->edgeB = qortest::Child(o, "B", {0, 0, k.bz});
    j->samplesCount = k.samples;
    // The log is shared by all the cases, so only a rise in the count tells whether this case
    // logged.
    const int before = runner.log().Count("give no segments");
    runner.Step(1);
    const V3 floor = j->GetNearestFloorPoint({0, 0, k.fighterZ});
    const V3 roof = j->GetNearestRoofPoint({0, 0, k.fighterZ});
    EXPECT_FLOAT_EQ(floor.z, k.expectZ) << k.name;
    EXPECT_FLOAT_EQ(floor.x, 4.0f) << k.name;
    EXPECT_FLOAT_EQ(roof.x, 6.0f) << k.name;
    EXPECT_TRUE(std::isfinite(floor.z) && std::isfinite(roof.z)) << k.name;
    const auto boxes = o->GetComponents<engine::BoxCollider>();
    EXPECT_EQ(boxes.size(), k.boxes) << k.name;
    if (k.boxes == 6) {
      // The edge is 10 long in 5 segments, so a box is 10 / 5 = 2 deep.
      EXPECT_FLOAT_EQ(boxes[0]->size.z, 2.0f) << k.name;
    }
    EXPECT_EQ(runner.log().Count("give no segments") > before, k.logged) << k.name;
  }
  // A fixed roof point answers every depth.
  engine::Object* o = engine::Object::Create("Balcony");
  auto* j = o->AddComponent<qor::JumpableElement>();
  j->edgeA = qortest::Child(o, "A", {0, 0, 0});
  j->edgeB = qortest::Child(o, "B", {0, 0, 4});
  j->overrideSingleRoofPoint = qortest::Child(o, "Roof", {9, 3, 1});
  // The two depths lie beyond opposite ends of the edge. Without the override they would be
  // clamped to 0 and 4 and give different points.
  EXPECT_EQ(j->GetNearestRoofPoint({0, 0, -5}), j->GetNearestRoofPoint({0, 0, 50}));
}

TEST_F(Props, TheSecondHeroBlockingByTheMarkerKicksTheCrateHeFacesThenStepsBack) {
  // A game camera on the scene, so the marker is in view.
  engine::Object* handler = engine::Object::Create("CameraHandler");
  engine::Object* g = qortest::Child(handler, "GameCamera", {0, 0, -100});
  g->tag = qor::CameraManager::GAME_CAMERA_TAG;
  auto* cam = g->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(9.0f);
  cam->SetAspect(qor::CameraManager::FIXED_ASPECTRATIO);
  engine::Object::Create("_CAMERA")->AddComponent<qor::CameraManager>()->gameCamera = cam;

  Fighter valix = qortest::MakeToucher("Valix", Faction::GOOD, {0, 0, 0});
  hub()->valix = valix.c;
  auto* attacks = qortest::Child(valix.c->gameObject(), "Attacks")->AddComponent<qor::CharacterAttackManager>();
  auto* kick = qortest::Child(attacks->gameObject(), "DoubleKickBack")->AddComponent<qor::CharacterAttack>();
  kick->group = qor::CharacterAttack::GROUP::COMBO0;
  kick->Initialize(attacks);
  // The crate stands at 1.5, just behind the marker at 1 and within the 2 units of the ray cast
  // below from the hero at 0.
  BreakableItem* crate = qortest::MakeItem<BreakableItem>("Crate", {1.5f, 0, 0});
  crate->gameObject()->AddComponent<engine::BoxCollider>();
  auto* marker = engine::Object::Create("BackKick")->AddComponent<qor::BackKickItemDecorator>();
  marker->transform().SetPosition({1, 0, 0});
  runner.StepSeconds(1.2);  // the marker asks the camera once a second
  ASSERT_TRUE(marker->visible());
  ASSERT_TRUE(qor::LevelManager::exists());
  ASSERT_EQ(qor::LevelManager::instance()->valix.Get(), valix.c);
  qortest::GiveTestInput(valix);
  // Physics must take over the positions set through the transforms before the ray is cast. The
  // ray then proves the setup, so that a missing kick later cannot come from a crate on the wrong
  // layer.
  engine::Physics::SyncTransforms();
  auto* in = qortest::InputOf(valix);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(V3(0.0f), V3(1, 0, 0), hit, 2.0f, qor::QorCONSTS::Layers().RAYCAST_BREAKABLEITEM))
      << crate->gameObject()->layer;
  struct Case {
    const char* name;
    float facing;
    bool kicks;
  };
  for (const Case& k : {Case{"facing away", -1.0f, false}, Case{"facing the crate", 1.0f, true}}) {
    SCOPED_TRACE(k.name);
    valix.sm->ChangeState<qor::CharacterState_IDLE>();
    runner.Step(1);
    // The look input is set to match the facing, and the check after the step confirms that the
    // hero did not turn during the frame.
    valix.c->SetDirection(V3(k.facing, 0, 0));
    in->s.lookVector = V3(k.facing, 0, 0);
    in->s.block = qor::InputState::ButtonState::DOWN;
    runner.Step(1);
    in->s.block = qor::InputState::ButtonState::OFF;
    EXPECT_FLOAT_EQ(valix.c->direction().x, k.facing);
    auto* attack = dynamic_cast<qor::CharacterState_ATTACK0*>(valix.sm->currentState());
    EXPECT_TRUE(runner.log().Contains("BackKick: Valix at ")) << "the distance is logged on the block";
    ASSERT_EQ(attack != nullptr, k.kicks) << valix.sm->currentState()->ToString();
    if (!attack) continue;
    EXPECT_EQ(attacks->GetCurrentAttack(), kick);
    EXPECT_FLOAT_EQ(kick->animationFPS, 18.0f);
    const V3 before = valix.c->GetPosition();
    // Leaving the attack state is what moves the hero. He faces +x, so the step back takes him 1.7
    // toward -x.
    valix.sm->ChangeState<qor::CharacterState_IDLE>();  // the kick is over
    EXPECT_NEAR(valix.c->GetPosition().x, before.x - 1.7f, 1e-4f) << "a step back, away from the prop";
    // This attack is entered without the marker. If the step back were still pending, the hero
    // would end 3.4 from where he started instead of 1.7.
    valix.sm->ChangeState<qor::CharacterState_ATTACK0>();
    valix.sm->ChangeState<qor::CharacterState_IDLE>();
    EXPECT_NEAR(valix.c->GetPosition().x, before.x - 1.7f, 1e-4f) << "only that kick steps back";
  }
}

}  // namespace
