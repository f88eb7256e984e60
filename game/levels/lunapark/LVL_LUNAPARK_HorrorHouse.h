#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

namespace LVL_LUNAPARK_HORRORHOUSE {

/// One car of the horror-house ride, with the beaten enemies it carries hidden until the brawl
/// throws them out.
class HorrorTrack : public engine::Component {
 public:
  int defeatedEnemyCount = 0;
  std::vector<engine::Ref<engine::Object>> DisabledHorrorTrackEnemies;

  /// Shows one of the car's hidden enemies; false when none is left.
  bool EnableEnemy();
  static void Register(engine::TypeRegistry& reg);
};

/// The ride: a car leaves the start 1 s after the ride starts and then every 4 s, gliding to the
/// end in 30 s, its sound the louder the more enemies it carries.
class HorrorHouse : public engine::Component {
 public:
  static constexpr const char* kBarrow = "event:/LEVELS/LUNAPARK/ENVIROMENT/HorrorHouse_Barrow";
  static constexpr float kFirstLaunch = 1.0f;
  static constexpr float kLaunchEvery = 4.0f;
  static constexpr float kRunTime = 30.0f;

  engine::Ref<engine::Object> horrorTraksStartPos;
  engine::Ref<engine::Object> horrorTraksEndPos;
  std::vector<engine::Ref<HorrorTrack>> HorrorTraks;
  int iHorrorTrack = 0;

  void Start() override;
  void Update() override;
  /// Launches the next car.
  void StartTrack();
  /// Shows one hidden enemy, preferring the car that leaves next; false when every car is full.
  bool EnableEnemy();
  void PlayHorrorTrackEvent(float intensity, engine::Object* object);
  /// The intensity the last launch played its sound at.
  [[nodiscard]] float lastIntensity() const { return _lastIntensity; }
  static void Register(engine::TypeRegistry& reg);

 private:
  float _nextLaunch = kFirstLaunch;
  float _clock = 0.0f;
  float _lastIntensity = 0.0f;
};

}  // namespace LVL_LUNAPARK_HORRORHOUSE

}  // namespace qor
