#include "game/ui/LevelCompleteWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"

namespace qor {

namespace {
void ShowPoints(engine::TextMeshBase* text, const char* label, Character* hero) {
  if (!text) return;
  const CharacterStats* st = hero ? hero->stats() : nullptr;
  text->SetText(std::string(label) + " " + std::to_string(st ? static_cast<long>(st->points.currentPoints()) : 0L));
}
}  // namespace

std::string HUDLevelCompleteStats::PlayTimeText(float seconds) {
  // Whole seconds, capped so that the text keeps its two-digit fields.
  const double t = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, 99.0 * 60.0 + 59.0) : 0.0;
  const long whole = static_cast<long>(std::floor(t));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", whole / 60, whole % 60);
  return buf;
}

engine::Routine HUDLevelCompleteStats::ScaleInTime() {
  engine::TextMeshBase* text = timeText.Get();
  if (!text) co_return;
  engine::Transform& t = text->transform();
  const engine::Vector3 full = t.localScale();
  t.SetLocalScale(engine::Vector3(0.0f));
  co_await engine::WaitForSeconds{1.0f};
  for (float f = 0.0f; f < 1.0f;) {
    f = std::min(1.0f, f + engine::Time::deltaTime() / 0.25f);
    t.SetLocalScale(full * f);
    co_await engine::NextFrame();
  }
}

void HUDLevelCompleteStats::Show() {
  if (engine::TextMeshBase* t = timeText.Get())
    t->SetText("TIME " + PlayTimeText(Game::exists() ? Game::instance()->playTime : 0.0f));
  if (LevelManager::exists()) {
    LevelManager* hub = LevelManager::instance();
    ShowPoints(gormPoints.Get(), "GORM", hub->gorm.Get());
    ShowPoints(valixPoints.Get(), "VALIX", hub->valix.Get());
  }
  gameObject()->SetActive(true);
  StartRoutine(ScaleInTime());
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
      .Field("timeText", &HUDLevelCompleteStats::timeText)
      .Field("gormPoints", &HUDLevelCompleteStats::gormPoints)
      .Field("valixPoints", &HUDLevelCompleteStats::valixPoints);
}

}  // namespace qor
