#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The train levels' background sound: the train seen from outside with the plains' wind, inside
/// one or the other wagon, or the boss loop; and the slow-motion snapshot of the boss's bullet time.
class LVL_TRAIN_Audio : public engine::Component {
 public:
  enum class TRAINSFX { EXTRERN = 0, INTERN0 = 1, INTERN1 = 2, BOSS = 3 };
  static inline engine::Ref<LVL_TRAIN_Audio> instance;

  std::string trainExternLOOP, trainInternWagon0, trainInternWagon1, trainExternBoss, westWind;
  TRAINSFX _currentTrain = TRAINSFX::EXTRERN;

  void SwitchTrainMode(TRAINSFX sfx);
  /// The outside loop's "Location" (0 far, 1 near, 2 on the train); nothing before the outside loop.
  void SetTrainLocation(float value);
  void EnableSlowMotion();
  void DisableSlowMotion();
  [[nodiscard]] bool slowMotion() const { return _slowMotion; }
  [[nodiscard]] bool windPlaying() const { return _windEvent.IsValid() && !_windStopped; }
  [[nodiscard]] const engine::EventInstance& trainEvent() const { return _trainEvent; }

  void Awake() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::EventInstance Play(const std::string& path);
  engine::EventInstance _trainEvent, _windEvent, _bulletTimeSnapShot;
  bool _hasLocation = false, _slowMotion = false, _windStopped = false;
};

}  // namespace qor
