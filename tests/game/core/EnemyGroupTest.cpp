/*
 * Plays out enemy fights on a small walkable level and checks when a group follows its exit, when
 * its hordes are released and where their enemies are put. The Waves fixture supplies ground, two
 * heroes, the level script and a node to exit to; a test hangs enemies under inactive holders,
 * sets the fields, switches the holders on and steps once so that their creation runs. Fights are
 * then started through the level script or by executing a horde directly, enemies are beaten by
 * switching them off or lowering their health, and a few steps let the result come through.
 * Results are read from the nodes' state and from the lines they log. The current group, the cheat
 * switch and the music are static and are put back after every test.
 */
#include <gtest/gtest.h>

#include "engine/input/ScriptedDevice.h"
#include "game/ai/AI_FC.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/core/AudioManager.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LEnemyGroupHorde.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicDebug.h"
#include "game/core/LogicNodes.h"
#include "game/tools/Cheats.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/game/services/ServicesFixture.h"

using qor::LEnemyGroup;
using qor::LEnemyGroupHorde;
using qortest::Fighter;
using F = qor::Character::Faction;
using V3 = engine::Vector3;

namespace {

// A computer commander that remembers the blows it is dealt and how strong the first hero was then.
class RecordingCommander : public qor::CharacterCommander_CPU {
 public:
  // Grows by one entry per blow, in step with gormStrength, so the same index in both describes
  // the same blow.
  std::vector<const qor::IDamagerItem*> damagers;
  std::vector<float> gormStrength;
  // May stay null, in which case -1 is recorded as the strength, a value no test expects.
  qor::CharacterStats* gorm = nullptr;
  // The blow is not handed on to the base class, so a recorded enemy loses no health and is not
  // knocked out by it. Whatever happens to such an enemy afterwards was done by the group itself.
  void ProcessHit(qor::IDamagerItem* item, const V3& push, qor::DamagerHitType type) override {
    damagers.push_back(item);
    gormStrength.push_back(gorm ? gorm->strength : -1.0f);
    EXPECT_EQ(push, V3(0, -10, 0));
    EXPECT_EQ(type, qor::DamagerHitType::STANDARD);
  }
};

// A level in miniature: walkable ground, the hub with both heroes, the level script, a node
// "After" for the groups to go to, and groups and hordes whose enemies are built in code under
// them. Nodes are made inactive so their fields are set before their creation step runs.
struct Waves : ::testing::Test {
  // Must be declared before runner, which is a reference into it: members are built in the order
  // of declaration and destroyed in reverse.
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::LevelManager* hub = nullptr;
  qor::LevelLogic* logic = nullptr;
  qor::LTrigger* after = nullptr;
  Fighter gorm, valix;

  // The heroes stand at x = -2 and x = 2, so the middle between them is x = 0. The off-screen
  // cases further down count on that middle.
  void SetUp() override {
    qortest::MakeGround();
    hub = qor::LevelManager::instance();
    gorm = qortest::MakeFighter("Gorm", F::GOOD, {-2, 0, 0});
    valix = qortest::MakeFighter("Valix", F::GOOD, {2, 0, 0});
    // An ordinary strength to recognise again: the kill-all test looks for 7 after the blows have
    // been dealt with 10000.
    gorm.stats->strength = 7.0f;
    hub->gorm = gorm.c;
    hub->valix = valix.c;
    // The checkpoint is static, so a value left by an earlier test would still be there when the
    // level script is created.
    qor::LevelLogic::currentCheckpoint = "";
    logic = engine::Object::Create("LevelLogic")->AddComponent<qor::LevelLogic>();
    after = engine::Object::Create("After")->AddComponent<qor::LTrigger>();
  }
  // A failed ASSERT leaves a test early, so this static state is put back here and not at the end
  // of the tests that change it.
  void TearDown() override {
    LEnemyGroup::current.Reset();
    qor::Cheats::enabled = true;
    qor::AudioManager::StopMusic();
  }

