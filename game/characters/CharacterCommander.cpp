#include "game/characters/CharacterCommander.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/LevelManager.h"

namespace qor {

void CharacterCommander::Initialize() {
  (void)character();  // binds to the parent fighter
  if (LevelManager* lm = LevelManager::instance()) lm->AddCommander(this);
}

void CharacterCommander::Start() {
  _started = true;
  Initialize();
}

void CharacterCommander::OnEnable() {
  if (_disabled && _started) Initialize();
  _disabled = false;
}

void CharacterCommander::OnDisable() {
  _disabled = true;
  if (LevelManager::exists()) LevelManager::instance()->RemoveCommander(this);
}

void CharacterCommander::OnDestroy() {
  if (LevelManager::exists()) LevelManager::instance()->RemoveCommander(this);
}

void CharacterCommander_PLAYER::Initialize() {
  CharacterCommander::Initialize();
  engine::Log::Info("Setup CharacterCommander for Player:" + std::to_string(playerID));
}

void CharacterCommander_CPU::Initialize() {
  CharacterCommander::Initialize();
  _lastFlowchartTemplatePlugged = AI_FC_TemplateName;
}

void CharacterCommander::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterCommander>("CharacterCommander").Base<engine::Component>();
  reg.Class<CharacterCommander_PLAYER>("CharacterCommander_PLAYER")
      .Base<CharacterCommander>()
      .Field("playerID", &CharacterCommander_PLAYER::playerID);
  reg.Class<CharacterCommander_CPU>("CharacterCommander_CPU")
      .Base<CharacterCommander>()
      .Field("AI_FC_TemplateName", &CharacterCommander_CPU::AI_FC_TemplateName);
}

}  // namespace qor
