// Input scripts: every line parses or is skipped, and the commands play through the input layer.
#include <climits>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qor_fuzz::Quiet();
  engine::InputManager input;
  engine::ScriptedDevice device(input);
  device.LoadScript(qor_fuzz::Text(data, size), "fuzz.script");
  // Frame by frame while it is short, then the rest at once.
  for (long frame = 1; frame <= 64 && device.pending() > 0; ++frame) {
    input.BeginFrame();
    device.Apply(frame);
    input.Update();
  }
  input.BeginFrame();
  device.Apply(LONG_MAX);
  input.Update();
  return 0;
}
