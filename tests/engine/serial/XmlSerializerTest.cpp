/*
 * Saves registered structs as XML and loads them back, checking the exact text written, the values
 * restored and the errors for bad input. The fixture registers one type that has a field of each
 * kind, and the attributes given there decide whether a field becomes an XML attribute, element
 * text, a wrapped or flat list, or nothing. Loading normally stops with an error that names the
 * path of the bad value; given a list for field errors, it records them and carries on. Broken
 * markup fails either way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/serial/Xml.h"

namespace {

using engine::FieldAttributes;
using engine::TypeRegistry;

enum class Mode { Easy, Normal, Hard };

// Becomes a single element: id and note turn into the attributes ID and description, and text
// becomes the element's body. The XML names come from the registration, not from these member
// names.
struct Line {
  std::string id;
  std::string note;
  std::string text;
};

struct Inner {
  int level = 0;  // 0..9
  std::vector<std::string> tags;
};

// A base class whose only field is written as an attribute on the derived type's root element.
struct Header {
  int version = 0;
};

// Has a field for each kind of value the tests cover. The round-trip test expects the elements in
// this order, so a field added here belongs at the same place in the registration and in that
// test's tag list.
struct Everything : Header {
  bool flag = false;
  int number = 0;
  std::int64_t big = 0;
  float ratio = 0;
  double precise = 0;
  std::string name;
  Mode mode = Mode::Easy;
  engine::Vector3 position{0, 0, 0};
  Inner inner;
  std::vector<Line> lines;          // flat
  std::vector<int> numbers;         // wrapped, default item names
  std::vector<std::string> labels;  // wrapped, named items
  std::vector<Mode> modes;
  // Never written or read. The non-empty default shows whether a load touched it.
  std::string secret = "keep";
};

struct Dictionary {
  std::vector<Line> sentences;
};

class XmlSerializer : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeRegistry& reg = TypeRegistry::Get();
    reg.Enum<Mode>("Mode", {{"Easy", Mode::Easy}, {"Normal", Mode::Normal}, {"Hard", Mode::Hard}});
    reg.Class<Line>("Game.Sentence")
        .Field("ID", &Line::id, FieldAttributes{.xmlAttribute = true})
        .Field("description", &Line::note, FieldAttributes{.xmlAttribute = true})
        .Field("text", &Line::text, FieldAttributes{.xmlText = true});
    // The range makes 10 and -1 errors even though both are valid ints.
    reg.Class<Inner>("Inner")
        .Field("level", &Inner::level, FieldAttributes{.range = engine::IntRange{0, 9}})
        .Field("tags", &Inner::tags);
    reg.Class<Header>("Header").Field("version", &Header::version, FieldAttributes{.xmlAttribute = true});
    // Registering the base brings version along, so it is saved and loaded as part of Everything.
    reg.Class<Everything>("Everything")
        .Base<Header>()
        .Field("flag", &Everything::flag)
        .Field("number", &Everything::number)
        .Field("big", &Everything::big)
        .Field("ratio", &Everything::ratio)
        .Field("precise", &Everything::precise)
        .Field("name", &Everything::name, FieldAttributes{.xmlName = "Name"})
        .Field("mode", &Everything::mode)
        .Field("position", &Everything::position)
        .Field("inner", &Everything::inner)
        .Field("lines", &Everything::lines, FieldAttributes{.xmlName = "Sentence", .xmlFlat = true})
        .Field("numbers", &Everything::numbers)
        .Field("labels", &Everything::labels, FieldAttributes{.xmlArrayItem = "Label"})
        .Field("modes", &Everything::modes)
        .Field("secret", &Everything::secret, FieldAttributes{.xmlIgnore = true});
    // Being flat, the sentences sit directly under the root with no sentenceArray element around
    // them.
    reg.Class<Dictionary>("LocalizationDictionary")
        .Field("sentenceArray", &Dictionary::sentences, FieldAttributes{.xmlName = "Sentence", .xmlFlat = true});
  }

  // Each value differs from the default of its field, so a field lost on the way out or back can't
  // pass unnoticed.
  static Everything Sample() {
    Everything e;
    e.version = 3;
    e.flag = true;
    e.number = -42;
    // This is 2^53 + 1, the first whole number a double can't hold. Going through a double would
    // bring back 9007199254740992.
    e.big = 9007199254740993LL;
    e.ratio = 0.1f;
    // Has no finite binary or decimal form, so it returns equal only if enough digits are written.
    e.precise = 1.0 / 3.0;
    // Contains the characters that XML gives a meaning to, so they must be escaped on saving and
    // restored on loading.
    e.name = "Gorm & <Valix> \"quoted\"";
    e.mode = Mode::Hard;
    e.position = {1.5f, -2.25f, 1e-7f};
    e.inner.level = 7;
    e.inner.tags = {"a", "b"};
    // The second line has empty strings for an attribute and for the body, which must come back
    // empty.
    e.lines = {{"HELLO", "greeting", "Hello#nworld"}, {"BYE", "", ""}};
    e.numbers = {1, 2, 3};
    e.labels = {"first", "second"};
    e.modes = {Mode::Normal, Mode::Easy};
    e.secret = "do not write";
    return e;
  }

  TypeRegistry::Scope scope;
};

TEST_F(XmlSerializer, RoundTripsEveryFieldKind) {
  const Everything e = Sample();
  auto text = engine::xml::SaveToString(e);
  ASSERT_TRUE(text) << text.error();
  const std::string& xml = text.value();

  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << xml;
  EXPECT_NE(xml.find("<Everything xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                     "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" version=\"3\">"),
            std::string::npos) << xml;
  EXPECT_NE(xml.find("<flag>true</flag>"), std::string::npos);
  EXPECT_NE(xml.find("<ratio>0.1</ratio>"), std::string::npos);
  EXPECT_NE(xml.find("<mode>Hard</mode>"), std::string::npos);
  EXPECT_NE(xml.find("<Sentence ID=\"HELLO\" description=\"greeting\">Hello#nworld</Sentence>"), std::string::npos) << xml;
  // A wrapped list has an outer element named after the field and one element per item. With no
  // item name registered, the item is named after its type, here int. Each level is indented by
  // two spaces.
  EXPECT_NE(xml.find("<numbers>\n    <int>1</int>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Label>first</Label>"), std::string::npos);
  EXPECT_NE(xml.find("<Mode>Normal</Mode>"), std::string::npos);
  EXPECT_NE(xml.find("<tags>\n      <string>a</string>"), std::string::npos) << xml;
  // Neither the field's name nor its value may appear anywhere in the text.
  EXPECT_EQ(xml.find("secret"), std::string::npos);
  EXPECT_EQ(xml.find("do not write"), std::string::npos);
  // Declaration order: each element after the one declared before it.
  std::size_t last = 0;
  // The flat list has no lines element, so its first item stands for it. The space in that tag is
  // there because attributes follow the name.
  for (const char* tag : {"<flag>", "<number>", "<big>", "<ratio>", "<precise>", "<Name>", "<mode>", "<position>",
                          "<inner>", "<Sentence ", "<numbers>", "<labels>", "<modes>"}) {
    const std::size_t at = xml.find(tag);
    ASSERT_NE(at, std::string::npos) << tag;
    EXPECT_GT(at, last) << tag;
    last = at;
  }

  auto back = engine::xml::LoadFromString<Everything>(xml);
  ASSERT_TRUE(back) << back.error();
  const Everything& b = back.value();
  EXPECT_EQ(b.version, 3);
  EXPECT_TRUE(b.flag);
  EXPECT_EQ(b.number, -42);
  EXPECT_EQ(b.big, e.big);
  EXPECT_EQ(b.ratio, e.ratio);
  EXPECT_EQ(b.precise, e.precise);
  EXPECT_EQ(b.name, e.name);
  EXPECT_EQ(b.mode, Mode::Hard);
  EXPECT_EQ(b.position, e.position);
  EXPECT_EQ(b.inner.level, 7);
  EXPECT_EQ(b.inner.tags, e.inner.tags);
  ASSERT_EQ(b.lines.size(), 2u);
  EXPECT_EQ(b.lines[0].id, "HELLO");
  EXPECT_EQ(b.lines[0].note, "greeting");
  EXPECT_EQ(b.lines[0].text, "Hello#nworld");
  EXPECT_EQ(b.lines[1].id, "BYE");
  EXPECT_EQ(b.lines[1].text, "");
  EXPECT_EQ(b.numbers, e.numbers);
  EXPECT_EQ(b.labels, e.labels);
  EXPECT_EQ(b.modes, e.modes);
  EXPECT_EQ(b.secret, "keep");  // ignored fields keep the constructor's value
}

TEST_F(XmlSerializer, FloatsAreInvariantAndReadBackExactly) {
  // The text is pinned only for values with an obvious short form. The others may be written in
  // any form that reads back to the same float.
  struct Case {
    float value;
    const char* text;  // expected text, or nullptr for "any that reads back"
  };
  const Case cases[] = {{0.1f, "0.1"},   {2.5f, "2.5"},         {-3.0f, "-3"},   {1.0f / 3.0f, nullptr},
                        {1e-7f, nullptr}, {123456.7f, nullptr}, {3.4028235e38f, nullptr},
                        {std::numeric_limits<float>::infinity(), "INF"}, {-std::numeric_limits<float>::infinity(), "-INF"}};
  for (const Case& c : cases) {
    Everything e;
    e.ratio = c.value;
    const std::string xml = engine::xml::SaveToString(e).value();
    // 7 is the length of the opening tag, so b is the index of the first character of the number.
    const std::size_t b = xml.find("<ratio>") + 7;
    const std::string written = xml.substr(b, xml.find("</ratio>") - b);
    if (c.text) {
      EXPECT_EQ(written, c.text);
    }
    // A comma would mean that a locale's decimal separator had got into the file.
    EXPECT_EQ(written.find(','), std::string::npos) << written;
    // Limits the text to about the digits a float needs. 0.1f printed with the digits of a double
    // is 0.10000000149011612, which is 19 characters and would fail.
    EXPECT_LE(written.size(), 15u) << written;
    auto back = engine::xml::LoadFromString<Everything>(xml);
    ASSERT_TRUE(back) << back.error();
    // Compared exactly and not within a tolerance, since the written digits must identify the one
    // float they came from.
    EXPECT_EQ(back->ratio, c.value) << written;
  }
  // NaN is not equal to itself, so it can't go through the table's comparison and needs isnan.
  Everything nan;
  nan.ratio = std::numeric_limits<float>::quiet_NaN();
  auto back = engine::xml::LoadFromString<Everything>(engine::xml::SaveToString(nan).value());
  ASSERT_TRUE(back);
  EXPECT_TRUE(std::isnan(back->ratio));
}

TEST_F(XmlSerializer, BadDocumentsAreErrorsNamingTheProblem) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Markup errors report an offset, and value errors report a slash-separated path with list
  // positions counted from 0, so the second item is numbers[1]. 99999999999 is all digits but too
  // big for an int. In 1,5 the comma is not taken as a decimal point, and 10 and -1 lie just
  // outside the range 0 to 9.
  const Case cases[] = {
      {"", "empty"},
      {"not xml at all", "No document element"},
      {"<Everything><number>1</number>", "offset"},
      {"<Everything></Everythin>", "offset"},
      {"<Other/>", "<Other> is not <Everything>"},
      {"<Everything/><Everything/>", "exactly one root"},
      {"<Everything><number>abc</number></Everything>", "Everything/number: 'abc'"},
      {"<Everything><number>99999999999</number></Everything>", "Everything/number"},
      {"<Everything><flag>yes</flag></Everything>", "Everything/flag"},
      {"<Everything><mode>Impossible</mode></Everything>", "Everything/mode"},
      {"<Everything><mode>1</mode></Everything>", "Everything/mode"},  // names only
      {"<Everything version=\"v2\"/>", "Everything/version"},
      {"<Everything><position><x>1,5</x></position></Everything>", "Everything/position/x"},
      {"<Everything><numbers><int>1</int><int>two</int></numbers></Everything>", "Everything/numbers[1]"},
      {"<Everything><inner><level>10</level></inner></Everything>", "Everything/inner/level: 10 is out of range"},
      {"<Everything><inner><level>-1</level></inner></Everything>", "Everything/inner/level: -1 is out of range"},
  };
  for (const Case& c : cases) {
    auto r = engine::xml::LoadFromString<Everything>(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_NE(r.error().find(c.message), std::string::npos) << c.text << " -> " << r.error();
  }
}

// Settings documents are read over their defaults: with the bad values collected, each bad field
// keeps what it held and every other field is still read; a broken document still fails.
TEST_F(XmlSerializer, CollectedFieldErrorsSkipOnlyTheBadFields) {
  // Filled in beforehand so that the test can tell a field that kept its value from one that was
  // reset to the type's default.
  Everything e;
  e.number = 7;
  e.flag = true;
  e.position = engine::Vector3(1, 2, 3);
  std::vector<std::string> bad;
  engine::xml::XmlOptions opts;
  // Setting this list is what changes loading from failing at a bad value to recording it and
  // going on.
  opts.fieldErrors = &bad;
  // Loads into an existing object through its type description, so whatever the document leaves
  // out stays as it was.
  auto r = engine::xml::Load(*engine::TypeRegistry::Get().Of<Everything>(), &e,
                             "<Everything version=\"v2\"><flag>yes</flag><number>abc</number><ratio>0.5</ratio>"
                             "<position><x>1,5</x><y>4</y></position><Name>kept</Name>"
                             "<numbers><int>1</int><int>two</int><int>3</int></numbers></Everything>",
                             opts);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(e.version, 0);
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.number, 7);
  EXPECT_FLOAT_EQ(e.ratio, 0.5f);
  // Only y is read: x is malformed and keeps 1, y becomes 4, and z is absent and keeps 3.
  EXPECT_EQ(e.position, engine::Vector3(1, 4, 3));
  EXPECT_EQ(e.name, "kept");
  // The bad item stays in the list as 0 and is not dropped, so the items after it keep their
  // positions.
  EXPECT_EQ(e.numbers, (std::vector<int>{1, 0, 3}));
  // The exact count shows that the good fields added no errors and that each bad one was reported
  // once.
  ASSERT_EQ(bad.size(), 5u);
  for (const char* path : {"Everything/version", "Everything/flag", "Everything/number", "Everything/position/x",
                           "Everything/numbers[1]"})
    EXPECT_TRUE(std::any_of(bad.begin(), bad.end(), [&](const std::string& b) { return b.find(path) == 0; })) << path;

  // Collecting covers bad values only. An unclosed element still fails the load, even with the
  // same options.
  EXPECT_FALSE(engine::xml::Load(*engine::TypeRegistry::Get().Of<Everything>(), &e, "<Everything><number>", opts));
  // A value quoted in an error is cut short: a corrupt field may hold megabytes.
  bad.clear();
  ASSERT_TRUE(engine::xml::Load(*engine::TypeRegistry::Get().Of<Everything>(), &e,
                                "<Everything><number>" + std::string(100000, '9') + "x</number></Everything>", opts));
  ASSERT_EQ(bad.size(), 1u);
  // The rejected value is 100001 characters long, so the message can hold only a small part of it.
  EXPECT_LT(bad[0].size(), 200u);
}

TEST_F(XmlSerializer, DoctypeAndEntitiesAreNeverProcessed) {
  const char* refused[] = {
      "<!DOCTYPE Everything [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]><Everything><Name>&xxe;</Name></Everything>",
      "<?xml version=\"1.0\"?><!DOCTYPE Everything SYSTEM \"http://127.0.0.1:1/x.dtd\"><Everything/>",
      "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]><Everything><Name>&lol2;</Name></Everything>",
  };
  for (const char* text : refused) {
    auto r = engine::xml::LoadFromString<Everything>(text);
    ASSERT_FALSE(r) << text;
    // The message must name DOCTYPE, so a document refused for some other reason does not count as
    // a pass.
    EXPECT_NE(r.error().find("DOCTYPE"), std::string::npos) << r.error();
  }
  // An undeclared entity stays literal text; the predefined ones and character references expand.
  auto r = engine::xml::LoadFromString<Everything>("<Everything><Name>&xxe; &amp; &#65;</Name></Everything>");
  ASSERT_TRUE(r) << r.error();
  // Of the three references, the undeclared one is kept as typed, the predefined one becomes an
  // ampersand, and character 65 becomes A.
  EXPECT_EQ(r->name, "&xxe; & A");
}

TEST_F(XmlSerializer, UnknownElementsAreIgnoredAndAbsentOnesKeepTheirValues) {
  Everything defaults;
  defaults.numbers = {9};
  // The declaration says utf-16 although the text is made of single bytes, and the document must
  // still load.
  auto r = engine::xml::LoadFromString<Everything>(
      "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
      "<Everything xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" unknown=\"1\" version=\"2\">"
      "<futureSetting><deep>1</deep></futureSetting><number> 12 </number><Label>stray</Label>"
      "<position><y>4</y></position></Everything>");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->version, 2);
  // The spaces around the number in the document are skipped.
  EXPECT_EQ(r->number, 12);
  // Only y is given, so x and z keep their initial 0.
  EXPECT_EQ(r->position, engine::Vector3(0, 4, 0));
  // The stray Label is outside a labels element. Since that list is wrapped, an item directly
  // under the root does not belong to it.
  EXPECT_TRUE(r->labels.empty());
  EXPECT_EQ(r->secret, "keep");
}

TEST_F(XmlSerializer, ReadsALanguageFileShape) {
  auto r = engine::xml::LoadFromString<Dictionary>(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LocalizationDictionary>\n"
      "  <Sentence ID=\"MENU_PLAY\" description=\"main menu\">Gioca#nora</Sentence>\n"
      "  <Sentence ID=\"EMPTY\" description=\"\" />\n"
      "  <Sentence ID=\"CDATA\"><![CDATA[<b>bold</b>]]></Sentence>\n"
      "</LocalizationDictionary>");
  ASSERT_TRUE(r) << r.error();
  ASSERT_EQ(r->sentences.size(), 3u);
  EXPECT_EQ(r->sentences[0].id, "MENU_PLAY");
  EXPECT_EQ(r->sentences[0].text, "Gioca#nora");
  // A self-closing element has no body, which reads as an empty string and not as an error.
  EXPECT_EQ(r->sentences[1].text, "");
  // Inside CDATA the markup characters are plain text, so the tags arrive as part of the string.
  EXPECT_EQ(r->sentences[2].text, "<b>bold</b>");
  // The root name can be given instead of the registered short name.
  engine::xml::XmlOptions opts;
  opts.rootName = "Dict";
  auto saved = engine::xml::SaveToString(r.value(), opts);
  ASSERT_TRUE(saved);
  // The space after the name rules out a longer name that merely begins with Dict.
  EXPECT_NE(saved->find("<Dict "), std::string::npos);
  // The same options are passed because the root in the text is now Dict, and loading compares the
  // root with the expected name.
  EXPECT_TRUE(engine::xml::LoadFromString<Dictionary>(saved.value(), opts));
}

TEST_F(XmlSerializer, UnregisteredTypesFailInsteadOfWritingNothing) {
  // Never registered, so there is no description of its fields. Both directions must report that,
  // because an empty document or an untouched object would look like success.
  struct Unknown {
    int a = 0;
  };
  EXPECT_FALSE(engine::xml::SaveToString(Unknown{}));
  EXPECT_FALSE(engine::xml::LoadFromString<Unknown>("<Unknown/>"));
}

}  // namespace
