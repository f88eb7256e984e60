#include "game/levels/western/MG_Guns.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/Director.h"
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

void MG_Guns::Update() {
  if (!DebugStartAimMode) return;
  StartAimMode();
  DebugStartAimMode = false;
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
  reg.Class<MG_Guns>("MG_Guns").Base<LMinigame>().Field("DebugStartAimMode", &MG_Guns::DebugStartAimMode);
}

}  // namespace qor
