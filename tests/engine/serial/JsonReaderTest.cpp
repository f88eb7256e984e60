/*
 * Reads JSON text into plain C++ structs and checks both outcomes: values that fit land in their
 * fields, and values that don't make the whole read fail with a message locating the field. The
 * fixture registers the structs before each test, because the reader finds members through that
 * registration. One test inspects a good document closely, and the other walks a table of bad
 * ones.
 */
#include <gtest/gtest.h>

#include "engine/serial/Json.h"

namespace {

using engine::TypeRegistry;

enum class Icon { Small, Large };

struct Entry {
  std::string titleENG;
  // A default no document here contains, so finding it after a read proves the field was left
  // alone.
  std::string smallIcon = "unset";
  int day = 0;
  float weight = 0;
  bool urgent = false;
  Icon icon = Icon::Small;
  engine::Vector2 at{0, 0};
};

struct Pending {
  std::vector<Entry> notifications;
  std::int64_t stamp = 0;
};

class JsonReader : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeRegistry& reg = TypeRegistry::Get();
    reg.Enum<Icon>("Icon", {{"Small", Icon::Small}, {"Large", Icon::Large}});
    // Only day carries a range, which lets 367 fail although it fits an int.
    reg.Class<Entry>("Qor.Entry")
        .Field("titleENG", &Entry::titleENG)
        .Field("smallIcon", &Entry::smallIcon)
        .Field("day", &Entry::day, {.range = engine::IntRange{0, 366}})
        .Field("weight", &Entry::weight)
        .Field("urgent", &Entry::urgent)
        .Field("icon", &Entry::icon)
        .Field("at", &Entry::at);
    reg.Class<Pending>("Qor.Pending").Field("notifications", &Pending::notifications).Field("stamp", &Pending::stamp);
  }
  // As a member it is built before SetUp runs, so it is in place when the types are registered,
  // and it goes away with the fixture.
  TypeRegistry::Scope scope;
};

TEST_F(JsonReader, ReadsRecordsIgnoringUnknownMembers) {
  // The two entries give the vector in both accepted shapes, an object with x and y and a
  // two-element array. The whole number 2 must also be taken for a float field.
  auto r = engine::json::FromString<Pending>(R"({
    "notifications": [
      {"titleENG": "Sale", "day": 24, "weight": 2, "urgent": true, "icon": "Large", "at": {"x": 1, "y": 2},
       "imageUrl": "ignored", "future": {"nested": [1, 2]}},
      {"titleENG": "Second", "smallIcon": null, "at": [3.5, -1]}
    ],
    "stamp": 1700000000000,
    "comment": "unknown root member"
  })");
  ASSERT_TRUE(r) << r.error();
  ASSERT_EQ(r->notifications.size(), 2u);
  const Entry& a = r->notifications[0];
  EXPECT_EQ(a.titleENG, "Sale");
  EXPECT_EQ(a.smallIcon, "unset");  // absent keeps the default
  EXPECT_EQ(a.day, 24);
  EXPECT_EQ(a.weight, 2.0f);
  EXPECT_TRUE(a.urgent);
  EXPECT_EQ(a.icon, Icon::Large);
  EXPECT_EQ(a.at, engine::Vector2(1, 2));
  EXPECT_EQ(r->notifications[1].smallIcon, "unset");  // null keeps the default
  EXPECT_EQ(r->notifications[1].at, engine::Vector2(3.5f, -1));
  // Too large for 32 bits, so this fails if the value passes through an int on its way.
  EXPECT_EQ(r->stamp, 1700000000000LL);
}

TEST_F(JsonReader, WrongTypesFailWithTheFieldPath) {
  struct Case {
    const char* text;
    const char* message;
  };
  // 4294967296 is 2^32 and would wrap to 0, a valid day, if it were narrowed before the range
  // check. 1e39 and 1e300 fit a double but not a float, so they fail at their field, while 1e400
  // exceeds even a double and is refused as JSON.
  const Case cases[] = {
      {R"({"notifications": [{"day": "24"}]})", "notifications[0].day: expected an integer, found string"},
      {R"({"notifications": [{}, {"day": 2.5}]})", "notifications[1].day: expected an integer"},
      {R"({"notifications": [{"day": 4294967296}]})", "notifications[0].day: 4294967296 is out of range"},
      {R"({"notifications": [{"day": 367}]})", "notifications[0].day: 367 is out of range"},
      {R"({"notifications": [{"at": [1e39, 0]}]})", "notifications[0].at.x: 1e+39 is out of range"},
      {R"({"notifications": [{"weight": 1e400}]})", "not valid JSON"},
      {R"({"notifications": [{"urgent": 1}]})", "notifications[0].urgent: expected a boolean"},
      {R"({"notifications": [{"titleENG": 5}]})", "notifications[0].titleENG: expected a string"},
      {R"({"notifications": [{"icon": "Huge"}]})", "notifications[0].icon"},
      {R"({"notifications": [{"icon": 1}]})", "notifications[0].icon: expected an enumeration name"},
      {R"({"notifications": [{"weight": 1e300}]})", "notifications[0].weight"},
      {R"({"notifications": [{"at": {"x": "left"}}]})", "notifications[0].at.x"},
      {R"({"notifications": {"day": 1}})", "notifications: expected an array, found object"},
      {R"({"notifications": [7]})", "notifications[0]: expected an object, found number"},
      {R"([1, 2])", "expected an object, found array"},
      {R"({"notifications": [)", "not valid JSON"},
      {"", "not valid JSON"},
  };
  for (const Case& c : cases) {
    auto r = engine::json::FromString<Pending>(c.text);
    ASSERT_FALSE(r) << c.text;
    // A substring match, so rows that list only a path leave the rest of the wording open.
    EXPECT_NE(r.error().find(c.message), std::string::npos) << c.text << " -> " << r.error();
  }
}

}  // namespace
