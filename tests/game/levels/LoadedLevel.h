#pragma once
// A shipped level loaded headless at a checkpoint, for tests that set its objects going one by one.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace qortest {

/// `scene` loaded at `checkpoint`, one keyboard player on `hero` and the computer on the other hero,
/// two frames played; the player slots and the checkpoint are put back afterwards.
struct LoadedLevel {
  using CHARACTER = qor::Player::CHARACTER;
  Services services;
  LoadedLevel(const char* scene, const char* checkpoint, CHARACTER hero = CHARACTER::VALIX) {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, hero);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, hero == CHARACTER::GORM ? CHARACTER::VALIX : CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = checkpoint;
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow(scene));
    services.runner.Step(2);
  }
  ~LoadedLevel() {
    qor::PlayerManager::ResetSlots();
    qor::LevelLogic::currentCheckpoint = "TR_START";
  }
  LoadedLevel(const LoadedLevel&) = delete;
  LoadedLevel& operator=(const LoadedLevel&) = delete;
  /// The component `T` of the object named `object`, nullptr when there is none.
  template <typename T>
  T* Get(const char* object) {
    engine::Object* o = engine::Object::Find(object);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

}  // namespace qortest
