/*
 * Drives the laboratory's background props with small self-repeating timers and one falling paper
 * sheet. A timer's callback changes a picture or an animation and then calls Invoke for itself
 * with a new random delay, so a chain lasts until it is cancelled or a callback returns without
 * re-arming. The names given to Invoke are the same strings that Register lists with Method, so a
 * rename has to be made in both places. The towel dispenser has no timer: it clones a template
 * sheet on each call and lets a tween finish the job.
 */
#include "game/levels/lab/LVL_LAB_Props.h"

#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"

namespace qor {

void LVL_LAB_ComputerLights::Start() {
  sprite = gameObject()->GetComponent<engine::Sprite>();
  // The first wait is random too, so panels started together do not blink in step.
  Invoke("RandomChangeLights", engine::Random::Range(0.1f, 1.25f));
}

// Ends the chain, which would otherwise keep re-arming itself.
void LVL_LAB_ComputerLights::OnDisable() { CancelInvoke(); }

void LVL_LAB_ComputerLights::RandomChangeLights() {
  // A missing sprite or an empty list skips only the picture change; the timer below is still
  // re-armed, so pictures added later are picked up.
  if (sprite && !randomSprites.empty())
    sprite->SetSprite(randomSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(randomSprites.size())))]);
  Invoke("RandomChangeLights", engine::Random::Range(0.1f, 0.65f));
}

void LVL_LAB_ComputerLights::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB_ComputerLights>("LVL_LAB_ComputerLights")
      .Base<engine::Component>()
      .Field("randomSprites", &LVL_LAB_ComputerLights::randomSprites)
      .Method("RandomChangeLights", &LVL_LAB_ComputerLights::RandomChangeLights);
}

void LVL_LAB_Scientist::Start() { Invoke("ChangeAnimation", engine::Random::Range(0.15f, 1.25f)); }

void LVL_LAB_Scientist::ChangeAnimation() {
  // The integer Range leaves out its upper bound, as the indexing by size() above relies on, so n
  // is 1 to 4. Hair and head share the one number and so stay a matching pair.
  const int n = engine::Random::Range(1, 5);
  if (hairSprite) hairSprite->SetSprite(hairSpriteName + std::to_string(n));
  if (headSprite) headSprite->SetSprite(bodySpriteName + std::to_string(n));
  Invoke("ChangeAnimation", engine::Random::Range(0.25f, 1.5f));
}

void LVL_LAB_Scientist::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB_Scientist>("LVL_LAB_Scientist")
      .Base<engine::Component>()
      .Field("hairSprite", &LVL_LAB_Scientist::hairSprite)
      .Field("headSprite", &LVL_LAB_Scientist::headSprite)
      .Field("hairSpriteName", &LVL_LAB_Scientist::hairSpriteName)
      .Field("bodySpriteName", &LVL_LAB_Scientist::bodySpriteName)
      .Method("ChangeAnimation", &LVL_LAB_Scientist::ChangeAnimation);
}

void LVL_LAB_GnoccaIdle::Start() {
  gnocca = gameObject()->GetComponent<Character>();
  Invoke("IdleRandomizer", 5.0f);
}

void LVL_LAB_GnoccaIdle::OnDestroy() { CancelInvoke("IdleRandomizer"); }

void LVL_LAB_GnoccaIdle::Play(const std::string& clip) {
  if (CharacterDrawer* d = gnocca ? gnocca->drawer() : nullptr) d->PlayCutsceneAnimation(clip);
}

// Picks the next idle and plays it directly or through a short fists transition. Repeated names in
// gnoccaIdles act as weights: with the default list "fists" comes up 3 times in 7.
void LVL_LAB_GnoccaIdle::IdleRandomizer() {
  // Returning here also ends the chain, since nothing re-arms the timer.
  if (gnoccaIdles.empty()) return;
  animationToPlay = gnoccaIdles[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(gnoccaIdles.size())))];
  // The idle already playing is not restarted; another draw follows in 2 to 4 seconds.
  if (animationToPlay == animationInPlay) {
    Invoke("IdleRandomizer", engine::Random::Range(2.0f, 4.0f));
    return;
  }
  if (animationInPlay == "fists") {
    Play("fists_outro");
    // The queued call reads animationToPlay 0.11 seconds from now. The next draw, which overwrites
    // that field, is at least 3 seconds away, so the clip chosen here is the one that plays.
    Invoke("PlayQueuedAnimation", 0.11f);
  } else if (animationToPlay == "fists") {
    Play("fists_intro");
    Invoke("PlayQueuedAnimation", 0.11f);
  } else {
    Play(animationToPlay);
    animationInPlay = animationToPlay;
  }
  Invoke("IdleRandomizer", engine::Random::Range(3.0f, 7.0f));
}

void LVL_LAB_GnoccaIdle::PlayQueuedAnimation() {
  Play(animationToPlay);
  animationInPlay = animationToPlay;
}

void LVL_LAB_GnoccaIdle::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB_GnoccaIdle>("LVL_LAB_GnoccaIdle")
      .Base<engine::Component>()
      .Field("gnoccaIdles", &LVL_LAB_GnoccaIdle::gnoccaIdles)
      .Method("IdleRandomizer", &LVL_LAB_GnoccaIdle::IdleRandomizer)
      .Method("PlayQueuedAnimation", &LVL_LAB_GnoccaIdle::PlayQueuedAnimation);
}

void LVL_LAB_TowelPaper::SpawnPaper() {
  if (towel) towel->Play();
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot("event:/GORM/WHOOSH/MissH");
  engine::SpriteAnimator* tmpl = paper.Get();
  if (!tmpl) return;
  engine::Object* copy = engine::Object::Instantiate(tmpl->gameObject(), tmpl->transform().parent());
  if (!copy) return;
  paperino = copy->GetComponent<engine::SpriteAnimator>();
  copy->transform().SetPosition(copy->transform().position() + engine::Random::insideUnitSphere() * 0.1f);
  copy->SetActive(true);
  // The callback holds its own handle because paperino is overwritten by the next SpawnPaper; with
  // the field, a sheet still falling could trigger the outro on a newer one. The outro starts
  // about 0.95 seconds after the spawn: 0.2 of delay and 0.75 of fall.
  engine::Ref<engine::SpriteAnimator> sheet = paperino;
  engine::Tweens::LocalMoveY(copy->transform(), -3.45f, 0.75f).SetDelay(0.2f).OnComplete([sheet] {
    if (sheet) sheet->Play("towel_paper_outro");
  });
}

void LVL_LAB_TowelPaper::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB_TowelPaper>("LVL_LAB_TowelPaper")
      .Base<engine::Component>()
      .Field("towel", &LVL_LAB_TowelPaper::towel)
      .Field("paper", &LVL_LAB_TowelPaper::paper);
}

}  // namespace qor
