#include "game/levels/western/MG_Guns.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/Director.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterStateMachine.h"
#include "game/ui/HUDArrowDirection.h"
#include "game/ui/HUDManager.h"

namespace qor {

void MG_Guns::Start() {
  if (LevelManager* lm = LevelManager::instance()) {
    _gorm = lm->gorm.Get();
    _valix = lm->valix.Get();
  }
}

void MG_Guns::Enter() {
  LMinigame::Enter();
  engine::Log::Info(name() + ": the standoff begins");
  if (aimOnEnter) DebugStartAimMode = true;
}

void MG_Guns::Update() {
  if (DebugStartAimMode) {
    StartAimMode();
    DebugStartAimMode = false;
    if (current.Get() == this) _aimTime = 0.0f;
  }
  if (_aimTime < 0.0f || holdTime <= 0.0f) return;
  if (Game::exists() && Game::instance()->isPaused()) return;
  _aimTime += engine::Time::deltaTime();
  if (_aimTime >= holdTime) Exit();
}

void MG_Guns::StartAimMode() {
  engine::Log::Info(name() + ": aiming mode");
  if (HUDArrowDirection* hand = HUDArrowDirection::Instance()) hand->Hide();
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterInteractions* in = c ? c->interactions() : nullptr) in->DropAllItems(1.0f);
  if (Director::exists()) Director::instance()->ToggleRules(false);
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr)
      sm->TakeAttackInputControl(this, &MG_Guns::ProcessAttackInput);
}

void MG_Guns::ProcessAttackInput(Character*, InputState&) {}

void MG_Guns::Exit() {
  _aimTime = -1.0f;
  engine::Log::Info(name() + ": guns down");
  if (Director::exists()) Director::instance()->ToggleRules(true);
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr)
      sm->LeaveInputControl(this, &MG_Guns::ProcessAttackInput);
  LMinigame::Exit();
}

void MG_Guns::OnDestroy() {
  // The heroes outlive the node: their attack buttons must not call into it any more.
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr)
      sm->LeaveInputControl(this, &MG_Guns::ProcessAttackInput);
  LMinigame::OnDestroy();
}

void MG_Guns::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_Guns>("MG_Guns")
      .Base<LMinigame>()
      .Field("DebugStartAimMode", &MG_Guns::DebugStartAimMode)
      .Field("aimOnEnter", &MG_Guns::aimOnEnter)
      .Field("holdTime", &MG_Guns::holdTime);
}

}  // namespace qor
