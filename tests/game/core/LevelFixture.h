#pragma once
// Fighters built in code for the level hub's tests: a root with a Character, its parts on child
// objects, standing slots under the slots manager and a commander of the kind asked for.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterStateMachine.h"
#include "tests/game/core/GameFixture.h"

namespace qortest {

using qor::Character;

struct Fighter {
  Character* c = nullptr;
  qor::CharacterStats* stats = nullptr;
  qor::CharacterSlotsManager* slots = nullptr;
  qor::CharacterStateMachine* sm = nullptr;
  std::vector<qor::CharacterSlot*> slotList;
  [[nodiscard]] qor::CharacterCommander* commander() const { return c->commander(); }
};

enum class Driver { CPU, Human };

inline engine::Object* Child(engine::Object* parent, const std::string& name, const engine::Vector3& local = {}) {
  engine::Object* o = engine::Object::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  o->transform().SetLocalPosition(local);
  return o;
}

/// A fighter with stats, interactions and a state machine but no commander.
inline Fighter MakeBareFighter(const std::string& name, Character::Faction faction, const engine::Vector3& pos) {
  Fighter f;
  engine::Object* root = engine::Object::Create(name);
  root->transform().SetPosition(pos);
  f.c = root->AddComponent<Character>();
  f.c->faction = faction;
  f.stats = Child(root, "Stats")->AddComponent<qor::CharacterStats>();
  Child(root, "Interactions")->AddComponent<qor::CharacterInteractions>();
  f.sm = Child(root, "StateMachine")->AddComponent<qor::CharacterStateMachine>();
  return f;
}

/// A fighter at `pos`; each slot offset in `slotOffsets` makes a MELEE slot there.
inline Fighter MakeFighter(const std::string& name, Character::Faction faction, const engine::Vector3& pos,
                           Driver driver = Driver::CPU, const std::vector<engine::Vector3>& slotOffsets = {}) {
  Fighter f = MakeBareFighter(name, faction, pos);
  engine::Object* root = f.c->gameObject();
  engine::Object* slotsObj = Child(root, "Slots");
  f.slots = slotsObj->AddComponent<qor::CharacterSlotsManager>();
  for (std::size_t i = 0; i < slotOffsets.size(); ++i)
    f.slotList.push_back(Child(slotsObj, "Slot" + std::to_string(i), slotOffsets[i])->AddComponent<qor::CharacterSlot>());
  if (driver == Driver::Human)
    f.c->SetCommander<qor::CharacterCommander_PLAYER>();
  else
    f.c->SetCommander<qor::CharacterCommander_CPU>();
  return f;
}

/// A game camera 32 by 18 units looking at the origin, and its manager (enemies out of its view
/// offer no slots).
inline qor::CameraManager* MakeCamera() {
  engine::Object* handler = engine::Object::Create("CameraHandler");
  engine::Object* g = Child(handler, "GameCamera", {0, 0, -100});
  g->tag = qor::CameraManager::GAME_CAMERA_TAG;
  auto* cam = g->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(9.0f);
  cam->SetAspect(qor::CameraManager::FIXED_ASPECTRATIO);
  auto* cm = engine::Object::Create("_CAMERA")->AddComponent<qor::CameraManager>();
  cm->gameCamera = cam;
  return cm;
}

/// Walkable ground: a flat box of the given size at the origin, built at once.
inline void MakeGround(float size = 200.0f) {
  engine::Object* g = engine::Object::Create("Ground");
  auto* src = g->AddComponent<engine::NavMeshSource>();
  src->size = {size, 1.0f, size};
  src->center = {0.0f, -0.5f, 0.0f};
  engine::NavMesh::Build();
}

/// A content folder with a game-over overlay template that the tests can count.
struct HubContent {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("qor-hub-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  HubContent() {
    std::filesystem::create_directories(dir / "templates" / "HUD");
    std::ofstream(dir / "templates" / "HUD" / "HUDGameOver.json")
        << R"({"objects": [{"name": "HUDGameOverTest"}]})";
    // The game's layer names, so that ground, jump and breakable layers exist.
    std::filesystem::copy_file(std::filesystem::path(QOR_SOURCE_DIR) / "content" / "layers.json", dir / "layers.json");
  }
  ~HubContent() { std::filesystem::remove_all(dir); }
};

struct LevelTest : ::testing::Test {
  HubContent content;
  engine::testing::Runner runner{[this] {
    auto c = GameConfig();
    c.contentDir = content.dir;
    return c;
  }()};
  void SetUp() override { qor::RegisterGameTypes(engine::TypeRegistry::Get()); }
  qor::LevelManager* hub() { return qor::LevelManager::instance(); }
};

}  // namespace qortest
