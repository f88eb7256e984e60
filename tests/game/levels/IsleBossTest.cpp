// The island boss fight on its shipped scene: the bridge's trunks, sag and break, the coconut's
// flight and hit, Zoltan's health refill only while the bridge holds, the fight's end on his death
// only, and the computer hero's charts switched and restored.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/bosses/isle/CharacterState_ZOLTAN.h"
#include "game/bosses/isle/Minigame_LVL_ISLEBOSS.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/items/BreakableItem.h"
#include "game/levels/isle/LVL_ISLE_Bridge.h"
#include "game/states/CharacterStateMachine.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::LVL_ISLE_Bridge;
using STATE = LVL_ISLE_Bridge::STATE;

// Loads the boss scene with Valix on the keyboard and Gorm as the computer's hero. The two event
// handlers capture `this`, so an Arena has to stay where it was built. The destructor's body runs
// before `services` is destroyed, so the slots are emptied while the engine still exists.
struct Arena {
  qortest::Services services;
  LVL_ISLE_Bridge* bridge = nullptr;
  qor::Minigame_LVL_ISLEBOSS* fight = nullptr;
  qor::Character* zoltan = nullptr;
  int seconds = 0, breaks = 0;
  Arena() {
    // The slots are static and the scene reads the game's setup as it loads, so the players and
    // the checkpoint are set before LoadNow. The objects are looked up only after the load and
    // three frames.
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_ISLEBOSS"));
    services.runner.Step(3);
    bridge = engine::Object::FindObjectOfType<LVL_ISLE_Bridge>();
    fight = engine::Object::FindObjectOfType<qor::Minigame_LVL_ISLEBOSS>(true);
    // Without a fight in the scene this stays null, which the tests that need Zoltan check first.
    zoltan = fight ? fight->boss.Get() : nullptr;
    bridge->OnSecond.Subscribe([this] { ++seconds; });
    bridge->OnBreak.Subscribe([this] { ++breaks; });
  }
  ~Arena() { qor::PlayerManager::ResetSlots(); }
  /// Runs frames until `s` seconds of game time (scaled, as the fight and the bridge count it) passed.
  void Step(float s) {
    // Whole frames are run, so the time passed can go a little over `s`. The 0.0001 s tolerance
    // absorbs float rounding: at 60 frames a second 0.3 s is 18 frames, and a sum just short of
    // 0.3 would otherwise cost a 19th.
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s - 1e-4f) services.runner.Step();
  }
  /// Runs until the boss stands again (no longer in his knock-down), at most `s` seconds.
  void UntilStanding(float s) {
    // Returns at once when he is not knocked down, so the knock-down must have begun before the
    // call. Running out of time is not reported here; the checks after the call have to show it.
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s && dynamic_cast<qor::CharacterState_STUNNED_ZOLTAN*>(BossState()))
      services.runner.Step();
  }
  qor::BreakableItem* Big(int i) { return bridge->bigTrunks[static_cast<std::size_t>(i)].Get(); }
  void BreakSmall(int i) { bridge->smallTrunks[static_cast<std::size_t>(i)]->Break({0, 1, 0}); }
  /// Down to the sagged bridge with its big trunks hittable.
  void Sag() {
    // All three break in the same frame. The 1.3 s equal the 0.1 s and 1.2 s after which the first
    // test finds the bridge in SECOND.
    for (int i = 0; i < 3; ++i) BreakSmall(i);
    Step(1.3f);
  }
  // Raises the trunk's hit event directly, with no attack or hero involved. The bridge's hp can be
  // read right after it, without running a frame.
  void HitBig(int i) { Big(i)->OnHit.Raise(Big(i)); }
  qor::CharacterState* BossState() { return zoltan->currentState(); }
  // The hero must be one the computer plays: for a human's hero the cast gives null, and there is
  // no chart to read.
  const std::string& Chart(qor::Character* hero) {
    return dynamic_cast<qor::CharacterCommander_CPU*>(hero->commander())->currentAIFlowchartName();
  }
};

