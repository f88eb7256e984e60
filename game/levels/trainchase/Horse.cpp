#include "game/levels/trainchase/Horse.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/core/AudioManager.h"

namespace qor {

namespace {

engine::SpriteAnimator* AnimatorOf(engine::Transform& horse, const char* child) {
  engine::Transform* t = horse.Find(child);
  return t ? t->gameObject()->GetComponent<engine::SpriteAnimator>() : nullptr;
}

}  // namespace

void Horse::Awake() {
  _horseAnim = AnimatorOf(transform(), "Horse");
  _mainAnim = AnimatorOf(transform(), "MainSprite");
  _shadowAnim = AnimatorOf(transform(), "HorseShadow");
  _sellaAnim = AnimatorOf(transform(), "Sella");
  if (engine::SpriteAnimator* a = _horseAnim.Get()) {
    engine::Ref<Horse> self(this);
    a->SetFrameEventCallback([self](engine::SpriteAnimator& an, const engine::SpriteAnimationClip& clip, int frame) {
      if (Horse* h = self.Get()) h->hAnimationEvent(an, clip, frame);
    });
  }
}

void Horse::PlaySet(const std::string& clip, const std::string& rider) {
  state = STATE::RUNNING;
  if (engine::SpriteAnimator* a = _horseAnim.Get()) a->Play(clip);
  if (engine::SpriteAnimator* a = _shadowAnim.Get()) a->Play(clip);
  if (engine::SpriteAnimator* a = _sellaAnim.Get()) a->Play(clip + "_sella");
  if (engine::SpriteAnimator* a = _mainAnim.Get(); a && a->gameObject()->activeInHierarchy()) a->Play(prefix + rider);
}

void Horse::Run() { PlaySet("run", "_horserun"); }
void Horse::Walk() { PlaySet("walk", "_horsewalk"); }
void Horse::Idle() { PlaySet("idleStanding_coda1", "_horseidle"); }

void Horse::hAnimationEvent(engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip, int) {
  AudioManager* audio = AudioManager::instance();
  if (!audio) return;
  if (clip.name.find("run") != std::string::npos)
    audio->PlayOneShot("event:/LEVELS/WESTERN/ENVIROMENT/Horse_Run", gameObject());
  else if (clip.name.find("walk") != std::string::npos)
    audio->PlayOneShot("event:/LEVELS/WESTERN/ENVIROMENT/Horse_Walk", gameObject());
}

void Horse::Register(engine::TypeRegistry& reg) {
  reg.Enum<STATE>("Horse.STATE", {{"RUNNING", STATE::RUNNING}, {"JUMPING", STATE::JUMPING}, {"HIT", STATE::HIT}});
  reg.Class<Horse>("Horse").Base<engine::Component>().Field("prefix", &Horse::prefix).Field("state", &Horse::state);
}

}  // namespace qor
