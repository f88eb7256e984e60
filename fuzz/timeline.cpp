// Cutscene timelines (content/timelines/): read with every game track and clip type registered,
// then their tracks and clips walked as a director does before it builds its graph.
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/timeline/TimelineAsset.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    return true;
  }();
  (void)registered;
  qor_fuzz::Quiet();
  auto timeline = engine::TimelineAsset::FromJson(std::string(qor_fuzz::Text(data, size)), "fuzz/timeline.json");
  if (!timeline) return 0;
  (void)timeline->duration();
  for (const auto& track : timeline->tracks) {
    if (!track) qor_fuzz::Fail("a loaded timeline holds an empty track");
    if (timeline->FindTrack(track->name) == nullptr) qor_fuzz::Fail("a loaded track is not found by its name");
    for (const auto& clip : track->GetClips()) {
      if (!clip || clip->parentTrack != track.get()) qor_fuzz::Fail("a loaded clip is not its track's");
      if (clip->asset) (void)clip->asset->duration();
    }
  }
  return 0;
}
