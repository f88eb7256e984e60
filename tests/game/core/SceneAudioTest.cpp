/*
 * Checks the scene's audio components by counting the started events that the null audio device
 * records for a path, so nothing has to be heard. The tests build their objects in code, step the
 * runner past a delay, some animation or a move into a trigger zone, and compare the counts.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/core/SceneAudio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/core/LevelFixture.h"

using qor::EnvironmentAudio;

namespace {
struct SceneAudio : ::testing::Test {
  engine::testing::Runner runner{qortest::GameConfig()};
  void SetUp() override { qor::RegisterGameTypes(engine::TypeRegistry::Get()); }
  // Counts the starts recorded so far, not the sounds still playing, so a restart of the same path
  // adds one.
  int Starts(const char* path) {
    return engine::AudioSystem::Current()->nullDevice()->Count(engine::audio::AudioRecord::Kind::Started, path);
  }
};
constexpr const char* kA = "event:/GUI/Select";
constexpr const char* kB = "event:/GUI/Back";
}  // namespace

TEST_F(SceneAudio, EnvironmentAmbienceSwitchesRestartsAndStops) {
  auto* env = engine::Object::Create("Env")->AddComponent<EnvironmentAudio>();
  env->eventPath = kA;
  env->delay = 0.2f;
  runner.Step();
  EXPECT_EQ(Starts(kA), 0);  // waits for its delay
  runner.StepSeconds(0.3);
  EXPECT_EQ(Starts(kA), 1);
  env->Play(kA);  // the current path: nothing
  EXPECT_EQ(Starts(kA), 1);
  env->Play("");  // an empty path restarts the current ambience
  EXPECT_EQ(Starts(kA), 2);
  // A new path starts at once: no frame runs before the check, and the delay is not waited for
  // again.
  env->Play(kB);
  EXPECT_EQ(Starts(kB), 1);
  EXPECT_EQ(env->eventPath, kB);
  env->Stop();
  EXPECT_EQ(env->eventPath, "");
}

TEST_F(SceneAudio, ObjectAudioReactsToTheTriggerInEveryClipWhenNoneIsNamed) {
  engine::Object* o = engine::Object::Create("Walker");
  // The object stays inactive while it is put together, so the sprite, animator and audio first
  // run with their paths and trigger in place.
  o->SetActive(false);
  auto* sprite = o->AddComponent<engine::Sprite>();
  sprite->collectionPath = "sprites/demo";
  sprite->spriteName = "walk_0";
  auto* anim = o->AddComponent<engine::SpriteAnimator>();
  anim->libraryPath = "sprites/demo";
  anim->defaultClipName = "walk";
  anim->playAutomatically = true;
  auto* audio = o->AddComponent<qor::ObjectAudio>();
  audio->oneShotAudioFx = kA;
  audio->animationTrigger = "STEP0";
  o->SetActive(true);
  runner.StepSeconds(1.0);
  EXPECT_GE(Starts(kA), 1);
  // Earlier starts stay in the total, so silence means an unchanged count, not zero.
  const int before = Starts(kA);
  audio->animationName = "idle";  // another clip is named: walk's events no longer count
  runner.StepSeconds(1.0);
  EXPECT_EQ(Starts(kA), before);
}

TEST_F(SceneAudio, DelayedEventPlaysOnce) {
  auto* e = engine::Object::Create("Once")->AddComponent<qor::PlayAudioEvent>();
  e->eventPath = kB;
  e->delay = 0.5f;
  runner.StepSeconds(0.3);
  EXPECT_EQ(Starts(kB), 0);
  // 0.3 + 0.5 = 0.8 s in total, past the 0.5 s delay.
  runner.StepSeconds(0.5);
  EXPECT_EQ(Starts(kB), 1);
}

TEST_F(SceneAudio, TriggerVolumeSwitchesTheAmbienceOnlyForAHuman) {
  auto* env = engine::Object::Create("Ambience")->AddComponent<EnvironmentAudio>();
  engine::Object* zone = engine::Object::Create("Zone");
  zone->transform().SetPosition({10, 0, 0});
  zone->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
  auto* trigger = zone->AddComponent<qor::TriggerEnvironmentAudio>();
  trigger->environmentSfx = env;
  trigger->eventPath = kB;
  trigger->parameters = {"Stage", "Missing"};
  trigger->values = {1.0f};  // shorter than the names: the name without a value is skipped
  auto cpu = qortest::MakeFighter("Partner", qor::Character::Faction::GOOD, {0, 0, 0}, qortest::Driver::CPU);
  cpu.c->gameObject()->AddComponent<engine::SphereCollider>();
  // There is no ground in this scene; with gravity on, the fighter would fall away from the zone.
  cpu.c->gameObject()->AddComponent<engine::Rigidbody>()->useGravity = false;
  // The test never marks the box as a trigger. The component does that itself, and these steps
  // give it the time before a fighter enters.
  runner.Step(2);
  EXPECT_TRUE(zone->GetComponent<engine::BoxCollider>()->isTrigger);
  cpu.c->transform().SetPosition({10, 0, 0});
  runner.Step(5);
  EXPECT_EQ(Starts(kB), 0);  // the computer partner changes nothing
  auto human = qortest::MakeFighter("Hero", qor::Character::Faction::GOOD, {0, 0, 3}, qortest::Driver::Human);
  human.c->gameObject()->AddComponent<engine::SphereCollider>();
  human.c->gameObject()->AddComponent<engine::Rigidbody>()->useGravity = false;
  runner.Step(2);
  // The zone spans 9 to 11 on x. The human has already run two frames outside it, so this move is
  // a real entry.
  human.c->transform().SetPosition({10, 0, 0});
  runner.Step(5);
  EXPECT_EQ(Starts(kB), 1);
  EXPECT_EQ(env->eventPath, kB);
}
