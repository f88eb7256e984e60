#pragma once
// The audio system's insides, shared by its .cpp files; game code uses AudioSystem.h.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/scene/Object.h"

namespace engine::audio {

class NullAudioDevice;

struct LoadedSound {
  SoundData data;  ///< samples dropped once uploaded
  BufferId buffer = 0;
  bool ok = false;
};

/// Where one layer of a playing instance is.
struct LayerRun {
  int segment = -1;  ///< current segment; -1 before the start or once finished
  bool finished = false;
  double playhead = 0.0;  ///< seconds into the current sound
  LoadedSound* sound = nullptr;
  VoiceId voice = 0;
  float gate = 1.0f;
};

struct Instance {
  std::uint32_t generation = 1;
  bool used = false;
  std::string path;
  std::shared_ptr<const EventDef> event;        ///< set for events
  std::shared_ptr<const SnapshotDef> snapshot;  ///< set for snapshots
  PlaybackState state = PlaybackState::Stopped;
  bool paused = false;
  bool released = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  std::vector<float> params;
  bool has3D = false;
  Attributes3D attrs;
  bool attachedSet = false;
  Ref<Object> attached;
  bool havePrev = false;
  Vector3 prev{0.0f};
  float fade = 1.0f;       ///< stop-with-fade gain
  float intensity = 0.0f;  ///< snapshots: how far they act, 0..1
  std::vector<LayerRun> layers;
};

struct BusRun {
  std::string parent;
  float volume = 1.0f;
  bool paused = false;
  bool muted = false;
  // Mixed each update, parents included.
  float gain = 1.0f;
  float pitch = 1.0f;
  float lowpass = kNoLowpass;
  bool chainPaused = false;
};

struct VcaRun {
  float volume = 1.0f;
  std::vector<std::string> buses;
};

struct AudioState {
  std::uint32_t serial = 0;
  std::unique_ptr<AudioDevice> device;
  NullAudioDevice* null = nullptr;
  std::shared_ptr<const Bank> bank;
  std::vector<Instance> instances;
  std::vector<std::uint32_t> freeSlots;
  std::map<std::string, BusRun, std::less<>> buses;
  std::map<std::string, VcaRun, std::less<>> vcas;
  std::map<std::string, LoadedSound, std::less<>> sounds;
  std::set<std::string, std::less<>> loggedOnce;
  std::mt19937 rng{20261227u};

  Ref<Object> listenerTarget;
  bool listenerFollows = false;
  bool listenerHavePrev = false;
  Vector3 listenerPosition{0.0f};
  Quaternion listenerRotation{1, 0, 0, 0};
  Vector3 listenerVelocity{0.0f};

  /// The instance a handle names, or nullptr when the handle is stale or from another system.
  Instance* Resolve(std::uint32_t system, std::uint32_t index, std::uint32_t generation);
  EventInstance HandleOf(std::uint32_t index) const;
  std::uint32_t Allocate();
  void Free(Instance& inst);
  void Note(AudioRecord::Kind kind, std::string_view path, std::string_view detail = {}, float value = 0.0f);
  /// Logs `text` once per `key` for the life of this system.
  void LogOnce(const std::string& key, const std::string& text);
  LoadedSound* Sound(const std::string& key);
  void RebuildBuses();
  [[nodiscard]] bool RoutesThrough(const Instance& inst, std::string_view bus) const;

  // Instance behaviour (AudioPlayback.cpp).
  void Start(Instance& inst);
  void Stop(Instance& inst, StopMode mode);
  void Release(Instance& inst);
  void StopVoices(Instance& inst);
  void MixBuses();
  void UpdateSnapshot(Instance& inst, float dt);
  void UpdateEvent(Instance& inst, float dt);
};

}  // namespace engine::audio
