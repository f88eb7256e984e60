#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;

/// Footsteps of a hero: on the walk clips' step events it plays the step sound chosen by the ground
/// under the fighter, puffs dust at the stepping foot and, when asked, rumbles the pads of human
/// players nearby.
class FootStepPlayer : public engine::Component {
 public:
  /// A fixed sound for every step; empty: chosen by the ground.
  std::string audioEvent;
  /// The fighter whose steps these are (set by whoever adds the component).
  engine::Ref<Character> character;
  /// The heroes' audio folder; empty: "GORM" for the level's first hero, "VALIX" otherwise.
  std::string folder;
  /// Rumbles the human heroes' pads on each step.
  bool gamepadVibrationOnStep = false;

  FootStepPlayer();

  /// The step event name for a ground tag (an unlisted tag walks on gravel, logged once).
  [[nodiscard]] std::string EventNameForGround(const std::string& groundTag);
  /// The step sound's full path for a ground tag.
  [[nodiscard]] std::string SoundPath(const std::string& groundTag);
  /// Seconds a step rumbles a human hero `distance` units away: up to half a second, none from 10 on.
  [[nodiscard]] static float StepRumbleDuration(float distance);
  /// Rumbles `playerCharacter`'s pads when a human drives it (computer heroes are skipped).
  void VibratePlayerCharacter(Character* playerCharacter);

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void MakeDust(bool rightFoot);

  std::map<std::string, std::string> _eventsByTagMaterial_Walk;
  std::set<std::string> _warnedTags;
};

}  // namespace qor
