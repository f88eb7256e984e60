#pragma once
#include <memory>

#include "engine/base/Handle.h"
#include "game/ai/flowchart/AINode.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Minigame_LVL_TRAINBOSS;
class MOVETO_SCENEOBJECT;
class GRAB_PICKABLEITEM;
namespace LVL_TRAINBOSS {
class TNT;
}

/// The computer hero's step in the train boss fight: in the dynamite phase he throws what he holds
/// or fetches the nearest stick lying low that he can reach before it blows; in the gatling phase
/// he takes cover behind the nearest pile. Its answer is always no.
class MG_VALIX_TRAINBOSS_NODE : public ZFC::YesNo {
 public:
  engine::Ref<Minigame_LVL_TRAINBOSS> _minigame;
  engine::Ref<LVL_TRAINBOSS::TNT> _tntToThrow;
  std::unique_ptr<MOVETO_SCENEOBJECT> _moveToTNT;
  std::unique_ptr<GRAB_PICKABLEITEM> _grab;
  std::unique_ptr<MOVETO_SCENEOBJECT> _moveToPile;

  MG_VALIX_TRAINBOSS_NODE();
  ~MG_VALIX_TRAINBOSS_NODE() override;
  void Initialize() override;
  void Do() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Presses attack now and then, 3 to 9 s of real time apart (the first after 4 s): in the gatling
/// phase one press shows the sight, the next fires. Its answer is always no.
class MG_VALIX_TRAINBOSS_AIM_NODE : public ZFC::YesNo {
 public:
  float _randomTime = 0.0f;
  float _randomMaxTime = 4.0f;
  void Do() override;
};

}  // namespace qor
