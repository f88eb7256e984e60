// The change stamp readers (physics) rely on to skip transforms nobody moved: every way a world
// pose can change must show in it, and a change elsewhere must not.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"

namespace {

using engine::Object;
using engine::Transform;

struct StampCase {
  const char* name;
  std::function<void(Transform& top, Transform& mid, Transform& leaf, Transform& other)> change;
  bool leafChanges;
};

// top > mid > leaf, and `other` beside them; the leaf's stamp is what a reader of the leaf compares.
TEST(TransformStamp, ChangesShowThroughTheChainAndNowhereElse) {
  const StampCase cases[] = {
      {"own position", [](Transform&, Transform&, Transform& l, Transform&) { l.SetPosition({1, 0, 0}); }, true},
      {"own rotation", [](Transform&, Transform&, Transform& l, Transform&) { l.SetEulerAngles({0, 90, 0}); }, true},
      {"own scale", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalScale({2, 2, 2}); }, true},
      {"grandparent moved", [](Transform& t, Transform&, Transform&, Transform&) { t.Translate({0, 1, 0}); }, true},
      {"parent turned", [](Transform&, Transform& m, Transform&, Transform&) { m.Rotate({0, 0, 30}); }, true},
      {"parent scaled", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalScale({3, 1, 1}); }, true},
      {"re-parented", [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o); }, true},
      {"parent re-parented", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }, true},
      {"unparented", [](Transform&, Transform&, Transform& l, Transform&) { l.SetParent(nullptr); }, true},
      {"a sibling tree moved", [](Transform&, Transform&, Transform&, Transform& o) { o.SetPosition({5, 0, 0}); }, false},
      {"read only", [](Transform&, Transform&, Transform& l, Transform&) { (void)l.localToWorldMatrix(); }, false},
  };
  for (const StampCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Runner runner;
    Object* top = Object::Create("top");
    Object* mid = Object::Create("mid");
    Object* leaf = Object::Create("leaf");
    Object* other = Object::Create("other");
    mid->transform().SetParent(&top->transform());
    leaf->transform().SetParent(&mid->transform());
    (void)leaf->transform().position();  // a cached world matrix must not hide later changes
    const std::uint64_t before = leaf->transform().changeStamp();
    c.change(top->transform(), mid->transform(), leaf->transform(), other->transform());
    EXPECT_EQ(leaf->transform().changeStamp() != before, c.leafChanges);
    // A second change above it while its matrix is still stale shows too.
    const std::uint64_t after = leaf->transform().changeStamp();
    Transform* above = leaf->transform().parent();
    (above ? *above : leaf->transform()).Translate({0, 0, 1});
    EXPECT_NE(leaf->transform().changeStamp(), after);
  }
}

}  // namespace
