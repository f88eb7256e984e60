/*
 * Drives ParticleSystem through a headless-style runner with the render and particle modules
 * installed, and checks particle counts, the particle buffer and the generated mesh. Make returns
 * a silent system, so a test sees just the particles it asks for, either from Emit or from a rate
 * it sets. Time moves in two ways: the runner steps the whole engine, while Simulate advances a
 * single system directly. The last two tests bypass Make to cover scene data and the defaults.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include <nlohmann/json.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"

using namespace engine;

namespace {

EngineConfig Config() {
  auto cfg = engine::testing::Runner::DefaultConfig();
  // Registering the types is what lets scene data name a component, as the "ParticleSystem" entry
  // in SceneDataAndDefaultLook does.
  cfg.registerTypes = [](TypeRegistry& reg) {
    render::RegisterTypes(reg);
    particles::RegisterTypes(reg);
  };
  cfg.install = [](Engine& e) {
    render::Install(e);
    particles::Install(e);
  };
  return cfg;
}

class ParticleTest : public ::testing::Test {
 protected:
  // Built with the fixture, so each test starts with its own engine.
  engine::testing::Runner runner{Config()};

  /// A system that emits nothing by itself unless told.
  ParticleSystem* Make(bool play = false) {
    Object* o = Object::Create("fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    // Without a rate of its own, a playing system still emits nothing, so counts stay exact.
    ps->rateOverTime = 0;
    ps->playOnAwake = false;
    // Adding it to a live object already played it on awake.
    if (play)
      ps->Play();
    else
      ps->Stop(true);
    return ps;
  }
};

TEST_F(ParticleTest, EmitPlacesParticlesInsideTheShapeFlyingOutward) {
  auto* ps = Make();
  ps->SetShapeRadius(2.0f);
  ps->SetStartSpeed(3.0f);
  ps->SetStartSize(0.5f);
  ps->SetStartColor(Color(1, 0, 0, 1));
  ps->Emit(7);
  ASSERT_EQ(ps->particleCount(), 7);
  std::vector<Particle> buf;
  ASSERT_EQ(ps->GetParticles(buf), 7);
  for (const Particle& p : buf) {
    // The margin absorbs float rounding for a particle born right at the edge.
    EXPECT_LE(glm::length(p.position), 2.0f + 1e-5f);
    EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-4);
    EXPECT_EQ(p.startSize, 0.5f);
    EXPECT_EQ(p.startColor, Color(1, 0, 0, 1));
  }
  // 7 particles give 28 vertices, and the mesh is already up to date right after Emit, with no
  // frame stepped.
  EXPECT_EQ(ps->mesh().positions.size(), 7u * 4) << "one quad per particle";
  ps->SetMaxParticles(10);
  // 7 are alive and the maximum is 10, so only 3 of the 50 are added.
  ps->Emit(50);
  EXPECT_EQ(ps->particleCount(), 10) << "never past the maximum count";
  ps->Emit(0);
  // Zero and negative counts are ignored; they neither add nor remove particles.
  ps->Emit(-3);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, CircleShapeStaysInTheScreenPlane) {
  auto* ps = Make();
  ps->shape = ParticleShape::Circle;
  ps->Emit(20);
  std::vector<Particle> buf;
  ps->GetParticles(buf);
  for (const Particle& p : buf) {
    EXPECT_EQ(p.position.z, 0.0f);
    EXPECT_EQ(p.velocity.z, 0.0f);
  }
}

TEST_F(ParticleTest, EmittedParticlesLiveTheirLifetimeEvenOnAStoppedSystem) {
  auto* ps = Make();
  ps->SetStartLifetime(0.5f);
  ps->Emit(5);
  // 0.5 of lifetime less 0.25 leaves 0.25; the tolerance allows for time advancing in frames.
  runner.StepSeconds(0.25);
  std::vector<Particle> buf;
  ASSERT_EQ(ps->GetParticles(buf), 5);
  EXPECT_NEAR(buf[0].remainingLifetime, 0.25f, 0.02f);
  // 0.55 seconds in all, past the lifetime of 0.5. With the last particle gone the system no
  // longer counts as playing and its mesh is empty.
  runner.StepSeconds(0.3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->mesh().positions.empty());
}

TEST_F(ParticleTest, RateOverTimeAndEmissionSwitch) {
  auto* ps = Make(true);
  ps->SetRateOverTime(30.0f);
  runner.StepSeconds(1.0);
  // 30 per second over one second; the particles must also outlive the second of steps that
  // follows, as the count is expected to hold.
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  ps->SetEmissionEnabled(false);
  runner.StepSeconds(0.5);
  EXPECT_NEAR(ps->particleCount(), 30, 1) << "no new particles while emission is off";
  // Switching emission off does not stop the system, unlike Stop below.
  EXPECT_TRUE(ps->isPlaying());
  ps->SetEmissionEnabled(true);
  ps->Stop();
  runner.StepSeconds(0.5);
  EXPECT_NEAR(ps->particleCount(), 30, 1) << "a stopped system emits nothing, its particles live on";
  EXPECT_FALSE(ps->isEmitting());
  // Passing true also removes the live particles, which plain Stop leaves alone.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, BrokenRatesEmitNothingRatherThanGarbage) {
  // NaN fails every ordered comparison and infinity asks for an endless number, so a test for
  // negative rates alone would let both through.
  const float rates[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -5.0f};
  for (float r : rates) {
    auto* ps = Make(true);
    ps->rateOverTime = r;  // written as data would write it, past the setter's check
    runner.Step(3);
    EXPECT_LE(ps->particleCount(), ps->maxParticles);
    EXPECT_EQ(ps->particleCount(), 0) << r;
  }
}

TEST_F(ParticleTest, RateOverDistanceFollowsTheObjectsMovement) {
  auto* ps = Make(true);
  // Two per unit at 0.5 units a step is one particle for each step that moves.
  ps->SetRateOverDistance(2.0f);
  for (int i = 1; i <= 10; ++i) {
    ps->transform().SetPosition(Vector3(0.5f * static_cast<float>(i), 0, 0));
    runner.Step();
  }
  // The first step only records where the object is; nine steps of 0.5 units follow.
  EXPECT_EQ(ps->particleCount(), 9);
  runner.Step(5);
  EXPECT_EQ(ps->particleCount(), 9) << "standing still emits nothing";
}

TEST_F(ParticleTest, NonLoopingSystemStopsEmittingAfterItsDuration) {
  auto* ps = Make();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->SetRateOverTime(20.0f);
  ps->SetStartLifetime(0.2f);
  // Make left the system stopped, so the duration and rate above are in place before its clock
  // starts.
  ps->Play();
  runner.StepSeconds(0.6);
  EXPECT_FALSE(ps->isEmitting());
  // Emission ends at 0.5 and a particle lives 0.2, so the last is gone by about 0.7; this brings
  // the time to 0.9.
  runner.StepSeconds(0.3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, WrittenParticlesReplaceTheLiveBuffer) {
  auto* ps = Make(true);
  ps->Emit(4);
  std::vector<Particle> buf(ps->maxParticles);  // kept and reused, as callers do every frame
  const int n = ps->GetParticles(buf);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(buf.size(), static_cast<std::size_t>(ps->maxParticles)) << "a longer buffer is not shrunk";
  for (int i = 0; i < n; ++i) {
    // The x values 0 to 3 tag each particle, and zero velocity keeps them unchanged through the
    // step, so order can be compared exactly.
    buf[static_cast<std::size_t>(i)].position = Vector3(static_cast<float>(i), 5, 0);
    buf[static_cast<std::size_t>(i)].velocity = Vector3(0.0f);
  }
  buf[3].remainingLifetime = 0;  // dies at the next step
  ps->SetParticles(buf, n);
  // Checked before any step: writing particles has to rebuild the mesh by itself.
  EXPECT_NEAR(ps->mesh().ComputeBounds().center.y, 5.0f, 1e-5);
  runner.Step();
  std::vector<Particle> again;
  ASSERT_EQ(ps->GetParticles(again), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(again[static_cast<std::size_t>(i)].position.x, static_cast<float>(i)) << "order kept";
  ps->SetParticles(buf, 5000);
  EXPECT_EQ(ps->particleCount(), ps->maxParticles) << "clamped to the maximum count";
  // A negative count is taken as zero and empties the system.
  ps->SetParticles(buf, -1);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, GravityModifierAndSimulationSpace) {
  auto* ps = Make(true);
  // With no start speed, gravity is the only source of velocity.
  ps->SetStartSpeed(0);
  ps->shape = ParticleShape::Point;
  ps->SetGravityModifier(2.0f);
  ps->Emit(1);
  ps->Simulate(0.5f);
  std::vector<Particle> buf;
  ps->GetParticles(buf);
  // 9.81 times the modifier 2 times 0.5 seconds, downward.
  EXPECT_NEAR(buf[0].velocity.y, -9.81f, 1e-4);

  auto* local = Make(true);
  auto* world = Make(true);
  world->SetSimulationSpace(ParticleSimulationSpace::World);
  // Both are born at x = 3 and then moved to 10. The local buffer holds offsets from the object,
  // so it reads 0; the world buffer holds the birthplace, 3.
  for (auto* s : {local, world}) {
    s->SetStartSpeed(0);
    s->shape = ParticleShape::Point;
    s->transform().SetPosition(Vector3(3, 0, 0));
    s->Emit(1);
    s->transform().SetPosition(Vector3(10, 0, 0));
    s->Simulate(0.1f);
  }
  local->GetParticles(buf);
  EXPECT_EQ(buf[0].position, Vector3(0.0f)) << "local particles ride with the object";
  world->GetParticles(buf);
  EXPECT_EQ(buf[0].position, Vector3(3, 0, 0)) << "world particles stay where they were born";
  EXPECT_TRUE(world->useWorldSpace());
}

TEST_F(ParticleTest, InactiveOrDisabledSystemsDoNotSimulate) {
  auto* ps = Make(true);
  ps->SetRateOverTime(60);
  ps->gameObject()->SetActive(false);
  runner.Step(30);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->gameObject()->SetActive(true);
  ps->SetEnabled(false);
  runner.Step(30);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->SetEnabled(true);
  runner.Step(30);
  // The same thirty steps that twice gave nothing now give over 20, so the zeros came from the
  // switches and not from the rate.
  EXPECT_GT(ps->particleCount(), 20);
}

TEST_F(ParticleTest, SceneDataAndDefaultLook) {
  const char* scene = R"({"objects": [{"name": "smoke", "components": [
      {"type": "ParticleSystem", "playOnAwake": false, "maxParticles": 50, "startSize": 0.25,
       "startColor": [0.5, 0.5, 0.5, 1], "shape": "Circle", "shapeRadius": 0.5, "rateOverDistance": 4,
       "simulationSpace": "World", "gravityModifier": 0.1, "sortingOrder": 3}]}]})";
  nlohmann::json doc;
  ASSERT_TRUE(SceneLoader::Parse(scene, "smoke.json", doc));
  auto roots = SceneLoader::Build(doc, "smoke.json", false);
  SceneLoader::Activate(roots);
  auto* ps = roots.at(0)->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // The data is applied before the object wakes, so playOnAwake holds here, unlike in Make, where
  // the component has already played.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->useWorldSpace());
  EXPECT_EQ(ps->sortingOrder(), 3);
  ps->Emit(80);
  EXPECT_EQ(ps->particleCount(), 50);
  EXPECT_EQ(runner.log().CountAtLeast(LogLevel::Error), 0);
  // No texture on the material: particles draw as soft dots, not squares.
  auto tex = ps->drawTexture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex, ParticleSystem::DefaultTexture());
  // The corner is almost clear and pixel (16, 16) almost solid: that is the soft dot.
  EXPECT_LT(tex->GetPixel(0, 0).a, 0.05f);
  EXPECT_GT(tex->GetPixel(16, 16).a, 0.9f);
}

TEST_F(ParticleTest, PlayOnAwakeStartsEmittingAtCreation) {
  Object* o = Object::Create("auto");
  auto* ps = o->AddComponent<ParticleSystem>();  // defaults: play on awake, 10 per second
  EXPECT_TRUE(ps->isPlaying());
  runner.StepSeconds(1.0);
  EXPECT_NEAR(ps->particleCount(), 10, 1);
}

}  // namespace
