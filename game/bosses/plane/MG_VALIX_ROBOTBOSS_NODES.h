#pragma once
#include <memory>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/ai/flowchart/AINode.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class GRAB_PICKABLEITEM;
class LVL_PLANE_BOSS_ROBOTTINO;
class MOVETO_SCENEOBJECT;
class RoboTin;

/// The partner in the robot fight: keeps out of the robot's line of fire (toward the front while
/// the robot is deep, into the back while it is near), and while the robot reloads fetches a can
/// and throws it. Its result stays false: the chart goes on on its no branch.
class MG_VALIX_ROBOTBOSS_NODE : public ZFC::YesNo {
 public:
  engine::Ref<LVL_PLANE_BOSS_ROBOTTINO> _minigame;
  engine::Ref<RoboTin> _tinToThrow;
  std::shared_ptr<MOVETO_SCENEOBJECT> _moveToRoboTin;
  std::shared_ptr<GRAB_PICKABLEITEM> _grab;
  engine::Vector3 moveUpVector{-0.24253564f, 0.0f, 0.97014254f};

  void Initialize() override;
  void Do() override;

 private:
  /// The dodge of rule 3 and 4; false when neither rule applies.
  bool Dodge(float robotZ, float myZ, bool run);
};

/// The partner strikes at random intervals of 3 to 9 seconds of real time (the first after 4).
class MG_VALIX_ROBOTBOSS_AIM_NODE : public ZFC::YesNo {
 public:
  float _randomTime = 0.0f;
  float _randomMaxTime = 4.0f;
  void Do() override;
};

void RegisterRobotFightNodes(engine::TypeRegistry& reg);

}  // namespace qor
