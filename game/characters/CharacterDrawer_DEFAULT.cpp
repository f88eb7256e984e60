/*
 * Drives one or more sprite animators as a single fighter, with the first entry of `_animators`
 * acting as the main sprite that answers questions about the current clip, frame and attach
 * points. `CollectParts` builds the part lists and hooks the main sprite's frame events, so
 * playing, scrubbing and freezing all work on whatever it gathered last. Events reach `_events`
 * either from that hook during playback or from `ScrubTo`, and wait there until `HasEvent` takes
 * them or `ClearEvents` drops them. The animators are held as `Ref`s, so each use has to allow for
 * one that has gone.
 */
#include "game/characters/CharacterDrawer_DEFAULT.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/SpriteCollection.h"
#include "game/characters/QorGFXS.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/QorCONSTS.h"
#include "game/core/RayCastManager.h"

namespace qor {

namespace {

// Names no clip: what a timeline gets for a logical animation that is unknown or unbound.
const std::string kNoSuchClip = "OHNOQUESTAANIMAZIONCINABELLANONESISTE!";

// Resolves the refs in order and leaves out the dead ones. The result holds raw pointers, so it is
// for use at once and not for keeping across frames. If the main sprite is gone, the front of the
// result is the next live layer, whereas code that reads `_animators.front()` gets null.
template <typename T>
std::vector<T*> Alive(const std::vector<engine::Ref<T>>& refs) {
  std::vector<T*> out;
  out.reserve(refs.size());
  for (const auto& r : refs)
    if (T* p = r.Get()) out.push_back(p);
  return out;
}

}  // namespace

// ---- parts -------------------------------------------------------------------------------------

void CharacterDrawer_DEFAULT::Initialize() {
  CharacterDrawer::Initialize();
  // The first pass finds the main sprite, which the shadow is made from.
  CollectParts();
  // One shadow per fighter, made from the main sprite and hanging under it.
  if (_shadows.empty() && !_animators.empty())
    if (engine::SpriteAnimator* shadow = QorGFXS::CreateShadowFromSprite(_animators.front().Get()))
      _shadows.emplace_back(shadow);
  // The second pass takes in the new shadow: its animator joins the end of the list and its
  // renderer can then fade and hide with the rest.
  CollectParts();
}

void CharacterDrawer_DEFAULT::RefreshAnimators() {
  EnsureInitialized();
  CollectParts();
}

// Rebuilds both lists from the objects under the drawer. A part joined through `AddPart` therefore
// stays only if this search finds it too. Without a game object the lists are left empty and the
// event hook is not touched.
void CharacterDrawer_DEFAULT::CollectParts() {
  // The old entries are kept for their base alphas. With a tint of alpha 1 faded by 0.75 the
  // renderer now reads 0.25; taking that as the new base would let a later fade-in reach only
  // 0.25.
  std::vector<RendererEntry> before = std::move(_renderers);
  _animators.clear();
  _renderers.clear();
  if (!gameObject()) return;
  // The shadow hangs under the main sprite, so the child search can return it as well. Filtering
  // it out there and appending it afterwards keeps it from being listed twice, or ahead of the
  // body.
  const std::vector<engine::SpriteAnimator*> shadowList = shadows();
  auto isShadow = [&](const engine::SpriteAnimator* a) {
    return std::find(shadowList.begin(), shadowList.end(), a) != shadowList.end();
  };
  for (engine::SpriteAnimator* a : gameObject()->GetComponentsInChildren<engine::SpriteAnimator>(false))
    if (!isShadow(a)) _animators.emplace_back(a);
  for (engine::SpriteAnimator* s : shadowList) _animators.emplace_back(s);

  for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
    RendererEntry e{engine::Ref<engine::MeshRenderer>(r), r->color().a};
    // A renderer already known keeps its own alpha: it may be half-way through a fade now.
    for (const RendererEntry& old : before)
      if (old.renderer.Get() == r) e.baseAlpha = old.baseAlpha;
    _renderers.push_back(e);
  }

  engine::SpriteAnimator* first = _animators.empty() ? nullptr : _animators.front().Get();
  // A former main sprite that is still alive must stop reporting, or two sprites would feed
  // `_events`.
  if (engine::SpriteAnimator* old = _hooked.Get(); old && old != first) old->SetFrameEventCallback(nullptr);
  _hooked = first;
  if (first) {
    // The callback is stored in the animator and may be called after the drawer has gone, so it
    // captures a `Ref` and not `this`.
    engine::Ref<CharacterDrawer_DEFAULT> self(this);
    first->SetFrameEventCallback([self](engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip, int frame) {
      if (CharacterDrawer_DEFAULT* d = self.Get()) d->OnFrameEvent(clip, frame);
    });
  }
}

