#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
class Sprite;
}  // namespace engine

namespace qor {

class Chase_Cadillac;

/// The road's exit: the heroes' car that drives in stops the chase, the camera flies to its end
/// view and a guide steers the car off the road before the next level loads; any other lane car is
/// guided off and removed.
class Chase_ExitTrigger : public engine::Component {
 public:
  engine::Ref<engine::Object> endPos1, endPos2, endPos3;
  engine::Ref<engine::Object> endCameraPos;
  engine::Ref<engine::Object> background;
  engine::Ref<Chase_Cadillac> cadillacHorns;
  float autoguideSpeed = 20;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine AutoGuide(engine::Ref<engine::Object> car);
};

/// Asked for a decoration as the heroes' car advances: moves the next street decoration of its list
/// ahead of the car, so a few sprites line the whole road.
class Horns_StreetDecorations : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> streetDecorations;
  std::vector<engine::Ref<engine::Object>> StreetDecorationsList;
  int maxDecorations = 0;
  /// How far ahead of the car a decoration is placed.
  float aheadOfCar = 48;
  engine::Ref<engine::Object> car;

  void SpawnDecoration();
  static void Register(engine::TypeRegistry& reg);

 private:
  std::size_t next_ = 0;
};

/// Five sky layers that shift with the car's sideways movement, slower for the farther ones.
class Miami_Sky_BG : public engine::Component {
 public:
  engine::Ref<engine::Object> backgruound1, backgruound2, backgruound3, backgruound4, backgruound5;
  engine::Ref<engine::Object> car;
  float lastParentX = 0, deltaPosX = 0;

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
