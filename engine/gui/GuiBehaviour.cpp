/*
 * Keeps one program-wide list of references to GuiBehaviours: constructors append, destructors
 * remove, and the GUI pass walks it to call OnGUI. Registration describes the skin's fields and
 * the component base to the type registry.
 */
#include "engine/gui/GuiBehaviour.h"

#include <vector>

#include "engine/gui/Gui.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace gui_detail {
/// Every live GuiBehaviour in creation order (dead entries are dropped by the pass).
std::vector<Ref<GuiBehaviour>>& Behaviours() {
  static std::vector<Ref<GuiBehaviour>> list;
  return list;
}
}  // namespace gui_detail

GuiBehaviour::GuiBehaviour() { gui_detail::Behaviours().emplace_back(this); }

GuiBehaviour::~GuiBehaviour() {
  auto& list = gui_detail::Behaviours();
  // Matches on the handle id, so no reference has to be resolved to the object being destroyed.
  std::erase_if(list, [this](const Ref<GuiBehaviour>& r) { return r.id() == handle(); });
}

void GuiBehaviour::Register(TypeRegistry& reg) {
  reg.Class<GuiSkin>("GuiSkin")
      .Field("name", &GuiSkin::name)
      .Field("textColor", &GuiSkin::textColor)
      .Field("boxColor", &GuiSkin::boxColor)
      .Field("buttonColor", &GuiSkin::buttonColor)
      .Field("fontSize", &GuiSkin::fontSize);
  reg.Class<GuiBehaviour>("GuiBehaviour").Base<Component>();
}

}  // namespace engine