std::vector<engine::MeshRenderer*> CharacterDrawer_DEFAULT::renderers() const {
  std::vector<engine::MeshRenderer*> out;
  for (const RendererEntry& e : _renderers)
    if (engine::MeshRenderer* r = e.renderer.Get()) out.push_back(r);
  return out;
}

std::vector<engine::SpriteAnimator*> CharacterDrawer_DEFAULT::animators() const { return Alive(_animators); }
std::vector<engine::SpriteAnimator*> CharacterDrawer_DEFAULT::shadows() const { return Alive(_shadows); }

// Null is refused first: a dead entry also resolves to null and would otherwise count as a match.
bool CharacterDrawer_DEFAULT::HoldsRenderer(const engine::MeshRenderer* r) const {
  return r && std::any_of(_renderers.begin(), _renderers.end(),
                          [r](const RendererEntry& e) { return e.renderer.Get() == r; });
}

// Either argument may be null to add just the other. The tint's alpha at this moment becomes the
// part's base alpha, so a part should join unfaded. The animator is appended, which leaves an
// existing main sprite in front, and the duplicate check keeps it from being played twice per
// call.
void CharacterDrawer_DEFAULT::AddPart(engine::MeshRenderer* r, engine::SpriteAnimator* a) {
  if (r && !HoldsRenderer(r)) _renderers.push_back({engine::Ref<engine::MeshRenderer>(r), r->color().a});
  if (a && std::none_of(_animators.begin(), _animators.end(), [a](const auto& ref) { return ref.Get() == a; }))
    _animators.emplace_back(a);
}

// The null tests inside the predicates matter: without them, a null argument would match and erase
// every dead entry.
void CharacterDrawer_DEFAULT::RemovePart(const engine::MeshRenderer* r, const engine::SpriteAnimator* a) {
  std::erase_if(_renderers, [r](const RendererEntry& e) { return r && e.renderer.Get() == r; });
  // The main sprite stays first: a layer is never the main sprite.
  std::erase_if(_animators, [a](const auto& ref) { return a && ref.Get() == a; });
}

void CharacterDrawer_DEFAULT::UpdateGeoms() {
  for (engine::SpriteAnimator* a : animators())
    if (engine::BaseSprite* s = a->sprite()) s->ForceBuild();
}

// ---- per frame ---------------------------------------------------------------------------------

void CharacterDrawer_DEFAULT::SyncFlip() {
  // An inactive sprite is passed over and catches up on the first call after it is active again.
  // The flip is written only when it differs from the sprite's own.
  const bool flip = flipped();
  for (engine::SpriteAnimator* a : animators()) {
    if (!a->gameObject() || !a->gameObject()->activeInHierarchy()) continue;
    if (engine::BaseSprite* s = a->sprite(); s && s->flipX() != flip) s->SetFlipX(flip);
  }
}

void CharacterDrawer_DEFAULT::Exec() {
  SyncFlip();
  // Without a level there is no ground to measure, so only the mirroring is done.
  if (!LevelManager::exists()) return;
  const engine::Vector3 here = transform().position();
  if (here.y != _lastY) {
    // Measured again only while the height changes (a jump), not every frame.
    _groundY = LevelManager::instance()->rayCastManager().GetGroundPointFromPosition(here).y;
    _lastY = here.y;
  }
  // This runs even when the height is unchanged, since the shadow moves with the sprite it hangs
  // under. Only y is overwritten: with the fighter at y 3 above ground at 0.5, the shadow goes to
  // 0.5 and keeps its x and z.
  for (engine::SpriteAnimator* s : shadows()) {
    engine::Vector3 p = s->transform().position();
    p.y = _groundY;
    s->transform().SetPosition(p);
  }
}

void CharacterDrawer_DEFAULT::OnEnable() {
  // A freeze cut short by a switch-off (a pause deactivates play) must not leave the fighter frozen.
  SetAllPaused(false);
}

// ---- playing -----------------------------------------------------------------------------------

bool CharacterDrawer_DEFAULT::PlayAnimation(CharacterAnimation::Animation animation, float fps, float startTime) {
  // Old events are dropped before the new clip starts, so an event left by the previous clip
  // cannot be taken for one of this clip. That happens even when the animation is unbound and the
  // result is false. True means that a clip is bound, not that any layer had it.
  EnsureInitialized();
  SyncFlip();
  ClearEvents();
  const std::string* clip = BoundClip(animation);
  if (!clip) return false;
  for (engine::SpriteAnimator* a : animators()) {
    if (!a->HasClip(*clip)) continue;  // art may lack a clip: that layer keeps its current one
    a->Play(*clip, startTime, fps);
    a->SetClipFps(fps);
  }
  return true;
}

