#include "engine/render/RenderDevice.h"

namespace engine {

std::unique_ptr<RenderDevice> CreateGlDevice(int, int, bool, bool) { return nullptr; }

}  // namespace engine
