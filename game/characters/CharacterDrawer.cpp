#include "game/characters/CharacterDrawer.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"

namespace qor {

void CharacterDrawer::SetAnimationClipName(CharacterAnimation::Animation animation, const std::string& clipName,
                                           bool replace) {
  if (replace) _animationsClips.erase(animation);
  _animationsClips[animation] = clipName;
}

std::string CharacterDrawer::GetAnimationClipName(CharacterAnimation::Animation animation,
                                                  const std::string& defaultName) const {
  auto it = _animationsClips.find(animation);
  return it == _animationsClips.end() ? defaultName : it->second;
}

bool CharacterDrawer::flipped() const {
  const Character* c = character();
  return c && c->direction().x < 0.0f;
}

void CharacterDrawer::Initialize() {
  _initialized = true;
  (void)character();
  for (const CharacterAnimation& row : animations) SetAnimationClipName(row.animation, row.clipName, false);
  _animators.clear();
  if (!gameObject()) return;
  for (engine::SpriteAnimator* a : gameObject()->GetComponentsInChildren<engine::SpriteAnimator>(false))
    _animators.emplace_back(a);
}

void CharacterDrawer::EnsureInitialized() {
  // States may start (and play clips) before the drawer's own Start.
  if (!_initialized) Initialize();
}

std::vector<engine::SpriteAnimator*> CharacterDrawer::Animators() const {
  std::vector<engine::SpriteAnimator*> out;
  out.reserve(_animators.size());
  for (const auto& r : _animators)
    if (engine::SpriteAnimator* a = r.Get()) out.push_back(a);
  return out;
}

void CharacterDrawer::SyncFlip() {
  const bool flip = flipped();
  for (engine::SpriteAnimator* a : Animators()) {
    if (!a->gameObject() || !a->gameObject()->activeInHierarchy()) continue;
    if (engine::BaseSprite* s = a->sprite(); s && s->flipX() != flip) s->SetFlipX(flip);
  }
}

bool CharacterDrawer::PlayAnimation(CharacterAnimation::Animation animation, float fps, float startTime) {
  EnsureInitialized();
  SyncFlip();
  auto it = _animationsClips.find(animation);
  if (it == _animationsClips.end()) return false;
  for (engine::SpriteAnimator* a : Animators()) {
    if (!a->HasClip(it->second)) continue;  // art may lack a clip: the fighter keeps its current one
    a->Play(it->second, startTime, fps);
    a->SetClipFps(fps);
  }
  return true;
}

void CharacterDrawer::PlayCutsceneAnimation(const std::string& animationClipName) {
  EnsureInitialized();
  for (engine::SpriteAnimator* a : Animators())
    if (a->HasClip(animationClipName)) a->Play(animationClipName);
}

void CharacterDrawer::StopAnimation() {
  for (engine::SpriteAnimator* a : Animators()) a->Stop();
}

void CharacterDrawer::PauseAnimation() {
  for (engine::SpriteAnimator* a : Animators()) a->Pause();
}

void CharacterDrawer::ResumeAnimation() {
  for (engine::SpriteAnimator* a : Animators()) a->Resume();
}

bool CharacterDrawer::IsAnimationPlaying(CharacterAnimation::Animation animation) const {
  auto it = _animationsClips.find(animation);
  auto all = Animators();
  if (it == _animationsClips.end() || all.empty()) return false;
  return all.front()->IsPlaying(it->second);
}

bool CharacterDrawer::IsCurrentAnimationNameContains(const std::string& animNameSubStr) const {
  auto all = Animators();
  if (all.empty()) return false;
  const engine::SpriteAnimationClip* clip = all.front()->CurrentClip();
  return clip && clip->name.find(animNameSubStr) != std::string::npos;
}

void CharacterDrawer::SetFade(float fadeValue) {
  const float v = std::clamp(fadeValue, 0.0f, 1.0f);
  if (!gameObject()) return;
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(false)) {
    // Fighter shaders fade through "_FadeOut"; plain sprite materials through the tint's alpha.
    if (engine::Material* m = r->sharedMaterial() ? r->material() : nullptr; m && m->HasProperty("_FadeOut")) {
      m->SetFloat("_FadeOut", v);
    } else if (auto* s = dynamic_cast<engine::MeshRenderer*>(r)) {
      engine::Color c = s->color();
      c.a = 1.0f - v;
      s->SetColor(c);
    }
  }
}

engine::Routine CharacterDrawer::FadeRoutine(engine::Ref<CharacterDrawer> self, int generation, float rate) {
  while (CharacterDrawer* d = self.Get()) {
    if (d->_fadeGeneration != generation) co_return;  // a newer fade took over
    if (rate > 0.0f ? d->_fadeValue >= 1.0f : d->_fadeValue < 0.0f) co_return;
    d->_fadeValue += rate * engine::Time::deltaTime();
    d->SetFade(d->_fadeValue);
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::NextFrame();
  }
}

void CharacterDrawer::StartFade(float rate) {
  ++_fadeGeneration;
  // On the game object, so a fade goes on while the fighter's own object is switched off.
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : this;
  if (host && host->gameObject() && host->gameObject()->activeInHierarchy())
    host->StartRoutine(FadeRoutine(engine::Ref<CharacterDrawer>(this), _fadeGeneration, rate));
}

void CharacterDrawer::FadeOut() { StartFade(2.0f); }
void CharacterDrawer::FadeIn() { StartFade(-4.0f); }

void CharacterDrawer::Toggle(bool toggle) {
  if (!gameObject()) return;
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(toggle);
}

void CharacterDrawer::Start() { EnsureInitialized(); }

void CharacterDrawer::Update() { SyncFlip(); }

void CharacterDrawer::OnEnable() {
  // A freeze cut short by a switch-off must not leave the fighter frozen.
  ResumeAnimation();
}

void CharacterDrawer::Register(engine::TypeRegistry& reg) {
  using A = CharacterAnimation::Animation;
  reg.Enum<A>("CharacterAnimation.Animation",
              {{"IDLE", A::IDLE}, {"WALK", A::WALK}, {"ATTACK0", A::ATTACK0}, {"ATTACK0_MISS", A::ATTACK0_MISS},
               {"ATTACK0_HIT", A::ATTACK0_HIT}, {"ATTACK1", A::ATTACK1}, {"ATTACK1_MISS", A::ATTACK1_MISS},
               {"ATTACK1_HIT", A::ATTACK1_HIT}, {"ATTACK2", A::ATTACK2}, {"ATTACK2_MISS", A::ATTACK2_MISS},
               {"ATTACK2_HIT", A::ATTACK2_HIT}, {"BLOCK", A::BLOCK}, {"JUMP", A::JUMP}, {"HITTED", A::HITTED},
               {"WALKBACK", A::WALKBACK}, {"GRAB", A::GRAB}, {"RUN", A::RUN}, {"DEAD", A::DEAD},
               {"PICKED", A::PICKED}, {"THROW", A::THROW}, {"STAND_UP", A::STAND_UP}, {"CUSTOM", A::CUSTOM},
               {"STUNNED", A::STUNNED}});
  reg.Class<CharacterAnimation>("CharacterAnimation")
      .Field("animation", &CharacterAnimation::animation)
      .Field("clipName", &CharacterAnimation::clipName);
  reg.Class<CharacterDrawer>("CharacterDrawer")
      .Base<engine::Component>()
      .Field("animations", &CharacterDrawer::animations);
}

}  // namespace qor
