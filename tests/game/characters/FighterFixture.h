#pragma once
// Fighters for the fighter and state tests: the level hub's fighter with a drawer and, when asked,
// no commander at all (so nothing overwrites a state's input between frames).
#include <map>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/items/ItemInterfaces.h"
#include "game/services/Achievements.h"
#include "game/services/Options.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/game/services/ServicesFixture.h"

namespace qortest {

/// A blow source of a fixed damage value.
struct FixedDamager : qor::IDamagerItem {
  float damage = 0.0f;
  explicit FixedDamager(float d) : damage(d) {}
  [[nodiscard]] engine::Vector3 GetPosition() const override { return engine::Vector3(0.0f); }
  [[nodiscard]] float GetDamageValue() const override { return damage; }
};

/// Counts the achievements awarded.
struct CountingAchievements : qor::AchievementsService {
  std::map<qor::ACHIEVEMENTS, int>* counts;
  explicit CountingAchievements(std::map<qor::ACHIEVEMENTS, int>* c) : counts(c) {}
  void UnlockAchievement(qor::ACHIEVEMENTS a) override { ++(*counts)[a]; }
};

/// A drawer on a "Body" child of the fighter, with an animator of the demo clips.
inline qor::CharacterDrawer* AddDrawer(Character* c) {
  engine::Object* body = Child(c->gameObject(), "Body");
  body->AddComponent<engine::SpriteAnimator>();
  return body->AddComponent<qor::CharacterDrawer_DEFAULT>();
}

/// A pad connected and given to the first player, with rumble on in the options; null when none
/// turned up.
inline engine::Joystick* RumblingPad(engine::testing::Runner& runner) {
  runner.engine().GetService<engine::ScriptedDevice>()->ConnectJoystick(0, "Pad", 2);
  runner.Step(2);
  engine::InputManager& input = *engine::InputManager::Current();
  engine::Joystick* pad = input.GetJoystick(0);
  if (pad) input.AssignJoystick(*input.GetPlayer(0), *pad);
  qor::Options::instance().vibration.valueInt = 1;
  return pad;
}

/// Damage is scaled by difficulty; tests pick it (2 is hard: factor 1).
inline void SetDifficulty(int level) { qor::Options::instance().difficultyLevel.valueInt = level; }

/// The game's content and types, settings in a folder of the test's own.
struct FighterTest : ::testing::Test {
  Services services;
  engine::testing::Runner& runner = services.runner;
  qor::LevelManager* hub() { return qor::LevelManager::instance(); }
};

}  // namespace qortest
