#pragma once
// Charts for the AI tests: the game's own charts copied into the test's content folder, and
// charts written by the test itself.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Camera.h"
#include "game/ai/AI_FC.h"
#include "game/ai/flowchart/AINode.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/core/CameraManager.h"
#include "tests/game/core/LevelFixture.h"

namespace qortest {

/// Gives the fighter one first-button attack with one hit area `ahead` units in front of its feet.
inline qor::CharacterAttackManager* GiveAttack(Fighter& f, float ahead = 1.2f, float radius = 0.5f) {
  engine::Object* holder = Child(f.c->gameObject(), "Attacks");
  auto* punch = Child(holder, "Punch")->AddComponent<qor::CharacterAttack>();
  punch->group = qor::CharacterAttack::GROUP::ATTACK0;
  qor::CharacterAttack::AttackArea area;
  area.point = {ahead, 0.0f, 0.0f};
  area.radius = radius;
  punch->targetAreas = {area};
  // Made after its attack so that it finds it.
  auto* manager = holder->AddComponent<qor::CharacterAttackManager>();
  manager->selectionMode = qor::CharacterAttackManager::SELECTION_MODE::FIRST;
  return manager;
}

struct AITest : LevelTest {
  void SetUp() override {
    LevelTest::SetUp();
    std::filesystem::copy(std::filesystem::path(QOR_SOURCE_DIR) / "content" / "AI", content.dir / "AI",
                          std::filesystem::copy_options::recursive);
  }
  /// Writes the chart `name` ("AI/<name>.json") with `text`.
  void WriteChart(const std::string& name, const std::string& text) {
    const std::filesystem::path p = content.dir / "AI" / (name + ".json");
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
};

/// An AI test that runs single chart nodes with a context of its own.
struct NodeTest : AITest {
  qor::AIContext context;
  /// Runs `node` once in a fresh frame of the context.
  template <typename T>
  T& Run(T& node) {
    context.inputState.Reset();
    context.stepsThisFrame = 0;
    node.Exec(context);
    return node;
  }
  bool Yes(qor::ZFC::YesNo& node) { return Run(node).result(); }
};

}  // namespace qortest
