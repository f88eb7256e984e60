// The sprite collection description.
#include "engine/sprite/SpriteCollection.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qor_fuzz::Quiet();
  auto collection = engine::SpriteCollection::Parse(qor_fuzz::Text(data, size), "fuzz/sprites.json");
  // A null result ends the input quietly; a parsed collection has each sprite's name looked up,
  // the found index being ignored.
  if (collection)
    for (const auto& s : collection->sprites) (void)collection->FindIndex(s.name);
  return 0;
}
