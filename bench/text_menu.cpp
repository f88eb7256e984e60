// A menu button showing one very long sentence, frame after frame: a GUIButton with its outline of
// ten meshes (as the menus build it), a camera, and the whole engine on the null renderer, so the
// per-frame work of texts (culling, batching, the outline's colour flicker) runs as in a menu.
// "raw" shows the 100 KB text as it is; "sentence" takes it through a language file, as the game does.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "bench/GameBench.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMesh.h"
#include "game/services/Localization.h"
#include "game/ui/GUIButton.h"

namespace {

constexpr std::size_t kSentenceBytes = 100 * 1024;

std::string LongSentence() {
  // Words and line breaks, as a translator's runaway paste would look.
  static const char* words[] = {"press", "start", "to", "fight", "the", "harbour", "gang", "again"};
  std::string s;
  for (std::size_t i = 0; s.size() < kSentenceBytes; ++i) {
    s += words[i % 8];
    s += i % 12 == 11 ? "#n" : " ";
  }
  s.resize(kSentenceBytes);
  return s;
}

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void MenuFrame(benchmark::State& state, bool throughLanguageFile) {
  qorbench::GameBench bench("text");
  engine::testing::Runner& runner = bench.runner();
  engine::Object* cam = engine::Object::Create("Camera");
  cam->transform().SetPosition(engine::Vector3(0, 0, -10));
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(18);

  engine::Object* o = engine::Object::Create("Button");
  engine::Object* t = engine::Object::Create("Text");
  t->transform().SetParent(&o->transform());
  t->AddComponent<engine::TextMesh>();
  engine::Object* sh = engine::Object::Create("Shadow");
  sh->transform().SetParent(&t->transform());
  sh->AddComponent<engine::TextMesh>();
  o->SetActive(false);
  auto* button = o->AddComponent<qor::GUIButton>();
  button->SelectOnStart = true;  // the outline flickers every frame
  o->SetActive(true);
  runner.Step(2);

  std::string text = LongSentence();
  if (throughLanguageFile) {
    auto dict = qor::Localization::LoadFromString("<LocalizationDictionary><Sentence ID=\"LONG\">" + text +
                                                  "</Sentence></LocalizationDictionary>");
    if (!dict) {
      state.SkipWithError("the dictionary did not load");
      return;
    }
    dict->Initialize("bench");
    text = dict->GetSentence("LONG");
  }
  button->SetText(text);
  runner.Step();
  for (auto _ : state) runner.Step();
  state.counters["shown_bytes"] = static_cast<double>(button->text->text().size());
  state.counters["peak_MB"] = PeakMegabytes();
}

void BM_MenuLongText_raw(benchmark::State& state) { MenuFrame(state, false); }
void BM_MenuLongText_sentence(benchmark::State& state) { MenuFrame(state, true); }
BENCHMARK(BM_MenuLongText_raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuLongText_sentence)->Unit(benchmark::kMillisecond);

}  // namespace
