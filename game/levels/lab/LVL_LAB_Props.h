#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Sprite;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// A computer panel whose lights blink at random.
class LVL_LAB_ComputerLights : public engine::Component {
 public:
  std::vector<std::string> randomSprites = {"lvl_lab_computer01_lights_001", "lvl_lab_computer01_lights_002",
                                            "lvl_lab_computer01_lights_003", "lvl_lab_computer01_lights_004"};
  engine::Ref<engine::Sprite> sprite;
  void Start() override;
  void OnDisable() override;
  void RandomChangeLights();
  static void Register(engine::TypeRegistry& reg);
};

/// A scientist at work: hair and head pictures change at random.
class LVL_LAB_Scientist : public engine::Component {
 public:
  engine::Ref<engine::Sprite> hairSprite, headSprite;
  std::string hairSpriteName, bodySpriteName;
  void Start() override;
  void ChangeAnimation();
  static void Register(engine::TypeRegistry& reg);
};

/// A woman fidgeting in place: a random idle now and then, through "fists_intro"/"fists_outro".
class LVL_LAB_GnoccaIdle : public engine::Component {
 public:
  engine::Ref<Character> gnocca;
  std::vector<std::string> gnoccaIdles = {"fists", "idle", "fists", "idle_flipHead", "idle_handSide", "fists",
                                          "idle_handSide"};
  std::string animationToPlay, animationInPlay;
  void Start() override;
  void OnDestroy() override;
  void IdleRandomizer();
  void PlayQueuedAnimation();
  static void Register(engine::TypeRegistry& reg);

 private:
  void Play(const std::string& clip);
};

/// The washroom's towel dispenser: each SpawnPaper drops one more paper sheet.
class LVL_LAB_TowelPaper : public engine::Component {
 public:
  engine::Ref<engine::SpriteAnimator> towel, paper, paperino;
  void SpawnPaper();
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
