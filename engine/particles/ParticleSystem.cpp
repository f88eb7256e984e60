/*
 * Simulates particles on the CPU and turns them into quads in the renderer's mesh. Awake lists a
 * system in a shared registry, which SimulateAll walks to step the active ones. Simulate ages and
 * moves the live particles, then emits new ones through Spawn, and RebuildMesh rewrites the
 * geometry from the result. Three flags steer this: playing_ lets steps run, paused_ holds them,
 * and emitting_ allows new particles, so a stopped system keeps playing until its last particle
 * dies. Code that changes particles_ must rebuild the mesh afterwards.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include "engine/base/InstanceList.h"

namespace engine {

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other source files.
InstanceList<ParticleSystem>& Registry() {
  static InstanceList<ParticleSystem> all;
  return all;
}

Vector3& Gravity() {
  static Vector3 g(0.0f, -9.81f, 0.0f);
  return g;
}

// A runaway rate (or a huge jump of the object) never makes more than this many particles per step.
constexpr double kMaxEmitPerStep = 100000;
// Particle counts are kept to a size a mesh can hold.
constexpr int kMaxParticlesCap = 100000;

}  // namespace

ParticleSystem::ParticleSystem() : random_(0x9a27) {}

ParticleSystem::~ParticleSystem() {
  // The index is still -1 if Awake never ran, and then there is nothing to remove. A virtual call
  // in a destructor runs this class's own OnDestroy.
  if (registryIndex_ >= 0) OnDestroy();
}

void ParticleSystem::Awake() {
  Registry().Add(this, registryIndex_);
  // Replaces the constructor's seed. A fixed randomSeed repeats the same sequence of draws; 0
  // mixes in the handle index, so objects with different indices get different seeds.
  random_.seed(randomSeed != 0 ? static_cast<std::uint32_t>(randomSeed) : 0x9a27u + handle().index);
  // Loaded data writes the fields directly, so the setters' effects on the renderer and the count
  // limit are applied here.
  SetUseWorldSpace(simulationSpace == ParticleSimulationSpace::World);
  SetMaxParticles(maxParticles);
}

void ParticleSystem::OnEnable() {
  // autoPlayed_ limits the automatic start to one: enabling again does not restart a stopped
  // system, and an earlier call to Play also uses it up.
  if (playOnAwake && !autoPlayed_) {
    autoPlayed_ = true;
    Play();
  }
}

void ParticleSystem::OnDestroy() { Registry().Remove(registryIndex_); }

void ParticleSystem::Play() {
  autoPlayed_ = true;
  // Resuming keeps the clock, the emission carry and emitting_ as they were when paused.
  if (paused_ && playing_) {
    paused_ = false;
    return;
  }
  if (!playing_ || !emitting_) {
    time_ = 0;
    emitAccumulator_ = 0;
  }
  playing_ = true;
  paused_ = false;
  emitting_ = true;
  // The next step records a fresh position, so distance covered while stopped emits nothing.
  hasLastPosition_ = false;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  paused_ = false;
  if (clear) Clear();
  // With particles still alive playing_ stays true, so Simulate can run them out and clear it
  // later.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
  particles_.clear();
  RebuildMesh();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // Spawn leaves the mesh alone so that Simulate can rebuild once per step; here the rebuild must
  // follow directly.
  Spawn(count);
  RebuildMesh();
}

// Lowering the limit removes no live particles; Spawn just finds no room until enough have died.
void ParticleSystem::SetMaxParticles(int n) { maxParticles = std::clamp(n, 0, kMaxParticlesCap); }

void ParticleSystem::SetSimulationSpace(ParticleSimulationSpace s) {
  if (s == simulationSpace) return;
  // Keep live particles where they are on screen when the space changes.
  const bool toWorld = s == ParticleSimulationSpace::World;
  for (Particle& p : particles_) {
    p.position = toWorld ? transform().TransformPoint(p.position) : transform().InverseTransformPoint(p.position);
    p.velocity = toWorld ? transform().TransformVector(p.velocity) : transform().InverseTransformVector(p.velocity);
  }
  simulationSpace = s;
  SetUseWorldSpace(toWorld);
  RebuildMesh();
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

void ParticleSystem::Spawn(int count) {
  // With a limit of 1000 and 995 alive, a request for 20 makes 5. The outer max covers a limit
  // below the live count.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  for (int i = 0; i < count; ++i) {
    Vector3 dir(0.0f);
    float dist = 0.0f;
    if (shape == ParticleShape::Circle) {
      const float a = Random01() * 6.2831853f;
      dir = Vector3(std::cos(a), std::sin(a), 0.0f);
      // Area grows with the square of the radius, so the root evens out the density: a draw of
      // 0.25 lands at half the radius.
      dist = std::sqrt(Random01()) * shapeRadius;  // uniform over the disc
    } else {
      // Uniform direction on the sphere.
      const float z = Random01() * 2.0f - 1.0f;
      const float a = Random01() * 6.2831853f;
      // Rounding could push 1 - z * z just below zero, which would make the root NaN.
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = Vector3(r * std::cos(a), r * std::sin(a), z);
      // Volume grows with the cube: a draw of 0.125 lands at half the radius. Point skips this,
      // keeping distance 0 but a random direction.
      if (shape == ParticleShape::Sphere) dist = std::cbrt(Random01()) * shapeRadius;
    }
    Particle p;
    p.position = dir * dist;
    p.velocity = dir * startSpeed;
    if (world) {
      p.position = transform().TransformPoint(p.position);
      p.velocity = transform().TransformDirection(p.velocity);
    }
    p.startColor = startColor;
    p.startSize = startSize;
    p.startLifetime = startLifetime;
    p.remainingLifetime = startLifetime;
    p.randomSeed = static_cast<std::uint32_t>(random_());
    particles_.push_back(p);
  }
  if (count > 0) playing_ = true;  // emitted particles live out their lives even on a stopped system
}

void ParticleSystem::Simulate(float dt) {
  if (!playing_ || paused_ || dt < 0) return;
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  // Age and move; dead particles leave, the rest keep their order (buffers are read by index).
  const Vector3 g = Gravity() * gravityModifier;
  // Local particles turn with the object, so gravity is brought into its frame to keep pulling the
  // same way in the world.
  const Vector3 localG = world ? g : transform().InverseTransformDirection(g);
  std::size_t out = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    // `out` never passes `i`, so compacting in place overwrites no particle still to be read.
    Particle p = particles_[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) continue;
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // gravity -10 and dt 0.1 give speed -1 and a move of -0.1.
    p.velocity += localG * dt;
    p.position += p.velocity * dt;
    particles_[out++] = p;
  }
  particles_.resize(out);

  if (emitting_) {
    time_ += dt;
    double want = 0;
    if (emissionEnabled) {
      want += static_cast<double>(rateOverTime) * dt;
      const Vector3 here = transform().position();
      if (hasLastPosition_) want += static_cast<double>(rateOverDistance) * glm::length(here - lastPosition_);
      lastPosition_ = here;
      hasLastPosition_ = true;
    }
    // A NaN or infinite rate (fields are written directly by data) must not reach the int conversion.
    if (!std::isfinite(want) || want < 0) want = 0;
    // Fractions carry over between steps: rate 10 and dt 0.25 want 2.5, so 2 spawn and 0.5 stays;
    // the next step reaches 3. The cap keeps the total within int.
    emitAccumulator_ = std::min(emitAccumulator_ + want, kMaxEmitPerStep);
    const int n = static_cast<int>(std::floor(emitAccumulator_));
    if (n > 0) {
      // The whole count is taken off even if Spawn has room for fewer, so the surplus is dropped
      // and does not burst out later.
      emitAccumulator_ -= n;
      Spawn(n);
    }
    // Tested after spawning, so the step that reaches the duration still emits.
    if (!looping && time_ >= duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
  RebuildMesh();
}

void ParticleSystem::RebuildMesh() {
  Mesh& m = mesh();
  m.Clear();
  m.positions.reserve(particles_.size() * 4);
  m.uvs.reserve(particles_.size() * 4);
  m.colors.reserve(particles_.size() * 4);
  m.indices.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    const float h = p.startSize * 0.5f;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    // Corners run counter-clockwise from the lower left in the XY plane of the particle's space.
    // The second particle has base 4 and gets triangles 4, 5, 6 and 4, 6, 7.
    m.positions.insert(m.positions.end(), {p.position + Vector3(-h, -h, 0), p.position + Vector3(h, -h, 0),
                                           p.position + Vector3(h, h, 0), p.position + Vector3(-h, h, 0)});
    m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.colors.insert(m.colors.end(), 4, p.startColor);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

// Use the returned count, not the buffer's size: entries past it are leftovers from earlier use.
int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
  if (buffer.size() < particles_.size()) buffer.resize(particles_.size());
  std::copy(particles_.begin(), particles_.end(), buffer.begin());
  return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& buffer, int count) {
  count = std::clamp(count, 0, std::min(static_cast<int>(buffer.size()), maxParticles));
  particles_.assign(buffer.begin(), buffer.begin() + count);
  RebuildMesh();
}

void ParticleSystem::SimulateAll(float dt) {
  const std::vector<Ref<ParticleSystem>> snapshot = Registry().Snapshot();
  for (auto& ref : snapshot) {
    // Each reference is resolved just before its step, so a system that has gone since the
    // snapshot is skipped. The catch below keeps one failing system from stopping the rest.
    ParticleSystem* s = ref.Get();
    if (!s || !s->isActiveAndEnabled()) continue;
    try {
      s->Simulate(dt);
    } catch (const std::exception& e) {
      Log::Errorf("Particle system on '{}' threw: {}", s->name(), e.what());
    }
  }
}

std::shared_ptr<Texture> ParticleSystem::drawTexture() const {
  auto t = MeshRenderer::drawTexture();
  return t ? t : DefaultTexture();
}

// Built on the first call and then shared by the systems without a texture of their own.
const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
  static const std::shared_ptr<Texture> dot = [] {
    constexpr int kSide = 32;
    std::vector<std::uint8_t> px(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
        // Distance is measured from pixel centres and clamped, so the corners, about 1.37 away,
        // get alpha 0. Squaring softens the falloff: halfway out, 0.5 becomes 0.25, stored as 63.
        const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        px[static_cast<std::size_t>(y * kSide + x) * 4 + 3] = static_cast<std::uint8_t>(a * a * 255.0f);
      }
    return std::make_shared<Texture>(kSide, kSide, std::move(px), "Default-Particle");
  }();
  return dot;
}

// One value for all systems, read afresh in each step, so a change also bends particles already in
// flight.
void ParticleSystem::SetGravity(const Vector3& g) { Gravity() = g; }
Vector3 ParticleSystem::gravity() { return Gravity(); }

// Registers the settings but not the running state, such as live particles or the clock. Member
// pointers bypass the setters, so their clamping does not apply to values written this way.
void ParticleSystem::Register(TypeRegistry& reg) {
  reg.Enum<ParticleSimulationSpace>("ParticleSimulationSpace",
                                    {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
  reg.Enum<ParticleShape>("ParticleShape",
                          {{"Point", ParticleShape::Point}, {"Sphere", ParticleShape::Sphere}, {"Circle", ParticleShape::Circle}});
  reg.Class<ParticleSystem>("ParticleSystem")
      .Base<MeshRenderer>()
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("randomSeed", &ParticleSystem::randomSeed);
}

}  // namespace engine
