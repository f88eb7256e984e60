// XML and JSON throughput on settings-sized records: a language file of 500 sentences and a
// notifications document of 50 entries.
#include <benchmark/benchmark.h>

#include "engine/serial/Json.h"
#include "engine/serial/Xml.h"

namespace {

// Measures writing and reading XML and reading JSON through the engine's reflected types. Register
// describes the structs to the type registry and has to run before any of them is saved or loaded,
// so each benchmark calls it first. The input is built before the timed loop, and the two reading
// benchmarks also report bytes per second from the length of their text.
struct Sentence {
  std::string id, description, text;
};
struct Dictionary {
  std::vector<Sentence> sentences;
};
// Register gives these fields the same names as the keys in the JSON text below; a renamed key has
// to change in both.
struct Entry {
  std::string titleENG, contentENG, smallIcon;
  int day = 0, month = 0, year = 0, hours = 0, minutes = 0;
};
struct Pending {
  std::vector<Entry> notifications;
};

void Register() {
  // The benchmarks share one process and the library may call each function several times, so the
  // flag keeps the types from being registered again.
  static bool done = false;
  if (done) return;
  done = true;
  auto& reg = engine::TypeRegistry::Get();
  reg.Class<Sentence>("Bench.Sentence")
      .Field("ID", &Sentence::id, {.xmlAttribute = true})
      .Field("description", &Sentence::description, {.xmlAttribute = true})
      .Field("text", &Sentence::text, {.xmlText = true});
  reg.Class<Dictionary>("LocalizationDictionary").Field("sentenceArray", &Dictionary::sentences, {.xmlName = "Sentence", .xmlFlat = true});
  reg.Class<Entry>("Bench.Entry")
      .Field("titleENG", &Entry::titleENG)
      .Field("contentENG", &Entry::contentENG)
      .Field("smallIcon", &Entry::smallIcon)
      .Field("day", &Entry::day)
      .Field("month", &Entry::month)
      .Field("year", &Entry::year)
      .Field("hours", &Entry::hours)
      .Field("minutes", &Entry::minutes);
  reg.Class<Pending>("Bench.Pending").Field("notifications", &Pending::notifications);
}

// The identifiers run from SENTENCE_0 to SENTENCE_499, so no two records are alike.
Dictionary MakeDictionary() {
  Dictionary d;
  for (int i = 0; i < 500; ++i)
    d.sentences.push_back({"SENTENCE_" + std::to_string(i), "menu text", "A sentence of ordinary length#nwith a break " + std::to_string(i)});
  return d;
}

void BM_XmlSaveLanguageFile(benchmark::State& state) {
  Register();
  const Dictionary d = MakeDictionary();
  for (auto _ : state) benchmark::DoNotOptimize(engine::xml::SaveToString(d));
}
BENCHMARK(BM_XmlSaveLanguageFile);

void BM_XmlLoadLanguageFile(benchmark::State& state) {
  Register();
  // The text comes from the same writer that the save benchmark times, which keeps the loaded form
  // in step with the registered fields.
  const std::string text = engine::xml::SaveToString(MakeDictionary()).value();
  for (auto _ : state) benchmark::DoNotOptimize(engine::xml::LoadFromString<Dictionary>(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_XmlLoadLanguageFile);

void BM_JsonReadNotifications(benchmark::State& state) {
  Register();
  std::string text = "{\"notifications\":[";
  for (int i = 0; i < 50; ++i)
    text += std::string(i ? "," : "") +
            R"({"titleENG":"Title","contentENG":"Some text for the notification","smallIcon":"","imageUrl":"x",)"
            R"("day":1,"month":2,"year":2026,"hours":10,"minutes":30})";
  text += "]}";
  for (auto _ : state) benchmark::DoNotOptimize(engine::json::FromString<Pending>(text));
  // Total over the run: the text's length times the iterations, from which the library works out
  // the rate.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonReadNotifications);

}  // namespace
