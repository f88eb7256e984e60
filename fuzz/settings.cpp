// Saved settings documents (options, game progress, key remaps, skins): each is read as every
// document type (a root of another name is refused), and what a document reads into writes out as
// text that reads back.
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/CharacterSkinSetsLibrary.h"
#include "game/services/GameConfig.h"
#include "game/services/KeyboardRemap.h"
#include "game/services/Options.h"
#include "game/services/Serializer.h"
#include "game/services/UserSaveObject.h"

namespace {

template <typename T>
void ReadAndRewrite(const std::string& text) {
  auto read = qor::Serializer::FromString<T>(text);
  if (!read) return;
  const std::string written = qor::Serializer::ToString(*read);
  if (written.empty()) qor_fuzz::Fail("a settings document that read could not be written");
  if (!qor::Serializer::FromString<T>(written)) qor_fuzz::Fail("a written settings document did not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qor_fuzz::Quiet();
  static const bool registered = [] {
    auto& reg = engine::TypeRegistry::Get();
    qor::UserSaveObject::Register(reg);
    qor::Options::Register(reg);
    qor::GameConfig::Register(reg);
    qor::KeyboardRemap::Register(reg);
    qor::CharacterSkinSetsLibrary::Register(reg);
    return true;
  }();
  (void)registered;
  const std::string text(qor_fuzz::Text(data, size));
  ReadAndRewrite<qor::Options>(text);
  ReadAndRewrite<qor::GameConfig>(text);
  ReadAndRewrite<qor::KeyboardRemap>(text);
  ReadAndRewrite<qor::CharacterSkinSetsLibrary>(text);
  return 0;
}
