#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/EventInstance.h"
#include "engine/base/Math.h"

namespace engine {

class Object;

namespace audio {
class AudioDevice;
class NullAudioDevice;
struct Bank;
struct AudioState;
}  // namespace audio

/// A mixing bus of the bank ("bus:/" is the master). Weak, like EventInstance.
class Bus {
 public:
  Bus() = default;
  [[nodiscard]] bool IsValid() const;
  /// Stops every event routed through this bus (snapshots are not on buses).
  void StopAllEvents(StopMode mode) const;
  void SetVolume(float volume) const;
  [[nodiscard]] float GetVolume() const;
  void SetPaused(bool paused) const;
  [[nodiscard]] bool GetPaused() const;
  void SetMute(bool mute) const;
  [[nodiscard]] bool GetMute() const;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  friend class AudioSystem;
  Bus(std::uint32_t system, std::string path) : system_(system), path_(std::move(path)) {}
  std::uint32_t system_ = 0;
  std::string path_;
};

/// A volume group ("vca:/MUSIC") scaling the buses it controls. Weak, like EventInstance.
class VCA {
 public:
  VCA() = default;
  [[nodiscard]] bool IsValid() const;
  /// Negative or not-a-number volumes count as 0.
  void SetVolume(float volume) const;
  [[nodiscard]] float GetVolume() const;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  friend class AudioSystem;
  VCA(std::uint32_t system, std::string path) : system_(system), path_(std::move(path)) {}
  std::uint32_t system_ = 0;
  std::string path_;
};

/// The event-based audio service: events by path, instances, buses, volume groups, snapshots and the
/// listener, over an output device. One per engine; main thread only.
class AudioSystem {
 public:
  /// Takes the device; a device that is not open is replaced by the null device (with a warning).
  explicit AudioSystem(std::unique_ptr<audio::AudioDevice> device);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The system of the running engine, or nullptr.
  [[nodiscard]] static AudioSystem* Current();

  /// Loads a bank document by resource path ("audio/bank"); false (logged) when it is missing.
  bool LoadBank(const std::string& resourcePath);
  /// Replaces the bank; running instances keep the definitions they started with.
  void SetBank(std::shared_ptr<const audio::Bank> bank);
  [[nodiscard]] bool HasEvent(std::string_view path) const;

  /// A stopped instance of an event or snapshot; invalid (logged once per path) when the bank lacks it.
  [[nodiscard]] EventInstance CreateInstance(std::string_view path);
  /// Fire and forget, unpositioned (3D events play at full level, centred).
  void PlayOneShot(std::string_view path);
  /// Fire and forget at a position.
  void PlayOneShot(std::string_view path, const Vector3& position);
  /// Fire and forget, following `object` (at the origin when it is none).
  void PlayOneShot(std::string_view path, Object* object);

  /// A bus by path; invalid (logged once) when the bank lacks it.
  [[nodiscard]] Bus GetBus(std::string_view path);
  /// A volume group by path; invalid (logged once) when the bank lacks it.
  [[nodiscard]] VCA GetVCA(std::string_view path);

  /// The listener follows `object` (usually the camera) after each LateUpdate; nullptr stops following.
  void SetListener(Object* object);
  [[nodiscard]] Object* listener() const;
  /// Places the listener by hand (used while it follows no object).
  void SetListenerAttributes(const Vector3& position, const Quaternion& rotation,
                             const Vector3& velocity = Vector3(0.0f));
  [[nodiscard]] Vector3 listenerPosition() const;

  /// Attached instances and the listener take their objects' positions (Phase::AfterLateUpdate).
  void UpdateAttachments(float unscaledDelta);
  /// Advances fades, timelines and snapshots and drives the device.
  void Update(float unscaledDelta);

  [[nodiscard]] audio::AudioDevice& device();
  /// The null device when that is what plays, else nullptr.
  [[nodiscard]] audio::NullAudioDevice* nullDevice();
  /// Instances alive (valid handles).
  [[nodiscard]] std::size_t InstanceCount() const;

 private:
  friend class EventInstance;
  friend class ParameterHandle;
  friend class Bus;
  friend class VCA;
  std::unique_ptr<audio::AudioState> state_;
};

}  // namespace engine