TEST(IsleBridge, TheThirdSmallTrunkSagsTheBridgeAndHitsOnAlternateBigTrunksBreakIt) {
  Arena a;
  ASSERT_NE(a.bridge, nullptr);
  ASSERT_EQ(a.bridge->smallTrunks.size(), 3u);
  ASSERT_EQ(a.bridge->bigTrunks.size(), 2u);
  a.BreakSmall(0);
  a.BreakSmall(1);
  a.Step(0.2f);
  EXPECT_EQ(a.bridge->state, STATE::FIRST) << "two of the three trunks hold it";
  a.BreakSmall(2);
  a.Step(0.1f);
  EXPECT_EQ(a.bridge->state, STATE::FIRST_TO_SECOND);
  // OnSecond comes when the sag starts, not when SECOND is reached; the count is still 1 at the
  // end of the sag.
  EXPECT_EQ(a.seconds, 1);
  a.Step(1.2f);
  EXPECT_EQ(a.bridge->state, STATE::SECOND);
  EXPECT_EQ(a.seconds, 1) << "raised once";
  EXPECT_TRUE(a.Big(0)->attractAI) << "the partners go and hit the big trunks";

  // One trunk again and again only swings the bridge.
  for (int i = 0; i < 4; ++i) a.HitBig(0);
  EXPECT_FLOAT_EQ(a.bridge->hp(), 10.0f);
  // A at 0 s, B at 0.3 s: damage; A again at 0.6 s: the first hit's reset cleared the memory at 0.5 s.
  a.Step(0.6f);
  a.HitBig(0);
  a.Step(0.3f);
  a.HitBig(1);
  // A hit on the other trunk within the window takes 2, so 10 becomes 8. The four hits on trunk 0
  // alone took nothing.
  EXPECT_FLOAT_EQ(a.bridge->hp(), 8.0f);
  a.Step(0.3f);
  a.HitBig(0);
  EXPECT_FLOAT_EQ(a.bridge->hp(), 8.0f);
  // Four more alternate hits within their windows break it.
  for (int i = 1; i <= 4; ++i) a.HitBig(i % 2);
  // BREAKING is a passing state, already BROKEN 0.8 s later, so only a short step may come before
  // the check.
  a.Step(0.05f);
  EXPECT_LE(a.bridge->hp(), 0.0f);
  EXPECT_EQ(a.bridge->state, STATE::BREAKING);
  EXPECT_EQ(a.breaks, 1);
  EXPECT_FALSE(a.Big(0)->attractAI);
  a.Step(0.8f);
  EXPECT_EQ(a.bridge->state, STATE::BROKEN);
  EXPECT_FALSE(a.bridge->staticGO->activeSelf());
  EXPECT_TRUE(a.bridge->breakGO->activeSelf());
  EXPECT_EQ(a.breaks, 1);
}

TEST(IsleBoss, OnlyAStrongBlowKnocksZoltanDown) {
  qor::CharacterAttack attack;
  qor::CharacterAttack::AttackArea area;
  struct Case {
    const qor::CharacterAttack* attack;
    float damage;
    // The limit of 10 is itself strong and 9.9 is not. Without an attack even 50 damage does not
    // count as strong.
    bool strong;
  } cases[] = {{&attack, 10.0f, true}, {&attack, 9.9f, false}, {&attack, 25.0f, true}, {nullptr, 50.0f, false}};
  for (const Case& c : cases) {
    area.damage = c.damage;
    EXPECT_EQ(qor::CharacterState_HITTED_ZOLTAN::IsStrong(c.attack, &area), c.strong) << c.damage;
  }
}

TEST(IsleBoss, HisHealthIsRefilledAtStandUpOnlyWhileTheBridgeHolds) {
  Arena a;
  a.Step(1.7f);  // the fight has begun
  ASSERT_NE(a.zoltan, nullptr);
  ASSERT_TRUE(a.fight->running());
  qor::CharacterStats* s = a.zoltan->stats();
  a.Sag();  // the sag knocks him down
  // Were he already on his feet, UntilStanding would return at once and the health set below would
  // never meet a stand-up.
  ASSERT_NE(dynamic_cast<qor::CharacterState_STUNNED_ZOLTAN*>(a.BossState()), nullptr) << a.BossState()->ToString();
  s->health = 20.0f;
  const float fellAt = a.zoltan->transform().localPosition().x;  // on the swinging bridge
  a.UntilStanding(4.0f);
  EXPECT_FLOAT_EQ(s->health, s->maxHealth) << "the bridge still holds";
  // Anything from 1.1 to 1.7 to the left passes. The local position is compared, so the swing of
  // the bridge he is on does not enter into it.
  EXPECT_NEAR(a.zoltan->transform().localPosition().x, fellAt - 1.4f, 0.3f) << "he stands up further left";
  EXPECT_TRUE(a.fight->running());

  // Broken: the knock-down from the break ends with his health as it was.
  for (int i = 0; i < 6; ++i) a.HitBig(i % 2);
  a.Step(0.05f);
  ASSERT_EQ(a.bridge->state, STATE::BREAKING);
  a.Step(0.8f);
  ASSERT_EQ(a.bridge->state, STATE::BROKEN);
  // The first stand-up filled his health, so it is lowered again; otherwise a missing refill could
  // not be told from a full bar.
  s->health = 20.0f;
  a.Step(3.0f);
  EXPECT_LE(s->health, 20.0f) << "no refill (the partner may have hit him since)";
  EXPECT_TRUE(a.fight->running()) << "a living boss never ends the fight";
}

