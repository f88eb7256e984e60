// The trailer's sprite-animation timeline track: a clip starts its animation once on entry, on the
// bound object and every animator below it, turns the object, and stops them on exit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Hero", "components": [
     {"type": "Sprite", "collection": "sprites/demo", "sprite": "walk_0"},
     {"type": "SpriteAnimator", "library": "sprites/demo", "defaultClip": "sway"}],
   "children": [{"name": "Arm", "components": [
     {"type": "Sprite", "collection": "sprites/demo", "sprite": "walk_0"},
     {"type": "SpriteAnimator", "library": "sprites/demo", "defaultClip": "sway"}]}]},
  {"name": "Director", "components": [{"type": "PlayableDirector", "playOnAwake": false}]}
]})";

// Walk from 1 s to 3 s facing left, sway from 3.5 s to 4.5 s with no turn, and an event clip that
// names no animation and takes its length from eventLength.
constexpr const char* kTimeline = R"({"name": "Trailer_Test", "tracks": [
  {"name": "Hero", "type": "KSSpriteAnimTrack", "clips": [
    {"type": "KSSpriteAnimPlayable", "start": 1, "duration": 2, "fields": {"nameAnim": "walk", "turnLeft": true}},
    {"type": "KSSpriteAnimPlayable", "start": 3.5, "duration": 1, "fields": {"nameAnim": "sway"}},
    {"type": "KSSpriteAnimPlayable", "start": 5, "fields": {"nameAnim": "", "eventLength": 0.75}}]}]})";

struct SpriteAnimTrack : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  engine::Object* hero = nullptr;
  engine::SpriteAnimator* own = nullptr;
  engine::SpriteAnimator* arm = nullptr;
  engine::PlayableDirector* director = nullptr;
  std::shared_ptr<engine::TimelineAsset> timeline;

  void SetUp() override {
    engine::Time::SetTimeScale(1.0f);
    nlohmann::json doc;
    ASSERT_TRUE(engine::SceneLoader::Parse(kScene, "track.json", doc));
    engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "track.json", false));
    hero = engine::Object::Find("Hero");
    ASSERT_NE(hero, nullptr);
    own = hero->GetComponent<engine::SpriteAnimator>();
    arm = hero->transform().Find("Arm")->gameObject()->GetComponent<engine::SpriteAnimator>();
    director = engine::Object::Find("Director")->GetComponent<engine::PlayableDirector>();
    timeline = engine::TimelineAsset::FromJson(kTimeline, "Trailer_Test");
    ASSERT_NE(timeline, nullptr);
    director->SetAsset(timeline);
    director->SetGenericBinding("Hero", hero);
    runner.Step();
    director->Play();
  }
  void StepUntil(double t) {
    for (int i = 0; i < 600 && director->time() < t; ++i) runner.Step();
  }
};

TEST_F(SpriteAnimTrack, AClipPlaysItsAnimationOnEntryAndStopsItOnExit) {
  runner.Step();
  EXPECT_TRUE(own->IsPlaying("sway")) << "starting the graph sets the animators playing";
  EXPECT_TRUE(arm->IsPlaying("sway"));
  // Off before 1 s, on from the first frame whose timeline time is 1 s or later.
  bool early = false;
  while (director->time() < 1.0) {
    early = early || own->IsPlaying("walk");
    runner.Step();
  }
  EXPECT_FALSE(early);
  ASSERT_TRUE(own->IsPlaying("walk"));
  EXPECT_TRUE(arm->IsPlaying("walk"));
  EXPECT_FLOAT_EQ(hero->transform().localScale().x, -1.0f);
  EXPECT_FLOAT_EQ(own->ClipFps(), 8.0f) << "the entry ends at the clip's own rate";

  // A quarter second and a bit in, at 8 frames a second: frame 2 on both.
  runner.Step(16);
  EXPECT_EQ(own->CurrentFrame(), 2);
  EXPECT_EQ(arm->CurrentFrame(), 2);

  // On up to 3 s, off from the first frame at 3 s or later.
  bool dropped = false;
  while (director->time() < 3.0) {
    dropped = dropped || !own->IsPlaying("walk");
    runner.Step();
  }
  EXPECT_FALSE(dropped);
  EXPECT_FALSE(own->Playing());
  EXPECT_FALSE(arm->Playing());

  StepUntil(3.6);
  EXPECT_TRUE(own->IsPlaying("sway"));
  EXPECT_FLOAT_EQ(hero->transform().localScale().x, -1.0f) << "no turn flag leaves the facing";
}

TEST_F(SpriteAnimTrack, AClipWithoutAnimationTakesItsLengthFromEventLength) {
  const auto& clips = timeline->FindTrack("Hero")->GetClips();
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_DOUBLE_EQ(clips[2]->duration, 0.75);
  EXPECT_DOUBLE_EQ(clips[1]->duration, 1.0);
}

TEST_F(SpriteAnimTrack, StoppingTheGraphStopsEveryAnimator) {
  StepUntil(1.5);
  ASSERT_TRUE(arm->IsPlaying("walk"));
  director->Stop();
  EXPECT_FALSE(own->Playing());
  EXPECT_FALSE(arm->Playing());
}

}  // namespace
