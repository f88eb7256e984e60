/*
 * Builds objects from small JSON snippets through SceneLoader and checks how enum and range fields
 * take numbers outside their tables. Build wraps the component text in a one-object scene, and
 * each test step then reads the field on the live component and the error in the runner's log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneLoader.h"
#include "game/characters/Character.h"
#include "game/ui/HUDPlayer.h"
#include "tests/game/characters/FighterFixture.h"

using qor::Character;

namespace {

// Numbers from a template that would index a table past its end (the faction lists, the player
// slots) are logged with the element's path and leave the field at its default.
struct TemplateRanges : qortest::FighterTest {
  // The caller owns the returned root and destroys it. The parse check does not stop the test, so
  // callers assert on null.
  engine::Object* Build(const std::string& components) {
    nlohmann::json doc;
    EXPECT_TRUE(engine::SceneLoader::Parse(R"({"objects": [{"name": "T", "components": [)" + components + "]}]}",
                                           "t.json", doc));
    auto roots = engine::SceneLoader::Build(doc, "t.json", false);
    return roots.empty() ? nullptr : roots.front();
  }
};

TEST_F(TemplateRanges, AFactionOrPlayerSlotBeyondTheTablesKeepsItsDefault) {
  struct Case {
    const char* faction;
    const char* logged;
  };
  // 4294967298 is 2^32 + 2: cut to 32 bits it would become 2, which is EVIL, so the range check
  // has to see the full number.
  for (const Case& c : {Case{"3", "t.json: objects[0](T).components[0](Character).faction: 3 is not a value of"},
                        Case{"4294967298", "4294967298 is not a value of"}, Case{"-1", "-1 is not a value of"}}) {
    // Without this, a message from the previous case could satisfy the check.
    runner.log().Clear();
    engine::Object* o = Build(std::string(R"({"type": "Character", "faction": )") + c.faction + "}");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<Character>()->faction, Character::Faction::GOOD) << c.faction;
    EXPECT_TRUE(runner.log().Contains(c.logged, engine::LogLevel::Error)) << c.faction;
    engine::Object::DestroyImmediate(o);
  }
  engine::Object* o = Build(R"({"type": "Character", "faction": 2}, {"type": "HUDPlayer", "playerID": 2})");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetComponent<Character>()->faction, Character::Faction::EVIL) << "a declared value loads";
  EXPECT_EQ(o->GetComponent<qor::HUDPlayer>()->playerID, 0);
  EXPECT_TRUE(runner.log().Contains("(HUDPlayer).playerID: 2 is out of range [0, 1]", engine::LogLevel::Error));
  engine::Object::DestroyImmediate(o);
}

}  // namespace
