#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

class Object;
namespace audio {
struct AudioState;
}

/// How a stop ends an instance: at once, or after the event's fade-out time.
enum class StopMode { AllowFadeout, Immediate };

/// Where an instance is in its life. Starting lasts until the next audio update.
enum class PlaybackState { Stopped, Starting, Playing, Stopping };

/// Position and velocity of a sound or of the listener, in world units.
struct Attributes3D {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
};

class ParameterHandle;

/// A weak handle to one playing (or created) event or snapshot. Every call on an invalid handle
/// does nothing and queries give neutral values; a handle never dangles, also across engines.
class EventInstance {
 public:
  EventInstance() = default;

  /// The instance still exists: not yet released, or released but still sounding.
  [[nodiscard]] bool IsValid() const;
  /// Starts it (restarts it from the beginning when it plays already).
  void Start() const;
  /// Stops it; AllowFadeout lets it fade over the event's fade-out time.
  void Stop(StopMode mode = StopMode::AllowFadeout) const;
  /// Freezes or resumes its timeline and fades.
  void SetPaused(bool paused) const;
  [[nodiscard]] bool GetPaused() const;
  [[nodiscard]] PlaybackState GetPlaybackState() const;
  /// Starting, playing or fading out.
  [[nodiscard]] bool IsPlaying() const;
  /// It frees itself once stopped (at once when it is not playing); the handle then reads invalid.
  /// Releasing twice is harmless.
  void Release() const;

  void SetVolume(float volume) const;
  [[nodiscard]] float GetVolume() const;
  void SetPitch(float pitch) const;
  [[nodiscard]] float GetPitch() const;

  /// Positions the instance (3D events are attenuated and panned from it).
  void Set3DAttributes(const Attributes3D& attributes) const;
  void Set3DAttributes(const Vector3& position, const Vector3& velocity = Vector3(0.0f)) const;
  [[nodiscard]] Attributes3D Get3DAttributes() const;
  /// Follows `object` (its position, and its motion as velocity) after each LateUpdate; nullptr detaches.
  void AttachTo(Object* object) const;

  /// Sets a parameter by name; false (nothing set) when the event has none of that name.
  bool SetParameter(std::string_view name, float value) const;
  [[nodiscard]] std::optional<float> GetParameterValue(std::string_view name) const;
  [[nodiscard]] bool HasParameter(std::string_view name) const;
  /// A handle to one parameter; invalid when the event has none of that name.
  [[nodiscard]] ParameterHandle GetParameter(std::string_view name) const;

  /// The event or snapshot path ("" when invalid).
  [[nodiscard]] std::string path() const;
  [[nodiscard]] bool IsSnapshot() const;

  [[nodiscard]] bool operator==(const EventInstance&) const = default;

 private:
  friend class AudioSystem;
  friend class ParameterHandle;
  friend struct audio::AudioState;
  EventInstance(std::uint32_t system, std::uint32_t index, std::uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  std::uint32_t system_ = 0;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

/// One named parameter of one instance, looked up once.
class ParameterHandle {
 public:
  ParameterHandle() = default;
  /// Its instance is valid and has the parameter.
  [[nodiscard]] bool IsValid() const;
  void SetValue(float value) const;
  [[nodiscard]] float GetValue() const;
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] EventInstance instance() const { return instance_; }

 private:
  friend class EventInstance;
  ParameterHandle(EventInstance inst, int index, std::string name)
      : instance_(inst), index_(index), name_(std::move(name)) {}
  EventInstance instance_;
  int index_ = -1;
  std::string name_;
};

}  // namespace engine
