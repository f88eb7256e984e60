// A cutscene's timeline kept in its own file: tracks per actor and clips per action read into the
// node's action records, bad files and clips logged and left out, and a node naming a file that is
// not there still plays its own actions.
#include "game/cutscenes/CutsceneTimelineFile.h"
#include "tests/game/cutscenes/CutsceneFixture.h"

using namespace qortest;
using qor::CutsceneTimelineFile;
using qor::TimelineActionType;

namespace {

// B comes before A although it starts later, so the test can tell file order from time order. The
// script clips give their parameter as a name, the other two through their fields.
constexpr const char* kTimeline = R"({"name": "T", "tracks": [
  {"name": "Script", "clips": [
    {"type": "SCRIPT", "name": "B", "start": 0.4, "duration": 0.1},
    {"type": "SCRIPT", "name": "A", "start": 0.1, "duration": 0.2}]},
  {"name": "Gorm", "clips": [
    {"type": "MOVE", "start": 0.5, "duration": 1.5, "fields": {"Vector3List": [[1, 0, 2], [3, 0, 4]]}},
    {"type": "TALK", "start": 2, "duration": 1, "fields": {"stringList": ["CS_HELLO"], "floatList": [0]}}]}]})";

}  // namespace

TEST_F(CutsceneTest, ATimelineFileGivesOneRecordPerClipWithItsActorWindowAndParameters) {
  std::vector<qor::CutsceneAction> out{Script("Own", 0.0f, 0.1f)};
  // The return value counts only the records added, 4, while the list already holds one and ends
  // at 5.
  EXPECT_EQ(CutsceneTimelineFile::Parse(kTimeline, "t.json", out), 4);
  ASSERT_EQ(out.size(), 5u) << "appended after the node's own";
  EXPECT_EQ(out[1].actor.name, "Script");
  EXPECT_EQ(out[1].myType, TimelineActionType::SCRIPT);
  // The clip's name becomes the first string parameter, from which the script action forms B_Start
  // and B_End.
  EXPECT_EQ(out[1].stringList, std::vector<std::string>{"B"});
  EXPECT_FLOAT_EQ(out[1].startTime, 0.4f);
  EXPECT_FLOAT_EQ(out[1].duration, 0.1f);
  EXPECT_EQ(out[3].actor.name, "Gorm");
  EXPECT_EQ(out[3].myType, TimelineActionType::MOVE);
  ASSERT_EQ(out[3].Vector3List.size(), 2u);
  EXPECT_EQ(out[3].Vector3List[1], engine::Vector3(3.0f, 0.0f, 4.0f));
  EXPECT_TRUE(out[3].stringList.empty()) << "a clip without a name has no first parameter";
  EXPECT_EQ(out[4].stringList, std::vector<std::string>{"CS_HELLO"}) << "the fields' list wins over the name";
  EXPECT_EQ(out[4].floatList, std::vector<float>{0.0f});
  EXPECT_FALSE(runner.log().Contains("t.json", engine::LogLevel::Error));
}

// Each case gives the number of records that survive and a piece of the error expected. A fault in
// the document or in a track's name costs everything under it, a fault in a clip only that clip:
// after DANCE is dropped, the SCRIPT clip beside it is still read, so that case adds 1.
TEST_F(CutsceneTest, BadTimelineFilesAndClipsAreLoggedAndLeftOut) {
  struct Case {
    const char* text;
    int added;
    const char* error;
  };
  const Case cases[] = {
      {"not json", 0, "not a cutscene timeline"},
      {R"({"tracks": {}})", 0, "not a cutscene timeline"},
      {R"({"tracks": [{"clips": [{"type": "SCRIPT", "name": "A"}]}]})", 0, "needs the name of its actor"},
      {R"({"tracks": [{"name": "Script", "clips": [{"type": "DANCE"}, {"type": "SCRIPT", "name": "A"}]}]})", 1,
       "unknown action kind 'DANCE'"},
      {R"({"tracks": [{"name": "Gorm", "clips": [{"type": "MOVE", "fields": {"Vector3List": [[1, 2]]}}]}]})", 0,
       "a MOVE clip's fields are malformed"},
  };
  for (const Case& c : cases) {
    std::vector<qor::CutsceneAction> out;
    EXPECT_EQ(CutsceneTimelineFile::Parse(c.text, "bad.json", out), c.added) << c.text;
    EXPECT_EQ(out.size(), static_cast<std::size_t>(c.added)) << c.text;
    EXPECT_TRUE(runner.log().Contains(c.error, engine::LogLevel::Error)) << c.text;
  }
}

// The file is named before the node starts, and failing to find it must cost no more than a logged
// error. A's window closes at 0.2, well before the duration of 1, so both of its callbacks have
// time to run.
TEST_F(CutsceneTest, ANodeWhoseTimelineFileIsMissingPlaysItsOwnActions) {
  cs->duration = 1.0f;
  cs->timeline = "NoSuchTimeline";
  cs->TimelineActions = {Script("A", 0.1f, 0.1f)};
  ASSERT_TRUE(StartPlaying());
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(runner.log().Contains("Cutscene timeline timelines/NoSuchTimeline not found", engine::LogLevel::Error));
  EXPECT_EQ(RecordingScript::Names(), (std::vector<std::string>{"A_Start", "A_End"}));
}
