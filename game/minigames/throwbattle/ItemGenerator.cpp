/*
 * Keeps a set of scene items stocked by replacing those that are gone or destroyed. Start stores a
 * hidden copy and the position of each item, and Refill, run every frame, clones from these. Slots
 * and items are matched by index, so their order must not change after the start.
 */
#include "game/minigames/throwbattle/ItemGenerator.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/items/PickableItem.h"

namespace qor {

void ItemGenerator::Start() {
  if (_started) return;
  _started = true;
  _slots.clear();
  for (const engine::Ref<engine::Object>& ref : items) {
    Slot s;
    if (engine::Object* o = ref.Get()) {
      s.position = o->transform().position();
      engine::Object* model = engine::Object::Instantiate(o, &transform());
      model->name = o->name;
      model->SetActive(false);
      model->transform().SetPosition(s.position);
      s.model = model;
    }
    // Pushed even for an empty entry, to keep the indexes aligned.
    _slots.push_back(s);
  }
}

void ItemGenerator::Update() { Refill(); }

void ItemGenerator::Refill() {
  if (!_started) Start();
  for (std::size_t i = 0; i < _slots.size() && i < items.size(); ++i) {
    engine::Object* o = items[i].Get();
    const PickableItem* p = o ? o->GetComponent<PickableItem>() : nullptr;
    // An object without a PickableItem counts as present for as long as it exists.
    if (o && !(p && p->destroyed())) continue;
    engine::Object* model = _slots[i].model.Get();
    if (!model) continue;  // an entry that was empty at start stays empty
    engine::Object* copy = engine::Object::Instantiate(model, &transform());
    copy->name = model->name;
    copy->transform().SetPosition(_slots[i].position);
    // The stored model is inactive, so the clone must be switched on.
    copy->SetActive(true);
    items[i] = copy;
  }
}

void ItemGenerator::Register(engine::TypeRegistry& reg) {
  reg.Class<ItemGenerator>("ItemGenerator").Field("items", &ItemGenerator::items);
}

}  // namespace qor
