/*
 * Owns the table of instances, the buses and volume groups and the loaded sounds, and gives game
 * code weak handles to them. A handle holds the system's serial with a slot and generation, or
 * with a path, and is looked up again when used, so one that outlives its target does nothing.
 * SetBank() rebuilds the buses, and CreateInstance() ties a slot to a definition of the current
 * bank. UpdateAttachments() stores the positions and velocities of followed objects; Update() then
 * runs snapshots, the bus mix and events, in that order, because each step reads what the one
 * before it wrote.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioState.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundFile.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"

namespace engine {

using namespace audio;

namespace {
AudioSystem* g_current = nullptr;
// Starts at 1 so that the 0 in a default-made Bus or VCA matches no system.
std::uint32_t g_nextSerial = 1;

// The finite check is needed because std::clamp would let a NaN through, and it would then spread
// through the mix.
float SaneVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 16.0f) : 0.0f; }

// Velocities come from frame-to-frame motion; a warp would read as a huge speed and a wild Doppler shift.
constexpr float kMaxSpeed = 150.0f;
// `dt` must be above 0, which the callers check. A move of 10 units in 0.02 s reads as 500 and is
// scaled to 150 in the same direction.
Vector3 Velocity(const Vector3& from, const Vector3& to, float dt) {
  const Vector3 v = (to - from) / dt;
  const float speed = glm::length(v);
  return speed > kMaxSpeed ? v * (kMaxSpeed / speed) : v;
}

// Instances that are never released pile up; past this many something is leaking them.
constexpr std::size_t kMaxInstances = 4096;
}  // namespace

// ---- AudioState helpers ---------------------------------------------------------------------

namespace audio {

// The generation tells a reused slot from the one the handle was made for. The pointer is good
// only until Allocate() grows the vector.
Instance* AudioState::Resolve(std::uint32_t system, std::uint32_t index, std::uint32_t generation) {
  if (system != serial || index >= instances.size()) return nullptr;
  Instance& inst = instances[index];
  return inst.used && inst.generation == generation ? &inst : nullptr;
}

EventInstance AudioState::HandleOf(std::uint32_t index) const {
  return EventInstance(serial, index, instances[index].generation);
}

// Reuses the slot freed last before growing. Growing may move the instances, so references taken
// earlier must not be used afterwards.
std::uint32_t AudioState::Allocate() {
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(instances.size());
    instances.emplace_back();
  }
  Instance& inst = instances[index];
  // The generation outlives the reset; losing it would let old handles match the new user of the
  // slot.
  const std::uint32_t generation = inst.generation;
  inst = Instance{};
  inst.generation = generation;
  inst.used = true;
  return index;
}

// `inst` must be an element of `instances`, as its index comes from its address. Voices are
// stopped and the record is made first, since both need what the reset wipes.
void AudioState::Free(Instance& inst) {
  if (!inst.used) return;
  StopVoices(inst);
  Note(AudioRecord::Kind::Freed, inst.path);
  const std::uint32_t index = static_cast<std::uint32_t>(&inst - instances.data());
  // The new generation makes existing handles stale. It skips 0 when it wraps, going from
  // 4294967295 to 1.
  const std::uint32_t generation = inst.generation + 1 == 0 ? 1 : inst.generation + 1;
  inst = Instance{};
  inst.generation = generation;
  freeSlots.push_back(index);
}

void AudioState::Note(AudioRecord::Kind kind, std::string_view path, std::string_view detail, float value) {
  // Checked first so that the strings are not built for a device that does not want them.
  if (!device->wantsRecords()) return;
  device->Note(AudioRecord{kind, std::string(path), std::string(detail), value});
}

void AudioState::LogOnce(const std::string& key, const std::string& text) {
  // The set of keys is capped: past 10000 of them, warnings with new keys are dropped.
  if (loggedOnce.size() < 10000 && loggedOnce.insert(key).second) Log::Warning(text);
}

LoadedSound* AudioState::Sound(const std::string& key) {
  if (auto it = sounds.find(key); it != sounds.end()) return &it->second;
  // The entry is made before loading, so a failed load is remembered with `ok` false and the file
  // is not tried again. Map nodes do not move when others are added, which lets LayerRun keep the
  // returned pointer.
  LoadedSound& s = sounds[key];
  if (auto data = SoundFile::Load(key, device->wantsSamples())) {
    s.data = std::move(*data);
    s.buffer = device->CreateBuffer(s.data);
    s.ok = s.buffer != 0;
    s.data.samples.clear();
    // clear() alone would keep the memory reserved.
    s.data.samples.shrink_to_fit();
  }
  return &s;
}

// Carries the running settings over to the new bank by path. A bus found in both keeps its volume,
// pause and mute, so the bank's own volume applies only to paths that are new. Parents and group
// members come from the new bank.
void AudioState::RebuildBuses() {
  std::map<std::string, BusRun, std::less<>> old = std::move(buses);
  buses.clear();
  for (const auto& [path, def] : bank->buses) {
    BusRun run;
    if (auto it = old.find(path); it != old.end())
      run = it->second;
    else
      run.volume = def.volume;
    run.parent = def.parent;
    buses[path] = run;
  }
  std::map<std::string, VcaRun, std::less<>> oldVcas = std::move(vcas);
  vcas.clear();
  for (const auto& [path, def] : bank->vcas) {
    VcaRun run;
    run.volume = def.volume;
    if (auto it = oldVcas.find(path); it != oldVcas.end()) run.volume = it->second.volume;
    run.buses = def.buses;
    vcas[path] = run;
  }
}

// Walks from the event's bus up through its parents, so stopping a parent bus reaches events on
// its children. The depth limit ends the walk if the parents form a circle.
bool AudioState::RoutesThrough(const Instance& inst, std::string_view bus) const {
  if (!inst.event) return false;
  std::string at = inst.event->bus;
  for (int depth = 0; depth < 16 && !at.empty(); ++depth) {
    if (at == bus) return true;
    auto it = buses.find(at);
    if (it == buses.end()) return false;
    at = it->second.parent;
  }
  return false;
}

}  // namespace audio

// ---- AudioSystem ----------------------------------------------------------------------------

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : state_(std::make_unique<AudioState>()) {
  if (!device || !device->isOpen()) {
    Log::Warningf("Audio: the {} device did not open; sounds go to the null device",
                  device ? std::string(device->name()) : std::string("requested"));
    device = std::make_unique<NullAudioDevice>();
  }
  state_->serial = g_nextSerial++;
  // Taken before the move below; the object itself stays put, so the pointer remains valid. It is
  // nullptr for another kind of device.
  state_->null = dynamic_cast<NullAudioDevice*>(device.get());
  state_->device = std::move(device);
  // An empty bank stands in until one is loaded, so `bank` can be read without a null check.
  state_->bank = Bank::Empty();
  state_->RebuildBuses();
  g_current = this;
}

AudioSystem::~AudioSystem() {
  // Voices are stopped while the device still exists.
  for (Instance& inst : state_->instances)
    if (inst.used) state_->StopVoices(inst);
  // A newer system may have become the current one already; it must stay so.
  if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }

// On failure the bank in use stays as it is. True means that the text was read and handed on.
bool AudioSystem::LoadBank(const std::string& resourcePath) {
  auto file = Resources::FindFile(resourcePath, {".json"});
  std::optional<std::string> text = file ? Resources::ReadText(*file) : std::nullopt;
  if (!text) {
    Log::Errorf("Audio: bank \"{}\" not found; no sounds will play", resourcePath);
    return false;
  }
  SetBank(Bank::Parse(*text, resourcePath + ".json"));
  return true;
}

void AudioSystem::SetBank(std::shared_ptr<const Bank> bank) {
  state_->bank = bank ? std::move(bank) : Bank::Empty();
  state_->RebuildBuses();
}

bool AudioSystem::HasEvent(std::string_view path) const {
  return state_->bank->events.contains(path) || state_->bank->snapshots.contains(path);
}

// An empty path gives an invalid handle without a warning. An event is preferred to a snapshot of
// the same path.
EventInstance AudioSystem::CreateInstance(std::string_view path) {
  if (path.empty()) return {};
  AudioState& s = *state_;
  std::shared_ptr<const EventDef> ev;
  std::shared_ptr<const SnapshotDef> snap;
  if (auto it = s.bank->events.find(path); it != s.bank->events.end())
    ev = it->second;
  else if (auto sit = s.bank->snapshots.find(path); sit != s.bank->snapshots.end())
    snap = sit->second;
  if (!ev && !snap) {
    s.LogOnce("event:" + std::string(path), fmt::format("Audio: \"{}\" is not in the bank; it plays nothing", path));
    return {};
  }
  // Freed slots are reused first, so the limit bites only when all slots are in use.
  if (s.freeSlots.empty() && s.instances.size() >= kMaxInstances) {
    s.LogOnce("full", fmt::format("Audio: {} instances alive (are they released?); \"{}\" and later ones play nothing",
                                  kMaxInstances, path));
    return {};
  }
  const std::uint32_t index = s.Allocate();
  // Taken after Allocate(), which may have moved the vector.
  Instance& inst = s.instances[index];
  inst.path = std::string(path);
  inst.event = std::move(ev);
  inst.snapshot = std::move(snap);
  if (inst.event)
    for (const ParameterDef& p : inst.event->parameters) inst.params.push_back(p.initial);
  return s.HandleOf(index);
}

void AudioSystem::PlayOneShot(std::string_view path) {
  EventInstance inst = CreateInstance(path);
  // Start comes before Release because releasing a stopped instance frees it at once. Once
  // released, it is freed when it ends.
  inst.Start();
  inst.Release();
}

void AudioSystem::PlayOneShot(std::string_view path, const Vector3& position) {
  EventInstance inst = CreateInstance(path);
  inst.Set3DAttributes(position);
  inst.Start();
  inst.Release();
}

void AudioSystem::PlayOneShot(std::string_view path, Object* object) {
  EventInstance inst = CreateInstance(path);
  if (object) {
    // Places it now, so that it has a position even if Update() runs before the next
    // UpdateAttachments().
    inst.Set3DAttributes(object->transform().position());
    inst.AttachTo(object);
  }
  inst.Start();
  inst.Release();
}

Bus AudioSystem::GetBus(std::string_view path) {
  // The handle holds the path and not a pointer, so it still works after a bank change that keeps
  // the bus.
  if (state_->buses.contains(path)) return Bus(state_->serial, std::string(path));
  state_->LogOnce("bus:" + std::string(path), fmt::format("Audio: bus \"{}\" is not in the bank", path));
  return {};
}

VCA AudioSystem::GetVCA(std::string_view path) {
  if (state_->vcas.contains(path)) return VCA(state_->serial, std::string(path));
  state_->LogOnce("vca:" + std::string(path), fmt::format("Audio: volume group \"{}\" is not in the bank", path));
  return {};
}

void AudioSystem::SetListener(Object* object) {
  state_->listenerTarget = Ref<Object>(object);
  // Kept apart from the target so that an object that has gone can be told from no object.
  state_->listenerFollows = object != nullptr;
  // Forgets the old position, so the jump to a new object does not read as speed.
  state_->listenerHavePrev = false;
}

Object* AudioSystem::listener() const { return state_->listenerTarget.Get(); }

// While an object is followed, the next UpdateAttachments() overwrites these values.
void AudioSystem::SetListenerAttributes(const Vector3& position, const Quaternion& rotation, const Vector3& velocity) {
  state_->listenerPosition = position;
  state_->listenerRotation = rotation;
  state_->listenerVelocity = velocity;
}

Vector3 AudioSystem::listenerPosition() const { return state_->listenerPosition; }

void AudioSystem::UpdateAttachments(float dt) {
  AudioState& s = *state_;
  // With a zero or unusable `dt` positions still follow, but velocities become 0 instead of being
  // divided by it.
  const bool moving = dt > 0 && std::isfinite(dt);
  if (s.listenerFollows) {
    if (Object* o = s.listenerTarget.Get()) {
      const Vector3 p = o->transform().position();
      // Must run before the position is overwritten, as it measures the move from the old one.
      s.listenerVelocity = s.listenerHavePrev && moving ? Velocity(s.listenerPosition, p, dt) : Vector3(0.0f);
      s.listenerPosition = p;
      s.listenerRotation = o->transform().rotation();
      s.listenerHavePrev = true;
    } else {
      s.listenerVelocity = Vector3(0.0f);  // its object is gone: stay where it was
    }
  }
  for (Instance& inst : s.instances) {
    if (!inst.used || !inst.attachedSet) continue;
    Object* o = inst.attached.Get();
    if (!o) {
      inst.attrs.velocity = Vector3(0.0f);  // keeps sounding where its object was last
      continue;
    }
    const Vector3 p = o->transform().position();
    // Measured from `prev`, the last position taken from the object, so setting the attributes by
    // hand in between does not count as motion.
    inst.attrs.velocity = inst.havePrev && moving ? Velocity(inst.prev, p, dt) : Vector3(0.0f);
    inst.attrs.position = p;
    inst.prev = p;
    inst.havePrev = true;
    inst.has3D = true;
  }
}

void AudioSystem::Update(float dt) {
  AudioState& s = *state_;
  // Caps a long hitch at one second, so fades and timelines do not leap further than that.
  dt = std::isfinite(dt) ? std::clamp(dt, 0.0f, 1.0f) : 0.0f;
  for (Instance& inst : s.instances)
    if (inst.used && inst.snapshot) s.UpdateSnapshot(inst, dt);
  s.MixBuses();
  // Ending an event may free its slot, but that resets it in place and leaves the vector's size
  // alone, so the loop stays valid.
  for (std::size_t i = 0; i < s.instances.size(); ++i) {
    Instance& inst = s.instances[i];
    if (inst.used && inst.event) s.UpdateEvent(inst, dt);
  }
  s.device->EndFrame();
}

AudioDevice& AudioSystem::device() { return *state_->device; }
NullAudioDevice* AudioSystem::nullDevice() { return state_->null; }

std::size_t AudioSystem::InstanceCount() const {
  return static_cast<std::size_t>(
      std::count_if(state_->instances.begin(), state_->instances.end(), [](const Instance& i) { return i.used; }));
}

// ---- Bus and VCA ----------------------------------------------------------------------------

#define QOR_AUDIO_BUS(var)                            \
  AudioSystem* sys = AudioSystem::Current();          \
  if (!sys || sys->state_->serial != system_) return; \
  auto found = sys->state_->buses.find(path_);        \
  if (found == sys->state_->buses.end()) return;      \
  BusRun& var = found->second

bool Bus::IsValid() const {
  AudioSystem* sys = AudioSystem::Current();
  return sys && sys->state_->serial == system_ && sys->state_->buses.contains(path_);
}

// Events on child buses are stopped too. Released ones may be freed during the loop, which does
// not shift the others.
void Bus::StopAllEvents(StopMode mode) const {
  AudioSystem* sys = AudioSystem::Current();
  if (!IsValid()) return;
  AudioState& s = *sys->state_;
  s.Note(AudioRecord::Kind::BusStopAll, path_, mode == StopMode::Immediate ? "immediate" : "fade");
  for (Instance& inst : s.instances)
    if (inst.used && s.RoutesThrough(inst, path_)) s.Stop(inst, mode);
}

void Bus::SetVolume(float volume) const {
  QOR_AUDIO_BUS(bus);
  // Heard from the next Update(), when MixBuses() reads it.
  bus.volume = SaneVolume(volume);
}
float Bus::GetVolume() const {
  AudioSystem* sys = AudioSystem::Current();
  return IsValid() ? sys->state_->buses.find(path_)->second.volume : 0.0f;
}
void Bus::SetPaused(bool paused) const {
  QOR_AUDIO_BUS(bus);
  // Pausing freezes the timelines of events on this bus and its children, whereas muting sets the
  // gain to 0 and lets them run on.
  bus.paused = paused;
}
bool Bus::GetPaused() const { return IsValid() && AudioSystem::Current()->state_->buses.find(path_)->second.paused; }
void Bus::SetMute(bool mute) const {
  QOR_AUDIO_BUS(bus);
  bus.muted = mute;
}
bool Bus::GetMute() const { return IsValid() && AudioSystem::Current()->state_->buses.find(path_)->second.muted; }

#undef QOR_AUDIO_BUS

bool VCA::IsValid() const {
  AudioSystem* sys = AudioSystem::Current();
  return sys && sys->state_->serial == system_ && sys->state_->vcas.contains(path_);
}

void VCA::SetVolume(float volume) const {
  if (!IsValid()) return;
  AudioState& s = *AudioSystem::Current()->state_;
  s.vcas.find(path_)->second.volume = SaneVolume(volume);
  // Records the value after clamping, so a request for -1 is noted as 0.
  s.Note(AudioRecord::Kind::GroupVolume, path_, {}, SaneVolume(volume));
}

float VCA::GetVolume() const {
  return IsValid() ? AudioSystem::Current()->state_->vcas.find(path_)->second.volume : 0.0f;
}

}  // namespace engine
