/*
 * Checks timelines played by a director: clip timing, seeking, wrap modes, pausing, activation,
 * loading from JSON and scene data, and containment of failures. Playing builds a graph in which
 * the custom track's mixer gets a behaviour copy for its clip; on evaluation the mixer notes the
 * root time and passes it to that copy, which writes entering and leaving to a shared journal. The
 * journal outlives a test, so the set-up clears it. The first frame after playing shows the
 * starting time, so after n steps from 0 the playhead stands at (n - 1) / 60 s.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Modules.h"
#include "engine/base/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/Runner.h"
#include "engine/time/Time.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PlayableDirector.h"

namespace {

using namespace engine;

/// What the custom track's behaviours saw, in order.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

/// A clip behaviour in the shape the game's custom tracks use: entered once when the playhead is
/// inside, left when it leaves, driven by the mixer with the root's time.
struct MarkBehaviour : PlayableBehaviour {
  std::string label;
  // The clip's span, start included and end excluded. While both are 0 no time counts as inside.
  double start = 0, end = 0;
  bool inside = false;
  int copies = 0;
  // Writes to the journal just when the playhead crosses an edge. For a clip from 1 to 2 s, 1.0
  // enters and 2.0 exits; further calls on the same side add nothing.
  void UpdateBehaviour(double t) {
    if (t < start || t >= end) {
      if (inside) Journal().push_back("exit " + label);
      inside = false;
      return;
    }
    if (!inside) Journal().push_back("enter " + label);
    inside = true;
  }
  void OnGraphStart(Playable&) override { Journal().push_back("start " + label); }
  void OnGraphStop(Playable&) override { Journal().push_back("stop " + label); }
};

struct MarkClip : PlayableAsset {
  MarkBehaviour templ;  // each graph gets a copy
  std::string label;
  bool throwOnCreate = false;
  // Weak view of the behaviour last made: it turns false once the graph has destroyed it, which
  // the tests use to see that the copy is gone.
  Ref<PlayableBehaviour> made;
  // Set by MarkTrack while it makes its mixer, so that has to come before the clip's playable is
  // created. Left null, the behaviour keeps an empty span.
  TimelineClip* owningClip = nullptr;
  Playable& CreatePlayable(PlayableGraph& graph, Object*) override {
    if (throwOnCreate) throw std::runtime_error("bad clip");
    Playable& p = graph.CreateScriptPlayable(templ);
    // The graph's own copy is filled in here; writing to the template instead would carry state
    // over into the next graph.
    auto* b = p.GetBehaviour<MarkBehaviour>();
    b->label = label;
    if (owningClip) {
      b->start = owningClip->start;
      b->end = owningClip->end();
    }
    made = Ref<PlayableBehaviour>(b);
    return p;
  }
};

// Hands root time to the clip behaviours. Both pointers lead into the track, which belongs to the
// timeline asset and not to the graph.
struct MarkMixer : PlayableBehaviour {
  std::vector<double>* times = nullptr;
  Object** bound = nullptr;
  void ProcessFrame(Playable& p, const FrameData&, Object* playerData) override {
    if (times) times->push_back(p.graph().rootTime());
    if (bound) *bound = playerData;
    // An input can be null or yield no MarkBehaviour; both are passed over. The behaviours get the
    // root time, not a time relative to their clip.
    for (int i = 0; i < p.inputCount(); ++i)
      if (auto* b = p.GetInput(i) ? p.GetInput(i)->GetBehaviour<MarkBehaviour>() : nullptr)
        b->UpdateBehaviour(p.graph().rootTime());
  }
};

struct MarkTrack : TrackAsset {
  // One entry per evaluation. It is not cleared between graphs, so after a restart the newest
  // entry is at the back.
  std::vector<double> times;
  Object* bound = nullptr;
  Object* boundAtCreation = nullptr;
  Playable& CreateTrackMixer(PlayableGraph& graph, Object*, int inputCount) override {
    boundAtCreation = graph.director()->GetGenericBinding(this);
    for (const auto& c : GetClips())
      if (auto* m = dynamic_cast<MarkClip*>(c->asset.get())) m->owningClip = c.get();
    // This local is a pattern that the graph copies, so it may end with the function; its pointers
    // go on leading to the track's members.
    MarkMixer mixer;
    mixer.times = &times;
    mixer.bound = &bound;
    return graph.CreateScriptPlayable(mixer, inputCount);
  }
};

class TimelineTest : public ::testing::Test {
 protected:
  static EngineConfig Config() {
    auto cfg = engine::testing::Runner::DefaultConfig();
    cfg.install = &engine::timeline::Install;
    cfg.registerTypes = &engine::timeline::RegisterTypes;
    return cfg;
  }
  void SetUp() override {
    Journal().clear();
    // Registering the field is what lets a timeline's JSON set the label by name; an unregistered
    // key is reported.
    TypeRegistry::Get().Class<MarkClip>("MarkClip").Field("label", &MarkClip::label);
    TimelineTypes::RegisterTrack<MarkTrack>("MarkTrack");
    TimelineTypes::RegisterClip<MarkClip>("MarkClip");
  }
  void TearDown() override {
    // Loaded resources and the time scale are global and would carry over to the next test.
    Resources::UnloadAll();
    Time::SetTimeScale(1.0f);
  }

  // One track named Hero with one clip, on a timeline held at 3 s so that it runs on past the
  // default clip, which ends at 2 s.
  std::shared_ptr<TimelineAsset> MarkTimeline(double start = 1.0, double duration = 1.0) {
    auto tl = std::make_shared<TimelineAsset>();
    auto& track = tl->CreateTrack<MarkTrack>("Hero");
    auto clip = std::make_unique<MarkClip>();
    clip->label = "walk";
    track.CreateClip(std::move(clip), start, duration);
    tl->fixedDuration = 3.0;
    return tl;
  }
  PlayableDirector* Director(std::shared_ptr<TimelineAsset> tl) {
    Object* o = Object::Create("Director");
    auto* d = o->AddComponent<PlayableDirector>();
    // Keeps the graph from being built before the test calls Play.
    d->playOnAwake = false;
    d->SetAsset(std::move(tl));
    return d;
  }
  // The unchecked cast holds for timelines from MarkTimeline, whose first track is a MarkTrack.
  MarkTrack& Track(PlayableDirector* d) { return *static_cast<MarkTrack*>(d->asset()->tracks[0].get()); }

  engine::testing::Runner runner{Config()};
};

TEST_F(TimelineTest, CustomTrackMixerReadsRootTimeAndDrivesClipCopies) {
  auto tl = MarkTimeline(1.0, 1.0);
  PlayableDirector* d = Director(tl);
  Object* hero = Object::Create("Hero");
  d->SetGenericBinding("Hero", hero);
  d->Play();
  EXPECT_EQ(Journal(), std::vector<std::string>{"start walk"});
  MarkTrack& track = Track(d);
  EXPECT_EQ(track.boundAtCreation, hero);
  runner.Step();
  ASSERT_EQ(track.times.size(), 1u);
  EXPECT_EQ(track.times[0], 0.0);  // the first evaluation shows the time Play started at
  EXPECT_EQ(track.bound, hero);
  runner.Step(59);
  EXPECT_NEAR(track.times.back(), 59.0 / 60.0, 1e-6);
  EXPECT_EQ(Journal().size(), 1u);  // not yet inside
  runner.Step();
  EXPECT_EQ(Journal().back(), "enter walk");  // first frame at 1 s or later
  for (std::size_t i = 0; i < track.times.size(); ++i) EXPECT_NEAR(track.times[i], i / 60.0, 1e-6);
  runner.Step(59);
  EXPECT_EQ(Journal().back(), "enter walk");
  // The 121st evaluation is at 2.0 s, which the span excludes.
  runner.Step();
  EXPECT_EQ(Journal().back(), "exit walk");  // first frame at 2 s or later
  EXPECT_NEAR(d->time(), 2.0, 1e-6);

  // The behaviour is a copy: the asset's template is untouched and the copy dies with the graph.
  auto* clip = static_cast<MarkClip*>(track.GetClips()[0]->asset.get());
  EXPECT_FALSE(clip->templ.inside);
  EXPECT_TRUE(clip->made);
  d->Stop();
  EXPECT_EQ(Journal().back(), "stop walk");
  EXPECT_FALSE(clip->made);
  EXPECT_EQ(d->playableGraph(), nullptr);
}

TEST_F(TimelineTest, SeekSetsTheNextEvaluationTime) {
  PlayableDirector* d = Director(MarkTimeline(1.0, 1.0));
  d->Play();
  runner.Step(3);
  d->SetTime(1.5);
  // The evaluation after a seek shows exactly the requested time; advancing resumes with the frame
  // after it.
  runner.Step();
  MarkTrack& track = Track(d);
  EXPECT_DOUBLE_EQ(track.times.back(), 1.5);
  EXPECT_EQ(Journal().back(), "enter walk");
  runner.Step();
  EXPECT_NEAR(track.times.back(), 1.5 + 1.0 / 60.0, 1e-6);
  // Seeking back inside the clip does not enter it again; seeking out leaves it.
  d->SetTime(1.2);
  runner.Step();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "enter walk"), 1);
  d->SetTime(0.2);
  runner.Step();
  EXPECT_EQ(Journal().back(), "exit walk");
  // The J-key restart: stop, time 0, play.
  d->Stop();
  d->SetTime(0);
  d->Play();
  runner.Step();
  EXPECT_EQ(track.times.back(), 0.0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "start walk"), 2);
  d->SetTime(99);
  // A seek past the end is held to the timeline's 3 s at once, with no frame needed.
  EXPECT_DOUBLE_EQ(d->time(), 3.0);
}

TEST_F(TimelineTest, WrapModes) {
  struct Case {
    DirectorWrapMode mode;
    double time;
    bool playing;
    bool stopped;
  };
  for (Case c : {Case{DirectorWrapMode::Hold, 3.0, true, false}, Case{DirectorWrapMode::Loop, 0.5, true, false},
                 Case{DirectorWrapMode::None, 0.0, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Journal().clear();
    // The clip fills the last half second of the 3 s timeline, so each case enters it once.
    PlayableDirector* d = Director(MarkTimeline(2.5, 0.5));
    d->wrapMode = c.mode;
    d->Play();
    // Half a second past the end, plus half a frame against rounding. Holding stays at 3.0 and
    // counts as playing, looping has come round to 0.5, and None has stopped, gone back to 0 and
    // dropped its graph.
    runner.StepSeconds(3.5 + 1.0 / 120.0);
    EXPECT_NEAR(d->time(), c.time, 0.02);
    EXPECT_EQ(d->isPlaying(), c.playing);
    EXPECT_EQ(d->state(), c.playing ? PlayState::Playing : PlayState::Paused);
    EXPECT_EQ(d->playableGraph() == nullptr, c.stopped);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "stop walk"), c.stopped ? 1 : 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "enter walk"), 1);
    // Ends this case's graph before the next one starts; its stop entry is then wiped by the clear
    // at the top.
    Object::Destroy(d->gameObject());
    runner.Step();
  }
}

TEST_F(TimelineTest, PauseFreezesTimeAndUnscaledModeIgnoresTimeScale) {
  PlayableDirector* d = Director(MarkTimeline());
  d->Play();
  runner.Step(10);
  d->Pause();
  const double t = d->time();
  runner.Step(10);
  EXPECT_EQ(d->time(), t);
  EXPECT_EQ(d->state(), PlayState::Paused);
  d->Play();  // resumes
  Time::SetTimeScale(0.0f);
  runner.Step(10);
  EXPECT_EQ(d->time(), t);
  d->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
  runner.Step(6);
  EXPECT_NEAR(d->time(), t + 0.1, 1e-6);
}

TEST_F(TimelineTest, ActivationTrackEnablesItsObjectInsideClips) {
  Object* sign = Object::Create("Sign");
  sign->SetActive(false);
  Object* o = Object::Create("Director");
  auto* d = o->AddComponent<PlayableDirector>();
  d->playableAsset = "timelines/Sample_Activation";
  d->bindings.push_back({"Sign", Ref<Object>(sign)});
  runner.Step();  // plays on awake
  ASSERT_TRUE(d->asset());
  EXPECT_TRUE(d->isPlaying());
  EXPECT_FALSE(sign->activeSelf());
  runner.StepSeconds(1.0);
  EXPECT_TRUE(sign->activeSelf());
  runner.StepSeconds(1.0);
  EXPECT_FALSE(sign->activeSelf());
  // Seeks back into the clip so that the object is active when the director stops.
  d->SetTime(1.5);
  runner.Step();
  EXPECT_TRUE(sign->activeSelf());
  d->Stop();
  EXPECT_FALSE(sign->activeSelf());  // Revert: inactive, as it was before the graph started
}

TEST_F(TimelineTest, DirectorFromSceneDataWithBindingByReference) {
  const std::string scene = R"({"objects": [
      {"name": "Sign", "active": false},
      {"name": "Trailer", "components": [
        {"type": "PlayableDirector", "playableAsset": "timelines/Sample_Activation", "wrapMode": "Loop",
         "bindings": [{"track": "Sign", "target": {"ref": "Sign"}}]}]}]})";
  nlohmann::json doc;
  ASSERT_TRUE(SceneLoader::Parse(scene, "scene.json", doc));
  auto roots = SceneLoader::Build(doc, "scene.json", false);
  SceneLoader::Activate(roots);
  ASSERT_EQ(roots.size(), 2u);
  auto* d = roots[1]->GetComponent<PlayableDirector>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->wrapMode, DirectorWrapMode::Loop);
  ASSERT_EQ(d->bindings.size(), 1u);
  EXPECT_EQ(d->bindings[0].target.Get(), roots[0]);
  runner.StepSeconds(1.5);
  EXPECT_TRUE(roots[0]->activeSelf());
  runner.StepSeconds(2.0);  // looped to 0.5 s: outside the clip
  EXPECT_FALSE(roots[0]->activeSelf());
  EXPECT_TRUE(d->isPlaying());
  EXPECT_EQ(runner.log().CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(TimelineTest, LoadsFromJsonWithFieldsAndReportsBadInput) {
  auto tl = TimelineAsset::FromJson(R"({"tracks": [
      {"name": "Hero", "type": "MarkTrack", "clips": [
        {"type": "MarkClip", "start": 0.5, "fields": {"label": "jump", "nope": 1}},
        {"type": "NoSuchClip", "start": 1}]},
      {"name": "X", "type": "NoSuchTrack"},
      {"name": "Empty", "type": "Track", "clips": [{"start": "soon", "duration": 2}]}]})",
                                    "t.json");
  ASSERT_TRUE(tl);
  // The track of unknown type is dropped, as is the unknown clip within the first track; the rest
  // of the timeline still loads.
  ASSERT_EQ(tl->tracks.size(), 2u);
  const auto& clips = tl->tracks[0]->GetClips();
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(static_cast<MarkClip*>(clips[0]->asset.get())->label, "jump");
  EXPECT_DOUBLE_EQ(clips[0]->duration, kDefaultClipDuration);
  // The length is the latest clip end: 0.5 plus the default 5, against 0 plus 2 on the other
  // track, whose unreadable start fell back to 0.
  EXPECT_DOUBLE_EQ(tl->duration(), 5.5);
  EXPECT_DOUBLE_EQ(tl->tracks[1]->GetClips()[0]->start, 0.0);
  EXPECT_TRUE(runner.log().Contains("NoSuchClip", LogLevel::Error));
  EXPECT_TRUE(runner.log().Contains("NoSuchTrack", LogLevel::Error));
  EXPECT_TRUE(runner.log().Contains("nope", LogLevel::Warning));
  runner.log().Clear();
  auto typed = TimelineAsset::FromJson(R"({"name": 4, "tracks": [{"name": 5, "muted": "no", "type": "MarkTrack",
      "clips": [{"type": "MarkClip", "name": [], "start": 1e400}]}]})",
                                       "typed.json");
  EXPECT_EQ(typed, nullptr) << "a number beyond a double is a syntax error";
  typed = TimelineAsset::FromJson(R"({"name": 4, "tracks": [{"name": 5, "muted": "no", "type": "MarkTrack",
      "clips": [{"type": "MarkClip", "name": [], "start": 1e300}]}]})",
                                  "typed.json");
  ASSERT_TRUE(typed);
  // Values of the wrong type fall back: the timeline to its source name, the track to its index,
  // the clip to its type name and muted to false.
  EXPECT_EQ(typed->name, "typed.json");
  ASSERT_EQ(typed->tracks.size(), 1u);
  EXPECT_EQ(typed->tracks[0]->name, "track 0");
  EXPECT_FALSE(typed->tracks[0]->muted);
  EXPECT_EQ(typed->tracks[0]->GetClips().at(0)->displayName, "MarkClip");
  EXPECT_TRUE(runner.log().Contains("typed.json: track 0: \"muted\" is not true or false", LogLevel::Warning));
  EXPECT_TRUE(runner.log().Contains("typed.json: track 0 clip 0: \"name\" is not a string", LogLevel::Warning));
  EXPECT_EQ(TimelineAsset::FromJson("[1, 2", "broken.json"), nullptr);
  EXPECT_TRUE(runner.log().Contains("broken.json", LogLevel::Error));

  Object* o = Object::Create("Director");
  auto* d = o->AddComponent<PlayableDirector>();
  d->playableAsset = "timelines/Missing";
  EXPECT_NO_THROW(runner.Step(2));
  EXPECT_FALSE(d->isPlaying());
  EXPECT_TRUE(runner.log().Contains("Missing", LogLevel::Error));
}

// Stops the director in the middle of its evaluation, when tearing the graph down at once would
// destroy the behaviour still running.
struct StopperBehaviour : PlayableBehaviour {
  void ProcessFrame(Playable& p, const FrameData&, Object*) override { p.graph().director()->Stop(); }
};
struct StopperClip : PlayableAsset {
  Playable& CreatePlayable(PlayableGraph& graph, Object*) override {
    return graph.CreateScriptPlayable<StopperBehaviour>();
  }
};
struct ThrowingBehaviour : PlayableBehaviour {
  void OnGraphStart(Playable&) override { throw std::runtime_error("start failed"); }
  void ProcessFrame(Playable&, const FrameData&, Object*) override { throw std::runtime_error("frame failed"); }
};
struct ThrowingClip : PlayableAsset {
  Playable& CreatePlayable(PlayableGraph& graph, Object*) override {
    return graph.CreateScriptPlayable<ThrowingBehaviour>();
  }
};

TEST_F(TimelineTest, BehavioursThatStopOrThrowAreContained) {
  auto tl = std::make_shared<TimelineAsset>();
  auto& t1 = tl->CreateTrack("Throws");
  t1.CreateClip(std::make_unique<ThrowingClip>(), 0, 1);
  auto bad = std::make_unique<MarkClip>();
  bad->throwOnCreate = true;
  t1.CreateClip(std::move(bad), 0, 1);
  auto& t2 = tl->CreateTrack("Stops");
  t2.CreateClip(std::make_unique<StopperClip>(), 0.5, 1);
  PlayableDirector* d = Director(tl);
  EXPECT_NO_THROW(d->Play());
  // Runs to 39/60 s, past the stopping clip's start at 0.5 s.
  EXPECT_NO_THROW(runner.Step(40));
  EXPECT_TRUE(runner.log().Contains("start failed", LogLevel::Error));
  EXPECT_TRUE(runner.log().Contains("frame failed", LogLevel::Error));
  EXPECT_TRUE(runner.log().Contains("bad clip", LogLevel::Error));
  EXPECT_FALSE(d->isPlaying());  // stopped from inside its own evaluation, after it
  EXPECT_EQ(d->playableGraph(), nullptr);
}

TEST_F(TimelineTest, DestroyingTheDirectorStopsTheGraph) {
  PlayableDirector* d = Director(MarkTimeline());
  d->Play();
  runner.Step(5);
  Object::Destroy(d->gameObject());
  runner.Step(2);
  // No Stop was called: destroying the object is what ends the graph and notifies its behaviours.
  EXPECT_EQ(Journal().back(), "stop walk");
}

}  // namespace
