#include "game/ui/LevelCompleteWidgets.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void RegisterLevelCompleteWidgets(engine::TypeRegistry& reg) {
  reg.Class<GUILevelButton>("GUILevelButton")
      .Base<engine::Component>()
      .Field("lockObject", &GUILevelButton::lockObject)
      .Field("labelObject", &GUILevelButton::labelObject)
      .Field("pictureObject", &GUILevelButton::pictureObject);
  reg.Class<HUDLevelCompleteStats>("HUDLevelCompleteStats").Base<engine::Component>();
}

}  // namespace qor
