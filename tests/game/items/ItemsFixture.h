#pragma once
// Items built in code next to fighters of the level hub: a pickable with its drawer child, props,
// and a plain input source the tests write into.
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/IInput.h"
#include "game/items/BreakableItem.h"
#include "game/items/Item.h"
#include "game/items/PickableItem.h"
#include "game/items/PowerupItem.h"
#include "tests/game/core/LevelFixture.h"

namespace qortest {

/// An input source whose state the test sets.
struct TestInput : engine::Component, qor::IInput {
  qor::InputState s;
  bool on = true;
  [[nodiscard]] qor::InputState& state() override { return s; }
  [[nodiscard]] bool active() const override { return on; }
  void set_active(bool v) override { on = v; }
};

/// A drawer that records the highlight and the clips asked of it.
struct TestDrawer : qor::ItemDrawer {
  bool lit = false;
  std::vector<std::string> played;
  [[nodiscard]] engine::Bounds GetRendererBounds() const override { return engine::Bounds({0, 0, 0}, {1, 1, 1}); }
  void Flash(bool toggle) override { lit = toggle; }
  void PlayAnimation(const std::string& n) override { played.push_back(n); }
  [[nodiscard]] bool IsAnimationPlaying(const std::string& n) const override {
    return !played.empty() && played.back() == n;
  }
};

template <typename T = qor::PickableItem>
T* MakeItem(const std::string& name, const engine::Vector3& pos) {
  engine::Object* o = engine::Object::Create(name);
  o->transform().SetPosition(pos);
  Child(o, "View")->AddComponent<TestDrawer>();
  return o->AddComponent<T>();
}

inline TestDrawer* DrawerOf(const qor::Item* item) { return dynamic_cast<TestDrawer*>(item->drawer()); }

/// Hands a commander an input source of the test's (the adoption is the commander's own business).
struct InputAdopter : qor::CharacterCommander {
  static void Adopt(qor::CharacterCommander* c, engine::Component* source) {
    (c->*(&InputAdopter::AdoptInput))(source);
  }
};

/// A fighter with a body collider the items' contacts name.
inline Fighter MakeToucher(const std::string& name, Character::Faction faction, const engine::Vector3& pos) {
  Fighter f = MakeFighter(name, faction, pos);
  f.c->gameObject()->AddComponent<engine::BoxCollider>();
  return f;
}

/// Replaces the fighter's input source by one of the test's (after its commander has started,
/// which makes its own).
inline void GiveTestInput(const Fighter& f) {
  engine::Object* in = engine::Object::Create(f.c->gameObject()->name + "_IN");
  InputAdopter::Adopt(f.c->commander(), in->AddComponent<TestInput>());
}

inline TestInput* InputOf(const Fighter& f) { return dynamic_cast<TestInput*>(f.c->commander()->input()); }
inline engine::Collider& Body(const Fighter& f) { return *f.c->gameObject()->GetComponent<engine::Collider>(); }

struct ItemsTest : LevelTest {
  void SetUp() override {
    LevelTest::SetUp();
    (void)hub();  // the hub the items register with
  }
};

}  // namespace qortest
