/*
 * Runs a punching ball that a character works while a power slider measures his strength. Entering
 * the area starts the slider, Begin starts the punch, and Update judges it when the punch clip
 * reports HIT. A weak blow goes through Miss and two clips back to DEFAULT, while a strong one
 * goes through Smash and ends the game for good. _state ties these together: it decides who may
 * start, when a hit is read and which clip ends count.
 */
#include "game/levels/lunapark/LVL_LUNAPARK_Pungiball.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/QorGFXS.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/LVL_LUNAPARK_CutsceneScript.h"
#include "game/minigames/MinigameSliders.h"
#include "game/minigames/Minigame_FLYING_CONTAINER.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterState.h"
#include "game/ui/HUDArrowDirection.h"

namespace qor {

using Anim = CharacterAnimation::Animation;

namespace {
// Without a level manager this is null, and then nobody counts as Gorm or Valix.
const LevelManager* Hub() { return LevelManager::exists() ? LevelManager::instance() : nullptr; }
bool IsGorm(const Character* c) { return c && Hub() && c == Hub()->gorm.Get(); }
bool IsValix(const Character* c) { return c && Hub() && c == Hub()->valix.Get(); }
Character* FighterOf(engine::Collider& other) {
  return other.gameObject() ? other.gameObject()->GetComponent<Character>() : nullptr;
}
}  // namespace

void LVL_LUNAPARK_Pungiball::Initialize() {
  InteractiveItem::Initialize();
  // The end of a clip drives the state: after a miss, OnClipEnd chains the reset clip and then
  // frees the ball.
  if (engine::SpriteAnimator* a = pungiballSpriteAnimator.Get())
    a->SetCompletedCallback([this](engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip) { OnClipEnd(clip.name); });
  if (!miniboss)
    if (engine::Object* o = engine::Object::Find("Miniboss")) miniboss = o->GetComponent<Character>();
}

// Only DEFAULT accepts a worker, so the ball cannot be struck while it swings back or after it is
// smashed. A null character is left to the base class.
bool LVL_LUNAPARK_Pungiball::CanInteract(Character* character) const {
  if (!character) return InteractiveItem::CanInteract(character);
  return character->faction != Character::Faction::EVIL && _state == STATE::DEFAULT;
}

MinigamePowerSlider* LVL_LUNAPARK_Pungiball::SliderOf(const Character* c) const {
  if (IsGorm(c)) return powerSliderGorm.Get();
  if (IsValix(c)) return powerSliderValix.Get();
  return nullptr;
}

// Gorm and Valix alone move the ball to HITTING. Anyone else plays the punch clip, but the state
// stays DEFAULT and Update judges no blow.
void LVL_LUNAPARK_Pungiball::Begin() {
  InteractiveItem::Begin();
  engine::Log::Info(" INTERAGENDOLO ");
  Character* worker = interactingCharacter();
  if (IsGorm(worker) || IsValix(worker)) {
    _state = STATE::HITTING;
    engine::Log::Info(IsGorm(worker) ? " GORM SPACCATUTTO " : " VALIX SPACCATUTTO ");
    // The result is not used here; the reading that decides comes in Update, when the blow lands.
    if (MinigamePowerSlider* s = SliderOf(worker)) s->CheckPower();
  }
  if (CharacterState* st = worker ? worker->currentState() : nullptr) st->PlayAnimationByName(Anim::ATTACK0, "fist_R_U");
}

void LVL_LUNAPARK_Pungiball::OnTriggerEnter(engine::Collider& other) {
  if (colliderMeaning != COLLIDER_MEANING::AREA || _state == STATE::DESTROYED) return;
  Character* c = FighterOf(other);
  if (!c) return;
  if (CharacterInteractions* in = c->interactions()) in->SetNearInteractiveItem(this);
  MinigamePowerSlider* s = SliderOf(c);
  // Past this point the character must be Gorm or Valix, as SliderOf gives a slider to no one
  // else. One test for Gorm is therefore enough to choose the flag.
  if (!s) return;
  s->StartPowerBar(c);
  (IsGorm(c) ? _gormInside : _valixInside) = true;
  if (HUDArrowDirection* hand = _HUDArrow.Get()) hand->Hide();
}

// Unlike the entry, this also runs once the ball is destroyed, so a fighter who leaves late still
// forgets the item.
void LVL_LUNAPARK_Pungiball::OnTriggerExit(engine::Collider& other) {
  if (colliderMeaning != COLLIDER_MEANING::AREA) return;
  Character* c = FighterOf(other);
  if (!c) return;
  if (CharacterInteractions* in = c->interactions()) in->SetNearInteractiveItem(nullptr);
  if (MinigamePowerSlider* s = SliderOf(c)) {
    s->Show(false);
    (IsGorm(c) ? _gormInside : _valixInside) = false;
  }
}

void LVL_LUNAPARK_Pungiball::Update() {
  if (!_HUDArrow) _HUDArrow = HUDArrowDirection::Instance();
  const Minigame_PUNGIBALL* mg = _pungiballMinigame.Get();
  HUDArrowDirection* hand = _HUDArrow.Get();
  // The arrow points to the ball only while the minigame is enabled and neither hero stands in the
  // area. The visibility test avoids calling Show again each frame.
  if (mg && mg->IsEnabled() && !_gormInside && !_valixInside && hand && !hand->IsVisible()) {
    hand->direction = HUDArrowDirection::DIRECTION::RIGHT;
    hand->target = gameObject();
    hand->Show(false);
  }
  if (_state != STATE::HITTING) return;
  Character* worker = interactingCharacter();
  CharacterDrawer* d = worker ? worker->drawer() : nullptr;
  if (!d || !d->HasEvent("HIT")) return;
  // The hand position is written straight into the member; if there is none, the worker's own
  // position is used.
  if (!d->GetHandPosition(0, TreTrigriControTreTrigri)) TreTrigriControTreTrigri = worker->GetPosition();
  QorGFXS::CreateHitFX(TreTrigriControTreTrigri);
  MinigamePowerSlider* s = SliderOf(worker);
  // Read once and kept, so points, animation and outcome all follow the same reading. No slider
  // counts as a weak blow.
  const bool strong = s && s->CheckPower();
  // Fetched before Smash or Miss, which end the interaction; the points are added after that.
  CharacterStats* stats = worker->stats();
  if (IsValix(worker)) {
    if (strong) {
      if (engine::SpriteAnimator* l = pungiballLightHitted.Get()) l->Play();
      Smash();
      if (stats) stats->points.AddPoint(100.0f);
      // The counter goes up after this test, so it still holds the earlier tries. A smash on the
      // first blow unlocks the achievement; a miss followed by a smash finds 1 and does not.
      if (_valixTries == 0) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::PUNCHING_BALL);
    } else {
      Miss();
    }
    ++_valixTries;
  } else if (strong) {
    if (engine::SpriteAnimator* l = pungiballLightHitted.Get()) l->Play();
    Smash();
    if (stats) stats->points.AddPoint(50.0f);
  } else {
    Miss();
  }
}

