/*
 * Registers two small classes and an enum, then checks lookup, field access, enum parsing and
 * calls by name through the TypeRegistry. The registry is one shared object, so the fixture holds
 * a Scope that takes its registrations back after each test.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace zfc {
struct AINode {
  virtual ~AINode() = default;
  float weight = 1;
  // Not registered as a field, so it stays out of Fields() and serves only to show that Hit ran.
  int hits = 0;
  void Hit() { ++hits; }
};
struct Task : AINode {
  std::string label;
  std::vector<int> ids;
  int taken = 0;
  // Adds the length of the argument, so "abc" raises the total by 3 and proves that the string
  // itself arrived.
  void Take(std::string& s) { taken += static_cast<int>(s.size()); }
};
// The gap before 4 separates value from position: BOTH_CPU is third in the list, so code returning
// an index would give 2.
enum class Mode { NONE = 0, BOTH_PLAYER = 1, BOTH_CPU = 4 };
}  // namespace zfc

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& reg = engine::TypeRegistry::Get();
    reg.Class<zfc::AINode>("ZFC.AINode").Field("weight", &zfc::AINode::weight).Method("Hit", &zfc::AINode::Hit);
    reg.Class<zfc::Task>("ZFC.Task")
        .Base<zfc::AINode>()
        .Field("label", &zfc::Task::label)
        .Field("ids", &zfc::Task::ids)
        .Method("Take", &zfc::Task::Take);
    reg.Enum<zfc::Mode>("MODE", {{"NONE", zfc::Mode::NONE}, {"BOTH_PLAYER", zfc::Mode::BOTH_PLAYER}, {"BOTH_CPU", zfc::Mode::BOTH_CPU}});
  }
  // As a member it is built before SetUp registers anything and destroyed after the test body, so
  // it encloses all the registrations.
  engine::TypeRegistry::Scope scope;
  engine::LogCapture log;
};

TEST_F(Registry, FindsByDottedAndShortNameAndCreates) {
  auto& reg = engine::TypeRegistry::Get();
  const engine::TypeInfo* t = reg.Find("ZFC.Task");
  ASSERT_NE(t, nullptr);
  // The part after the dot is enough, and both names lead to the same TypeInfo object.
  EXPECT_EQ(reg.Find("Task"), t);
  EXPECT_EQ(t->Base(), reg.Find("ZFC.AINode"));
  EXPECT_TRUE(t->IsA(reg.Find("AINode")));
  EXPECT_FALSE(reg.Find("AINode")->IsA(t));
  // The new object comes back as an untyped pointer, so it must be destroyed through the same
  // TypeInfo.
  void* p = t->create();
  ASSERT_NE(p, nullptr);
  t->destroy(p);
}

TEST_F(Registry, FieldsComeInDeclarationOrderBaseFirstAndAreWritableByName) {
  const engine::TypeInfo* t = engine::TypeRegistry::Get().Find("ZFC.Task");
  std::vector<std::string> names;
  for (auto* f : t->Fields()) names.push_back(f->name);
  EXPECT_EQ(names, (std::vector<std::string>{"weight", "label", "ids"}));
  // The field belongs to the base but is reached through the derived type. FieldAddress returns an
  // untyped pointer, so the cast has to match the member's real type.
  zfc::Task task;
  *static_cast<float*>(t->FieldAddress(&task, *t->FindField("weight"))) = 2.5f;
  EXPECT_EQ(task.weight, 2.5f);
  EXPECT_EQ(t->FindField("ids")->type.kind, engine::FieldKind::List);
}

TEST_F(Registry, EnumsParseNamesOnlyCaseSensitive) {
  const engine::TypeInfo* e = engine::TypeRegistry::Get().Find("MODE");
  EXPECT_EQ(e->ParseEnum("BOTH_CPU"), 4);
  EXPECT_EQ(e->ParseEnum("both_cpu"), std::nullopt);
  EXPECT_EQ(e->ParseEnum("4"), std::nullopt);
  EXPECT_EQ(e->EnumName(1), "BOTH_PLAYER");
}

TEST_F(Registry, MethodsByNameWithArgumentTypeChecked) {
  auto& reg = engine::TypeRegistry::Get();
  const engine::TypeInfo* t = reg.Find("ZFC.Task");
  zfc::Task task;
  EXPECT_TRUE(reg.Invoke(&task, t, "Hit"));  // inherited
  EXPECT_EQ(task.hits, 1);
  std::string arg = "abc";
  // The argument travels as an address plus its type, and the call goes ahead only if that type
  // fits the registered parameter.
  EXPECT_TRUE(reg.Invoke(&task, t, "Take", &arg, typeid(std::string)));
  EXPECT_EQ(task.taken, 3);
  int wrong = 0;
  EXPECT_FALSE(reg.Invoke(&task, t, "Take", &wrong, typeid(int)));
  EXPECT_FALSE(reg.Invoke(&task, t, "Missing"));
  EXPECT_EQ(task.taken, 3);
  // One error for the wrong argument type and one for the unknown method; the successful calls add
  // none.
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 2);
}

TEST(RegistryScope, RestoresWhatItFound) {
  auto& reg = engine::TypeRegistry::Get();
  // Compared with its own earlier value, so types registered elsewhere in the process do not
  // matter.
  const std::size_t before = reg.All().size();
  {
    engine::TypeRegistry::Scope s;
    struct Temp {};
    reg.Class<Temp>("Temp");
    EXPECT_NE(reg.Find("Temp"), nullptr);
  }
  EXPECT_EQ(reg.Find("Temp"), nullptr);
  EXPECT_EQ(reg.All().size(), before);
}
