#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// Keeps a pile of items alive: each item is copied at start as an inactive template, and an item
/// that is gone is made again from its template where it first lay.
class ItemGenerator : public engine::Component {
 public:
  /// The current items, index for index with their templates (an entry is none while it is gone).
  std::vector<engine::Ref<engine::Object>> items;

  void Start() override;
  void Update() override;
  /// Makes again every item that is gone (the per-frame step; callable before the first frame).
  void Refill();
  static void Register(engine::TypeRegistry& reg);

 private:
  struct Slot {
    engine::Ref<engine::Object> model;
    engine::Vector3 position{0.0f};
  };
  std::vector<Slot> _slots;
  bool _started = false;
};

}  // namespace qor
