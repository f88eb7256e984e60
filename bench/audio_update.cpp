// The audio update of a busy scene on the shipped bank and the null device: music with its fight
// layer, engine loops attached to moving cars with their parameters written every frame, and a
// stream of one-shots, released at once. Measures one AudioSystem frame (attachments and mix).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"

namespace {

void BM_AudioFrame(benchmark::State& state) {
  const int loops = static_cast<int>(state.range(0));
  engine::Log::SetConsole(false);
  engine::EngineConfig cfg;
  cfg.contentDir = std::string(QOR_SOURCE_DIR) + "/content";
  engine::Engine eng(engine::WithAllModules(cfg));
  engine::AudioSystem& audio = *eng.GetService<engine::AudioSystem>();

  engine::EventInstance music = audio.CreateInstance("event:/MUSIC/Virido_LOOP");
  music.Start();
  engine::ParameterHandle fight = music.GetParameter("Fight");
  std::vector<engine::Object*> cars;
  std::vector<engine::ParameterHandle> rpm;
  for (int i = 0; i < loops; ++i) {
    engine::Object* car = engine::Object::Create("Car");
    car->transform().SetPosition(engine::Vector3(static_cast<float>(i), 0, 0));
    engine::EventInstance e = audio.CreateInstance("event:/VEHICLE/Dunebuggy/BuggyEnemies");
    e.AttachTo(car);
    e.Start();
    cars.push_back(car);
    rpm.push_back(e.GetParameter("RPM"));
  }
  const char* shots[] = {"event:/GORM/PUGNI/FistL", "event:/GORM/PUGNI/FistM", "event:/GUI/Select",
                         "event:/OBJECT/WoodBoxSmash"};
  long frame = 0;
  for (auto _ : state) {
    ++frame;
    fight.SetValue(frame / 120 % 2 ? 1.0f : 0.0f);
    for (int i = 0; i < loops; ++i) {
      cars[i]->transform().Translate(engine::Vector3(0.1f, 0, 0));
      rpm[i].SetValue(620.0f + static_cast<float>((frame + i) % 3000));
    }
    audio.PlayOneShot(shots[frame % 4], engine::Vector3(static_cast<float>(frame % 50), 0, 0));
    audio.UpdateAttachments(1.0f / 60.0f);
    audio.Update(1.0f / 60.0f);
  }
  state.counters["instances"] = static_cast<double>(audio.InstanceCount());
}

}  // namespace

BENCHMARK(BM_AudioFrame)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);
