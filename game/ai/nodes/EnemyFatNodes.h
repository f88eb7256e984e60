#pragma once
#include "engine/base/Math.h"
#include "game/ai/flowchart/AINode.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The fat enemy's fight: run to the screen edge away from the heroes, then charge across;
/// slaps a hero who comes close or hits it on the way. Yes only in the frame the charge starts.
class EnemyFat_FSM : public ZFC::YesNo {
 public:
  enum class STATE { SELECT_CORNER = 0, GOTO_CORNER = 1, CHARGE = 2 };
  STATE _state = STATE::SELECT_CORNER;
  engine::Vector3 _playerMidPointWS{0.0f};
  engine::Vector3 _cornerWS{0.0f};
  /// Distance to the next waypoint at which the charge starts.
  float moveMaxDist = 2.0f;
  void Do() override;

 private:
  void SelectCorner();
  void GotoCorner();
  void Charge();
  /// Faces and slaps `hero` when it is near or has just hit the fighter.
  void SlapCheck(Character* hero);
};

void RegisterEnemyFatNodes(engine::TypeRegistry& reg);

}  // namespace qor
