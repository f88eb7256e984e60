#pragma once
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class Renderer;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class BreakableItem;

/// The rope bridge the island boss stands on. Three small trunks hold it up: when they are gone it
/// drops and sags, and its big trunks become hittable; hitting them one after the other wears it
/// down until it breaks. It swings all the while, turns its ropes with the swing and flashes white
/// when it takes damage; the fight hears of the two stages through `OnSecond` and `OnBreak`.
class LVL_ISLE_Bridge : public engine::Component {
 public:
  enum class STATE { FIRST = 0, FIRST_TO_SECOND = 1, SECOND = 2, BREAKING = 3, BROKEN = 4 };
  using EVENT = engine::Event<>;

  STATE state = STATE::FIRST;
  std::vector<engine::Ref<BreakableItem>> smallTrunks;
  std::vector<engine::Ref<BreakableItem>> bigTrunks;
  engine::Ref<engine::Object> bridgeRoot;
  engine::Ref<engine::Object> ropeDX, ropeSX;
  float waveTime = 0.0f;
  float waveAmp = 0.0f;
  float waveTarget = 0.0f;
  engine::Ref<engine::Object> staticGO, breakGO;
  engine::Ref<engine::Object> left, right;
  EVENT OnSecond;
  EVENT OnBreak;

  void Update() override;
  void hBigTrunkHit(BreakableItem* trunk);
  void ResetBigTrunkHit() { _lastTrunk.Reset(); }
  engine::Routine WhiteFlash();

  [[nodiscard]] float hp() const { return _hp; }
  [[nodiscard]] float stateTime() const { return _stateTime; }
  [[nodiscard]] BreakableItem* lastTrunk() const { return _lastTrunk.Get(); }
  /// Small trunks destroyed or broken.
  [[nodiscard]] int BrokenSmallTrunks() const;

  static void Register(engine::TypeRegistry& reg);

 private:
  void StageStep();
  void SwingStep();
  /// The big trunks hittable (collider, hit subscription, AI attraction) or not.
  void BigTrunksHittable(bool on);
  void SetFlash(float v);

  float _stateTime = 0.0f;
  int _lastBrokenSTCount = 0;
  float _hp = 10.0f;
  engine::Ref<BreakableItem> _lastTrunk;
  std::vector<engine::Ref<engine::Renderer>> _renderers;
  bool _renderersCollected = false;
  unsigned _hitSchedules = 0;
};

}  // namespace qor
