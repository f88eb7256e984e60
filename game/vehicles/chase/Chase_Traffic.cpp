/*
 * Supplies the chase with ordinary traffic and handles what cars run into or drive through. Cars
 * go round between a pool and the road: a spawn takes one from the pool or copies a template,
 * places it and activates it, and a return deactivates it for the next spawn. Obstacles react to
 * chase cars only, by being knocked away on collision or by slowing a car inside their trigger.
 * Both rely on one lookup that finds the car behind an object that was touched.
 */
#include "game/vehicles/chase/Chase_Traffic.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/Sprite.h"
#include "engine/tween/Tweens.h"
#include "game/services/Options.h"
#include "game/vehicles/chase/Chase_Car.h"

namespace qor {

// A touched part may be a child of the car, so the search climbs to the nearest parent with a
// rigidbody. It ends there even if that body is no chase car, and a car higher up is not
// considered.
Chase_Car* ChaseCarOn(engine::Object* o) {
  if (!o) return nullptr;
  if (auto* c = o->GetComponent<Chase_Car>()) return c;
  for (engine::Transform* p = o->transform().parent(); p; p = p->parent())
    if (p->gameObject()->GetComponent<engine::Rigidbody>()) return p->gameObject()->GetComponent<Chase_Car>();
  return nullptr;
}

void Chase_NPC_Spawner::Awake() { instance_ = this; }

void Chase_NPC_Spawner::OnDestroy() {
  // Clears the shared instance only if it is still this one, so a spawner that has taken over
  // since is not wiped out.
  if (instance_.Get() == this) instance_ = {};
}

// Hands out the car that has waited longest. Entries are removed before they are tested, so
// handles of destroyed cars leave the pool for good and the loop ends.
Chase_Car* Chase_NPC_Spawner::GetACar() {
  while (!carPool.empty()) {
    engine::Ref<Chase_Car> car = carPool.front();
    carPool.erase(carPool.begin());
    if (car) return car.Get();
  }
  std::vector<Chase_Car*> templates;
  for (auto& t : templateCar)
    if (t) templates.push_back(t.Get());
  if (templates.empty()) {
    engine::Log::Error("Chase_NPC_Spawner: no traffic template, no car released");
    return nullptr;
  }
  Chase_Car* from = templates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
  engine::Object* copy = engine::Object::Instantiate(from->gameObject(), &transform());
  // The copy stays inactive until SpawnRandomCar has given it a place.
  copy->SetActive(false);
  return copy->GetComponent<Chase_Car>();
}

// May be called twice for one car: the pool takes it only once, as a second entry would let the
// same car be spawned again while it is on the road.
void Chase_NPC_Spawner::ReturnACar(Chase_Car* car) {
  if (!car) return;
  std::erase_if(spawnedCars, [car](const engine::Ref<Chase_Car>& c) { return c.Get() == car; });
  if (std::none_of(carPool.begin(), carPool.end(), [car](const auto& c) { return c.Get() == car; }))
    carPool.push_back(car);
  car->gameObject()->SetActive(false);
}

void Chase_NPC_Spawner::SpawnRandomCar() {
  // Destroyed cars are dropped first, so the limit below counts living ones. Phase 2 ignores that
  // limit.
  std::erase_if(spawnedCars, [](const engine::Ref<Chase_Car>& c) { return !c; });
  const int phase = ChasePhase();
  const int difficulty = static_cast<int>(Options::instance().difficultyLevel.enumValue());
  if (phase != 2 && static_cast<int>(spawnedCars.size()) > Cap(difficulty)) return;
  Chase_Car* car = GetACar();
  if (!car) return;
  car->transform().SetParent(&transform(), false);
  const float x = LaneX(engine::Random::Range(0, 4));
  engine::Transform* root = ChaseCarRoot();
  float z = (root ? root->position().z : 0.0f) + 30;
  // Keeps the new car clear of the truck. With the heroes at 100 the place is 130; a truck at 120
  // lies within 15 of it, so the car moves to 135, while a truck at 150 changes nothing.
  if (bossCar) {
    const float truck = bossCar->transform().position().z;
    if (truck > z - 15 && truck < z + 15) z = truck + 15;
  }
  car->transform().SetLocalPosition(engine::Vector3(x, car->transform().localScale().y / 2, z));
  // Placed and listed before it is activated, so a car that reads its lane on activation sees its
  // final position.
  spawnedCars.push_back(car);
  car->gameObject()->SetActive(true);
}

void Chase_NPC_Spawner::Register(engine::TypeRegistry& reg) {
  reg.Class<Chase_NPC_Spawner>("Chase_NPC_Spawner")
      .Base<engine::Component>()
      .Field("bossCar", &Chase_NPC_Spawner::bossCar)
      .Field("templateCar", &Chase_NPC_Spawner::templateCar);
}

void Chase_Obstacle::Start() {
  rigidbody = GetComponent<engine::Rigidbody>();
  collider = GetComponent<engine::Collider>();
  my_sprite = GetComponent<engine::Sprite>();
  if (!my_sprite) my_sprite = gameObject()->GetComponentInChildren<engine::Sprite>();
}

// Removes an obstacle that has dropped below the road.
void Chase_Obstacle::Update() {
  if (transform().position().y < -1) engine::Object::Destroy(gameObject());
}

void Chase_Obstacle::OnCollisionEnter(const engine::Collision& c) {
  engine::Object* other = c.rigidbody ? c.rigidbody->gameObject() : c.gameObject.Get();
  if (hit_ || !ChaseCarOn(other)) return;
  // The obstacle lingers for its fade, so this mark keeps later contacts from starting a second
  // one.
  hit_ = true;
  if (rigidbody && (obstacleType == ChaseObstacleType::STATIC || obstacleType == ChaseObstacleType::GROUND)) {
    // The old motion is cleared so that the kick alone decides the flight. Its direction is random
    // and its strength at most that of the impact: an impulse of 10 gives a kick of up to 10.
    rigidbody->SetVelocity(engine::Vector3(0.0f));
    rigidbody->AddForce(engine::Random::insideUnitSphere() * glm::length(c.impulse), engine::ForceMode::Impulse);
  }
  // Without its collider the obstacle cannot stop another car during the 2.5 seconds before it is
  // destroyed.
  if (collider) engine::Object::Destroy(collider.Get());
  if (engine::Sprite* s = my_sprite.Get()) {
    engine::Object* self = gameObject();
    engine::Tweens::FadeOf(*s, 0, 2.5f).OnComplete([self] { engine::Object::Destroy(self); });
  } else {
    engine::Object::Destroy(gameObject(), 2.5f);
  }
}

namespace {
// Gives the body behind a collider, or null when there is none or it belongs to no chase car.
engine::Rigidbody* CarBody(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  if (!body || !ChaseCarOn(body->gameObject())) return nullptr;
  return body;
}
}  // namespace

void Chase_Obstacle::OnTriggerEnter(engine::Collider& other) {
  // Tripled here and divided by the same 3 in OnTriggerExit, so the two factors have to change
  // together.
  if (engine::Rigidbody* body = CarBody(other)) body->drag *= 3;
}

void Chase_Obstacle::OnTriggerStay(engine::Collider& other) {
  // The counterforce equals the velocity, so a fast car is braked harder: 20 forward gives a force
  // of 20 backward.
  if (engine::Rigidbody* body = CarBody(other)) body->AddForce(-body->velocity(), engine::ForceMode::Force);
}

void Chase_Obstacle::OnTriggerExit(engine::Collider& other) {
  if (engine::Rigidbody* body = CarBody(other)) body->drag /= 3;
}

void Chase_Obstacle::Register(engine::TypeRegistry& reg) {
  reg.Enum<ChaseObstacleType>("ChaseObstacleType", {{"SMALL", ChaseObstacleType::SMALL},
                                                    {"MEDIUM", ChaseObstacleType::MEDIUM},
                                                    {"STATIC", ChaseObstacleType::STATIC},
                                                    {"GROUND", ChaseObstacleType::GROUND}});
  reg.Class<Chase_Obstacle>("Chase_Obstacle")
      .Base<engine::Component>()
      .Field("obstacleType", &Chase_Obstacle::obstacleType);
}

// Reacts to whatever collider enters, without asking for a car, and nothing here switches the
// inputs on again.
void Chase_DisableMobileTrigger::OnTriggerEnter(engine::Collider&) {
  engine::Log::Debug("DISABLE MOBILE INPUT");
  for (auto& o : MobileInputs)
    if (o) o->SetActive(false);
}

void Chase_DisableMobileTrigger::Register(engine::TypeRegistry& reg) {
  reg.Class<Chase_DisableMobileTrigger>("Chase_DisableMobileTrigger")
      .Base<engine::Component>()
      .Field("MobileInputs", &Chase_DisableMobileTrigger::MobileInputs);
}

}  // namespace qor
