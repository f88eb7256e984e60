/*
 * Keeps one process-wide table of layers whose position in the vector is the drawing order, while
 * a separate id identifies each layer. SetLayers rebuilds the table, and the lookups scan it from
 * front to back. Holders of an id stay valid when layers are reordered, because only the position
 * changes.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {

namespace {
struct Layer {
  std::string name;
  int id;
};
struct Table {
  std::vector<Layer> layers{{"Default", 0}};  // drawing order
  int nextId = 1;
};
Table& T() {
  static Table t;
  return t;
}
}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& namesInOrder) {
  Table& t = T();
  std::vector<Layer> next;
  for (const auto& n : namesInOrder) {
    // A repeated name is skipped, so its first position wins.
    if (std::any_of(next.begin(), next.end(), [&](const Layer& l) { return l.name == n; })) continue;
    // A new name takes the next id: after {"Default", "A"} A has 1, and a later {"B", "A"} gives B
    // 2 while A keeps 1. The id of a removed layer is not handed out again before Reset.
    auto old = std::find_if(t.layers.begin(), t.layers.end(), [&](const Layer& l) { return l.name == n; });
    // A layer keeps its id across edits, so renderers that hold it stay on it.
    next.push_back({n, n == "Default" ? 0 : old != t.layers.end() ? old->id : t.nextId++});
  }
  if (std::none_of(next.begin(), next.end(), [](const Layer& l) { return l.id == 0; }))
    next.insert(next.begin(), Layer{"Default", 0});
  t.layers = std::move(next);
}

int SortingLayer::NameToID(const std::string& name) {
  for (const auto& l : T().layers)
    if (l.name == name) return l.id;
  return 0;
}

std::string SortingLayer::IDToName(int id) {
  for (const auto& l : T().layers)
    if (l.id == id) return l.name;
  return {};
}

// Remembers where "Default" sits while searching: with Back, Default, Front an unknown id yields
// 1.
int SortingLayer::GetLayerValueFromID(int id) {
  const auto& ls = T().layers;
  int defaultValue = 0;
  for (std::size_t i = 0; i < ls.size(); ++i) {
    if (ls[i].id == id) return static_cast<int>(i);
    if (ls[i].id == 0) defaultValue = static_cast<int>(i);
  }
  return defaultValue;
}

bool SortingLayer::IsValid(int id) {
  const auto& ls = T().layers;
  return std::any_of(ls.begin(), ls.end(), [&](const Layer& l) { return l.id == id; });
}

std::vector<std::string> SortingLayer::Names() {
  std::vector<std::string> out;
  for (const auto& l : T().layers) out.push_back(l.name);
  return out;
}

void SortingLayer::Reset() { T() = Table{}; }

}  // namespace engine
