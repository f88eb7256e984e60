/*
 * Keeps one table for the whole program with 32 layer slots, each holding a name and a bit set of
 * the layers it does not collide with. The name functions reject numbers outside 0..31, while the
 * mask and collision functions wrap them. Scene files look layers up by name, so the content names
 * must be loaded before scenes that use them.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"

namespace engine {
namespace {
struct Table {
  std::array<std::string, 32> names;
  // Bit b of ignore[a] means that a and b do not collide; each pair is stored in both directions.
  std::array<std::uint32_t, 32> ignore{};
  Table() { Reset(); }
  void Reset() {
    names = {};
    ignore = {};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
  }
};
Table& T() {
  static Table t;
  return t;
}
// The remainder of a negative number is negative in C++, hence the added 32: -1 gives -1, then 31;
// 33 gives 1.
int Wrap(int layer) { return ((layer % 32) + 32) % 32; }
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match slot 3.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (T().names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return T().names[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string_view name) {
  if (layer >= 0 && layer < 32) T().names[static_cast<std::size_t>(layer)] = std::string(name);
}

void Layers::Reset() { T().Reset(); }

void Layers::LoadFromContent() {
  auto file = Resources::FindFile("layers", {".json"});
  if (!file) {
    Log::Warning("layers.json not found in the content folder; only the built-in layers are named");
    return;
  }
  auto text = Resources::ReadText(*file);
  // Parsing without exceptions returns a discarded value, so unreadable text and bad syntax both
  // reach the error below.
  nlohmann::json doc = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  if (doc.is_discarded() || !doc.contains("layers") || !doc["layers"].is_array()) {
    Log::Error("layers.json: expected {\"layers\": [{\"id\": n, \"name\": \"...\"}]}");
    return;
  }
  for (const auto& l : doc["layers"]) {
    const auto* id = jsonval::Find(l, "id");
    const auto* name = jsonval::Find(l, "name");
    const auto n = id ? jsonval::Int(*id) : std::nullopt;
    if (!n || *n < 0 || *n > 31 || !name || !name->is_string()) {
      Log::Errorf("layers.json: bad entry {}", l.dump());
      continue;
    }
    SetName(*n, name->get<std::string>());
  }
}

std::uint32_t Layers::MaskOf(int layer) { return 1u << Wrap(layer); }

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t m = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Unknown names add nothing; "Default" and "UI" give 1 | 32 = 33.
    if (l >= 0) m |= MaskOf(l);
  }
  return m;
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
  a = Wrap(a);
  b = Wrap(b);
  auto& t = T().ignore;
  if (ignore) {
    t[static_cast<std::size_t>(a)] |= 1u << b;
    t[static_cast<std::size_t>(b)] |= 1u << a;
  } else {
    t[static_cast<std::size_t>(a)] &= ~(1u << b);
    t[static_cast<std::size_t>(b)] &= ~(1u << a);
  }
}

bool Layers::GetIgnoreLayerCollision(int a, int b) {
  return (T().ignore[static_cast<std::size_t>(Wrap(a))] >> Wrap(b)) & 1u;
}

}  // namespace engine
