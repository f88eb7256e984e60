// The input map document: a broken one is refused whole, and what a loaded one saves loads again.
#include <string>

#include "engine/input/InputManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qor_fuzz::Quiet();
  engine::InputManager input;
  std::string error;
  if (!input.LoadMaps(qor_fuzz::Text(data, size), &error)) return 0;
  input.BeginFrame();
  input.Update();
  const std::string saved = input.SaveMaps();
  engine::InputManager again;
  if (!again.LoadMaps(saved, &error)) qor_fuzz::Fail("the saved maps of a loaded document did not load");
  return 0;
}
