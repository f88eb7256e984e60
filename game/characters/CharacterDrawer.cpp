/*
 * Maps logical animations to clip names for a fighter and supplies the neutral answers of a drawer
 * that shows no sprites. Setup copies the scene's rows into a map, once, either at Start or
 * earlier when a derived drawer asks for it through EnsureInitialized. Lookups then go through
 * BoundClip, which separates an unbound animation from a bound one. Derived drawers override the
 * virtual queries, and GetCurrentFramePoint builds on one of them, so it gives real points once
 * GetCurrentSpriteName does. Parsing and type registration share one name table, which keeps code
 * and scene data on the same spellings.
 */
#include "game/characters/CharacterDrawer.h"

#include <array>
#include <utility>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/BaseSprite.h"
#include "game/characters/CharacterDrawerUserDefinedSkinDecorator.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/characters/CharacterDrawer_ENEMYBASE.h"

namespace qor {

namespace {

using A = CharacterAnimation::Animation;

// One spelling per value: scene data and cutscene timelines name the animations by these.
constexpr std::array<std::pair<const char*, A>, 23> kAnimationNames{{
    {"IDLE", A::IDLE},
    {"WALK", A::WALK},
    {"ATTACK0", A::ATTACK0},
    {"ATTACK0_MISS", A::ATTACK0_MISS},
    {"ATTACK0_HIT", A::ATTACK0_HIT},
    {"ATTACK1", A::ATTACK1},
    {"ATTACK1_MISS", A::ATTACK1_MISS},
    {"ATTACK1_HIT", A::ATTACK1_HIT},
    {"ATTACK2", A::ATTACK2},
    {"ATTACK2_MISS", A::ATTACK2_MISS},
    {"ATTACK2_HIT", A::ATTACK2_HIT},
    {"BLOCK", A::BLOCK},
    {"JUMP", A::JUMP},
    {"HITTED", A::HITTED},
    {"WALKBACK", A::WALKBACK},
    {"GRAB", A::GRAB},
    {"RUN", A::RUN},
    {"DEAD", A::DEAD},
    {"PICKED", A::PICKED},
    {"THROW", A::THROW},
    {"STAND_UP", A::STAND_UP},
    {"CUSTOM", A::CUSTOM},
    {"STUNNED", A::STUNNED},
}};

}  // namespace

// Compares exactly, so "WALK" gives WALK while "walk" gives none. A new enum value needs its own
// row in the table and a larger array size; a size larger than the row count would leave null
// names for this loop to compare with.
std::optional<CharacterAnimation::Animation> CharacterAnimation::Parse(const std::string& name) {
  for (const auto& [text, value] : kAnimationNames)
    if (name == text) return value;
  return std::nullopt;
}

void CharacterDrawer::Initialize() {
  // Set before the work, so an EnsureInitialized reached from inside the setup does not start it a
  // second time. Initialize itself does not test the flag: calling it directly copies the rows
  // again.
  _initialized = true;
  CharacterComponent::Initialize();
  // Rows overwrite what is already bound. Two IDLE rows "a" and "b" leave "b", and a clip bound in
  // code before this point is lost if a row names the same animation.
  for (const CharacterAnimation& row : animations) SetAnimationClipName(row.animation, row.clipName, false);
}

void CharacterDrawer::EnsureInitialized() {
  // Parts are collected from the active objects: an inactive fighter waits for its start.
  if (!_initialized && gameObject() && gameObject()->activeInHierarchy()) Initialize();
}

// Goes through the check because setup may already have run on demand; a second run would put the
// scene's rows back over clips bound since.
void CharacterDrawer::Start() { EnsureInitialized(); }

float CharacterDrawer::Orientation() const {
  const engine::BaseSprite* s = gameObject() ? gameObject()->GetComponentInChildren<engine::BaseSprite>() : nullptr;
  // A scale of -0.5 gives -1. This reads the sprite as drawn, whereas flipped() reads the
  // fighter's direction, so the two can differ.
  return s && s->scale().x < 0.0f ? -1.0f : 1.0f;
}

void CharacterDrawer::SetAnimationClipName(CharacterAnimation::Animation animation, const std::string& clipName,
                                           bool replace) {
  if (replace) _animationsClips.erase(animation);
  _animationsClips[animation] = clipName;
}

std::string CharacterDrawer::GetAnimationClipName(CharacterAnimation::Animation animation,
                                                  const std::string& defaultName) const {
  const std::string* bound = BoundClip(animation);
  // The default serves only unbound animations: one bound to an empty clip name returns the empty
  // string.
  return bound ? *bound : defaultName;
}

// The pointer leads into the map. Adding other bindings leaves it valid, but SetAnimationClipName
// with replace set erases the entry and makes it dangle, so use it at once and do not store it.
const std::string* CharacterDrawer::BoundClip(CharacterAnimation::Animation animation) const {
  auto it = _animationsClips.find(animation);
  return it == _animationsClips.end() ? nullptr : &it->second;
}

bool CharacterDrawer::flipped() const {
  const Character* c = character();
  // A direction with x equal to 0 counts as not flipped, as does a drawer with no fighter.
  return c && c->direction().x < 0.0f;
}

// These answers suit a drawer with no clips, so callers can ask any drawer without knowing its
// kind, provided they accept false, empty and null.
bool CharacterDrawer::IsCutsceneAnimationIsPlaying(const std::string&) const { return false; }
bool CharacterDrawer::IsCurrentAnimationNameContains(const std::string&) const { return false; }
std::string CharacterDrawer::GetCurrentSpriteName() const { return {}; }
const engine::SpriteAnimationClip* CharacterDrawer::GetCurrentClip() const { return nullptr; }
const engine::SpriteAnimationClip* CharacterDrawer::GetClipByName(const std::string&) const { return nullptr; }
const engine::SpriteAnimationClip* CharacterDrawer::GetClipByCharacterAnimationName(const std::string&) const {
  return nullptr;
}

SpriteAnimationFramePoint CharacterDrawer::GetCurrentFramePoint(const std::string& libID) const {
  const std::string frame = GetCurrentSpriteName();
  // No frame is shown, so the tracker is not asked. In this base the name is always empty and the
  // default point is returned.
  if (frame.empty()) return {};
  return SpriteAnimatorFrameTracker::instance()->GetPoint(libID, frame);
}

std::optional<SpriteAnimationFramePoint> CharacterDrawer::GetHandPosition(int, engine::Vector3& worldPosition) {
  // The output is written even without a result, so the caller does not go on with an old
  // position. The empty return value is what tells this zero from a real point at the origin.
  worldPosition = engine::Vector3(0.0f);
  return std::nullopt;
}

std::optional<SpriteAnimationFramePoint> CharacterDrawer::GetPointOfCurrentFrame(const std::string&,
                                                                                 engine::Vector3& worldPosition) {
  worldPosition = engine::Vector3(0.0f);
  return std::nullopt;
}

engine::Vector3 CharacterDrawer::GetMidPoint() {
  const Character* c = character();
  return c ? c->GetPosition() : engine::Vector3(0.0f);
}

void CharacterDrawer::Register(engine::TypeRegistry& reg) {
  // Passes the same table that Parse searches, so a name accepted by one is known to the other.
  reg.Enum<A>("CharacterAnimation.Animation", std::span<const std::pair<const char*, A>>(kAnimationNames));
  reg.Class<CharacterAnimation>("CharacterAnimation")
      .Field("animation", &CharacterAnimation::animation)
      .Field("clipName", &CharacterAnimation::clipName);
  reg.Class<CharacterDrawer>("CharacterDrawer")
      .Base<engine::Component>()
      .Field("animations", &CharacterDrawer::animations)
      .Field("dialogueTextColor", &CharacterDrawer::dialogueTextColor);
  // The derived drawers and the skin decorator are registered from here, after their base, so one
  // call covers the family.
  CharacterDrawer_DEFAULT::Register(reg);
  CharacterDrawer_ENEMYBASE::Register(reg);
  CharacterDrawerUserDefinedSkinDecorator::Register(reg);
}

}  // namespace qor