  // The caller has to switch the object on once the fields are set and the enemies are attached;
  // until then the creation step does not run.
  template <typename T>
  T* Held(const std::string& name) {
    engine::Object* o = engine::Object::Create(name);
    o->SetActive(false);
    return o->AddComponent<T>();
  }
  // The health is set while the holder is still inactive, so the group's total, taken at creation,
  // already includes it: two enemies of 100 give a groupHealth of 200.
  Fighter Enemy(engine::Component* under, const std::string& name, float health, const V3& pos = {6, 0, 0}) {
    Fighter f = qortest::MakeFighter(name, F::EVIL, pos);
    f.stats->health = health;
    f.c->transform().SetParent(&under->transform());
    return f;
  }
  // Stands in for a defeat. The health is left as it was, so a switched-off enemy with 100 health
  // must still count as 0 towards what is standing.
  static void Down(const Fighter& f) { f.c->gameObject()->SetActive(false); }
  // Asks about the whole hierarchy, so an enemy whose holder is inactive counts as hidden as well.
  static bool Shown(const Fighter& f) { return f.c->gameObject()->activeInHierarchy(); }
  // Gives the number of matching log lines, which lets a test prove that an exit was followed
  // exactly once and not again in later frames.
  int Exits(const std::string& line) { return runner.log().Count(line); }
  // All keys go down before the same step, so a chord is seen as a whole in one frame. The second
  // step lets the release register, so that the next call counts as a fresh press.
  void Keys(std::initializer_list<engine::KeyCode> keys) {
    auto* dev = runner.engine().GetService<engine::ScriptedDevice>();
    for (auto k : keys) dev->PressKey(k);
    runner.Step();
    for (auto k : keys) dev->ReleaseKey(k);
    runner.Step();
  }
};

// ---- the share of health beaten ---------------------------------------------------------------

struct AtLeastCase {
  // Becomes part of the test's name, so it has to be unique in the list and made of letters and
  // digits.
  const char* name;
  int percentKill;
  float first, second;  // the two enemies' health afterwards; below 0: switched off
  bool exits;
};
// GoogleTest finds this by argument lookup and prints the name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const AtLeastCase& k, std::ostream* os) { *os << k.name; }

struct KillAtLeast : Waves, ::testing::WithParamInterface<AtLeastCase> {};

// The fight goes on while the standing health is at or above the part that need not be beaten.
// With 200 in total and a share of 50 that limit is 100: 100 standing holds the fight, 99.5 ends
// it.
TEST_P(KillAtLeast, FollowsTheExitOnceTheStandingHealthFallsBelowTheShare) {
  const AtLeastCase& k = GetParam();
  auto* g = Held<LEnemyGroup>("Wave");
  g->GoOnKillAtLeast = "After";
  g->percentKill = k.percentKill;
  g->nextHorde = Held<LEnemyGroupHorde>("Spare");  // such a group has no hordes
  Fighter a = Enemy(g, "A", 100), b = Enemy(g, "B", 100);
  g->gameObject()->SetActive(true);
  runner.Step();
  EXPECT_FLOAT_EQ(g->groupHealth, 200.0f);
  // The creation step has dropped the horde that was set above, because this group leaves by
  // share.
  EXPECT_EQ(g->nextHorde.Get(), nullptr);
  logic->GoTo("Wave");
  runner.Step();
  EXPECT_EQ(Exits("Wave: GoOnKillAtLeast->After"), 0);  // nothing beaten yet
  // The pairs hold copies of the Fighter handles, but their pointers lead to the same enemies, so
  // the changes reach the group.
  for (auto [f, h] : {std::pair{a, k.first}, std::pair{b, k.second}}) {
    if (h < 0)
      Down(f);
    else
      f.stats->health = h;
  }
  runner.Step(2);
  EXPECT_EQ(Exits("Wave: GoOnKillAtLeast->After"), k.exits ? 1 : 0);
  // Following the exit also switches the group off, enables the target node and clears the static
  // current group; without the exit all three stay as they were.
  EXPECT_EQ(g->IsEnabled(), !k.exits);
  EXPECT_EQ(after->IsEnabled(), k.exits);
  EXPECT_EQ(LEnemyGroup::current.Get(), k.exits ? nullptr : g);
}

// Limits out of 200: a share of 0 gives 200, so 199.5 exits and 200 does not. A share of -20 is
// treated as 0, and 99 + 100 = 199 exits. A share of 100 gives 0, so a single point of health
// still holds the fight, and 150 is treated as 100 and exits once both are down.
INSTANTIATE_TEST_SUITE_P(Shares, KillAtLeast,
                         ::testing::Values(AtLeastCase{"NoShareAnyDamage", 0, 100, 99.5f, true},
                                           AtLeastCase{"NoShareUntouched", 0, 100, 100, false},
                                           AtLeastCase{"HalfExactlyHalfStanding", 50, -1, 100, false},
                                           AtLeastCase{"HalfJustBelow", 50, -1, 99.5f, true},
                                           AtLeastCase{"NegativeClampsToNone", -20, 99, 100, true},
                                           AtLeastCase{"WholeShareOneStanding", 100, -1, 1, false},
                                           AtLeastCase{"AboveAllClampsToAllAndAllDown", 150, -1, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the fight and its hordes ------------------------------------------------------------------

TEST_F(Waves, RunningWakesTheEnemiesAndThoseWithoutAPathStayHidden) {
  auto* g = Held<LEnemyGroup>("Wave");
  g->ActivateOnExecute = true;
  Fighter near = Enemy(g, "Near", 100);
  // At x = 500 it stands off the walkable ground, so no path leads from there to the hero.
  Fighter far = Enemy(g, "OffTheGround", 100, {500, 0, 0});
  Fighter odd = Enemy(g, "Odd", 100);
  auto* cpu = dynamic_cast<qor::CharacterCommander_CPU*>(near.commander());
  ASSERT_NE(cpu, nullptr);
  // Takes effect when the group runs: until then the enemy keeps EnemyBase/Idle. Running keeps the
  // part before the slash and replaces the rest, so Brute/Idle becomes Brute/SearchTarget.
  cpu->AI_FC_TemplateName = "Brute/Idle";
  // Has to be gone before the holder is switched on, so that the group meets an enemy without a
  // commander from the start.
  engine::Object::DestroyImmediate(odd.commander()->gameObject());  // nobody drives it
  g->gameObject()->SetActive(true);
  runner.Step();
  EXPECT_EQ(cpu->currentAIFlowchartName(), "EnemyBase/Idle");
  EXPECT_FALSE(Shown(near));
  EXPECT_FALSE(Shown(far));
  // The script runs the group within this call, so the expectations below hold without another
  // step.
  logic->GoTo("Wave");
  EXPECT_EQ(cpu->currentAIFlowchartName(), "Brute/SearchTarget");
  EXPECT_TRUE(Shown(near));
  EXPECT_FALSE(Shown(far));
  // An enemy without a commander is still shown; it is left out of the fight orders, with a
  // warning.
  EXPECT_TRUE(Shown(odd));
  EXPECT_TRUE(
      runner.log().Contains("Wave: Odd has no computer commander, it is not sent to fight", engine::LogLevel::Warning));
  EXPECT_TRUE(runner.log().Contains("New path calculated"));
  EXPECT_EQ(LEnemyGroup::current.Get(), g);
}

TEST_F(Waves, ATwoHordeChainEndsTheFightOnlyWhenEveryWaveIsDown) {
  // The fight parameter belongs to the playing music, so the music has to start before the group
  // runs.
  ASSERT_TRUE(qor::AudioManager::PlayMusic("event:/MUSIC/DuneBuggy_LOOP").IsValid());
  // A reference and not a copy, so the readings below go through the handle that AudioManager
  // holds at that moment.
  const engine::ParameterHandle& fight = qor::AudioManager::_currentMusicInstanceFight;
  ASSERT_TRUE(fight.IsValid());
  auto* g = Held<LEnemyGroup>("Wave");
  g->GoOnKillAll = "After";
  engine::Object* door = engine::Object::Create("Door");
  // Starts inactive, so that its activation can be told apart: it has to stay off through both
  // hordes and come on with the exit.
  door->SetActive(false);
  g->ActivateObjects = {door};
  auto* h1 = Held<LEnemyGroupHorde>("Horde1");
  auto* h2 = Held<LEnemyGroupHorde>("Horde2");
  g->nextHorde = h1;
  h1->nextHorde = h2;
  Fighter e0 = Enemy(g, "E0", 100), e1 = Enemy(h1, "E1", 100), e2 = Enemy(h2, "E2", 100);
  for (auto* o : {g->gameObject(), h1->gameObject(), h2->gameObject()}) o->SetActive(true);
  runner.Step();
  EXPECT_FALSE(Shown(e1));
  EXPECT_FALSE(Shown(e2));
  logic->GoTo("Wave");
  EXPECT_FLOAT_EQ(fight.GetValue(), 1.0f);
  // Counts the wave being fought and not the whole chain: three enemies exist, but one belongs to
  // the current wave.
  EXPECT_EQ(hub->GetRemainingCharactersCountofCurrentHorde(), 1);

  const std::string exit = "Wave: GoOnKillAll->After";
  Down(e0);
  // Several frames, because the defeat has to be noticed before the next horde is released.
  runner.Step(3);
  EXPECT_TRUE(h1->IsExecuted());
  EXPECT_TRUE(Shown(e1));
  EXPECT_FALSE(h2->IsExecuted());
  EXPECT_EQ(Exits(exit), 0);
  Down(e1);
  runner.Step(3);
  EXPECT_TRUE(Shown(e2));
  // E1 is down, yet a horde with a successor is not defeated until that successor is. The group
  // therefore cannot exit while a later wave still stands.
  EXPECT_FALSE(h1->isDefeated);
  EXPECT_EQ(hub->GetRemainingCharactersCountofCurrentHorde(), 1);
  EXPECT_EQ(Exits(exit), 0);
  EXPECT_FLOAT_EQ(fight.GetValue(), 1.0f);
  EXPECT_FALSE(door->activeSelf());
  Down(e2);
  // Defeat travels back up the chain from the second horde to the first and then to the group,
  // which follows its exit and lowers the fight parameter from 1 to 0.
  runner.Step(4);
  EXPECT_TRUE(h2->isDefeated);
  EXPECT_TRUE(h1->isDefeated);
  EXPECT_EQ(Exits(exit), 1);
  EXPECT_FLOAT_EQ(fight.GetValue(), 0.0f);
  EXPECT_EQ(LEnemyGroup::current.Get(), nullptr);
  EXPECT_EQ(hub->GetRemainingCharactersCountofCurrentHorde(), 0);
  EXPECT_TRUE(door->activeSelf());
  EXPECT_TRUE(after->IsEnabled());
}

// A horde with no enemies counts as defeated once it is released, so the group's exit follows
// after E0 alone is down.
TEST_F(Waves, AnEmptyHordeDoesNotHoldTheFightUp) {
  auto* g = Held<LEnemyGroup>("Wave");
  g->GoOnKillAll = "After";
  auto* h = Held<LEnemyGroupHorde>("Nobody");
  g->nextHorde = h;
  Fighter e0 = Enemy(g, "E0", 100);
  g->gameObject()->SetActive(true);
  h->gameObject()->SetActive(true);
  runner.Step();
  logic->GoTo("Wave");
  Down(e0);
  runner.Step(3);
  EXPECT_TRUE(h->isDefeated);
  EXPECT_EQ(Exits("Wave: GoOnKillAll->After"), 1);
}

TEST_F(Waves, AHordeReleasesTheNextBelowItsShare) {
  auto* h = Held<LEnemyGroupHorde>("Horde");
  // With 200 health in the horde, 70 % or 140 may stand before the next horde is released.
  h->percentageKill = 30;
  auto* next = Held<LEnemyGroupHorde>("Next");
  h->nextHorde = next;
  Fighter a = Enemy(h, "A", 100), b = Enemy(h, "B", 100), c = Enemy(next, "C", 50);
  h->gameObject()->SetActive(true);
  next->gameObject()->SetActive(true);
  runner.Step();
  EXPECT_FLOAT_EQ(h->groupHealth, 200.0f);
  // Hordes can be run without a group, so this test sees the release rule alone.
  h->Execute();
  a.stats->health = 41;  // 141 of 200 stands: above 70 %
  runner.Step(2);
  EXPECT_FALSE(next->IsExecuted());
  EXPECT_FALSE(Shown(c));
  // 39 + 100 = 139 stands, just below the limit of 140.
  a.stats->health = 39;
  runner.Step(2);
  EXPECT_TRUE(next->IsExecuted());
  EXPECT_TRUE(Shown(c));
  // Releasing the next horde is not a defeat: A and B are both still standing.
  EXPECT_FALSE(h->isDefeated);
  (void)b;
}

// ---- where a horde's enemies appear ------------------------------------------------------------

// The fighter's navigation agent puts it on the mesh, whose surface lies a little above the ground.
void ExpectAtSpot(const V3& at, const V3& spot) {
  // x and z must match exactly, since the spots are given in whole numbers; height alone has a
  // tolerance.
  EXPECT_EQ(at.x, spot.x);
  EXPECT_NEAR(at.y, spot.y, 0.1f);
  EXPECT_EQ(at.z, spot.z);
}

// One counter runs over the points and wraps round: with two points, A takes the first, B the
// second and C the first again. The counter then stands at 3, and 3 % 2 = 1 selects the second
// point for the next enemy.
TEST_F(Waves, RespawnPointsTakeTurnsAcrossReleases) {
  auto* h = Held<LEnemyGroupHorde>("Horde");
  // Both lie 30 from the heroes' middle, far enough out that they are used as they are and not
  // pushed aside.
  std::vector<V3> spots = {{30, 0, 1}, {-30, 0, -1}};
  for (std::size_t i = 0; i < spots.size(); ++i) {
    engine::Object* p = qortest::Child(h->gameObject(), "Spawn" + std::to_string(i));
    p->transform().SetPosition(spots[i]);
    p->AddComponent<qor::LEnemyGroupHordeRespawner>()->fadeEnemy = true;
  }
  std::vector<Fighter> es = {Enemy(h, "A", 10), Enemy(h, "B", 10), Enemy(h, "C", 10)};
  // Given to the first enemy alone, so the fade is checked on A.
  auto* drawer = qortest::Child(es[0].c->gameObject(), "Drawer")->AddComponent<qor::CharacterDrawer_DEFAULT>();
  h->gameObject()->SetActive(true);
  runner.Step();
  // The list was not filled by the test: the horde collected the points from its children at
  // creation.
  ASSERT_EQ(h->respawnPoints.size(), 2u);
  // Starting from 1 shows that the low value measured later comes from the release and not from
  // the drawer's own starting value.
  drawer->SetFade(1.0f);
  h->Execute();
  // A second placement of the three enemies would carry the counter on to 6 instead of leaving it
  // at 3.
  h->Execute();  // once only
  runner.StepSeconds(0.6);
  EXPECT_LT(drawer->fadeValue(), 0.1f);  // faded in
  for (std::size_t i = 0; i < es.size(); ++i) {
    EXPECT_TRUE(Shown(es[i]));
    ExpectAtSpot(es[i].c->transform().position(), spots[i % 2]);
  }
  EXPECT_EQ(h->currentRespawnPoint, 3);
  EXPECT_EQ(h->SelectRespawnPoint(), spots[1]);
}

struct ScreenCase {
  const char* name;
  float x;
  float expected;
  bool withValix;
};
void PrintTo(const ScreenCase& k, std::ostream* os) { *os << k.name; }
struct OutOfScreen : Waves, ::testing::WithParamInterface<ScreenCase> {};

// A point less than 15 from the middle along x is moved to 25 on its own side, so -10 becomes -25
// and 10 becomes 25. Height and depth pass through unchanged.
TEST_P(OutOfScreen, PointsNearTheHeroesMiddleArePushedOut) {
  const ScreenCase& k = GetParam();
  if (!k.withValix) hub->valix.Reset();  // the first hero alone is the middle: move it there
  if (!k.withValix) gorm.c->transform().SetPosition({0, 0, 0});
  EXPECT_EQ(LEnemyGroupHorde::BringOutOfScreen({k.x, 1, 3}), V3(k.expected, 1, 3));
}

// The limit itself is not moved: -15 stays, as does 20. A point exactly at the middle lies on
// neither side and stays at 0. In the last case the single hero at x = 0 gives the same middle as
// the pair.
INSTANTIATE_TEST_SUITE_P(Points, OutOfScreen,
                         ::testing::Values(ScreenCase{"TenLeft", -10, -25, true}, ScreenCase{"TenRight", 10, 25, true},
                                           ScreenCase{"AtTheMiddle", 0, 0, true},
                                           ScreenCase{"AtTheEdge", -15, -15, true}, ScreenCase{"Beyond", 20, 20, true},
                                           ScreenCase{"OneHeroTenLeft", -10, -25, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The enemy is placed during Execute itself, so its position is read without a step in between.
// The point at x = -10 is too close to the middle and becomes -25.
TEST_F(Waves, ARespawnPointBesideTheHeroesPlacesTheEnemyOffScreen) {
  auto* h = Held<LEnemyGroupHorde>("Horde");
  engine::Object* p = qortest::Child(h->gameObject(), "Spawn");
  p->transform().SetPosition({-10, 0, 0});
  p->AddComponent<qor::LEnemyGroupHordeRespawner>();
  Fighter a = Enemy(h, "A", 10);
  h->gameObject()->SetActive(true);
  runner.Step();
  h->Execute();
  ExpectAtSpot(a.c->transform().position(), V3(-25, 0, 0));
}

// ---- the developers' chords and the dump -------------------------------------------------------

TEST_F(Waves, TheKillAllChordStrikesDownTheGroupAndEveryHorde) {
  auto* g = Held<LEnemyGroup>("Wave");
  g->GoOnKillAll = "After";
  auto* h1 = Held<LEnemyGroupHorde>("Horde1");
  auto* h2 = Held<LEnemyGroupHorde>("Horde2");
  g->nextHorde = h1;
  h1->nextHorde = h2;
  std::vector<Fighter> group = {Enemy(g, "A", 100), Enemy(g, "B", 100)};
  std::vector<Fighter> hordes = {Enemy(h1, "C", 100), Enemy(h2, "D", 100)};
  std::vector<RecordingCommander*> rec;
  for (Fighter* f : {&group[0], &group[1], &hordes[0], &hordes[1]}) {
    // The commanders are replaced while the holders are still inactive, so the group and the
    // hordes find the recorders when they are created.
    rec.push_back(f->c->SetCommander<RecordingCommander>());
    rec.back()->gorm = gorm.stats;
  }
  for (auto* o : {g->gameObject(), h1->gameObject(), h2->gameObject()}) o->SetActive(true);
  runner.Step();
  logic->GoTo("Wave");
  // Running the first horde and leaving the second waiting shows that the chord reaches hordes in
  // either condition.
  h1->Execute();
  Keys({engine::KeyCode::M});  // without Z: nothing
  qor::Cheats::enabled = false;
  Keys({engine::KeyCode::Z, engine::KeyCode::M});
  // Neither M alone nor the full chord with cheats switched off may have struck anybody.
  for (auto* r : rec) EXPECT_TRUE(r->damagers.empty());
  qor::Cheats::enabled = true;
  Keys({engine::KeyCode::Z, engine::KeyCode::M});
  // One blow per enemy, dealt in the hero's name. The strength is read inside the blow, which
  // proves that it was raised to 10000 at that moment; afterwards it is back at 7.
  for (std::size_t i = 0; i < rec.size(); ++i) {
    ASSERT_EQ(rec[i]->damagers.size(), 1u) << i;
    EXPECT_EQ(rec[i]->damagers[0], static_cast<qor::IDamagerItem*>(gorm.c));
    EXPECT_FLOAT_EQ(rec[i]->gormStrength[0], 10000.0f);
  }
  // The group's own enemies are switched off as components and get a stunned count of 10, while
  // the hordes' enemies are hidden and keep 0.
  for (const Fighter& f : group) {
    EXPECT_FALSE(f.c->enabled());
    EXPECT_EQ(f.stats->stunnedCount, 10);
  }
  for (const Fighter& f : hordes) {
    EXPECT_FALSE(Shown(f));
    EXPECT_EQ(f.stats->stunnedCount, 0);
  }
  EXPECT_FLOAT_EQ(gorm.stats->strength, 7.0f);
  // The chain is cut, so the group has no wave left to wait for and can exit within the next
  // frames.
  EXPECT_EQ(g->nextHorde.Get(), nullptr);
  runner.Step(3);
  EXPECT_EQ(Exits("Wave: GoOnKillAll->After"), 1);
  for (const Fighter& f : hordes) EXPECT_FALSE(Shown(f));  // no wave sends them back
}

// There is nobody to deal the blow, so KillAll hides the enemy directly and the exit still
// follows. The test calls KillAll itself in place of the keys.
TEST_F(Waves, WithoutTheFirstHeroTheChordStillEndsTheFight) {
  hub->gorm.Reset();
  auto* g = Held<LEnemyGroup>("Wave");
  g->GoOnKillAll = "After";
  g->ActivateOnExecute = true;
  Fighter a = Enemy(g, "A", 100);
  g->gameObject()->SetActive(true);
  runner.Step();
  logic->GoTo("Wave");
  EXPECT_TRUE(Shown(a));  // no path test without the hero to walk to
  g->KillAll();
  EXPECT_FALSE(Shown(a));
  runner.Step();
  EXPECT_EQ(Exits("Wave: GoOnKillAll->After"), 1);
  // The missing hero is met in several places, but the warning is written once.
  EXPECT_EQ(runner.log().Count("LevelManager: no gorm in this scene", engine::LogLevel::Warning), 1);
}

// The total of 3 is the group plus its two hordes. The level script is not sent to Wave here, so
// the dump reports the group as not enabled.
TEST_F(Waves, TheDumpCountsTheGroupAndItsHordes) {
  auto* g = Held<LEnemyGroup>("Wave");
  g->GoOnKillAll = "After";
  auto* h1 = Held<LEnemyGroupHorde>("Horde1");
  auto* h2 = Held<LEnemyGroupHorde>("Horde2");
  g->nextHorde = h1;
  h1->nextHorde = h2;
  // A health of 80 sets this line of the dump apart from the others, which show 100.
  Enemy(g, "Boss", 80);
  Enemy(h1, "C", 100);
  Enemy(h2, "D", 100);
  Enemy(h2, "E", 100);
  for (auto* o : {g->gameObject(), h1->gameObject(), h2->gameObject()}) o->SetActive(true);
  auto* dump = engine::Object::Create("Debug")->AddComponent<qor::DebugLogic>();
  runner.Step();
  dump->go("Wave");
  Keys({engine::KeyCode::Z, engine::KeyCode::X});
  EXPECT_EQ(g->nOrde, 3);
  const auto& log = runner.log();
  EXPECT_TRUE(log.Contains("--->Wave:  IsEnabled: false"));
  EXPECT_TRUE(log.Contains("GoOnKillAll: After  ---  GoOnKillAtLeast: "));
  EXPECT_EQ(log.Count("n. orde: 3"), 1);
  EXPECT_TRUE(log.Contains("Main: 1 enemies:"));
  EXPECT_TRUE(log.Contains("0. Boss - 80 - "));
  EXPECT_TRUE(log.Contains("Next horde: 1 enemies:"));
  EXPECT_TRUE(log.Contains("Next horde: 2 enemies:"));
  // Numbering starts at 0 within each wave, so E, the second enemy of the last horde, is number 1.
  EXPECT_TRUE(log.Contains("1. E - 100 - "));
}

}  // namespace

namespace {

// The scene text uses the field names as its keys, so renaming a field has to be matched in the
// scenes. Wave refers to Horde, which comes later in the text, so references have to be resolved
// after the objects exist.
TEST_F(Waves, SceneFilesNameEveryField) {
  const char* scene = R"({"objects": [
    {"name": "Wave", "components": [{"type": "LEnemyGroup", "GoOnKillAll": "After", "GoOnKillAtLeast": "",
        "percentKill": 40, "ActivateOnExecute": true, "ActivateNextHordeOnExecute": true,
        "nextHorde": {"ref": "Horde"}, "DisableOnExit": false}]},
    {"name": "Horde", "components": [{"type": "LEnemyGroupHorde", "percentageKill": 30,
        "respawnPoints": [{"ref": "Horde/Spawn"}], "currentRespawnPoint": 1}],
     "children": [{"name": "Spawn", "components": [{"type": "LEnemyGroupHordeRespawner", "fadeEnemy": true}]}]}
  ]})";
  nlohmann::json doc;
  engine::SceneLoader::Parse(scene, "waves.json", doc);
  // No step follows: the shares worked out at creation, such as 40 giving 0.4, are ready as soon
  // as the objects are activated.
  engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "waves.json", false));
  auto* g = engine::Object::Find("Wave")->GetComponent<LEnemyGroup>();
  auto* h = engine::Object::Find("Horde")->GetComponent<LEnemyGroupHorde>();
  ASSERT_NE(g, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(g->GoOnKillAll, "After");
  EXPECT_EQ(g->percentKill, 40);
  EXPECT_FLOAT_EQ(g->floatPerc, 0.4f);
  EXPECT_TRUE(g->ActivateOnExecute);
  EXPECT_TRUE(g->ActivateNextHordeOnExecute);
  EXPECT_FALSE(g->DisableOnExit);
  EXPECT_EQ(g->nextHorde.Get(), h);
  EXPECT_FLOAT_EQ(h->floatPerc, 0.3f);
  EXPECT_EQ(h->currentRespawnPoint, 1);
  // Spawn is both named in the list and a child of the horde, and must still appear once.
  ASSERT_EQ(h->respawnPoints.size(), 1u);
  EXPECT_TRUE(h->respawnPoints[0]->fadeEnemy);
}

}  // namespace
