// The tutorial's two lessons, played from the checkpoint after the first fight by one player on
// Valix with the computer on Gorm: each holds the heroes until its one enemy is dead, however long
// the player waits, and only then leads on.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "game/bosses/tutorial/TutorialLesson.h"
#include "game/characters/Character.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

/// What a lesson did frame by frame: when it was over and when its enemy died.
struct LessonWatch {
  std::string node;
  long endFrame = -1;
  long enemyDiedFrame = -1;
  long promptFrame = -1;  ///< the first frame the taught press was allowed

  void Look(long frame) {
    engine::Object* o = engine::Object::Find(node);
    auto* lesson = o ? o->GetComponent<qor::TutorialLesson>() : nullptr;
    if (!lesson) return;
    if (enemyDiedFrame < 0 && qor::lesson::In<qor::CharacterState_DEAD>(lesson->Enemy())) enemyDiedFrame = frame;
    if (promptFrame < 0 && lesson->gormCanBlock) promptFrame = frame;
    if (endFrame < 0 && lesson->state == qor::MinigameState::END) endFrame = frame;
  }
};

/// The campfire cutscene played on the way from the checkpoint to the first lesson, in frames and a
/// little over: the lessons' presses come this much later.
constexpr int kCampfire = 1600;

// Valix's player: in at the checkpoint, then nothing for a long while (the first lesson's prompt
// comes and goes unanswered), Block presses until the first enemy is down, nothing again through
// the second lesson's prompt, then Attack1 presses until the second enemy is down.
constexpr int kBlockPresses = 1300 + kCampfire, kSlapPresses = 2700 + kCampfire;
std::string LessonsScript() {
  std::string s = "frame 5 press D\nframe 70 release D\n";
  for (int f = kBlockPresses; f < kBlockPresses + 700; f += 40)
    s += "frame " + std::to_string(f) + " press L\nframe " + std::to_string(f + 2) + " release L\n";
  for (int f = kSlapPresses; f < kSlapPresses + 700; f += 30)
    s += "frame " + std::to_string(f) + " press K\nframe " + std::to_string(f + 2) + " release K\n";
  return s;
}

TEST(TutorialLessons, EachLessonEndsOnlyWhenItsEnemyDies) {
  LevelPlay play;
  play.scene = "LVL_TUTORIAL";
  play.checkpoint = "TR_AFTER_FIGHT";
  play.script = LessonsScript();
  play.maxFrames = 3500 + kCampfire;
  play.stopAfter.clear();
  LessonWatch block{"MG_TUTORIAL"}, slaps{"MG_TUTORIAL2"};
  long frame = 0;
  const LevelRun run = Play(play, [&](engine::testing::Runner&) {
    ++frame;
    block.Look(frame);
    slaps.Look(frame);
  });
  const std::string errors = story::Errors(run);
  EXPECT_EQ(errors.find("MG_TUTORIAL"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("no attack"), std::string::npos) << errors;
  EXPECT_TRUE(story::Told(run, {story::CutsceneStarted("CS_CAMPFIRE"), story::CutsceneEnded(), "MG_TUTORIAL: the lesson starts", "MG_TUTORIAL: Gorm counters with AutoFist",
                                story::LessonWon("MG_TUTORIAL"), "MG_TUTORIAL2: the lesson starts",
                                "MG_TUTORIAL2: Valix starts the VerorSequence", story::LessonWon("MG_TUTORIAL2"),
                                story::CutsceneStarted("CS_RIDEOFF")}));
  // Both prompts came up and were left unanswered for seconds: no lesson ends on its own.
  ASSERT_GT(block.promptFrame, 0);
  ASSERT_GT(slaps.promptFrame, 0);
  EXPECT_LT(block.promptFrame + 300, kBlockPresses);
  EXPECT_GT(block.endFrame, kBlockPresses);
  EXPECT_LT(slaps.promptFrame + 300, kSlapPresses);
  EXPECT_GT(slaps.endFrame, kSlapPresses);
  // Each ended with its enemy dead: the first at once, the second a second later.
  ASSERT_GT(block.enemyDiedFrame, 0);
  ASSERT_GT(slaps.enemyDiedFrame, 0);
  EXPECT_GE(block.endFrame, block.enemyDiedFrame);
  EXPECT_LE(block.endFrame, block.enemyDiedFrame + 1);
  EXPECT_GE(slaps.endFrame, slaps.enemyDiedFrame);
  EXPECT_LE(slaps.endFrame, slaps.enemyDiedFrame + 1);
  std::printf("lessons: block prompt %ld won %ld; slap prompt %ld won %ld\n", block.promptFrame, block.endFrame,
              slaps.promptFrame, slaps.endFrame);
}

// Gorm's own player holds the stick right, away from the lesson's enemy on his left, all through the
// first lesson and presses Block: the counter still turns to the thug and lands. (The counter seizes
// its victim as it starts; swung the way the stick pushes, it met nobody and the lesson was never won.)
TEST(TutorialLessons, TheCounterFacesItsThugWhateverWayTheStickIsHeld) {
  LevelPlay play;
  play.scene = "LVL_TUTORIAL";
  play.checkpoint = "TR_AFTER_FIGHT";
  play.hero = LevelPlay::CHARACTER::GORM;
  play.script = "frame 5 press D\n";
  for (int f = 700 + kCampfire; f < 1200 + kCampfire; f += 40)
    play.script += "frame " + std::to_string(f) + " press L\nframe " + std::to_string(f + 2) + " release L\n";
  play.maxFrames = 1300 + kCampfire;
  play.stopAfter.clear();
  int countersFacingLeft = 0, countersFacingRight = 0;
  const LevelRun run = Play(play, [&](engine::testing::Runner&) {
    qor::Character* gorm = qor::LevelManager::exists() ? qor::LevelManager::instance()->gorm.Get() : nullptr;
    if (!gorm || !qor::lesson::In<qor::CharacterState_ATTACK0>(gorm)) return;
    (gorm->direction().x < 0.0f ? countersFacingLeft : countersFacingRight) += 1;
  });
  EXPECT_TRUE(story::Told(run, {"MG_TUTORIAL: Gorm counters with AutoFist", "Gorm hit Thug_Block with AutoFist",
                                story::LessonWon("MG_TUTORIAL")}))
      << story::Errors(run);
  EXPECT_GT(countersFacingLeft, 0);
  EXPECT_EQ(countersFacingRight, 0) << "the stick is held right, the thug stands left";
}

}  // namespace
