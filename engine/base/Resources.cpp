/*
 * Finds content files by relative path, turns them into typed objects through registered loaders
 * and keeps the results. Load, in the header, looks in the cache by type and path; on a miss it
 * runs the loader for that type, which goes through FindFile and ReadText, and stores a non-null
 * result. The roots, the cache and the loader table are process-wide state, so the roots and
 * RegisterDefaultLoaders must come before the first Load that relies on them.
 */
#include "engine/base/Resources.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root = "content";
  return root;
}
// Empty until SetGeneratedRoot is called. FindFile skips an empty root, since joining to it would
// search the working directory instead.
std::filesystem::path& Generated() {
  static std::filesystem::path root;
  return root;
}

bool SafeRelative(std::string_view relative) {
  std::filesystem::path rel(relative);
  // On Windows "C:x" has a root name and "/x" a root directory, yet neither is absolute; joining
  // either to the content root could discard part of that root.
  if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
    Log::Errorf("Resource path '{}' refused: it must be relative to the content folder", relative);
    return false;
  }
  // Whole path parts are compared before normalising, so "a..b" passes while "a/../b" is refused
  // even though it would end up inside.
  for (const auto& part : rel)
    if (part == "..") {
      Log::Errorf("Resource path '{}' refused: it leaves the content folder", relative);
      return false;
    }
  return true;
}

struct TemplateAsset {
  Ref<Object> root;
};
}  // namespace

// The values have lost their type; the type_index in the key is what makes the cast back in Load
// valid.
std::map<Resources::Key, std::shared_ptr<void>>& Resources::Cache() {
  static std::map<Key, std::shared_ptr<void>> cache;
  return cache;
}

std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Resources::Loaders() {
  static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
  return loaders;
}

// Drops the cache's references but keeps the loaders, so a later Load reads from disk again. A
// resource someone still holds by shared_ptr lives on.
void Resources::UnloadAll() { Cache().clear(); }

void Resources::SetContentRoot(const std::filesystem::path& root) { Root() = root; }
const std::filesystem::path& Resources::ContentRoot() { return Root(); }

void Resources::SetGeneratedRoot(const std::filesystem::path& root) { Generated() = root; }
const std::filesystem::path& Resources::GeneratedRoot() { return Generated(); }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view relative) {
  if (!SafeRelative(relative)) return std::nullopt;
  return Root() / std::filesystem::path(relative).lexically_normal();
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view relative,
                                                         std::initializer_list<const char*> extensions) {
  if (!SafeRelative(relative)) return std::nullopt;
  const std::filesystem::path rel = std::filesystem::path(relative).lexically_normal();
  // The root is the outer loop, so with {".txt", ".xml"} an x.xml in the content folder wins over
  // an x.txt in the generated one.
  for (const std::filesystem::path* root : {&Root(), &Generated()}) {
    if (root->empty()) continue;
    for (const char* ext : extensions) {
      std::filesystem::path p = *root / rel;
      // Appends plain text and replaces nothing: "v1.2" with ".txt" becomes "v1.2.txt".
      p += ext;
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The local shared_ptr ends here, so the cache entry is what keeps the TemplateAsset alive after
// the return.
Object* Resources::LoadTemplate(const std::string& path) {
  auto t = Load<TemplateAsset>(path);
  return t ? t->root.Get() : nullptr;
}

void Resources::RegisterDefaultLoaders() {
  RegisterLoader<TextAsset>([](const std::string& path) -> std::shared_ptr<TextAsset> {
    // The empty extension comes last, so a path that already names its extension is still found.
    auto file = FindFile("resources/" + path, {".txt", ".xml", ".json", ""});
    if (!file) return nullptr;
    auto text = ReadText(*file);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(TextAsset{path, std::move(*text)});
  });
  RegisterLoader<TemplateAsset>([](const std::string& path) -> std::shared_ptr<TemplateAsset> {
    auto file = FindFile("templates/" + path, {".json"});
    if (!file) return nullptr;
    auto text = ReadText(*file);
    if (!text) return nullptr;
    nlohmann::json doc;
    const std::string name = "templates/" + path + ".json";
    if (!SceneLoader::Parse(*text, name, doc)) return nullptr;
    auto roots = SceneLoader::Build(doc, name, true);
    if (roots.empty()) return nullptr;
    if (roots.size() > 1) Log::Warningf("{}: a template has one root object; the first is used", name);
    return std::make_shared<TemplateAsset>(TemplateAsset{Ref<Object>(roots.front())});
  });
}

}  // namespace engine
