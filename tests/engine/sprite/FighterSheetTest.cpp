// The fighter sheet generator, run on a small body and clip description: frames stand on pixel
// (128, 200) of their untrimmed frame, carry their attach points and events, and come out the same
// bytes every time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "SpriteTestSupport.h"
#include "engine/render/Material.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteCollection.h"
#include "engine/testing/Runner.h"
#include "tests/support/TestData.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Runs the generator as a separate process and reads back what it wrote into a temporary folder,
// which is removed after each test.
class FighterSheetTest : public ::testing::Test {
 protected:
  engine::testing::Runner runner{engine::testing::Runner::DefaultConfig()};
  // The process id keeps test programs running at the same time out of each other's folders.
  fs::path tmp = fs::temp_directory_path() / ("qor_fightergen_" + std::to_string(::getpid()));

  void TearDown() override {
    std::error_code ec;
    // The overload with an error code doesn't throw, so a failed removal can't upset the end of
    // the test.
    fs::remove_all(tmp, ec);
  }

  // Returns the status from the shell, 0 on success. Normal output and errors both go to the log,
  // which is where callers look for messages. The paths are quoted so that spaces don't split
  // them. The log's folder must exist before the call, because the shell opens the log before it
  // starts the program.
  static int Generate(const fs::path& content, const fs::path& out, const fs::path& log) {
    const std::string cmd = std::string("\"") + QOR_GEN_FIGHTERS + "\" \"" + content.string() + "\" \"" + out.string() +
                            "\" > \"" + log.string() + "\" 2>&1";
    return std::system(cmd.c_str());
  }
};