void CharacterDrawer_DEFAULT::StopAnimation() {
  ClearEvents();
  for (engine::SpriteAnimator* a : animators()) a->Stop();
}

void CharacterDrawer_DEFAULT::ResumeAnimation() {
  ClearEvents();
  for (engine::SpriteAnimator* a : animators()) a->Resume();
}

void CharacterDrawer_DEFAULT::PauseAnimation() {
  ClearEvents();
  for (engine::SpriteAnimator* a : animators()) a->Pause();
}

// Unlike `PauseAnimation` and `ResumeAnimation`, this keeps the collected events: one reported
// just before a freeze can still be read during or after it.
void CharacterDrawer_DEFAULT::SetAllPaused(bool paused) {
  for (engine::SpriteAnimator* a : animators()) paused ? a->Pause() : a->Resume();
}

// Only the main sprite is asked, so a further layer that lacks the clip does not change the
// answer.
bool CharacterDrawer_DEFAULT::IsAnimationPlaying(CharacterAnimation::Animation animation) const {
  const std::string* clip = BoundClip(animation);
  engine::SpriteAnimator* first = _animators.empty() ? nullptr : _animators.front().Get();
  return clip && first && first->IsPlaying(*clip);
}

// Takes a clip name directly, without the animation bindings, and leaves collected events and
// mirroring as they are. Layers without the clip carry on with their own.
void CharacterDrawer_DEFAULT::PlayCutsceneAnimation(const std::string& animationClipName) {
  EnsureInitialized();
  for (engine::SpriteAnimator* a : animators())
    if (a->HasClip(animationClipName)) a->Play(animationClipName);
}

bool CharacterDrawer_DEFAULT::IsCutsceneAnimationIsPlaying(const std::string& animationClipName) const {
  engine::SpriteAnimator* first = _animators.empty() ? nullptr : _animators.front().Get();
  return first && first->IsPlaying(animationClipName);
}

bool CharacterDrawer_DEFAULT::IsCurrentAnimationNameContains(const std::string& animNameSubStr) const {
  const engine::SpriteAnimationClip* clip = GetCurrentClip();
  return clip && clip->name.find(animNameSubStr) != std::string::npos;
}

// ---- frame events ------------------------------------------------------------------------------

void CharacterDrawer_DEFAULT::OnFrameEvent(const engine::SpriteAnimationClip& clip, int frame) {
  if (frame < 0 || frame >= clip.frameCount()) return;
  const std::string& name = clip.frames[static_cast<std::size_t>(frame)].eventInfo;
  if (name.empty()) return;
  // Each name is held once, however often its frame passes before someone asks.
  if (std::find(_events.begin(), _events.end(), name) == _events.end()) _events.push_back(name);
}

// Asking consumes the event. If a looping clip passes a "hit" frame twice before the first call,
// that call returns true and the next returns false until the frame is reported again.
bool CharacterDrawer_DEFAULT::HasEvent(const std::string& eventName) {
  auto it = std::find(_events.begin(), _events.end(), eventName);
  if (it == _events.end()) return false;
  _events.erase(it);
  return true;
}

void CharacterDrawer_DEFAULT::ClearEvents() { _events.clear(); }

// ---- clips -------------------------------------------------------------------------------------

std::string CharacterDrawer_DEFAULT::GetCurrentSpriteName() const {
  // The name is remembered on each successful read, so after the main sprite has gone the last
  // known frame name is still returned.
  if (engine::SpriteAnimator* first = _animators.empty() ? nullptr : _animators.front().Get())
    if (const engine::BaseSprite* s = first->sprite()) _currentSpriteName = s->CurrentSpriteName();
  return _currentSpriteName;
}

const engine::SpriteAnimationClip* CharacterDrawer_DEFAULT::GetCurrentClip() const {
  engine::SpriteAnimator* first = _animators.empty() ? nullptr : _animators.front().Get();
  return first ? first->CurrentClip() : nullptr;
}

const engine::SpriteAnimationClip* CharacterDrawer_DEFAULT::GetClipByName(const std::string& animationClipName) const {
  engine::SpriteAnimator* first = _animators.empty() ? nullptr : _animators.front().Get();
  return first ? first->GetClipByName(animationClipName) : nullptr;
}