TEST(IsleBoss, TheFightEndsOnHisDeathOnTheFloorAndKnocksOutThePirates) {
  Arena a;
  a.Step(1.7f);
  ASSERT_TRUE(a.fight->running());
  qor::Character* gorm = qor::LevelManager::instance()->gorm.Get();
  // Read before the sag, to be compared once the fight is over.
  const float strength = gorm->stats()->strength;
  a.Sag();
  a.UntilStanding(4.0f);
  // Set only after he stands, because standing up on a bridge that holds would refill it.
  a.zoltan->stats()->health = 0.0f;
  a.Step(1.0f);
  EXPECT_TRUE(a.fight->running()) << "no health while standing ends nothing; he must lie on the floor";
  for (int i = 0; i < 6; ++i) a.HitBig(i % 2);  // the break knocks him down
  a.Step(3.0f);
  EXPECT_FALSE(a.fight->running());
  EXPECT_FALSE(a.fight->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(gorm->stats()->strength, strength) << "Gorm's strength is his own again";
  // An entry that gives null is passed over; a pirate still there must be disabled.
  for (const auto& e : a.fight->enemiesInstances) {
    if (qor::Character* c = e.Get()) {
      EXPECT_FALSE(c->enabled()) << c->name();
    }
  }
  EXPECT_TRUE(a.services.runner.log().Contains("Minigame_LVL_ISLEBOSS: the boss is beaten"));
}

TEST(IsleBoss, TheComputerHeroTakesTheFightChartAndHisOwnAfterTheBreak) {
  Arena a;
  a.Step(1.7f);
  qor::Character* gorm = qor::LevelManager::instance()->gorm.Get();
  qor::Character* valix = qor::LevelManager::instance()->valix.Get();
  a.fight->SyncAIs();
  // The chart's path begins with Valix although Gorm runs it, as does his usual one, so the prefix
  // does not tell which hero is meant.
  EXPECT_EQ(a.Chart(gorm), "Valix/MG_IsleBossAI");
  EXPECT_EQ(dynamic_cast<qor::CharacterCommander_CPU*>(valix->commander()), nullptr) << "the human is left alone";
  a.Sag();
  for (int i = 0; i < 6; ++i) a.HitBig(i % 2);
  a.Step(0.05f);
  ASSERT_EQ(a.bridge->state, STATE::BREAKING);
  // The charts change back as soon as the break starts, before BROKEN, and this time without the
  // test calling SyncAIs.
  EXPECT_EQ(a.Chart(gorm), "Valix/Main");
  EXPECT_TRUE(a.fight->_zoltanOnGround);
  EXPECT_EQ(dynamic_cast<qor::CharacterCommander_CPU*>(a.zoltan->commander())->currentAIFlowchartName(),
            "EnemyBase/SearchTarget");
}

TEST(IsleBoss, TheCoconutDropsStraightDownAndBreaksOnTheGround) {
  Arena a;
  // A copy is used, so the fight's template keeps its health. No frame runs from here on: the
  // heights are set and OnGround is called by hand, so only the height decides.
  engine::Object* copy = engine::Object::Instantiate(a.fight->coconutTemplate->gameObject());
  copy->SetActive(true);
  auto* coconut = copy->GetComponent<qor::LVL_ISLEBOSS::Coconut>();
  ASSERT_NE(coconut, nullptr);
  copy->transform().SetPosition({10.0f, 5.0f, 0.0f});
  coconut->OnGround(nullptr);
  EXPECT_GT(coconut->health, 0.0f) << "above y 2 it does not break";
  copy->transform().SetPosition({10.0f, 1.0f, 0.0f});
  coconut->OnGround(nullptr);
  EXPECT_LE(coconut->health, 0.0f);
}

}  // namespace

TEST(IsleBoss, ZoltanWalksAlongTheDeckWhileTheBridgeHolds) {
  Arena a;
  ASSERT_NE(a.zoltan, nullptr);
  const engine::Object* root = a.bridge->bridgeRoot.Get();
  ASSERT_NE(root, nullptr);
  bool walked = false;
  // Sixteen steps of 0.25 s watch him for 4 s, from before the fight begins. He need not be
  // walking at each sample, so one sighting is enough.
  for (int i = 0; i < 16; ++i) {
    a.Step(0.25f);
    walked = walked || dynamic_cast<qor::CharacterState_WALK_ZOLTAN*>(a.BossState()) != nullptr;
    // The deck is read anew on each pass, so the check follows the bridge if it moves. Height and
    // depth must match its root; along x he may go up to 1 beyond either end.
    const engine::Vector3 z = a.zoltan->transform().position(), deck = root->transform().position();
    EXPECT_NEAR(z.y, deck.y, 0.01f) << "on the deck, not on the beach under it, at " << i;
    EXPECT_NEAR(z.z, deck.z, 0.01f) << i;
    EXPECT_GT(z.x, a.bridge->left->transform().position().x - 1.0f) << i;
    EXPECT_LT(z.x, a.bridge->right->transform().position().x + 1.0f) << i;
  }
  EXPECT_TRUE(walked) << "he walked the deck";
}