TEST_F(FighterSheetTest, FramesStandOnTheFeetPixelWithPointsAndEvents) {
  const fs::path content = qortest::TestDataPath("fightergen");
  // Needed before the first run, since the log is redirected into this folder and a redirect
  // doesn't create directories.
  fs::create_directories(tmp);
  ASSERT_EQ(Generate(content, tmp / "a", tmp / "a.log"), 0) << qortest::FileText(tmp / "a.log");
  ASSERT_EQ(Generate(content, tmp / "b", tmp / "b.log"), 0) << qortest::FileText(tmp / "b.log");
  for (const char* f : {"tiny.json", "tiny.png", "tiny_hat.json", "tiny_hat.png"}) {
    SCOPED_TRACE(f);
    const std::string a = qortest::FileText(tmp / "a/fighters" / f);
    // Two empty files would compare equal below, so emptiness is ruled out first.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, qortest::FileText(tmp / "b/fighters" / f)) << "the same description gives the same bytes";
  }

  auto body = SpriteCollection::Parse(qortest::FileText(tmp / "a/fighters/tiny.json"), "fighters/tiny");
  ASSERT_TRUE(body.has_value());
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, so the alpha of each pixel
  // is at a fixed place in the loop below. The buffer belongs to the caller until it is freed.
  unsigned char* px = stbi_load((tmp / "a/fighters/tiny.png").string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(Vector2Int(w, h), body->textureSize);
  for (const SpriteDefinition& d : body->sprites) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(d.FramePivot(), Vector2(128, 200));
    for (const char* p : {"Hand0", "Hand1", "Foot1", "midPoint", "PickPoint", "FootStepL", "FootStepR"})
      EXPECT_NE(d.FindAttachPoint(p), nullptr) << p;
    // The lowest painted row in frame pixels: 199 on the ground, 10 higher for the hop.
    int lowest = -1;
    // The rectangle holds x, y, width and height within the sheet. The loop looks at each pixel of
    // the trimmed sprite to find its lowest visible row.
    for (int y = 0; y < static_cast<int>(d.rect.w); ++y)
      for (int x = 0; x < static_cast<int>(d.rect.z); ++x) {
        const int sx = static_cast<int>(d.rect.x) + x, sy = static_cast<int>(d.rect.y) + y;
        // Index 3 of a pixel is its alpha, and any value above 0 counts as painted. Adding the
        // frame offset undoes the trimming: row 5 of a sprite trimmed by 190 rows is row 195 of
        // the frame.
        if (px[(sy * w + sx) * 4 + 3]) lowest = std::max(lowest, y + static_cast<int>(d.frameOffset.y));
      }
    // The pivot is at 200 and rows count downwards, so the last painted row above it is 199. The
    // hop raises the body by 10, which gives 199 - 10 = 189.
    EXPECT_EQ(lowest, d.name.find("hop") != std::string::npos ? 189 : 199);
    // Standing, the feet's points sit on the ground line and the middle above them.
    if (d.name == "tiny_stand_0") {
      EXPECT_NEAR(d.FindAttachPoint("FootStepL")->point.y, 200.0f, 1.0f);
      EXPECT_LT(d.FindAttachPoint("midPoint")->point.y, 170.0f);
      EXPECT_NEAR(d.FindAttachPoint("midPoint")->point.x, 128.0f, 3.0f);
    }
  }
  stbi_image_free(px);
  // The raised far arm of the second frame lies beside the body, not behind it.
  const SpriteAttachPoint* hand1 = body->Find("tiny_stand_1")->FindAttachPoint("Hand1");
  // The pivot is at x 128, so a hand beyond 140 is more than 12 pixels to the side.
  EXPECT_GT(hand1->point.x, 140.0f);
  EXPECT_FALSE(hand1->behind);

  // The collection is moved out of body here, so later checks go through shared.
  auto shared = std::make_shared<const SpriteCollection>(std::move(*body));
  auto clips = SpriteAnimationLibrary::Parse(qortest::FileText(tmp / "a/fighters/tiny.json"), "fighters/tiny", shared);
  ASSERT_TRUE(clips.has_value());
  const SpriteAnimationClip* stand = clips->Find("stand");
  ASSERT_NE(stand, nullptr);
  ASSERT_EQ(stand->frameCount(), 2);
  EXPECT_EQ(stand->wrapMode, SpriteWrapMode::Loop);
  // The step event belongs to the second frame only, and the first one carries an empty string.
  EXPECT_EQ(stand->frames[1].eventInfo, "STEP0");
  EXPECT_EQ(stand->frames[0].eventInfo, "");
  const SpriteAnimationClip* alias = clips->Find("lie_too");
  ASSERT_NE(alias, nullptr);
  // The alias has a rate of its own while its frames point at the same sprites as the clip it
  // names.
  EXPECT_FLOAT_EQ(alias->fps, 3.0f);
  EXPECT_EQ(alias->frames[0].spriteId, clips->Find("lie")->frames[0].spriteId) << "an alias shares the frames";

  // The layer plays the same clips with frames of its own, in the same frame space.
  auto hat = SpriteCollection::Parse(qortest::FileText(tmp / "a/fighters/tiny_hat.json"), "fighters/tiny_hat");
  ASSERT_TRUE(hat.has_value());
  ASSERT_NE(hat->Find("tiny_hat_stand_0"), nullptr);
  EXPECT_EQ(hat->Find("tiny_hat_stand_0")->FramePivot(), Vector2(128, 200));
  // Smaller y is higher up. The hat's top edge may be above the body's or less than 10 pixels
  // below it, which would fail if the layer were placed lower down.
  EXPECT_LT(hat->Find("tiny_hat_stand_0")->frameOffset.y, shared->Find("tiny_stand_0")->frameOffset.y + 10)
      << "the cap sits on the head";

  // Up to date: a second run into the same folder leaves the files alone.
  const auto before = fs::last_write_time(tmp / "a/fighters/tiny.png");
  ASSERT_EQ(Generate(content, tmp / "a", tmp / "c.log"), 0);
  // An unchanged write time shows that the image wasn't rewritten, which comparing contents
  // couldn't tell, because the output is the same each time.
  EXPECT_EQ(fs::last_write_time(tmp / "a/fighters/tiny.png"), before);
}