void LVL_LUNAPARK_Pungiball::Miss() {
  // Leaving HITTING stops Update from judging the same HIT event again on the next frame. The ball
  // stays closed to workers until the reset clip has ended.
  _state = STATE::HITTED;
  if (engine::SpriteAnimator* a = pungiballSpriteAnimator.Get()) a->Play("pungiball_hit");
  if (engine::SpriteAnimator* l = pungiballLightHitted.Get()) l->Play();
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(kHit, gameObject());
  engine::Log::Info("LVL_LUNAPARK_Pungiball: too weak, the ball swings back");
  EndCharacterInteraction();
}

void LVL_LUNAPARK_Pungiball::OnClipEnd(const std::string& clip) {
  // Smash plays the same "pungiball_hit" clip as a miss. Without this test its end would start the
  // reset and bring a destroyed ball back to DEFAULT.
  if (_state == STATE::DESTROYED) return;
  if (clip == "pungiball_hit") {
    if (engine::SpriteAnimator* a = pungiballSpriteAnimator.Get()) a->Play("pungiball_reset");
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(kReset, gameObject());
  } else if (clip == "pungiball_reset") {
    _state = STATE::DEFAULT;
  }
}

void LVL_LUNAPARK_Pungiball::Smash() {
  for (const auto& light : PungiballLightsList)
    if (engine::BaseSprite* s = light.Get()) s->SetEnabled(false);
  // Set before the clip is played, so OnClipEnd already finds the ball destroyed whenever the clip
  // ends.
  _state = STATE::DESTROYED;
  if (engine::SpriteAnimator* a = pungiballSpriteAnimator.Get()) a->Play("pungiball_hit");
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(kSmash, gameObject());
  EndCharacterInteraction();
  if (CameraManager* cam = CameraManager::Current()) cam->Shake(0.5f, 1.0f, true);
  if (Character* strongman = miniboss.Get())
    if (CharacterDrawer* d = strongman->drawer()) d->PlayAnimation(Anim::DEAD, 0.0f, 0.0f);
  if (auto* t = engine::Object::FindObjectOfType<LVL_LUNAPARK_tickets>()) t->Show();
  engine::Log::Info("LVL_LUNAPARK_Pungiball: the ball is smashed");
  if (Minigame_PUNGIBALL* mg = _pungiballMinigame.Get()) mg->EndMinigame();
  // With the component and its collider off, the ball takes no further part in the level. This
  // comes after the interaction and the minigame have been closed.
  SetEnabled(false);
  if (auto* col = gameObject()->GetComponent<engine::Collider>()) col->SetEnabled(false);
  // Both sliders are hidden here because OnTriggerExit hides only that of the fighter who leaves,
  // and the winner is normally still standing in the area.
  if (MinigamePowerSlider* g = powerSliderGorm.Get()) g->Show(false);
  if (MinigamePowerSlider* v = powerSliderValix.Get()) v->Show(false);
  if (HUDArrowDirection* hand = _HUDArrow.Get()) hand->Hide();
}

void LVL_LUNAPARK_Pungiball::Register(engine::TypeRegistry& reg) {
  using P = LVL_LUNAPARK_Pungiball;
  reg.Class<P>("LVL_LUNAPARK_Pungiball")
      .Base<InteractiveItem>()
      .Field("pungiballSpriteAnimator", &P::pungiballSpriteAnimator)
      .Field("pungiballLightHitted", &P::pungiballLightHitted)
      .Field("powerSliderGorm", &P::powerSliderGorm)
      .Field("powerSliderValix", &P::powerSliderValix)
      .Field("_pungiballMinigame", &P::_pungiballMinigame)
      .Field("PungiballLightsList", &P::PungiballLightsList)
      .Field("miniboss", &P::miniboss);
}

}  // namespace qor
