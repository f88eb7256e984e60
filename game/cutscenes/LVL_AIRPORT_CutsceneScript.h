#pragma once
#include "engine/base/Handle.h"
#include "game/cutscenes/CutsceneScript.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class CharacterDrawer;

/// The airport's cutscene script: the heroes ride off on the lifted motorbikes after the boss
/// plane, and the level ends behind a fade.
class LVL_AIRPORT_CutsceneScript : public CutsceneScript {
 public:
  engine::Ref<CharacterDrawer> gormBiker, valixBiker;

  void GVMoto_Start(CutsceneAction_SCRIPT& a);
  void GVMoto_End(CutsceneAction_SCRIPT& a);
  void EndLevel_Start(CutsceneAction_SCRIPT& a);
  void EndLevel_End(CutsceneAction_SCRIPT& a);
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