const engine::SpriteAnimationClip* CharacterDrawer_DEFAULT::GetClipByCharacterAnimationName(
    const std::string& animationClipName) const {
  // Two steps: the text becomes an animation value, then that value's bound clip name. Failing
  // either step leads to the same lookup under a name no clip has.
  const std::optional<CharacterAnimation::Animation> value = CharacterAnimation::Parse(animationClipName);
  const std::string* bound = value ? BoundClip(*value) : nullptr;
  return GetClipByName(bound ? *bound : kNoSuchClip);
}

// ---- scrubbing ---------------------------------------------------------------------------------

int CharacterDrawer_DEFAULT::SetAnimationFrame(CharacterAnimation::Animation animation, float time,
                                               bool convertNegativeFramesToPositive) {
  EnsureInitialized();
  return ScrubTo(animation, time, convertNegativeFramesToPositive);
}

int CharacterDrawer_DEFAULT::SetAnimationFrame(CharacterAnimation::Animation animation,
                                               const std::string& animationClipName, float time,
                                               bool convertNegativeFramesToPositive) {
  EnsureInitialized();
  // The binding has to come first, because `ScrubTo` finds its clip through `BoundClip`.
  SetAnimationClipName(animation, animationClipName, false);
  return ScrubTo(animation, time, convertNegativeFramesToPositive);
}

// Shows the frame that belongs to `time` on every sprite having the bound clip, wrapping past the
// end. The result is the frame shown by the last such sprite, or 0 when there was none.
int CharacterDrawer_DEFAULT::ScrubTo(CharacterAnimation::Animation animation, float time,
                                     bool convertNegativeFramesToPositive) {
  const std::string* name = BoundClip(animation);
  int shown = 0;
  const std::vector<engine::SpriteAnimator*> list = animators();
  for (engine::SpriteAnimator* a : list) {
    const engine::SpriteAnimationClip* clip = name ? a->GetClipByName(*name) : nullptr;
    if (!clip || clip->empty()) {
      // Timelines scrub every frame: say it once, and leave that sprite as it is.
      const std::string key = name ? *name : "#" + std::to_string(static_cast<int>(animation));
      // An unbound animation has no clip name, so its number with a "#" serves as the key. Several
      // layers lacking the same clip share one key and give one log line.
      if (std::find(_reportedMissing.begin(), _reportedMissing.end(), key) == _reportedMissing.end()) {
        _reportedMissing.push_back(key);
        engine::Log::Errorf("Drawer on '{}': no clip to show for animation {} ('{}')", gameObject()->name,
                            static_cast<int>(animation), name ? *name : std::string());
      }
      continue;
    }
    // The sprite's own playback is stopped so that only the caller's time chooses the frame.
    a->Stop();
    a->SetClip(clip);
    const float n = static_cast<float>(clip->frameCount());
    // With 10 fps and 8 frames, time 1.25 gives 12.5, wrapped to 4.5, so frame 4. `fmod` keeps the
    // sign: time -0.25 gives -2.5, which becomes 5.5 and frame 5 when converted, or is held at
    // frame 0 when not. Empty clips were skipped above, so n is not zero.
    float f = std::fmod(clip->fps * time, n);
    if (convertNegativeFramesToPositive && f < 0.0f) f += n;
    f = std::max(f, 0.0f);
    shown = static_cast<int>(std::trunc(f));
    a->SetFrame(shown);
    // Only the front sprite reports, and only on reaching a different frame or clip. At 10 fps,
    // scrubs to 0.31 and 0.35 both show frame 3 and report it once. Frames jumped over between two
    // scrubs are not reported. `_scrubClip` is only compared, never read through.
    if (a == list.front() && (clip != _scrubClip || shown != _scrubFrame)) {
      _scrubClip = clip;
      _scrubFrame = shown;
      OnFrameEvent(*clip, shown);
    }
  }
  return shown;
}

// ---- freezing ----------------------------------------------------------------------------------

engine::Routine CharacterDrawer_DEFAULT::FreezeFrames(engine::Ref<CharacterDrawer_DEFAULT> self, int frames) {
  // The drawer may be destroyed while the routine is suspended, so it is looked up again after the
  // wait instead of keeping the pointer.
  if (CharacterDrawer_DEFAULT* d = self.Get()) d->SetAllPaused(true);
  for (int i = 0; i < frames; ++i) co_await QorCONSTS::WAIT_FOR_END_OF_FRAME;
  if (CharacterDrawer_DEFAULT* d = self.Get()) d->SetAllPaused(false);
}

