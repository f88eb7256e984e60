/*
 * Plays one clip at a time on an object by advancing a running time and sampling the clip at the
 * wrapped result. Clips come from resource paths, loaded lazily and again when the paths change,
 * or are added in code. The Play methods look a clip up and pass it to the private Start, which
 * shows the first pose; Advance then moves playback on. Live players are kept in a shared list,
 * which their constructor and destructor maintain.
 */
#include "engine/anim/AnimationPlayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {
std::vector<AnimationPlayer*>& Players() {
  static std::vector<AnimationPlayer*> list;
  return list;
}
}  // namespace

AnimationPlayer::AnimationPlayer() { Players().push_back(this); }
AnimationPlayer::~AnimationPlayer() {
  auto& l = Players();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<AnimationPlayer*>& AnimationPlayer::All() { return Players(); }

void AnimationPlayer::Register(TypeRegistry& reg) {
  reg.Class<AnimationPlayer>("AnimationPlayer")
      .Base<Component>()
      .Field("clip", &AnimationPlayer::clip)
      .Field("clips", &AnimationPlayer::clips)
      .Field("playAutomatically", &AnimationPlayer::playAutomatically)
      .Field("speed", &AnimationPlayer::speed);
}

void AnimationPlayer::LoadClips() const {
  // Scene data or code may set the paths after Awake; changed paths load again.
  if (loaded_ && loadedClip_ == clip && loadedClips_ == clips) return;
  // The paths are recorded before loading, so a clip that fails is not tried and logged again on
  // each call. Failed entries are left out of `named_`, whose indices may then differ from those
  // of `clips`.
  loaded_ = true;
  loadedClip_ = clip;
  loadedClips_ = clips;
  default_ = clip.empty() ? nullptr : AnimationClip::Load(clip);
  named_.clear();
  for (const auto& p : clips)
    if (auto c = AnimationClip::Load(p)) named_.push_back(std::move(c));
}

void AnimationPlayer::Awake() { LoadClips(); }

void AnimationPlayer::Start() {
  // A clip that code started earlier is left running.
  if (playAutomatically && !playing_ && defaultClip()) Play();
}

std::shared_ptr<AnimationClip> AnimationPlayer::defaultClip() const {
  LoadClips();
  if (default_) return default_;
  // A path that is set but fails to load gives nullptr and does not fall back to an added clip.
  return clip.empty() && !added_.empty() ? added_.front() : nullptr;  // a code-made player's first clip
}

// Where names repeat, the first match wins, in the order default, named, added.
std::shared_ptr<AnimationClip> AnimationPlayer::GetClip(const std::string& name) const {
  LoadClips();
  if (auto d = defaultClip(); d && d->name == name) return d;
  for (const auto& c : named_)
    if (c->name == name) return c;
  for (const auto& c : added_)
    if (c->name == name) return c;
  return nullptr;
}

void AnimationPlayer::AddClip(std::shared_ptr<AnimationClip> c) {
  if (c) added_.push_back(std::move(c));
}

// `c` must not be null, as both Play methods and PlayFromStart make sure. A finished clip has
// `playing_` off, so it starts over even without `restart`.
bool AnimationPlayer::Start(std::shared_ptr<AnimationClip> c, bool restart) {
  if (!restart && playing_ && current_ == c) return true;
  current_ = std::move(c);
  time_ = 0;
  playing_ = true;
  if (gameObject()) current_->Sample(*gameObject(), 0);
  return true;
}

bool AnimationPlayer::Play() {
  auto d = defaultClip();
  if (!d) {
    Log::Errorf("AnimationPlayer on \"{}\": no default clip to play", gameObject() ? gameObject()->name : "");
    return false;
  }
  return Start(std::move(d), false);
}

bool AnimationPlayer::Play(const std::string& name) {
  auto c = GetClip(name);
  if (!c) {
    Log::Errorf("AnimationPlayer on \"{}\": no clip named \"{}\"", gameObject() ? gameObject()->name : "", name);
    return false;
  }
  return Start(std::move(c), false);
}

bool AnimationPlayer::PlayFromStart(const std::string& name) {
  auto c = GetClip(name);
  if (!c) {
    Log::Errorf("AnimationPlayer on \"{}\": no clip named \"{}\"", gameObject() ? gameObject()->name : "", name);
    return false;
  }
  return Start(std::move(c), true);
}

void AnimationPlayer::Stop() { playing_ = false; }

bool AnimationPlayer::IsPlaying(const std::string& name) const {
  return playing_ && current_ && current_->name == name;
}

void AnimationPlayer::SetTime(float seconds) {
  time_ = seconds;
  if (current_ && gameObject()) current_->Sample(*gameObject(), current_->WrapTime(time_));
}

void AnimationPlayer::Advance(float delta) {
  if (!playing_ || !current_ || !gameObject()) return;
  time_ += delta * speed;
  // Tested on the unwrapped time, since WrapTime clamps it. With length 1, a step from 0.9 to 1.1
  // shows the pose at 1 and then stops. The test below 0 ends clips played at a negative speed;
  // other wrap modes run until stopped.
  const bool ended = current_->wrapMode == AnimationWrapMode::Once && (time_ >= current_->length || time_ < 0);
  current_->Sample(*gameObject(), current_->WrapTime(time_));
  if (ended) playing_ = false;
}

}  // namespace engine
