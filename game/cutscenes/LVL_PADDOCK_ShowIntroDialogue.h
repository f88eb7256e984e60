#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class LevelLogic;

/// The paddock level's intro: once enabled it runs "TR_CS01" when the players come from the film
/// set (or play the level directly), "CS_MGBEER" otherwise. `fromLVLSET` is set by the
/// level-complete state whenever a level completes and keeps its value across scene loads.
class LVL_PADDOCK_ShowIntroDialogue : public engine::Component {
 public:
  static inline bool fromLVLSET = false;
  bool introOk = false;
  engine::Ref<LevelLogic> logic;

  void OnEnable() override;
  static void Register(engine::TypeRegistry& reg);
};

/// The paddock's choice of the dialogue to run: `LogicSingle` when the computer drives one hero,
/// `LogicMulti` with two human players. Made once, the first time it is enabled.
class LVL_PADDOCK_SelectCutscene : public engine::Component {
 public:
  engine::Ref<LevelLogic> logic;
  std::string LogicSingle, LogicMulti;
  bool dialogOK = false;

  void OnEnable() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
