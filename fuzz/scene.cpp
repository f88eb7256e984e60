// Scene and template files, read with every engine and game type registered: built (a document
// of one root object as a template's assets, any other as a scene; neither activated, as that runs
// game behaviour rather than the reader), then destroyed.
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Modules.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/testing/Runner.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameTypes.h"

namespace {

void BuildAndDestroy(const nlohmann::json& doc, bool asAssets) {
  auto roots = engine::SceneLoader::Build(doc, "fuzz/scene.json", asAssets);
  for (engine::Object* root : roots)
    if (root && root->IsAlive()) engine::Object::DestroyImmediate(root);
  engine::World::Current().FlushDestroys();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::testing::Runner* runner = [] {
    auto* r = new engine::testing::Runner(engine::WithAllModules(engine::testing::Runner::DefaultConfig()));
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    return r;
  }();
  (void)runner;
  qor_fuzz::Quiet();
  nlohmann::json doc;
  if (!engine::SceneLoader::Parse(std::string(qor_fuzz::Text(data, size)), "fuzz/scene.json", doc)) return 0;
  const auto objects = doc.is_object() ? doc.find("objects") : doc.end();
  BuildAndDestroy(doc, objects != doc.end() && objects->is_array() && objects->size() == 1);
  return 0;
}
