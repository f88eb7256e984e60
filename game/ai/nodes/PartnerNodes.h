#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/ai/flowchart/AINode.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class ClimbableElement;

// The computer partner's movement: follow the friend, walk to named places, revive a downed
// friend, keep out of the heroes' way, flee fighters marked to be avoided, stay in view.

/// Walks along the nav mesh to a scene object (named, or set by code); yes within `maxDist`.
class MOVETO_SCENEOBJECT : public ZFC::YesNo {
 public:
  std::string sceneObjectName;
  float maxDist = 1.5f;
  engine::Ref<engine::Object> sceneObjectReference;
  engine::Ref<ClimbableElement> climbable;
  engine::Vector3 _dist{0.0f};
  void SetSceneObject(engine::Object* o) { sceneObjectReference = o; }
  [[nodiscard]] bool validPath() const { return _validPath; }
  void Do() override;

 private:
  bool _validPath = false;
};
/// Follows the friend (or a minigame trigger the fighter may enter), running when far; yes when near.
class MOVETO_FRIEND : public ZFC::YesNo {
 public:
  std::string sceneObjectName;
  engine::Ref<engine::Object> sceneObjectReference;
  float range = 4.0f;
  void Do() override;
};
/// Walks away from the friend; yes when there is nowhere to go.
class MOVEAWAY_FROM_FRIEND : public ZFC::YesNo {
 public:
  std::string sceneObjectName;
  engine::Ref<engine::Object> sceneObjectReference;
  float _maxDist = 6.0f;
  void Do() override;
};
/// No while the friend is down: then walks to it and presses grab beside it.
class RES_FRIEND : public ZFC::YesNo {
 public:
  MOVETO_FRIEND moveTask;
  RES_FRIEND() { moveTask.range = 4.0f; }
  void Do() override;
};
/// Drifts out of the way of a hero within 1 unit (stands still while that hero walks into it).
class MOVE_AWAY_PLAYERS_AGENTS : public ZFC::Task {
 public:
  float _pushAwayTime = 0.0f;
  engine::Vector3 _lastMoveAwayVector{0.0f};
  void Do() override;
};
/// Fights what touches the fighter and flees fighters marked to be avoided.
class MOVE_AWAY_ENEMIES_TO_AVOID : public ZFC::Task {
 public:
  float _pushAwayTime = 0.0f;
  engine::Vector3 _lastTarget{0.0f};
  engine::Vector3 _delta{0.0f};
  void Do() override;

 private:
  void Push();
};
/// Near a screen edge: walks back toward the middle of the view (yes while doing so).
class MOVE_AWAY_FROM_SCREEN_BORDERS : public ZFC::YesNo {
 public:
  bool _runToCenter = false;
  void Do() override;
};

void RegisterPartnerNodes(engine::TypeRegistry& reg);

}  // namespace qor
