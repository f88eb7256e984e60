#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class LevelLogic;

/// An invisible volume that shows its objects while `enteringObject` is inside it.
class LVL_HARBOR_ActivateJumpOnArea : public engine::Component {
 public:
  engine::Ref<engine::Object> enteringObject;
  std::vector<engine::Ref<engine::Object>> activateObjects;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] bool IsEntering(const engine::Collider& other) const;
};

/// Sets at creation whether players may join or leave.
class LVL_HARBOR_EnableDisableJoin : public engine::Component {
 public:
  bool enableJoin = true;
  void Start() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Jumps the level logic straight to the warehouse fight at creation (the warehouse scene's start).
class LVL_HARBOR_EnterStorage : public engine::Component {
 public:
  engine::Ref<LevelLogic> logic;
  void Start() override;
  static void Register(engine::TypeRegistry& reg);
};

/// A volume that switches platforms on and off by which heroes humans play, when a human's hero enters.
class LVL_HARBOR_InitializePlatfroms : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> bothActivate, bothDeactivate, gormActivate, gormDeactivate, valixActivate,
      valixDeactivate;
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);
};

/// A ship bobbing (and, with `rotate`, rolling) about where it was placed.
class Shippolo : public engine::Component {
 public:
  bool rotate = false;
  float intensity = 1.0f;
  engine::Vector3 op{0.0f};
  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
