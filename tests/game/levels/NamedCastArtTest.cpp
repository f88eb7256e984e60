// The named casts of the levels wear their own fighter sheets, not the thugs' generic one, so that a
// player tells the gangster, the hostage, K2's men, the pilot, the sniper, the gang's boss, the islanders,
// the bystander, the lab's guards, the deputy and the train's boss from the crowd; their layers (hair, hats) are switched on, no random
// phototype recolours them, and their sheets hold every clip the cutscenes and minigames play on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer_ENEMYBASE.h"
#include "game/core/LevelLogic.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

struct Cast {
  const char* name;
  const char* fighter;
  std::vector<const char*> layers;
  std::vector<const char*> clips;  // beyond the common ones every fighter has
};

struct LevelCasts {
  const char* scene;
  std::vector<Cast> casts;
};

const std::vector<LevelCasts>& Levels() {
  static const std::vector<LevelCasts> levels{
      {"LVL_HARBOR",
       {{"Bob", "bob", {"cap", "moustache"}, {}},
        {"BobWithSofia", "bob", {"cap", "moustache"}, {}},
        {"Sofia", "sofia", {"hair_long"}, {"idle_bounded"}},
        {"K2", "pilot", {"cap"}, {}},
        {"Grelk", "sniper", {"cap"}, {}},
        {"K2Man_1", "k2man", {"bandana"}, {}},
        {"K2Man_2", "k2man", {"bandana"}, {}}}},
      {"LVL_LAB",
       {{"CutsceneEnemy_entrance_1", "labguard", {"cap", "moustache"}, {"pigeonFall", "angelFall"}},
        {"CutsceneEnemy_entrance_2", "labguard", {"cap", "moustache"}, {}},
        {"CutsceneEnemy_ControlRoom_1", "labguard", {"cap", "moustache"}, {}},
        {"CutsceneEnemy_ControlRoom_2", "labguard", {"cap", "moustache"}, {}},
        {"GuardMan", "labguard", {"cap", "moustache"}, {}}}},
      {"LVL_MIAMI", {{"Mojimoji", "mojimoji", {"cap"}, {}}}},
      {"LVL_SUPERMARKET", {{"Tango", "tango", {"hair_mohawk"}, {"cry", "fear", "pigeonFall"}}}},
      {"LVL_ISLE",
       {{"Anulu", "anulu", {"hair_short"}, {}},
        {"Mamo", "mamo", {"beard"}, {}},
        {"K2", "pilot", {"cap"}, {}},
        {"Grelk", "sniper", {"cap"}, {}}}},
      {"LVL_WESTERN",
       {{"Deputy", "deputy", {"cap", "moustache"}, {"proud", "shot01_idle"}},
        {"DeputyDisarmed", "deputy", {"moustache"}, {"handsOnHead", "pantsDown", "idleNoGun"}}}},
      {"LVL_TRAINBOSS",
       {{"Boss", "trainboss", {"vest", "beard", "cap"}, {"gatling_shoot", "gatling_hit", "hit", "death"}},
        {"Regista", "director", {"cap", "beard"}, {}}}},
  };
  return levels;
}

qor::Character* CastNamed(const std::string& name) {
  for (qor::Character* c : engine::Object::FindObjectsOfType<qor::Character>(true))
    if (c->gameObject()->name == name) return c;
  return nullptr;
}

TEST(NamedCastArt, EachCastWearsHisOwnSheetWithTheClipsHisScenesPlay) {
  for (const LevelCasts& level : Levels()) {
    qortest::Services services;
    qor::LevelLogic::currentCheckpoint = "TR_START";
    ASSERT_TRUE(services.runner.engine().scenes().LoadNow(level.scene)) << level.scene;
    for (const Cast& cast : level.casts) {
      SCOPED_TRACE(std::string(level.scene) + "/" + cast.name);
      qor::Character* c = CastNamed(cast.name);
      ASSERT_NE(c, nullptr);
      engine::Transform* body = c->transform().Find("Body");
      ASSERT_NE(body, nullptr);
      const std::string sheet = std::string("fighters/") + cast.fighter;
      auto* sprite = body->gameObject()->GetComponent<engine::BaseSprite>();
      auto* animator = body->gameObject()->GetComponent<engine::SpriteAnimator>();
      ASSERT_TRUE(sprite && animator);
      EXPECT_EQ(sprite->collectionPath, sheet);
      EXPECT_EQ(animator->libraryPath, sheet);

      std::vector<std::string> shown;
      for (engine::Transform* child : body->children())
        if (child->gameObject()->activeSelf()) shown.push_back(child->gameObject()->name);
      std::vector<std::string> wanted(cast.layers.begin(), cast.layers.end());
      std::sort(shown.begin(), shown.end());
      std::sort(wanted.begin(), wanted.end());
      EXPECT_EQ(shown, wanted) << "the layers he wears, and no generic hair or hat";
      for (const std::string& layer : wanted) {
        auto* ls = body->Find(layer)->gameObject()->GetComponent<engine::BaseSprite>();
        ASSERT_NE(ls, nullptr) << layer;
        EXPECT_EQ(ls->collectionPath, sheet + "_" + layer);
      }

      const auto library = engine::SpriteAnimationLibrary::LoadFromResources(sheet);
      ASSERT_NE(library, nullptr);
      std::vector<const char*> clips{"idle", "walk", "run", "idle_fight", "stunned"};
      clips.insert(clips.end(), cast.clips.begin(), cast.clips.end());
      for (const char* clip : clips) EXPECT_NE(library->Find(clip), nullptr) << "clip " << clip;
    }
  }
}

// The casts dressed since the levels' play was recorded keep their own look but draw from the shared
// random sequence exactly what a thug's look draws, whatever the draws turn out to be: the sequence
// after one of them is the one after a thug, so the levels' fights and their recorded play stay.
TEST(NamedCastArt, ACastInHisOwnLookLeavesTheRandomSequenceAsAThugWould) {
  qortest::Services services;
  qor::LevelLogic::currentCheckpoint = "TR_START";
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("LVL_HARBOR"));
  // The next draw of the sequence after `tpl`'s look is chosen from `seed`.
  const auto after = [](const char* tpl, std::uint32_t seed) {
    engine::Object* source = engine::Resources::LoadTemplate(tpl);
    EXPECT_NE(source, nullptr) << tpl;
    if (!source) return -1;
    engine::Random::InitState(seed);
    engine::Object* o = engine::Object::Instantiate(source);
    auto* drawer = o->GetComponentInChildren<qor::CharacterDrawer_ENEMYBASE>(true);
    EXPECT_NE(drawer, nullptr) << tpl;
    if (drawer) drawer->Initialize();
    const int next = engine::Random::Range(0, 1 << 30);
    engine::Object::DestroyImmediate(o);
    return next;
  };
  const char* const casts[] = {"Levels/LVL_HARBOR/Bob",  "Levels/LVL_HARBOR/Sofia",   "Levels/LVL_HARBOR/K2Man",
                               "Levels/LVL_HARBOR/K2",   "Levels/LVL_HARBOR/Grelk",   "Levels/LVL_MIAMI/Mojimoji",
                               "Levels/LVL_LAB/Guard"};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    const int thug = after("Level/Thug", seed);
    engine::Random::InitState(seed);
    ASSERT_NE(thug, engine::Random::Range(0, 1 << 30)) << "a thug's look draws from the sequence";
    for (const char* cast : casts) EXPECT_EQ(after(cast, seed), thug) << cast << ", seed " << seed;
  }
}

}  // namespace