// The wait is taken by value: the coroutine needs its own copy, since the caller's object may be
// gone by the time it is awaited.
engine::Routine CharacterDrawer_DEFAULT::FreezeFor(engine::Ref<CharacterDrawer_DEFAULT> self,
                                                   engine::WaitForSeconds wait) {
  if (CharacterDrawer_DEFAULT* d = self.Get()) d->SetAllPaused(true);
  co_await wait;
  if (CharacterDrawer_DEFAULT* d = self.Get()) d->SetAllPaused(false);
}

void CharacterDrawer_DEFAULT::StillFrame(int frames) {
  EnsureInitialized();
  // On the drawer's own object: switching the fighter off ends the freeze (OnEnable resumes).
  if (gameObject() && gameObject()->activeInHierarchy())
    StartRoutine(FreezeFrames(engine::Ref<CharacterDrawer_DEFAULT>(this), frames));
}

void CharacterDrawer_DEFAULT::StillFrame(const engine::WaitForSeconds& time) {
  EnsureInitialized();
  if (gameObject() && gameObject()->activeInHierarchy())
    StartRoutine(FreezeFor(engine::Ref<CharacterDrawer_DEFAULT>(this), time));
}

// ---- attach points -----------------------------------------------------------------------------

engine::Vector3 CharacterDrawer_DEFAULT::FighterPosition() const {
  // The character's position is preferred; a drawer without a character stands in with its own.
  if (const Character* c = character()) return c->GetPosition();
  return transform().position();
}

// The facing goes into the offset, so a point in front of the body stays in front when the sprite
// is mirrored.
engine::Vector3 CharacterDrawer_DEFAULT::MapPoint(const engine::Vector2& px) const {
  return FighterPosition() + SpriteAnimatorFrameTracker::PointOffset(px, flipped());
}

std::optional<SpriteAnimationFramePoint> CharacterDrawer_DEFAULT::GetHandPosition(int handID,
                                                                                  engine::Vector3& worldPosition) {
  // 0 is "Hand0" and 2 is "Foot1"; any other id, not just 1, gives "Hand1".
  const char* point = handID == 2 ? "Foot1" : handID == 0 ? "Hand0" : "Hand1";
  return GetPointOfCurrentFrame(point, worldPosition);
}

// The frame name is enough to ask the tracker: the definition may be null, and 20 pixels per unit
// is assumed when the sprite or its collection is not there.
SpriteAnimationFramePoint CharacterDrawer_DEFAULT::GetCurrentFramePoint(const std::string& libID) const {
  const std::string frame = GetCurrentSpriteName();
  if (frame.empty()) return {};
  const engine::SpriteAnimator* first = _animators.empty() ? nullptr : _animators.front().Get();
  const engine::BaseSprite* s = first ? first->sprite() : nullptr;
  const engine::SpriteDefinition* def = s ? s->CurrentSprite() : nullptr;
  const float ppu = s && s->collection() ? s->collection()->pixelsPerUnit : 20.0f;
  return SpriteAnimatorFrameTracker::instance()->GetFramePoint(libID, frame, def, ppu);
}

std::optional<SpriteAnimationFramePoint> CharacterDrawer_DEFAULT::GetPointOfCurrentFrame(
    const std::string& libID, engine::Vector3& worldPosition) {
  if (GetCurrentSpriteName().empty()) {
    // No frame shown: the fighter itself, not the world's origin (a spark or a held item would
    // otherwise fly there).
    worldPosition = GetMidPoint();
    return std::nullopt;
  }
  SpriteAnimationFramePoint p = GetCurrentFramePoint(libID);
  // A frame without this point gives the body centre: pixel (0, 0) would put hands and sparks
  // 6.4 units beside the fighter and 10 above it. Callers still see the unrecorded point.
  worldPosition = p.point == engine::Vector2(0.0f) ? GetMidPoint() : MapPoint(p.point);
  return p;
}

// Reads the point through `GetCurrentFramePoint` and not `GetPointOfCurrentFrame`, which itself
// falls back on this method: a frame without a "midPoint" would recurse without end. Such a frame
// gives the fighter's position.
engine::Vector3 CharacterDrawer_DEFAULT::GetMidPoint() {
  const engine::Vector2 px = GetCurrentFramePoint("midPoint").point;
  if (px != engine::Vector2(0.0f)) return MapPoint(px);
  return FighterPosition();
}

// ---- registration ------------------------------------------------------------------------------

void CharacterDrawer_DEFAULT::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterDrawer_DEFAULT>("CharacterDrawer_DEFAULT").Base<CharacterDrawer>();
}

}  // namespace qor
