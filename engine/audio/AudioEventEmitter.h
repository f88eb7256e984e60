#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// A parameter value an emitter gives its event.
struct AudioEmitterParameter {
  std::string name;
  float value = 0.0f;
};

/// Plays one event from a scene object, following it; code sets its parameters by name.
class AudioEventEmitter : public Component {
 public:
  std::string eventPath;
  bool playOnStart = true;
  bool stopOnDestroy = true;
  bool allowFadeout = true;
  bool followObject = true;
  float volume = 1.0f;
  std::vector<AudioEmitterParameter> parameters;

  void Start() override;
  void OnDestroy() override;

  /// (Re)starts the event with the stored parameters; the previous instance is stopped at once.
  void Play();
  /// Stops it, fading out when `allowFadeout`.
  void Stop();
  /// Stores the value (for later plays) and sets it on the playing instance.
  void SetParameter(std::string_view name, float value);
  [[nodiscard]] bool IsPlaying() const { return instance_.IsPlaying(); }
  [[nodiscard]] EventInstance instance() const { return instance_; }

  static void Register(TypeRegistry& reg);

 private:
  EventInstance instance_;
};

}  // namespace engine
