#include "game/ui/LevelCompleteWidgets.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterPoint.h"
#include "game/core/LevelManager.h"

namespace qor {

namespace {
void ShowPoints(engine::TextMeshBase* text, const char* label, Character* hero) {
  if (!text) return;
  const CharacterPoint* p = hero ? hero->gameObject()->GetComponentInChildren<CharacterPoint>(true) : nullptr;
  text->SetText(std::string(label) + " " + std::to_string(p ? static_cast<long>(p->currentPoints) : 0L));
}
}  // namespace

void HUDLevelCompleteStats::Show() {
  if (LevelManager::exists()) {
    LevelManager* hub = LevelManager::instance();
    ShowPoints(gormPoints.Get(), "GORM", hub->gorm.Get());
    ShowPoints(valixPoints.Get(), "VALIX", hub->valix.Get());
  }
  gameObject()->SetActive(true);
}

void RegisterLevelCompleteWidgets(engine::TypeRegistry& reg) {
  reg.Class<GUILevelButton>("GUILevelButton")
      .Base<engine::Component>()
      .Field("lockObject", &GUILevelButton::lockObject)
      .Field("labelObject", &GUILevelButton::labelObject)
      .Field("pictureObject", &GUILevelButton::pictureObject)
      .Field("selectionObject", &GUILevelButton::selectionObject);
  reg.Class<HUDLevelCompleteStats>("HUDLevelCompleteStats")
      .Base<engine::Component>()
      .Field("gormPoints", &HUDLevelCompleteStats::gormPoints)
      .Field("valixPoints", &HUDLevelCompleteStats::valixPoints);
}

}  // namespace qor
