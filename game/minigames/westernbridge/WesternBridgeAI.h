#pragma once
#include "game/ai/flowchart/AINode.h"
#include "game/ai/nodes/PartnerNodes.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The computer Gorm's step in the bridge puzzle: walk to the barrel, drag it to the foot of the
/// bridge, let go there; a barrel left short of its place is taken up again. Its answer is always no.
class MG_GORM_WESTERNBRIDGE : public ZFC::YesNo {
 public:
  enum class GORM_AI_STATE { MOVE_TO_BARREL = 0, DRAG_BARREL = 1, IDLE = 2 };
  GORM_AI_STATE _state = GORM_AI_STATE::MOVE_TO_BARREL;
  MOVETO_SCENEOBJECT _moveToBARREL, _moveToTARGETwithBARREL;

  void Initialize() override;
  void Do() override;
  static void ShowMobileInput();
  static void Register(engine::TypeRegistry& reg);
};

/// The computer Valix's step in the bridge puzzle: wait for the barrel, climb it, swing along the
/// bridge hand over hand and drop on the far side. Its answer is always no.
class MG_VALIX_WESTERNBRIDGE : public ZFC::YesNo {
 public:
  enum class VALIX_AI_STATE { WAIT_BARREL = 0, MOVE_TO_BARREL = 1, JUMP_OVER_BARREL = 2, CLIMB = 3, FALL = 4, END = 5 };
  VALIX_AI_STATE _state = VALIX_AI_STATE::WAIT_BARREL;
  MOVETO_SCENEOBJECT _moveToBARREL;

  void Initialize() override;
  void Do() override;
  static void ShowMobileInput() { MG_GORM_WESTERNBRIDGE::ShowMobileInput(); }
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
