/*
 * Steers the computer partner during the robot fight by writing into its input, as a player would
 * through the buttons. One node reads the robot's state: while the robot reloads it finds, fetches
 * and throws a can, otherwise it moves out of the line of fire. The can it has chosen is
 * remembered between calls, so a fetch is spread over many of them. The other node just presses
 * attack on a random timer.
 */
#include "game/bosses/plane/MG_VALIX_ROBOTBOSS_NODES.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/ai/AI.h"
#include "game/ai/nodes/ItemNodes.h"
#include "game/ai/nodes/PartnerNodes.h"
#include "game/bosses/plane/BOSS_Robottino.h"
#include "game/bosses/plane/LVL_PLANE_BOSS_ROBOTTINO.h"
#include "game/bosses/plane/RobottinoProjectiles.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/InputState.h"

namespace qor {

using BS = InputState::ButtonState;
using engine::Vector3;
using RS = BOSS_Robottino::RobottinoState;

void MG_VALIX_ROBOTBOSS_NODE::Initialize() {
  _minigame = LVL_PLANE_BOSS_ROBOTTINO::instance.Get();
  _moveToRoboTin = std::make_shared<MOVETO_SCENEOBJECT>();
  _moveToRoboTin->maxDist = 0.1f;
  _grab = std::make_shared<GRAB_PICKABLEITEM>();
  // The link is a raw pointer, so _grab has to stay alive as long as the move node; both are held
  // as members. Grabbing follows once the partner is within 0.1 of the can.
  _moveToRoboTin->yes = _grab.get();
}

// With the robot at z 3 and the partner at 0, the move is the reversed up vector, toward lower z;
// with the robot at 1 and the partner at 2 it is the up vector. At exactly 1.5, or past the limits
// of -1 and 5, no input is written.
bool MG_VALIX_ROBOTBOSS_NODE::Dodge(float robotZ, float myZ, bool run) {
  Vector3 move(0.0f);
  if (robotZ > 1.5f && myZ > -1.0f)
    move = -moveUpVector;
  else if (robotZ < 1.5f && myZ < 5.0f)
    move = moveUpVector;
  else
    return false;
  input().moveVector = move;
  if (run) input().run = BS::PRESSING;
  input().lookVector = Vector3(1.0f, 0.0f, 0.0f);
  return true;
}

void MG_VALIX_ROBOTBOSS_NODE::Do() {
  _result = false;
  // The phase may not have executed yet when Initialize ran, so the lookup is retried until it
  // succeeds.
  if (!_minigame) _minigame = LVL_PLANE_BOSS_ROBOTTINO::instance.Get();
  LVL_PLANE_BOSS_ROBOTTINO* mg = _minigame.Get();
  BOSS_Robottino* robot = mg ? mg->robottino.Get() : nullptr;
  Character* me = character();
  if (!mg || !robot || !me) return;
  const float robotZ = robot->transform().position().z;
  const float myZ = me->transform().position().z;
  switch (robot->state) {
    case RS::RELOADING: {
      if (const CharacterInteractions* in = me->interactions(); in && in->HasItemInHands()) {
        input().attack1 = BS::DOWN;
        _tinToThrow.Reset();
        return;
      }
      RoboTin* tin = _tinToThrow.Get();
      if (!tin || tin->state() == PickableItem::STATE::PICKED || tin->state() == PickableItem::STATE::DROPPING) {
        _tinToThrow.Reset();
        for (engine::Collider* col : engine::Physics::OverlapSphere(me->transform().position(), 10.0f)) {
          RoboTin* can = col ? col->gameObject()->GetComponent<RoboTin>() : nullptr;
          // Takes the first suitable can the overlap returns, not the nearest. Cans that are held,
          // flying or higher than 2 units are passed over.
          if (can && can->state() != PickableItem::STATE::PICKED && can->transform().position().y <= 2.0f &&
              !can->flying()) {
            _tinToThrow = can;
            break;
          }
        }
        // The search uses up this call; walking to the can found starts with the next one.
        return;
      }
      _moveToRoboTin->SetSceneObject(tin->gameObject());
      context()->pickableItem = tin;
      _moveToRoboTin->Exec(*context());
      input().lookVector = Vector3(1.0f, 0.0f, 0.0f);
      return;
    }
    case RS::MOVE:
      Dodge(robotZ, myZ, false);
      return;
    default:
      Dodge(robotZ, myZ, true);
      return;
  }
}

void MG_VALIX_ROBOTBOSS_AIM_NODE::Do() {
  _result = false;
  // Unscaled time keeps the intervals the same when the game's time scale changes.
  _randomTime += engine::Time::unscaledDeltaTime();
  if (_randomTime > _randomMaxTime) {
    _randomMaxTime = static_cast<float>(engine::Random::Range(3, 10));
    _randomTime = 0.0f;
    input().attack0 = BS::DOWN;
  }
}

void RegisterRobotFightNodes(engine::TypeRegistry& reg) {
  reg.Class<MG_VALIX_ROBOTBOSS_NODE>("MG_VALIX_ROBOTBOSS_NODE").Base<ZFC::YesNo>();
  reg.Class<MG_VALIX_ROBOTBOSS_AIM_NODE>("MG_VALIX_ROBOTBOSS_AIM_NODE").Base<ZFC::YesNo>();
}

}  // namespace qor
