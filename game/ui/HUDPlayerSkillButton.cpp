#include "game/ui/HUDPlayerSkillButton.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/TextMesh.h"

namespace qor {

void HUDPlayerSkillButton::Show(int player, const std::string& actionName) {
  playerId = player;
  action = actionName;
  for (engine::Transform* child : transform().children())
    if (!child->gameObject()->activeSelf()) child->gameObject()->SetActive(true);
}

void HUDPlayerSkillButton::Hide() { gameObject()->SetActive(false); }

void HUDPlayerSkillButton::SetPressed() {
  pressed = true;
  if (engine::TextMesh* t = label.Get()) t->SetColor(engine::Color(1, 0.85f, 0.3f, 1));
}

void HUDPlayerSkillButton::SetReleased() {
  pressed = false;
  if (engine::TextMesh* t = label.Get()) t->SetColor(engine::Color(1, 1, 1, 1));
}

void HUDPlayerSkillButton::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDPlayerSkillButton>("HUDPlayerSkillButton")
      .Base<engine::Component>()
      .Field("label", &HUDPlayerSkillButton::label);
}

}  // namespace qor
