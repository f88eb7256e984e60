#pragma once
#include <string>
#include <vector>

namespace engine {

/// Named sorting layers in drawing order; "Default" (id 0) always exists.
class SortingLayer {
 public:
  /// Replaces the layer list: names in drawing order, back first. "Default" is kept (added first when missing).
  static void SetLayers(const std::vector<std::string>& namesInOrder);
  /// Id of a layer by name; 0 ("Default") when unknown.
  [[nodiscard]] static int NameToID(const std::string& name);
  /// Name of a layer by id; empty when unknown.
  [[nodiscard]] static std::string IDToName(int id);
  /// Drawing position of a layer (lower draws first); that of "Default" when unknown.
  [[nodiscard]] static int GetLayerValueFromID(int id);
  [[nodiscard]] static bool IsValid(int id);
  /// Names in drawing order.
  [[nodiscard]] static std::vector<std::string> Names();
  /// Back to "Default" only.
  static void Reset();
};

}  // namespace engine
