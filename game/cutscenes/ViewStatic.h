#pragma once

namespace engine {
class Noise;
}

namespace qor {

/// Static over a security monitor's view: its noise effect switched on or off, and with it the sprite
/// beside the effect that draws the view through the monitor static shader at the effect's intensity.
/// An image effect only grains what a camera renders, and the monitors' views are sprites.
void SetViewStatic(engine::Noise* noise, bool on);

}  // namespace qor