TEST_F(FighterSheetTest, BrokenDescriptionIsReportedWithItsLine) {
  fs::create_directories(tmp / "content/fighters");
  // The unnamed stream is destroyed at the end of the statement, which closes the file, so its
  // text is on disk before the generator starts.
  std::ofstream(tmp / "content/fighters/bad.fighter") << "fighter bad\nbuild wobbly\nclips bad.clips\n";
  std::ofstream(tmp / "content/fighters/bad.clips") << "clip x frames 2\n  key 5 base\n  key 0 nopose\n";
  EXPECT_NE(Generate(tmp / "content", tmp / "out", tmp / "log"), 0);
  const std::string log = qortest::FileText(tmp / "log");
  EXPECT_NE(log.find("bad.fighter:2"), std::string::npos) << log;
  // Both files are reported from a single run, so an error in the description doesn't hide those
  // in its clips.
  EXPECT_NE(log.find("bad.clips:2"), std::string::npos) << log;
  EXPECT_NE(log.find("unknown pose 'nopose'"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(tmp / "out/fighters/bad.json")) << "nothing half-made is written";
}

TEST(FighterSheets, EveryFighterHasTheClipsItsStatesPlayAndItsLayersFollow) {
  engine::testing::Runner runner{spritetest::Config()};
  // These clips are required of each fighter below. The next table adds the ones that only a
  // particular fighter needs.
  const std::vector<std::string> everyone = {
      "idle",        "idle_fight",    "walk",           "walkback", "run",     "hit_high", "hit_low",     "hit_back",
      "hit",         "hit_push",      "stunned",        "standUp",  "standup", "fall",     "picked_turn", "picked_up",
      "picked_loop", "picked_flying", "picked_falling", "grab",     "throw",   "punch",    "kick"};
  const std::vector<std::pair<std::string, std::vector<std::string>>> fighters = {
      {"gorm",
       {"blocks1_intro", "blocks2_loop", "scrum_outro", "throw_R_enemy", "runFlip", "stunned_dead", "stunnedRes"}},
      {"valix", {"block_loop", "dodge_R_outro", "dodge_B", "step_side_down", "jumpHorse", "stunnedFront_standup"}},
      {"enemy",
       {"idle_stunned", "walk_aching", "lookUp", "pigeonFall", "doubleFlipFall", "standUp_turn", "hit90_loop"}},
      {"enemyfat", {"throwed", "throwing", "stop", "hit_low"}},
      {"enemymuscled", {"throw_front", "throw_back"}},
  };
  for (const auto& [name, own] : fighters) {
    SCOPED_TRACE(name);
    auto lib = SpriteAnimationLibrary::LoadFromResources("fighters/" + name);
    ASSERT_NE(lib, nullptr);
    std::vector<std::string> wanted = everyone;
    wanted.insert(wanted.end(), own.begin(), own.end());
    for (const std::string& clip : wanted) {
      const SpriteAnimationClip* c = lib->Find(clip);
      ASSERT_NE(c, nullptr) << clip;
      EXPECT_GT(c->frameCount(), 0) << clip;
    }
    // One flag for each foot, gathered over all frames of the walk, so the events may be on any
    // frame and in any order.
    bool steps[2] = {false, false};
    for (const auto& f : lib->Find("walk")->frames)
      steps[0] |= f.eventInfo == "STEP0", steps[1] |= f.eventInfo == "STEP1";
    EXPECT_TRUE(steps[0] && steps[1]) << "footsteps of both feet";
    // A hair layer plays every clip frame for frame.
    const std::string layer = name == "enemy" || name == "enemyfat" ? "_hair_short"
                              : name == "enemymuscled"              ? "_beard"
                                                                    : "_hair";
    // The layer depends on the fighter: enemy and enemyfat have short hair, enemymuscled has a
    // beard, and the others have plain hair.
    auto hair = SpriteAnimationLibrary::LoadFromResources("fighters/" + name + layer);
    ASSERT_NE(hair, nullptr);
    // Body and layers draw with the fighter shader, whose flash and fade the drawers set.
    for (const std::string& sheet : {name, name + layer}) {
      auto c = SpriteCollection::Load("fighters/" + sheet);
      ASSERT_NE(c, nullptr) << sheet;
      EXPECT_EQ(c->shader, "Qor/Fighter") << sheet;
      ASSERT_NE(c->material(), nullptr) << sheet;
      EXPECT_TRUE(c->material()->HasProperty("_WhiteFlash") && c->material()->HasProperty("_FadeOut")) << sheet;
    }
    // Checked with an assert because the loop below uses the same index in both libraries. Clips
    // are matched by position, so their order must agree as well as their names.
    ASSERT_EQ(hair->Count(), lib->Count());
    for (int i = 0; i < lib->Count(); ++i) {
      EXPECT_EQ(hair->At(i)->name, lib->At(i)->name);
      EXPECT_EQ(hair->At(i)->frameCount(), lib->At(i)->frameCount()) << lib->At(i)->name;
    }
  }
  auto fx = SpriteAnimationLibrary::LoadFromResources("fighters/fx");
  ASSERT_NE(fx, nullptr);
  for (const char* clip : {"HitFX0", "HitFX1", "HitFX2", "HitFX3", "FootStep_Sand0", "SmokeOnFloorFX_Small",
                           "SmokeOnFloorFX_Big", "SmokeFloor1Slow", "ExplosionFX"})
    EXPECT_NE(fx->Find(clip), nullptr) << clip;
  // Covers the whole test, so a lookup that only warned during one of the loads above is caught
  // here too.
  EXPECT_FALSE(runner.log().Contains("not found", LogLevel::Warning));
}

}  // namespace
