#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Rigidbody;
class Collider;
class Sprite;
}  // namespace engine

namespace qor {

class Chase_Car;

/// The traffic pool: cars made from templates, released 30 units ahead of the heroes' car and taken
/// back when they fall out of range; returned cars are reused oldest first.
class Chase_NPC_Spawner : public engine::Component {
 public:
  [[nodiscard]] static Chase_NPC_Spawner* Instance() { return instance_.Get(); }

  engine::Ref<Chase_Car> bossCar;
  std::vector<engine::Ref<Chase_Car>> templateCar;
  std::vector<engine::Ref<Chase_Car>> spawnedCars;
  std::vector<engine::Ref<Chase_Car>> carPool;

  Chase_Car* GetACar();
  void ReturnACar(Chase_Car* car);
  void SpawnRandomCar();
  /// Most traffic vehicles on the road outside the second phase at `difficulty` (0 easy .. 2 hard).
  [[nodiscard]] static int Cap(int difficulty) { return 4 + 2 * difficulty; }

  void Awake() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  static inline engine::Ref<Chase_NPC_Spawner> instance_;
};

enum class ChaseObstacleType { SMALL = 0, MEDIUM = 1, STATIC = 2, GROUND = 3 };

/// A road obstacle: flies off and fades when a car hits it; with a trigger collider, a patch that
/// brakes the cars driving through it.
class Chase_Obstacle : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::Collider> collider;
  engine::Ref<engine::Sprite> my_sprite;
  ChaseObstacleType obstacleType = ChaseObstacleType::SMALL;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);

 private:
  bool hit_ = false;
};

/// Hides the touch controls when something drives into its volume.
class Chase_DisableMobileTrigger : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> MobileInputs;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);
};

/// The lane car an object carries, on itself or (for a collider below its body) on its body's object.
[[nodiscard]] Chase_Car* ChaseCarOn(engine::Object* o);

}  // namespace qor
