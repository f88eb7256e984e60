/*
 * Tests the level hub as the registry of commanders and the place where fighters look up
 * opponents, free slots, friends, minigame triggers, remaining enemies and game over. Fighters are
 * built in code, and a stepped frame lets their commanders register before the registry is
 * queried. Later changes such as a new faction, a switched-off object or a destroyed fighter are
 * then checked without another frame. The last tests assign the two heroes to the hub by hand and
 * let its per-frame update judge them.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Object.h"
#include "game/characters/Director.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LEnemyGroupHorde.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/states/CharacterState.h"
#include "tests/game/core/LevelFixture.h"

using qor::Character;
using qor::CharacterSlot;
using qortest::Driver;
using qortest::Fighter;
using qortest::MakeFighter;
using F = Character::Faction;

namespace {

using LevelHub = qortest::LevelTest;

TEST_F(LevelHub, InstanceIsMadeOnceWithTheDirector) {
  // Asking whether the hub exists must not create it; the first instance() call below does.
  EXPECT_FALSE(qor::LevelManager::exists());
  qor::LevelManager* lm = hub();
  ASSERT_NE(lm, nullptr);
  EXPECT_TRUE(qor::LevelManager::exists());
  EXPECT_EQ(lm->gameObject()->name, "_LEVELMANAGER");
  EXPECT_EQ(hub(), lm);
  EXPECT_NE(engine::Object::Find("_DIRECTOR"), nullptr);
  EXPECT_TRUE(runner.log().Contains("new LEVEL MANAGER", engine::LogLevel::Info));
  EXPECT_TRUE(lm->canSwitchCharacters());
  EXPECT_TRUE(lm->canPlayerJoinOrLeave());
}

TEST_F(LevelHub, CommandersRegisterPerFactionAndOppositeQueriesFollowFactions) {
  Fighter hero = MakeFighter("Hero", F::GOOD, {0, 0, 0});
  Fighter enemy = MakeFighter("Enemy", F::EVIL, {3, 0, 0});
  Fighter bystander = MakeFighter("Bystander", F::NEUTRAL, {1, 0, 0});
  runner.Step(1);
  qor::LevelManager* lm = hub();
  EXPECT_EQ(lm->GetCommanders().size(), 3u);
  EXPECT_EQ(lm->GetCommandersByFaction(F::GOOD), qor::LevelManager::Commanders{hero.commander()});
  // The opposite of EVIL is GOOD; the opposite of GOOD and of NEUTRAL is EVIL.
  EXPECT_EQ(lm->GetOppositeCharacters(*enemy.c), qor::LevelManager::Commanders{hero.commander()});
  EXPECT_EQ(lm->GetOppositeCharacters(*hero.c), qor::LevelManager::Commanders{enemy.commander()});
  EXPECT_EQ(lm->GetOppositeCharacters(*bystander.c), qor::LevelManager::Commanders{enemy.commander()});
  // The fighter passed in is left out: three commanders minus the hero gives two.
  EXPECT_EQ(lm->GetAllCharacters(hero.c).size(), 2u);

  // A bystander turned enemy moves lists.
  bystander.c->SetFaction(F::EVIL);
  EXPECT_TRUE(lm->GetCommandersByFaction(F::NEUTRAL).empty());
  EXPECT_EQ(lm->GetOppositeCharacters(*hero.c).size(), 2u);
  // Registering twice keeps one entry.
  lm->AddCommander(hero.commander());
  EXPECT_EQ(lm->GetCommanders().size(), 3u);
}

TEST_F(LevelHub, RadiusQueryFiltersTagsIgnorableInactiveAndDistance) {
  Fighter hero = MakeFighter("Hero", F::GOOD, {0, 0, 0});
  Fighter near = MakeFighter("Near", F::EVIL, {2, 0, 0});
  Fighter far = MakeFighter("Far", F::EVIL, {5, 0, 0});
  Fighter boss = MakeFighter("Boss", F::EVIL, {1, 0, 0});
  Fighter hidden = MakeFighter("Hidden", F::EVIL, {1, 0, 1});
  Fighter avoid = MakeFighter("Avoid", F::EVIL, {1, 1, 0});
  // The mask used below shares just one of these two bits, and that is enough to drop the boss.
  boss.stats->tags = qor::CharacterStats::DEFAULT | qor::CharacterStats::BOSS;
  avoid.stats->targetTypeForOtherAIs = qor::CharacterStats::TARGET_TYPE::TO_AVOID;
  runner.Step(1);
  hidden.c->gameObject()->SetActive(false);  // its commander leaves the hub too
  qor::LevelManager* lm = hub();
  // Near, at distance 2, is the one left: Boss falls to the tag mask, Hidden is inactive, Avoid is
  // marked as a target to avoid, and Far fails the strict distance test.
  auto found = lm->GetOppositeCharacters(*hero.c, 5.0f, qor::CharacterStats::BOSS);
  EXPECT_EQ(found, qor::LevelManager::Commanders{near.commander()});  // far is at exactly 5: not below
  // A tag mask of 0 ignores nobody.
  EXPECT_EQ(lm->GetOppositeCharacters(*hero.c, 5.0f, 0).size(), 2u);
}

TEST_F(LevelHub, ResultsStayValidWhileCommandersComeAndGoDuringIteration) {
  Fighter hero = MakeFighter("Hero", F::GOOD, {0, 0, 0});
  std::vector<Fighter> enemies;
  // The enemies stand at x = 1, 2, 3 and 4, so the nested query with radius 1.5 can find just the
  // first.
  for (int i = 0; i < 4; ++i) enemies.push_back(MakeFighter("E" + std::to_string(i), F::EVIL, {1.0f + i, 0, 0}));
  runner.Step(1);
  qor::LevelManager* lm = hub();
  auto outer = lm->GetOppositeCharacters(*hero.c, 10.0f, 0);
  ASSERT_EQ(outer.size(), 4u);
  std::vector<qor::CharacterCommander*> seen;
  for (qor::CharacterCommander* c : outer) {
    // A nested query of the same form and a commander switched off must not disturb `outer`.
    auto inner = lm->GetOppositeCharacters(*hero.c, 1.5f, 0);
    EXPECT_LE(inner.size(), 1u);
    if (c == outer.front()) enemies[3].commander()->gameObject()->SetActive(false);
    seen.push_back(c);
  }
  // The enemy switched off in the first round is still visited, because the result is a snapshot.
  // Fresh queries reflect the change: three, then four once it is back.
  EXPECT_EQ(seen, outer);
  EXPECT_EQ(lm->GetOppositeCharacters(*hero.c).size(), 3u);
  enemies[3].commander()->gameObject()->SetActive(true);  // re-registers
  EXPECT_EQ(lm->GetOppositeCharacters(*hero.c).size(), 4u);
}

TEST_F(LevelHub, ReplacedCommanderLeavesOneRegisteredController) {
  Fighter hero = MakeFighter("Hero", F::GOOD, {0, 0, 0});
  runner.Step(1);
  qor::LevelManager* lm = hub();
  auto* player = hero.c->SetCommander<qor::CharacterCommander_PLAYER>();
  // Set before the next frame, since the commander logs its player number when it starts.
  player->playerID = 1;
  runner.Step(1);  // the new commander registers at its start
  EXPECT_EQ(lm->GetCommanders(), qor::LevelManager::Commanders{player});
  EXPECT_EQ(lm->GetCommandersByFaction(F::GOOD), qor::LevelManager::Commanders{player});
  EXPECT_TRUE(hero.commander()->isHuman());
  // Counts the controller children to show that the replaced CPU commander's object is gone as
  // well, not just its entry in the hub.
  int controllers = 0;
  for (engine::Transform* t : hero.c->transform().children())
    if (t->gameObject()->name == "Controller") ++controllers;
  EXPECT_EQ(controllers, 1);
  EXPECT_TRUE(runner.log().Contains("Setup CharacterCommander for Player:1"));
}

TEST_F(LevelHub, DestroyedFighterLeavesEveryFactionListAtOnce) {
  Fighter hero = MakeFighter("Hero", F::GOOD, {0, 0, 0});
  Fighter enemy = MakeFighter("Enemy", F::EVIL, {1, 0, 0});
  runner.Step(1);
  qor::LevelManager* lm = hub();
  engine::Object::DestroyImmediate(enemy.c->gameObject());
  // No frame is stepped after the destruction, so the lists must be up to date at once and cannot
  // hold a dangling commander.
  EXPECT_TRUE(lm->GetCommandersByFaction(F::EVIL).empty());
  EXPECT_TRUE(lm->GetOppositeCharacters(*hero.c).empty());
  EXPECT_EQ(lm->GetCommanders().size(), 1u);
  // Removing an unregistered commander does nothing.
  lm->RemoveCommander(nullptr);
  EXPECT_EQ(lm->GetCommanders().size(), 1u);
}

struct SlotHub : LevelHub {
  Fighter hero, enemy;
  void SetUp() override {
    LevelHub::SetUp();
    qortest::MakeGround();
    hero = MakeFighter("Hero", F::GOOD, {0, 0, 0});
    // In world space these slots lie at x = 8, at x = 12 and at (10, 0, 2).
    enemy = MakeFighter("Enemy", F::EVIL, {10, 0, 0}, Driver::CPU, {{-2, 0, 0}, {2, 0, 0}, {0, 0, 2}});
    runner.Step(1);
  }
};

TEST_F(SlotHub, NearestFreeSlotSkipsFullDeadAndNearerBookers) {
  // Without a camera no EVIL fighter is in view, so an enemy asks for a GOOD fighter's slots.
  Fighter asker = MakeFighter("Asker", F::EVIL, {-10, 0, 0});
  Fighter target = MakeFighter("Target", F::GOOD, {0, 0, 0}, Driver::CPU, {{-2, 0, 0}, {2, 0, 0}, {0, 0, 3}});
  runner.Step(1);
  qor::LevelManager* lm = hub();
  CharacterSlot* left = target.slotList[0];
  CharacterSlot* right = target.slotList[1];
  // From x = -10 the slots are 8, 12 and about 10.44 units away, so the left one wins.
  EXPECT_EQ(lm->GetNearestOppositeFreeSlot(*asker.c, CharacterSlot::Type::MELEE), left);
  EXPECT_EQ(lm->GetNearestOppositeFreeSlot(*asker.c, CharacterSlot::Type::RANGED), nullptr);
  // The last argument excludes a slot. With the left one out, the slot at z = 3 (10.44) beats the
  // right one (12).
  EXPECT_EQ(lm->GetNearestOppositeFreeSlot(*asker.c, CharacterSlot::Type::MELEE, left), target.slotList[2]);
  left->SetState(CharacterSlot::State::FULL);
  EXPECT_EQ(lm->GetNearestOppositeFreeSlot(*asker.c, CharacterSlot::Type::MELEE), target.slotList[2]);
  left->SetState(CharacterSlot::State::FREE);

  // Booked by a fighter farther from it than the asker: still offered. By a nearer one: not.
  Fighter farBooker = MakeFighter("FarBooker", F::EVIL, {-20, 0, 0});
  ASSERT_TRUE(left->Book(farBooker.c));
  // The booker at x = -20 is 18 units from the slot and the asker 8, so the booking does not hold
  // the asker off.
  EXPECT_EQ(lm->GetNearestOppositeFreeSlot(*asker.c, CharacterSlot::Type::MELEE), left);
  left->UnBook();
  Fighter nearBooker = MakeFighter("NearBooker", F::EVIL, {-3, 0, 0});
  ASSERT_TRUE(left->Book(nearBooker.c));
  // This booker is 1 unit from the slot, nearer than the asker's 8, so the query moves on to the
  // next best slot.
  EXPECT_EQ(lm->GetNearestOppositeFreeSlot(*asker.c, CharacterSlot::Type::MELEE), target.slotList[2]);
  // The asker's own booking counts as free.
  left->UnBook();
  ASSERT_TRUE(left->Book(asker.c));
  EXPECT_EQ(lm->GetNearestOppositeFreeSlot(*asker.c, CharacterSlot::Type::MELEE), left);
  EXPECT_NE(right, nullptr);

  // A dead target offers nothing.
  target.sm->ChangeState<qor::CharacterState_DEAD>();
  // The fixture's hero is also GOOD but has no slots, so nothing else can answer once the target
  // is dead.
  EXPECT_EQ(lm->GetNearestOppositeFreeSlot(*asker.c, CharacterSlot::Type::MELEE), nullptr);
}

TEST_F(SlotHub, EvilOwnerOutOfViewOffersNoNearestSlot) {
  EXPECT_FALSE(enemy.c->IsInView());  // no camera in this scene
  // The enemy does have three free slots; being out of view is what withholds them.
  EXPECT_EQ(hub()->GetNearestOppositeFreeSlot(*hero.c, CharacterSlot::Type::MELEE), nullptr);
}

TEST_F(SlotHub, RandomFreeSlotDrawsOnlyOpenSlots) {
  qor::LevelManager* lm = hub();
  std::set<CharacterSlot*> drawn;
  // With two open slots and even draws, the chance that 60 draws miss one of them is about 2 in
  // 2^60. The enemy is out of view here too, so the random query does not share the nearest
  // query's view rule.
  for (int i = 0; i < 60; ++i) drawn.insert(lm->GetRandomOppositeFreeSlot(*hero.c, enemy.slotList[0]));
  EXPECT_EQ(drawn, (std::set<CharacterSlot*>{enemy.slotList[1], enemy.slotList[2]}));
  enemy.slotList[1]->SetState(CharacterSlot::State::OFF);
  enemy.slotList[2]->SetState(CharacterSlot::State::FULL);
  // One slot is OFF, one is FULL and the free one is excluded, which leaves nothing to draw.
  EXPECT_EQ(lm->GetRandomOppositeFreeSlot(*hero.c, enemy.slotList[0]), nullptr);
  enemy.c->ToggleIgnorable(true);
  // The first slot is free and no longer excluded, so the null comes from its owner being
  // ignorable.
  EXPECT_EQ(lm->GetRandomOppositeFreeSlot(*hero.c), nullptr);
}

TEST_F(LevelHub, CharactersInAreaCapAndHeight) {
  Fighter a = MakeFighter("A", F::EVIL, {1, 0, 0});
  Fighter below = MakeFighter("Below", F::EVIL, {0, -6, 0});
  Fighter above = MakeFighter("Above", F::EVIL, {0, 6, 0});
  Fighter far = MakeFighter("Far", F::EVIL, {0, 0, 5});
  runner.Step(1);
  qor::LevelManager* lm = hub();
  const auto all = lm->GetCommandersByFaction(F::EVIL);
  // The last argument caps the hits, and a cap of 0 still returns one, although both A and Above
  // are within reach.
  EXPECT_EQ(lm->GetCharactersInArea(all, {0, 0, 0}, 1.0f, 0).size(), 1u);
  const auto hits = lm->GetCharactersInArea(all, {0, 0, 0}, 1.5f, 100);
  // The reach is 2.5: A is 1 away on the ground plane, Above 0, and Far at 5 is out. Height counts
  // one way here: 6 units below rules a fighter out, 6 above does not. The comparison also fixes
  // the order of the hits.
  EXPECT_EQ(hits, (std::vector<Character*>{a.c, above.c}));  // radius 1 + 1.5 on the ground plane
}

TEST_F(LevelHub, FriendAndMinigameTriggersFollowTheHeroes) {
  Fighter gorm = MakeFighter("Gorm", F::GOOD, {0, 0, 0});
  Fighter valix = MakeFighter("Valix", F::GOOD, {1, 0, 0});
  Fighter enemy = MakeFighter("Enemy", F::EVIL, {3, 0, 0});
  qor::LevelManager* lm = hub();
  lm->gorm = gorm.c;
  lm->valix = valix.c;
  EXPECT_EQ(lm->GetFriend(gorm.c), valix.c);
  EXPECT_EQ(lm->GetFriend(valix.c), gorm.c);
  // A fighter that is neither hero gets gorm as its friend.
  EXPECT_EQ(lm->GetFriend(enemy.c), gorm.c);

  auto* onlyValix = engine::Object::Create("T1")->AddComponent<qor::MinigameTrigger>();
  onlyValix->triggerType = qor::MinigameTriggerType::Valix;
  auto* either = engine::Object::Create("T2")->AddComponent<qor::MinigameTrigger>();
  either->triggerType = qor::MinigameTriggerType::GormOrValix;
  EXPECT_EQ(lm->GetMinigameTriggerAround(gorm.c), either);
  // Neither trigger is given a position, so distance does not separate them, and both accept
  // Valix. The one made first is returned.
  EXPECT_EQ(lm->GetMinigameTriggerAround(valix.c), onlyValix);
  EXPECT_EQ(lm->GetMinigameTriggerAround(enemy.c), nullptr);
  onlyValix->gameObject()->SetActive(false);
  EXPECT_EQ(lm->GetMinigameTriggerAround(valix.c), either);
}

TEST_F(LevelHub, RemainingEnemiesCountTheChainOnceEvenWhenItLoops) {
  Fighter e1 = MakeFighter("E1", F::EVIL, {0, 0, 0});
  Fighter e2 = MakeFighter("E2", F::EVIL, {0, 0, 0});
  Fighter e3 = MakeFighter("E3", F::EVIL, {0, 0, 0});
  auto* g1 = engine::Object::Create("G1")->AddComponent<qor::LEnemyGroup>();
  auto* h1 = engine::Object::Create("H1")->AddComponent<qor::LEnemyGroupHorde>();
  auto* h2 = engine::Object::Create("H2")->AddComponent<qor::LEnemyGroupHorde>();
  g1->enemies = {e1.c, e2.c};
  h1->enemies = {e3.c};
  g1->nextHorde = h1;
  h1->nextHorde = h2;
  h2->nextHorde = h1;  // a badly wired chain must not hang the hub
  h1->executed = true;  // released, so its first frame leaves its enemy standing
  qor::LevelManager* lm = hub();
  // With no current group there is nothing to count, so the answer is zero.
  EXPECT_EQ(lm->GetRemainingCharactersCountofCurrentHorde(), 0);
  qor::LEnemyGroup::current = g1;
  e2.c->gameObject()->SetActive(false);
  // E1 and E3 count and the inactive E2 does not. The chain runs G1, H1, H2 and back to H1, so E3
  // would be counted again if a visited horde were not recognised.
  EXPECT_EQ(lm->GetRemainingCharactersCountofCurrentHorde(), 2);
  runner.Step(1);
  // The per-frame update stores the same count in this field, which is why a frame is stepped
  // first.
  EXPECT_EQ(lm->enemiesCountOfCurrentLogicElement, 2);
  // The current group is static and outlives the test, so it is cleared to keep later tests from
  // starting with a group of this scene.
  qor::LEnemyGroup::current.Reset();
}

// ---- game over ----------------------------------------------------------------------------

struct GameOverCase {
  // Becomes the suffix of the generated test's name, so it must be unique and made of characters
  // GoogleTest accepts there.
  const char* name;
  Driver gorm, valix;
  float gormHealth, valixHealth;
  bool gameOver;
};

// GoogleTest finds this by argument lookup and prints the case by name instead of dumping its raw
// bytes.
void PrintTo(const GameOverCase& k, std::ostream* os) { *os << k.name; }

struct GameOverRule : LevelHub, ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverRule, HumansDecide) {
  const GameOverCase& k = GetParam();
  Fighter gorm = MakeFighter("Gorm", F::GOOD, {0, 0, 0}, k.gorm);
  Fighter valix = MakeFighter("Valix", F::GOOD, {1, 0, 0}, k.valix);
  qor::LevelManager* lm = hub();
  lm->gorm = gorm.c;
  lm->valix = valix.c;
  gorm.stats->health = k.gormHealth;
  valix.stats->health = k.valixHealth;
  // Several frames pass with the condition still true, so a second overlay would have had time to
  // appear.
  runner.Step(3);
  EXPECT_EQ(lm->isGameOver(), k.gameOver);
  // However many frames the condition holds, the overlay appears at most once.
  int overlays = 0;
  // Renaming each overlay found lets the next search reach another one; without it the loop would
  // find the same object forever.
  while (engine::Object* o = engine::Object::Find("HUDGameOverTest(Clone)")) {
    ++overlays;
    o->name = "counted";
  }
  EXPECT_EQ(overlays, k.gameOver ? 1 : 0);
}

// The level ends when there is at least one human and every human-driven hero has health of zero
// or less. A computer's hero never decides: CpuGormDown plays on with Valix at 100, and
// BothCpuBothDown plays on with both at 0. The -5 shows that health below zero counts as down.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverRule,
    ::testing::Values(GameOverCase{"HumanValixDown", Driver::CPU, Driver::Human, 100, 0, true},
                      GameOverCase{"CpuGormDown", Driver::CPU, Driver::Human, 0, 100, false},
                      GameOverCase{"HumanGormDown", Driver::Human, Driver::CPU, -5, 100, true},
                      GameOverCase{"BothHumansOneDown", Driver::Human, Driver::Human, 0, 100, false},
                      GameOverCase{"BothHumansBothDown", Driver::Human, Driver::Human, 0, 0, true},
                      GameOverCase{"BothCpuBothDown", Driver::CPU, Driver::CPU, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- missing heroes -------------------------------------------------------------------------

TEST_F(LevelHub, MissingHeroesAreLoggedOnceAndSkipped) {
  Fighter valix = MakeFighter("Valix", F::GOOD, {0, 0, 0}, Driver::Human);
  Fighter enemy = MakeFighter("Enemy", F::EVIL, {1, 0, 0});
  qor::LevelManager* lm = hub();
  lm->valix = valix.c;  // a scene with one hero
  runner.Step(5);
  EXPECT_EQ(runner.log().Count("no gorm in this scene", engine::LogLevel::Warning), 1);
  EXPECT_FALSE(lm->isGameOver());
  // The enemy's fallback friend is gorm, who is absent, so the result is null instead of the other
  // hero.
  EXPECT_EQ(lm->GetFriend(enemy.c), nullptr);
  EXPECT_EQ(lm->GetFriend(valix.c), nullptr);
  EXPECT_EQ(lm->GetMinigameTriggerAround(valix.c), nullptr);
  valix.stats->health = 0;
  runner.Step(1);
  // The missing hero is not taken for a second one still standing, so Valix at zero health is
  // enough.
  EXPECT_TRUE(lm->isGameOver());  // the one human's hero still ends the level
  EXPECT_EQ(runner.log().Count("no gorm in this scene", engine::LogLevel::Warning), 1);

  // No heroes at all: nothing crashes, each absence is told once.
  lm->valix.Reset();
  // The reset clears just the hub's reference; the fighter itself stays in the scene. Three frames
  // without either hero still give a single valix warning.
  runner.Step(3);
  EXPECT_EQ(runner.log().Count("no valix in this scene", engine::LogLevel::Warning), 1);
}

}  // namespace
