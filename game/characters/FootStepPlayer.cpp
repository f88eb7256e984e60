/*
 * Turns the walk animation's step events into a sound, a puff of dust and, if enabled, gamepad
 * rumble. Update polls the fighter's drawer each frame; on a step it builds the sound path from
 * the folder chosen in Start and the ground tag held by the fighter's interactions, then places a
 * pooled puff at the foot. Rumble goes to both heroes, whoever made the step, and fades with their
 * distance from this object.
 */
#include "game/characters/FootStepPlayer.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/FootStepFX.h"
#include "game/core/AudioManager.h"
#include "game/core/Input_PLAYER.h"
#include "game/core/LevelManager.h"
#include "game/core/PoolManager.h"

namespace qor {

namespace {
constexpr const char* kGroundFallback = "Footseps_Gravel_Walk";
constexpr const char* kDustTemplate = "FootStepFX_Sand";
constexpr float kRumbleForce = 6.0f;
}  // namespace

// The empty tag and "Untagged" have entries of their own, so plain ground, or a fighter without
// interactions, gets gravel with no warning.
FootStepPlayer::FootStepPlayer()
    : _eventsByTagMaterial_Walk{
          {"Ground_WOOD", "Footseps_Wood_Walk"},     {"Ground_CARPET", "Footseps_Carpet_Walk"},
          {"Ground_GRAVEL", "Footseps_Gravel_Walk"}, {"Ground_FLAT", "Footseps_Flat_Walk"},
          {"Ground_ASPHALT", "Footseps_Asphalt_Walk"}, {"Untagged", "Footseps_Gravel_Walk"},
          {"", "Footseps_Gravel_Walk"},
      } {}

// A folder set in data wins. Otherwise only the level's first hero gets "GORM"; any other fighter,
// or none, gets "VALIX".
void FootStepPlayer::Start() {
  if (!folder.empty()) return;
  const bool first = character.Get() && LevelManager::Gorm() == character.Get();
  folder = first ? "GORM" : "VALIX";
}

std::string FootStepPlayer::EventNameForGround(const std::string& groundTag) {
  auto it = _eventsByTagMaterial_Walk.find(groundTag);
  if (it != _eventsByTagMaterial_Walk.end()) return it->second;
  // A level with a ground the table lacks still gets steps; it is told once per tag.
  if (_warnedTags.insert(groundTag).second)
    engine::Log::Warningf("FootStepPlayer: no step sound for ground tag \"{}\", using gravel", groundTag);
  return kGroundFallback;
}

// A set audioEvent replaces the whole path and skips the ground table. Otherwise folder "GORM" on
// "Ground_WOOD" gives "event:/GORM/FOOTSTEPS/Footseps_Wood_Walk".
std::string FootStepPlayer::SoundPath(const std::string& groundTag) {
  if (!audioEvent.empty()) return audioEvent;
  return "event:/" + folder + "/FOOTSTEPS/" + EventNameForGround(groundTag);
}

// Falls in a straight line from 0.5 at distance 0, through 0.3 at distance 4, to 0 from distance
// 10 on.
float FootStepPlayer::StepRumbleDuration(float distance) { return std::clamp(10.0f - distance, 0.0f, 10.0f) / 20.0f; }

void FootStepPlayer::Update() {
  Character* c = character.Get();
  CharacterDrawer* d = c ? c->drawer() : nullptr;
  if (!d) return;
  // Both are asked: each question consumes its event.
  const bool step0 = d->HasEvent("STEP0");
  const bool step1 = d->HasEvent("STEP1");
  if (!step0 && !step1) return;

  const CharacterInteractions* in = c->interactions();
  AudioManager::instance()->PlayEvent(SoundPath(in ? in->groundTag : std::string()), transform().position(), 1.0f);
  // STEP0 is the right foot. If both events arrive in one frame, there is still one sound and one
  // puff, at the right foot.
  MakeDust(step0);

  if (gamepadVibrationOnStep && LevelManager::exists()) {
    LevelManager* lm = LevelManager::instance();
    VibratePlayerCharacter(lm->gorm.Get());
    VibratePlayerCharacter(lm->valix.Get());
  }
}

void FootStepPlayer::MakeDust(bool rightFoot) {
  Character* c = character.Get();
  CharacterDrawer* d = c ? c->drawer() : nullptr;
  if (!d) return;
  engine::Vector3 world(0.0f);
  const std::optional<SpriteAnimationFramePoint> p =
      d->GetPointOfCurrentFrame(rightFoot ? "FootStepR" : "FootStepL", world);
  // A point at exactly (0, 0) counts as unset, so foot points in the art must not sit there.
  if (!p || p->point == engine::Vector2(0.0f)) return;  // this frame has no foot point
  FootStepFX* fx = PoolManager::instance()->Get<FootStepFX>(kDustTemplate);
  if (!fx) return;
  const float s = engine::Random::Range(0.4f, 1.0f);
  // The x scale is negative when the fighter faces positive x, which mirrors the puff: s = 0.5
  // gives -0.05 across and 0.05 up. The scale is set afresh on each pull, as the pooled puff still
  // has its last one.
  const float mirror = c->direction().x >= 0.0f ? -1.0f : 1.0f;
  fx->transform().SetLocalScale(engine::Vector3(0.1f * s * mirror, 0.1f * s, 0.1f * s));
  fx->transform().SetPosition(world + engine::Vector3(0.0f, 0.0f, -0.4f));
}

void FootStepPlayer::VibratePlayerCharacter(Character* playerCharacter) {
  if (!playerCharacter) return;
  CharacterCommander* comm = playerCharacter->commander();
  // Only a hero whose input is an Input_PLAYER has a gamepad to shake; heroes with other input are
  // passed over.
  auto* human = comm ? dynamic_cast<Input_PLAYER*>(comm->input()) : nullptr;
  if (!human) return;
  const float d = glm::distance(transform().position(), playerCharacter->GetPosition());
  human->VibrateGamepad(kRumbleForce, kRumbleForce, StepRumbleDuration(d));
}

void FootStepPlayer::Register(engine::TypeRegistry& reg) {
  reg.Class<FootStepPlayer>("FootStepPlayer")
      .Base<engine::Component>()
      .Field("audioEvent", &FootStepPlayer::audioEvent)
      .Field("character", &FootStepPlayer::character)
      .Field("folder", &FootStepPlayer::folder)
      .Field("gamepadVibrationOnStep", &FootStepPlayer::gamepadVibrationOnStep);
}

}  // namespace qor
