/*
 * Instantiates the steering hint bound to the driver's own player and shows a timed sentence over
 * him; both calls return an empty reference when something they need is absent, so callers must
 * check the result.
 */
#include "game/levels/harbour/SteeringPrompt.h"

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/ui/CharDialog.h"
#include "game/ui/DialogManager.h"
#include "game/ui/HUDSwingHint.h"

namespace qor {

engine::Ref<engine::Object> SteeringPrompt::Make(Character* driver, engine::Transform* target) {
  if (!driver) return {};
  engine::Object* tpl = engine::Resources::LoadTemplate(HUDSwingHint::kTemplate);
  if (!tpl) {
    engine::Log::Warning(std::string("no steering prompt template \"") + HUDSwingHint::kTemplate + "\"");
    return {};
  }
  engine::Object* hint = engine::Object::Instantiate(tpl);
  // An instance without this component skips the set-up and is still returned as it is.
  if (auto* swing = hint ? hint->GetComponent<HUDSwingHint>() : nullptr) {
    // A driver who isn't Gorm is taken for Valix, so the prompt gets that player's ID.
    const Player::CHARACTER who =
        driver == LevelManager::Gorm() ? Player::CHARACTER::GORM : Player::CHARACTER::VALIX;
    swing->Initialize(PlayerManager::GetPlayerByCharacter(who).ID(), target, driver);
  }
  return hint;
}

engine::Ref<CharDialog> SteeringPrompt::Say(const std::string& id, Character* driver, float seconds) {
  DialogManager* dm = DialogManager::instance();
  if (!dm || !driver) return {};
  return dm->ShowBaloonID(id, driver, seconds, false);
}

}  // namespace qor
