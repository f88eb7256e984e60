#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Object;

/// Builds objects from the scene and template file format (content/README.md). Errors are logged
/// with the file and the element's path; the rest of the file still loads.
class SceneLoader {
 public:
  /// Parses `text`; false (logged) on a syntax error.
  static bool Parse(const std::string& text, const std::string& file, nlohmann::json& out);
  /// Creates the file's root objects in the world, inactive until Activate().
  static std::vector<Object*> Build(const nlohmann::json& doc, const std::string& file, bool asAssets);
  /// Activates built roots in file order: every Awake and OnEnable runs now.
  static void Activate(const std::vector<Object*>& roots);
};

}  // namespace engine
