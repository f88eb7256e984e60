// Language files: the XML reader into the sentence dictionary, then the lookups the game makes.
#include "engine/reflect/TypeRegistry.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qor_fuzz::Quiet();
  static const bool registered = [] {
    qor::Localization::Register(engine::TypeRegistry::Get());
    return true;
  }();
  (void)registered;
  auto dict = qor::Localization::LoadFromString(std::string(qor_fuzz::Text(data, size)));
  if (!dict) return 0;
  dict->Initialize();
  for (const auto& s : dict->sentenceArray) (void)dict->GetSentence(s.ID);
  return 0;
}
