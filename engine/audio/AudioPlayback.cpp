// How instances play: starts, stops and fades, layer timelines with sustain loops, snapshots and the
// bus mix. Times are real (unscaled) seconds.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioState.h"

namespace engine::audio {

namespace {

// Multiplies the curves together, so an empty list gives 1. A curve whose parameter index lies
// outside `params` is skipped and counts as 1.
float Product(const std::vector<Curve>& curves, const std::vector<float>& params) {
  float f = 1.0f;
  for (const Curve& c : curves)
    if (c.parameter >= 0 && c.parameter < static_cast<int>(params.size())) f *= c.Evaluate(params[c.parameter]);
  return f;
}

bool Eligible(const SegmentDef& s, const std::vector<float>& params) { return !s.when || s.when->Holds(params); }

/// First eligible segment from `from` on, skipping `skip`; -1 when none.
int FirstEligible(const LayerDef& layer, const std::vector<float>& params, int from, int skip) {
  // `from` may be one past the last segment, as after the final one in UpdateEvent; the loop then
  // does not run and the result is -1.
  for (int i = std::max(0, from); i < static_cast<int>(layer.segments.size()); ++i)
    if (i != skip && Eligible(layer.segments[i], params)) return i;
  return -1;
}

// With a range of 2 to 10 and a distance of 4, Inverse gives 2 / 4 = 0.5 and the linear case 1 - 2
// / 8 = 0.75. The two range checks come first, so equal distances never reach the division by
// `span`.
float Attenuation(const EventDef& ev, float distance) {
  if (distance <= ev.minDistance) return 1.0f;
  if (distance >= ev.maxDistance) return 0.0f;
  if (ev.rolloff == Rolloff::Inverse) return ev.minDistance > 0 ? ev.minDistance / distance : 0.0f;
  const float span = ev.maxDistance - ev.minDistance;
  return span > 0 ? 1.0f - (distance - ev.minDistance) / span : 0.0f;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Zeroing the id makes a second call harmless and lets UpdateEvent start a new voice for a layer
// that is still running.
void AudioState::StopVoices(Instance& inst) {
  for (LayerRun& run : inst.layers)
    if (run.voice) {
      device->StopVoice(run.voice);
      run.voice = 0;
    }
}

// Also restarts an instance that is playing or fading. `intensity` is left alone, so a snapshot
// started again during its fade-out rises from where it was instead of jumping to 0.
void AudioState::Start(Instance& inst) {
  StopVoices(inst);
  inst.layers.clear();
  inst.fade = 1.0f;
  inst.state = PlaybackState::Starting;  // the timeline begins at the next update, with the parameters then set
  Note(AudioRecord::Kind::Started, inst.path);
}

void AudioState::Stop(Instance& inst, StopMode mode) {
  if (inst.state == PlaybackState::Stopped) return;
  Note(AudioRecord::Kind::Stopped, inst.path, mode == StopMode::Immediate ? "immediate" : "fade");
  const float fadeTime = inst.snapshot ? inst.snapshot->fadeOut : inst.event->fadeOut;
  // An event that is still Starting has no voices, so there is nothing to fade. A snapshot may
  // still hold intensity from an earlier run and does take the fade.
  const bool silentYet = inst.state == PlaybackState::Starting && !inst.snapshot;
  if (mode == StopMode::Immediate || fadeTime <= 0.0f || silentYet) {
    StopVoices(inst);
    inst.layers.clear();
    inst.intensity = 0.0f;
    inst.state = PlaybackState::Stopped;
    // Free() resets the whole slot, so nothing may touch `inst` after it.
    if (inst.released) Free(inst);
    return;
  }
  // UpdateEvent or UpdateSnapshot finishes the fade. A second fading stop does not restart it,
  // because `fade` and `intensity` keep their progress.
  inst.state = PlaybackState::Stopping;
}

// Gives up ownership: a stopped instance is freed now, a playing one when it stops or ends. An
// event held in a sustain loop therefore stays alive until something stops it.
void AudioState::Release(Instance& inst) {
  if (inst.released) return;
  inst.released = true;
  if (inst.state == PlaybackState::Stopped) Free(inst);
}

void AudioState::MixBuses() {
  // Each bus's own factors first: its volume, its groups, and every snapshot acting on it.
  for (auto& [path, bus] : buses) {
    // Rebuilt from the stored settings at each mix, so the factors multiplied in below do not pile
    // up from update to update.
    bus.gain = bus.muted ? 0.0f : bus.volume;
    bus.pitch = 1.0f;
    bus.lowpass = kNoLowpass;
  }
  for (auto& [path, vca] : vcas)
    for (const std::string& b : vca.buses)
      if (auto it = buses.find(b); it != buses.end()) it->second.gain *= vca.volume;
  for (const Instance& inst : instances) {
    if (!inst.used || !inst.snapshot || inst.intensity <= 0.0f) continue;
    // At intensity 0.5 a target volume of 0.25 scales the bus by 1 + (0.25 - 1) * 0.5 = 0.625.
    // Several snapshots multiply their gains and pitches, while the lowest lowpass wins.
    const float t = inst.intensity;
    for (const auto& [b, target] : inst.snapshot->buses)
      if (auto it = buses.find(b); it != buses.end()) {
        it->second.gain *= Lerp(1.0f, target.volume, t);
        it->second.pitch *= Lerp(1.0f, target.pitch, t);
        it->second.lowpass = std::min(it->second.lowpass, Lerp(kNoLowpass, target.lowpass, t));
      }
    for (const auto& [v, factor] : inst.snapshot->vcas)
      if (auto vit = vcas.find(v); vit != vcas.end())
        for (const std::string& b : vit->second.buses)
          if (auto it = buses.find(b); it != buses.end()) it->second.gain *= Lerp(1.0f, factor, t);
  }
  // Then down the chain of parents (bounded, so a bad bank cannot loop).
  std::map<std::string, BusRun, std::less<>> mixed = buses;
  // Reads the unmixed factors from `buses` and writes to the copy. Mixing in place would count
  // ancestors twice: with a master at 0.5 and its child at 0.8, a grandchild must get 0.8 * 0.5 =
  // 0.4, not 0.4 * 0.5 = 0.2.
  for (auto& [path, out] : mixed) {
    out.chainPaused = out.paused;
    std::string parent = out.parent;
    for (int depth = 0; depth < 16 && !parent.empty(); ++depth) {
      auto it = buses.find(parent);
      if (it == buses.end()) break;
      out.gain *= it->second.gain;
      out.pitch *= it->second.pitch;
      out.lowpass = std::min(out.lowpass, it->second.lowpass);
      out.chainPaused = out.chainPaused || it->second.paused;
      parent = it->second.parent;
    }
  }
  for (auto& [path, bus] : buses) {
    const BusRun& m = mixed[path];
    bus.gain = m.gain;
    bus.pitch = m.pitch;
    bus.lowpass = m.lowpass;
    bus.chainPaused = m.chainPaused;
  }
}

// A paused snapshot keeps its intensity and so goes on acting on the buses; only its fade halts.
void AudioState::UpdateSnapshot(Instance& inst, float dt) {
  if (inst.paused) return;
  const SnapshotDef& s = *inst.snapshot;
  if (inst.state == PlaybackState::Starting) inst.state = PlaybackState::Playing;
  if (inst.state == PlaybackState::Playing) {
    inst.intensity = s.fadeIn > 0 ? std::min(1.0f, inst.intensity + dt / s.fadeIn) : 1.0f;
  } else if (inst.state == PlaybackState::Stopping) {
    // `fadeOut` is the time from full intensity to none, so a snapshot at 0.5 is gone in half of
    // it.
    inst.intensity = s.fadeOut > 0 ? inst.intensity - dt / s.fadeOut : 0.0f;
    if (inst.intensity <= 0.0f) {
      inst.intensity = 0.0f;
      inst.state = PlaybackState::Stopped;
      Note(AudioRecord::Kind::Ended, inst.path);
      if (inst.released) Free(inst);
    }
  }
}

// Advances one event and pushes the result to its voices. It reads the bus values that MixBuses()
// left, so the mix has to run first.
void AudioState::UpdateEvent(Instance& inst, float dt) {
  const EventDef& ev = *inst.event;
  auto busIt = buses.find(ev.bus);
  // An event whose bus is not in the bank plays through these neutral defaults: gain 1, pitch 1,
  // not paused.
  const BusRun fallback;
  const BusRun& bus = busIt != buses.end() ? busIt->second : fallback;
  // Picks evenly among the sounds of a segment. The empty check must come first, since `size() -
  // 1` would wrap around. The sound is loaded on its first use.
  const auto pick = [&](const SegmentDef& seg) -> LoadedSound* {
    if (seg.sounds.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> d(0, seg.sounds.size() - 1);
    return Sound(seg.sounds[seg.sounds.size() == 1 ? 0 : d(rng)]);
  };

  if (inst.state == PlaybackState::Starting) {
    inst.state = PlaybackState::Playing;
    inst.layers.assign(ev.layers.size(), LayerRun{});
    for (std::size_t i = 0; i < ev.layers.size(); ++i) {
      const LayerDef& layer = ev.layers[i];
      LayerRun& run = inst.layers[i];
      run.segment = FirstEligible(layer, inst.params, 0, -1);
      run.finished = run.segment < 0;
      if (!run.finished) run.sound = pick(layer.segments[run.segment]);
      // The gate starts at its target, so `gateFade` applies to later changes of the condition and
      // not to the start.
      run.gate = !layer.when || layer.when->Holds(inst.params) ? 1.0f : 0.0f;
    }
    dt = 0.0f;  // it sounds from this update on
  }
  if (inst.state == PlaybackState::Stopped) return;

  // Pausing the instance or a bus above it halts the fade, gates and playheads alike, so they
  // resume where they were.
  const bool frozen = inst.paused || bus.chainPaused;
  const float eventPitch = ev.pitch * inst.pitch * Product(ev.pitchBy, inst.params) * bus.pitch;
  if (!frozen && inst.state == PlaybackState::Stopping) {
    inst.fade = ev.fadeOut > 0 ? inst.fade - dt / ev.fadeOut : 0.0f;
    if (inst.fade <= 0.0f) {
      inst.fade = 0.0f;
      StopVoices(inst);
      inst.layers.clear();
      inst.state = PlaybackState::Stopped;
      Note(AudioRecord::Kind::Ended, inst.path);
      if (inst.released) Free(inst);
      return;
    }
  }

  // Distance and direction from the listener.
  float attenuation = 1.0f;
  VoiceParams base;
  // A spatial event that was never given a position skips this and plays unattenuated.
  if (ev.spatial && inst.has3D) {
    const Vector3 offset = inst.attrs.position - listenerPosition;
    attenuation = Attenuation(ev, glm::length(offset));
    // The inverse rotation turns world offsets into the listener's own frame, for position and
    // velocity both.
    const Quaternion toListener = glm::inverse(listenerRotation);
    base.spatial = true;
    base.position = toListener * offset;
    base.velocity = toListener * (inst.attrs.velocity - listenerVelocity);
  }
  const float eventGain =
      ev.volume * inst.volume * Product(ev.volumeBy, inst.params) * bus.gain * inst.fade * attenuation;
  base.lowpass = bus.lowpass;
  base.paused = frozen;

  for (std::size_t i = 0; i < ev.layers.size() && i < inst.layers.size(); ++i) {
    const LayerDef& layer = ev.layers[i];
    LayerRun& run = inst.layers[i];
    if (run.finished) continue;
    // The condition is checked again at each update. A closed gate silences the layer, but its
    // timeline runs on, so it comes back in step with the others.
    const float gateTarget = !layer.when || layer.when->Holds(inst.params) ? 1.0f : 0.0f;
    if (!frozen) {
      const float step = layer.gateFade > 0 ? dt / layer.gateFade : 1.0f;
      run.gate = run.gate < gateTarget ? std::min(gateTarget, run.gate + step) : std::max(gateTarget, run.gate - step);
    }
    const float layerPitch = eventPitch * layer.pitch * Product(layer.pitchBy, inst.params);
    if (!frozen) {
      // The playhead counts seconds of sound, not of time: 0.1 s at pitch 2 moves it by 0.2.
      run.playhead += static_cast<double>(dt) * layerPitch * layer.segments[run.segment].pitch;
      // Segment boundaries: a sustain loop repeats while selected; otherwise the timeline moves on.
      for (int guard = 0; guard < 16 && !run.finished; ++guard) {
        const SegmentDef& seg = layer.segments[run.segment];
        // A missing sound has length 0, so a segment without a loop is passed at once.
        const double length = run.sound && run.sound->ok ? run.sound->data.length() : 0.0;
        if (length > 0 && run.playhead < length) break;
        const bool selected = Eligible(seg, inst.params);
        // A loop that is no longer selected is left at the end of its pass, for the first eligible
        // segment counted from the start of the layer, which may lie before it. Other segments
        // only move forward.
        const int next = seg.loop ? (selected ? run.segment : FirstEligible(layer, inst.params, 0, run.segment))
                                  : FirstEligible(layer, inst.params, run.segment + 1, -1);
        if (seg.loop && (next == run.segment || next < 0)) {
          // Holding the loop; a silent (missing) sound waits here without spinning.
          if (length <= 0) break;
          // The voice is left running because it was started as looping; only the playhead wraps,
          // say from 5.25 to 0.25 in a 5 s sound.
          run.playhead -= length;
          continue;
        }
        // The time past the end carries over: at 2.03 in a 2 s sound, the next one starts 0.03 s
        // in, which keeps layers aligned.
        const double overflow = length > 0 ? run.playhead - length : 0.0;
        if (run.voice) device->StopVoice(run.voice);
        run.voice = 0;
        if (next < 0) {
          run.finished = true;
          run.segment = -1;
          break;
        }
        run.segment = next;
        run.sound = pick(layer.segments[next]);
        run.playhead = overflow;
      }
    }
    if (run.finished || !run.sound || !run.sound->ok || run.sound->buffer == 0) continue;
    const SegmentDef& seg = layer.segments[run.segment];
    VoiceParams p = base;
    p.gain = std::max(0.0f, eventGain * layer.volume * seg.volume * Product(layer.volumeBy, inst.params) * run.gate);
    p.pitch = std::clamp(layerPitch * seg.pitch, 0.01f, 16.0f);
    p.looping = seg.loop;
    // A voice is not started while frozen. It begins after the pause, at the playhead reached so
    // far.
    if (!run.voice) {
      if (!frozen) run.voice = device->StartVoice(run.sound->buffer, run.sound->data, p, run.playhead);
    } else {
      device->UpdateVoice(run.voice, p);
    }
  }
  // An event without layers, or with no eligible segment in them, counts as done and ends in its
  // first update.
  bool allDone = true;
  for (const LayerRun& run : inst.layers) allDone = allDone && run.finished;
  if (allDone) {
    StopVoices(inst);
    inst.layers.clear();
    inst.state = PlaybackState::Stopped;
    Note(AudioRecord::Kind::Ended, inst.path);
    if (inst.released) Free(inst);
  }
}

}  // namespace engine::audio
