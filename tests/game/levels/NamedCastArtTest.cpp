// The named casts of the levels wear their own fighter sheets, not the thugs' generic one, so that a
// player tells the gang's boss, the islanders, the deputy and the train's boss from the crowd; their layers (hair, hats) are switched on, no random
// phototype recolours them, and their sheets hold every clip the cutscenes and minigames play on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/Character.h"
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
      {"LVL_SUPERMARKET", {{"Tango", "tango", {"hair_mohawk"}, {"cry", "fear", "pigeonFall"}}}},
      {"LVL_ISLE",
       {{"Anulu", "anulu", {"hair_short"}, {}},
        {"Mamo", "mamo", {"beard"}, {}}}},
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

}  // namespace
