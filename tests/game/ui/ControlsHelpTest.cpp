// The pause's control help is written from the bindings of now: it follows a remapped key, a
// language switch, and a pad once the player uses one.
#include <gtest/gtest.h>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextCase.h"
#include "engine/sprite/TextMesh.h"
#include "game/services/KeyboardRemap.h"
#include "game/services/Localization.h"
#include "game/ui/ControlsHelpText.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/ui/PromptPlayers.h"

// Builds a help text in the menu scene and searches its mesh for "ACTION: key" pairs after each
// change of binding, language or device. Remaps and pad use are followed by Refresh, while a
// language switch must rewrite the text unasked.
TEST(ControlsHelp, FollowsARemapTheLanguageAndThePadInUse) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  ASSERT_TRUE(runner.engine().scenes().LoadNow("MENU"));
  runner.Step(2);
  // Drops stored remaps, so the first checks meet the default keys.
  qor::KeyboardRemap::Empty();
  engine::Object* o = engine::Object::Create("Help");
  auto* mesh = o->AddComponent<engine::TextMesh>();
  auto* help = o->AddComponent<qor::ControlsHelpText>();
  help->playerIndex = 0;
  help->Refresh();
  EXPECT_NE(mesh->text().find("ATTACK: J"), std::string::npos) << mesh->text();
  EXPECT_NE(mesh->text().find("MOVE: W A S D"), std::string::npos) << mesh->text();

  qor::KeyboardRemap& remap = qor::KeyboardRemap::instance();
  remap.player1.attack0.keyCodeInt = static_cast<int>(engine::KeyCode::P);
  // Changing the field is not enough: Apply puts player one's bindings in force before the text is
  // read again.
  remap.Apply(0, false);
  help->Refresh();
  EXPECT_NE(mesh->text().find("ATTACK: P"), std::string::npos) << "a remapped key shows: " << mesh->text();

  qor::Localization::SetLanguage("ita", false);
  EXPECT_NE(mesh->text().find(engine::ToUpperUtf8(qor::Localization::GetSentence("ACTION_ATTACK0")) + ": P"),
            std::string::npos)
      << "re-read in the new language: " << mesh->text();
  EXPECT_EQ(mesh->text().find("ATTACK:"), std::string::npos) << mesh->text();
  // Back to English before the pad check: in Italian "ATTACK: P" would be missing anyway and the
  // check would prove nothing.
  qor::Localization::SetLanguage("eng", false);

  qortest::UsePad(runner);
  help->Refresh();
  EXPECT_EQ(mesh->text().find("ATTACK: P"), std::string::npos) << "pad input shows the pad: " << mesh->text();
}
