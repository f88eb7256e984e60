// One frame of a brawl: two heroes and twelve enemies around them (and twice and four times that
// crowd, spread along the ground, to show the cost grows with the fighters and not faster), every
// one driven by a scripted source that presses the first attack button in turns, so that each frame
// some fighters attack, blows land (damage, hit state, feedback, scoring) and others stand up from
// their hit state. The scene has a camera manager, as every level does; the first case runs without
// one, the way a test scene may.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/GameBench.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CameraManager.h"
#include "game/core/IInput.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterStateMachine.h"

namespace {

using qor::Character;
using Button = qor::InputState::ButtonState;

/// Presses attack0 for one frame every `period` frames, starting at `phase`, facing `look`.
class ScriptedAttacker : public engine::Component, public qor::IInput {
 public:
  int period = 12, phase = 0;
  engine::Vector3 look{1.0f, 0.0f, 0.0f};
  qor::InputState& state() override { return _state; }
  [[nodiscard]] bool active() const override { return true; }
  void set_active(bool) override {}
  void Update() override {
    _state.lookVector = look;
    _state.attack0 = (_frame++ % period) == phase ? Button::DOWN : Button::OFF;
  }

 private:
  qor::InputState _state;
  int _frame = 0;
};

/// A commander that drives its fighter from a scripted source.
class ScriptedCommander : public qor::CharacterCommander {
 public:
  void Use(engine::Component* source) { AdoptInput(source); }
};

engine::Object* Child(engine::Object* parent, const std::string& name) {
  engine::Object* o = engine::Object::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  return o;
}

void MakeFighter(const std::string& name, Character::Faction faction, const engine::Vector3& pos, int phase) {
  engine::Object* root = engine::Object::Create(name);
  root->transform().SetPosition(pos);
  auto* c = root->AddComponent<Character>();
  c->faction = faction;
  auto* stats = Child(root, "Stats")->AddComponent<qor::CharacterStats>();
  stats->health = 1e9f;  // nobody falls: every frame stays a fight
  Child(root, "Interactions")->AddComponent<qor::CharacterInteractions>();
  Child(root, "StateMachine")->AddComponent<qor::CharacterStateMachine>();
  Child(root, "Slots")->AddComponent<qor::CharacterSlotsManager>();
  auto* manager = Child(root, "Attacks")->AddComponent<qor::CharacterAttackManager>();
  manager->selectionMode = qor::CharacterAttackManager::SELECTION_MODE::FIRST;
  auto* punch = Child(manager->gameObject(), "Punch")->AddComponent<qor::CharacterAttack>();
  qor::CharacterAttack::AttackArea area;
  area.point = {1.0f, 0.0f, 0.0f};
  area.radius = 1.5f;
  area.pushRange = {0.0f, 0.0f};  // no push: the crowd stays in reach frame after frame
  punch->targetAreas.push_back(area);
  punch->points = 1.0f;
  auto* comm = c->SetCommander<ScriptedCommander>();
  auto* source = engine::Object::Create(name + "_Input")->AddComponent<ScriptedAttacker>();
  source->phase = phase % source->period;
  source->look = engine::Vector3(pos.x < 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
  comm->Use(source);
}

/// state.range(0): how many groups of 2 heroes and 12 enemies; range(1): 1 with a camera manager.
void BM_FightFrame(benchmark::State& state) {
  const int groups = static_cast<int>(state.range(0));
  const bool withCameraManager = state.range(1) != 0;
  qorbench::GameBench bench("fight");
  engine::testing::Runner& runner = bench.runner();
  engine::Object* ground = engine::Object::Create("Ground");
  auto* src = ground->AddComponent<engine::NavMeshSource>();
  // Each group fights in its own stretch of 12 m along the ground.
  const float length = 12.0f * static_cast<float>(groups);
  src->size = {std::max(60.0f, length + 20.0f), 1.0f, 60.0f};
  src->center = {length / 2.0f - 6.0f, -0.5f, 0.0f};
  engine::NavMesh::Build();
  (void)qor::LevelManager::instance();
  if (withCameraManager) engine::Object::Create("CameraManager")->AddComponent<qor::CameraManager>();
  for (int g = 0; g < groups; ++g) {
    const float x0 = 12.0f * static_cast<float>(g);
    const std::string tag = g == 0 ? "" : "_" + std::to_string(g);
    MakeFighter("Gorm" + tag, Character::Faction::GOOD, {x0 - 0.5f, 0.0f, 0.0f}, 0);
    MakeFighter("Valix" + tag, Character::Faction::GOOD, {x0 - 0.5f, 0.0f, 2.0f}, 6);
    for (int i = 0; i < 12; ++i) {
      const float side = i % 2 == 0 ? 1.0f : -1.0f;
      MakeFighter("Enemy" + std::to_string(i) + tag, Character::Faction::EVIL,
                  {x0 + side * (1.0f + 0.3f * static_cast<float>(i / 4)), 0.0f, static_cast<float>(i % 4) - 1.0f},
                  i + 1);
    }
  }
  runner.Step(30);
  auto blows = [] {
    long n = 0;
    for (Character* c : engine::Object::FindObjectsOfType<Character>())
      if (qor::CharacterStats* s = c->stats()) n += s->attacksQTY;
    return n;
  };
  const long before = blows();
  for (auto _ : state) runner.Step();
  // Landed blows per frame: shows the frame measured is a fight, not a crowd standing still.
  state.counters["blows"] =
      benchmark::Counter(static_cast<double>(blows() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FightFrame)
    ->ArgNames({"groups", "cameraManager"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
