#pragma once
// A level for the minigame tests: the hub with both heroes (Gorm human), the level logic, the HUD
// hand, a minigame node "MG" with trigger volumes under it and its success exit "AFTER".
#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/HintManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicNodes.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/services/Options.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/HUDArrowDirection.h"
#include "tests/game/core/LevelFixture.h"

namespace qortest {

struct MinigameLevel : LevelTest {
  // Settings (the difficulty) live in the test's own folder.
  void SetUp() override {
    LevelTest::SetUp();
    std::filesystem::create_directories(content.dir / "data");
    engine::Application::SetPersistentDataPath(content.dir / "data");
    engine::PlayerPrefs::Reload();
    qor::Options::Empty();
    qor::HintManager::toggle = true;
  }
  void TearDown() override { qor::Options::Empty(); }
  Fighter gorm, valix;
  qor::LTrigger* after = nullptr;
  std::vector<qor::MinigameTrigger*> triggers;

  /// A level with the node "MG" (triggers at x = 10, 15, ... of the given types) and its success
  /// exit "AFTER"; the heroes stand away from them.
  template <typename T>
  T* Build(bool gormNeeded, bool valixNeeded, std::vector<qor::MinigameTriggerType> types,
           Driver valixDriver = Driver::CPU) {
    qor::LevelLogic::currentCheckpoint = "";
    hub();
    MakeGround(100.0f);
    gorm = MakeFighter("Gorm", qor::Character::Faction::GOOD, {0, 0, 0}, Driver::Human);
    valix = MakeFighter("Valix", qor::Character::Faction::GOOD, {-3, 0, 0}, valixDriver);
    hub()->gorm = gorm.c;
    hub()->valix = valix.c;
    for (Fighter* f : {&gorm, &valix}) WithBody(*f);
    engine::Object::Create("LevelLogic")->AddComponent<qor::LevelLogic>();
    engine::Object::Create("HUDArrow")->AddComponent<qor::HUDArrowDirection>();
    engine::Object* mg = engine::Object::Create("MG");
    T* node = mg->AddComponent<T>();
    node->isGormNeeded = gormNeeded;
    node->isValixNeeded = valixNeeded;
    node->GoOnSuccess = "AFTER";
    float x = 10.0f;
    for (qor::MinigameTriggerType type : types) {
      engine::Object* t = Child(mg, "Trigger" + std::to_string(triggers.size()), {x, 0, 0});
      auto* box = t->AddComponent<engine::BoxCollider>();
      box->isTrigger = true;
      box->size = {2, 4, 4};
      auto* trigger = t->AddComponent<qor::MinigameTrigger>();
      trigger->triggerType = type;
      triggers.push_back(trigger);
      x += 5.0f;
    }
    after = engine::Object::Create("AFTER")->AddComponent<qor::LTrigger>();
    runner.Step(2);
    return node;
  }
  // Trigger contacts need a body on one side, as the fighters' templates have.
  static void WithBody(Fighter& f) { f.c->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true; }
  void Reach() {
    qor::LevelLogic::Instance->GoTo("MG");
    runner.Step();
  }
  void Place(Fighter& f, float x) {
    f.c->transform().SetPosition({x, 0, 0});
    runner.Step(3);
  }
  [[nodiscard]] bool Idle(const Fighter& f) const {
    return dynamic_cast<qor::CharacterState_IDLE*>(f.sm->currentState()) != nullptr;
  }
  /// One frame's presses of the attack buttons through the hero's minigame state, as his commander
  /// delivers them.
  static void Press(Fighter& f, bool a0, bool a1) {
    using Button = qor::InputState::ButtonState;
    auto* held = dynamic_cast<qor::CharacterState_MINIGAME*>(f.sm->currentState());
    ASSERT_NE(held, nullptr) << f.c->name() << " is not held by the minigame";
    qor::InputState in;
    in.attack0 = a0 ? Button::DOWN : Button::OFF;
    in.attack1 = a1 ? Button::DOWN : Button::OFF;
    held->ProcessInput(in);
  }
};

}  // namespace qortest
