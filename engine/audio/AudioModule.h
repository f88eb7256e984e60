#pragma once
#include <memory>

namespace engine {
class Engine;
}

namespace engine::audio {

class AudioDevice;

/// Installs the audio service on `device` (the null device when it did not open), loads the bank
/// "audio/bank" and adds the frame hooks. Install() picks the device from the engine's config.
void InstallWith(Engine& engine, std::unique_ptr<AudioDevice> device);

}  // namespace engine::audio
