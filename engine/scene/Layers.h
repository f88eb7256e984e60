#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The layer table by name (0..31). Built-in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
/// 4 "Water", 5 "UI"; the game names the rest (content/layers.json).
class Layers {
 public:
  /// -1 for an unknown name, as the platform answers.
  [[nodiscard]] static int NameToLayer(std::string_view name);
  [[nodiscard]] static std::string LayerToName(int layer);
  static void SetName(int layer, std::string_view name);
  static void Reset();
  /// Names the game's layers from content/layers.json ({"layers": [{"id": 8, "name": "Ground"}]}).
  /// A missing or broken file is logged; the built-in names stay.
  static void LoadFromContent();
  /// Bit for a layer number, shifting by the number modulo 32 (so -1 gives bit 31), never negatively.
  [[nodiscard]] static std::uint32_t MaskOf(int layer);
  [[nodiscard]] static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  /// Every layer but "Ignore Raycast": what queries use when no mask is given.
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

  /// Which layer pairs collide (physics reads it); all pairs by default.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  [[nodiscard]] static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
