#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/items/PickableItem.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Fruit of the throw battle. Its throw replaces physics with a scripted arc: a hero's throw flies
/// 40 units straight ahead; an enemy's flies high toward the spot its target stood on when the
/// enemy took aim, landing 3 units beyond. It breaks when the flight ends, hit or not.
class ThrowBattle_Item : public PickableItem {
 public:
  /// Flight rate of a hero's throw: the flight lasts 1 / speed seconds.
  float speed = 0.4f;
  /// Flight rate of an enemy's throw, by difficulty (easy, medium, hard).
  std::vector<float> speeds{0.4f, 0.7f, 1.0f};
  /// Where an enemy's throw aims (set by the AI that takes aim with this fruit).
  engine::Vector3 target{0.0f};
  /// Unit direction of a hero's throw.
  engine::Vector3 direction{0.0f};

  void Throw(const engine::Vector3& force) override;
  void OnEnemyHit() override;
  void OnObjectHit() override;

  /// The flight rate of an enemy throw for a difficulty index (out of range: the nearest end).
  [[nodiscard]] float EnemySpeed(int difficulty) const;
  static void Register(engine::TypeRegistry& reg);

 protected:
  void Initialize() override;
  /// The hero's straight throw: releases with no push, no gravity, and starts the flight.
  void ThrowAsHero(const engine::Vector3& force);
  /// Releases the fruit for a scripted flight (physics still detects the hits).
  void ReleaseForFlight(const engine::Vector3& push);
  void StartOnGame(engine::Routine r);
  engine::Routine HeroFlight();
  engine::Routine EnemyFlight();
};

/// Fruit that always flies the heroes' way, whoever throws it.
class ThrowBattle_ItemPlayer : public ThrowBattle_Item {
 public:
  ThrowBattle_ItemPlayer() { speed = 0.6f; }
  void Throw(const engine::Vector3& force) override;
  static void Register(engine::TypeRegistry& reg);

 protected:
  void Initialize() override;
};

namespace throwbattle {
/// The point of a flight at progress p between start s and end e, `height` units high at its top.
[[nodiscard]] engine::Vector3 ArcPoint(const engine::Vector3& s, const engine::Vector3& e, float p, float height);
}  // namespace throwbattle

}  // namespace qor
