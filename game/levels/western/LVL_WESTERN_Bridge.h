#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class AnimationPlayer;
class BaseSprite;
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class BreakableItem;

/// The town's wooden bridge: it holds until the second hero reaches its far end, then collapses in
/// three waves of dust with two camera shakes and the barrel at its end breaking; from then on its
/// fallen deck is a slope to walk on that creaks and shakes under a hero near its middle. Beside it a
/// barrel dragged onto its mark turns into a climbable step.
class LVL_WESTERN_Bridge : public engine::Component {
 public:
  enum class STATE { BEGIN = 0, BROKEN = 1, WALKABLE = 2 };
  engine::Ref<engine::Object> endArea, midArea, platformArea;
  /// The fallen deck, shown when the collapse is over: the slope the heroes walk across the gap on
  /// (optional).
  engine::Ref<engine::Object> fallenArea;
  engine::Ref<engine::AnimationPlayer> bridgeAnim;
  std::string soundOnWalk, soundOnCrash;
  engine::Ref<engine::SpriteAnimator> smokePT0, smokePT1, smokePT2, smokePT3, smokeBig0, smokeBig1, smokeBig2,
      smokeHuge0, smokeHuge1, smokeUp0, smokeUp1;
  engine::Ref<BreakableItem> endBarrell;
  std::vector<engine::Ref<engine::BaseSprite>> pieces;
  STATE _state = STATE::BEGIN;
  engine::EventInstance _eventInstance;
  engine::Ref<engine::Object> climbableBarrel, climbableBarrelGround, draggableBarrel, ghostBarrel;

  void Update() override;
  [[nodiscard]] bool walkable() const { return _state == STATE::WALKABLE; }
  static void Register(engine::TypeRegistry& reg);

 private:
  void UpdateBarrel();
  void SteerPartner();
  void PlayWalkSound();
  engine::Routine Collapse();
};

}  // namespace qor
