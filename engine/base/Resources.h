#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Object;

/// A text resource (settings documents, language files, the version text).
struct TextAsset {
  std::string path;
  std::string text;
};

/// Resources packed with the game, loaded by path (no extension) from the content folder, cached per type.
class Resources {
 public:
  template <typename T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

  /// nullptr when nothing is found (logged at warning level by the caller's choice, not here).
  template <typename T>
  static std::shared_ptr<T> Load(const std::string& path) {
    auto key = std::make_pair(std::type_index(typeid(T)), path);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<T>(it->second);
    auto lit = Loaders().find(std::type_index(typeid(T)));
    if (lit == Loaders().end()) return nullptr;
    std::shared_ptr<void> loaded = lit->second(path);
    if (loaded) cache[key] = loaded;
    return std::static_pointer_cast<T>(loaded);
  }

  template <typename T>
  static void RegisterLoader(Loader<T> loader) {
    Loaders()[std::type_index(typeid(T))] = [loader](const std::string& p) -> std::shared_ptr<void> { return loader(p); };
  }

  /// A template's root object (an asset: never in the scene, copied with Object::Instantiate).
  static Object* LoadTemplate(const std::string& path);

  /// Drops every cached resource.
  static void UnloadAll();

  static void SetContentRoot(const std::filesystem::path& root);
  [[nodiscard]] static const std::filesystem::path& ContentRoot();
  /// A second root searched after the content folder: what content/tools generate at build time.
  static void SetGeneratedRoot(const std::filesystem::path& root);
  [[nodiscard]] static const std::filesystem::path& GeneratedRoot();
  /// A path under the content folder; nullopt (logged) when it is absolute or climbs out of it.
  [[nodiscard]] static std::optional<std::filesystem::path> Resolve(std::string_view relative);
  /// The first existing file among `relative` + each extension, in the content folder, then in the
  /// generated folder.
  [[nodiscard]] static std::optional<std::filesystem::path> FindFile(std::string_view relative,
                                                                     std::initializer_list<const char*> extensions);
  /// Reads a whole file as text; nullopt when it cannot be read.
  [[nodiscard]] static std::optional<std::string> ReadText(const std::filesystem::path& file);

  /// The built-in loaders (text assets under resources/, templates under templates/).
  static void RegisterDefaultLoaders();

 private:
  using Key = std::pair<std::type_index, std::string>;
  static std::map<Key, std::shared_ptr<void>>& Cache();
  static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Loaders();
};

}  // namespace engine
