#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Transform;
class Object;
}  // namespace engine

namespace qor {

/// One named event parameter value.
struct AudioParam {
  std::string name;
  float val = 0;
  AudioParam() = default;
  AudioParam(std::string n, float v) : name(std::move(n)), val(v) {}
};

/// The layer through which game code plays sound: events with parameters, one music track with its
/// "Fight" parameter, a secondary music layer, one-shots. Destroyed with its scene, it stops every sound.
class AudioManager : public engine::Component {
 public:
  static inline bool RELEASE_EVENT_AFTER_USE = true;
  bool dontCleanBusOnDestroy = false;

  /// The registered manager, else the scene's, else a new "_AUDIOMANAGER" object with one.
  [[nodiscard]] static AudioManager* instance();

  /// Starts `path` (at `position` unless it is the origin); released after start when
  /// RELEASE_EVENT_AFTER_USE. An empty path plays nothing and gives an empty instance.
  engine::EventInstance PlayEvent(const std::string& path, const engine::Vector3& position, float volume = 1.0f,
                                  const std::vector<AudioParam>& parameters = {});
  /// As above with 3D attributes taken from `source` (none: unpositioned).
  engine::EventInstance PlayEvent(const std::string& path, engine::Transform* source, float volume,
                                  bool releaseAfterStart, const std::vector<AudioParam>& parameters = {});
  static engine::EventInstance PlayMusic(const std::string& path, float volume = 1.0f);
  static void StopMusic();
  static engine::EventInstance PlaySecondaryMusic(const std::string& path, float volume = 1.0f);
  static void StopSecondaryMusic();
  void PlayOneShot(const std::string& path);
  void PlayOneShot(const std::string& path, engine::Object* sceneObject);

  // The music state (shared across scenes).
  static inline engine::EventInstance _currentMusicInstance;
  static inline std::string _currentMusicName;
  static inline engine::ParameterHandle _currentMusicInstanceFight;
  static inline engine::EventInstance _currentSecondaryMusicInstance;

  void Awake() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  static inline engine::Ref<AudioManager> _instance;
  engine::EventInstance Create(const std::string& path, const std::vector<AudioParam>& parameters);
};

}  // namespace qor
