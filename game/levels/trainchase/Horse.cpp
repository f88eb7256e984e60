/*
 * Animates and moves the chase's horses, their shadows and the barrels that roll at them. A horse
 * is driven by its `state`: a jump starts only from RUNNING and is played out in Update, while a
 * strike hands over to HitRoutine, and both finish through Run, which allows the next jump. The
 * shadow reads its parent's height after the horse has moved. A barrel does its own simple physics
 * and announces its end through OnExplode, whether it was smashed or its time ran out.
 */
#include "game/levels/trainchase/Horse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/levels/trainchase/Minigame_TRAINCHASE.h"
#include "game/services/Options.h"

namespace qor {

namespace {

// Gives null when the child is missing, and PlaySet skips null animators, so a horse may lack any
// of its pictures.
engine::SpriteAnimator* AnimatorOf(engine::Transform& horse, const char* child) {
  engine::Transform* t = horse.Find(child);
  return t ? t->gameObject()->GetComponent<engine::SpriteAnimator>() : nullptr;
}

engine::Renderer* FirstChildRenderer(engine::Transform& t) {
  if (t.childCount() == 0) return nullptr;
  return t.GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
}

void Flash(engine::Renderer* r, float v) {
  if (engine::Material* m = r ? r->material() : nullptr) m->SetFloat("_WhiteFlash", v);
}

}  // namespace

void Horse::Start() {
  // Health by the chosen difficulty, once (the options are read by the time play starts).
  if (!_scaled) SetDifficulty();
  _scaled = true;
}

void Horse::Awake() {
  _horseRenderer = FirstChildRenderer(transform());
  _horseAnim = AnimatorOf(transform(), "Horse");
  _mainAnim = AnimatorOf(transform(), "MainSprite");
  _shadowAnim = AnimatorOf(transform(), "HorseShadow");
  _sellaAnim = AnimatorOf(transform(), "Sella");
  if (engine::SpriteAnimator* a = _horseAnim.Get()) {
    // The callback holds a Ref and asks it each time, so a frame event that comes after the horse
    // is gone does nothing.
    engine::Ref<Horse> self(this);
    a->SetFrameEventCallback([self](engine::SpriteAnimator& an, const engine::SpriteAnimationClip& clip, int frame) {
      if (Horse* h = self.Get()) h->hAnimationEvent(an, clip, frame);
    });
  }
}

// Multiplies `hp` in place, so every call scales it again; `_scaled` guards only the call in
// Start. From 5, level 0 gives 15 and level 1 gives 6.25. Other levels leave it, as do missing
// options, which count as 2.
void Horse::SetDifficulty() {
  const int level = Options::exists() ? Options::instance().difficultyLevel.valueInt : 2;
  if (level == 0) hp *= 3.0f;
  else if (level == 1) hp *= 1.25f;
  // The scaled value is what the health bar treats as full.
  _maxhp = hp;
}

// For Run with prefix "wgorm", the horse and shadow play "run", the saddle "run_sella" and the
// rider "wgorm_horserun". An `fps` of 0 passes no rate to Play. A rider whose object is inactive
// is skipped.
void Horse::PlaySet(const std::string& clip, const std::string& rider, float fps) {
  auto play = [fps](engine::SpriteAnimator* a, const std::string& name) {
    if (!a) return;
    if (fps > 0.0f) a->Play(name, 0.0f, fps);
    else a->Play(name);
  };
  play(_horseAnim.Get(), clip);
  play(_shadowAnim.Get(), clip);
  play(_sellaAnim.Get(), clip + "_sella");
  if (engine::SpriteAnimator* a = _mainAnim.Get(); a && a->gameObject()->activeInHierarchy()) play(a, prefix + rider);
}

void Horse::Run() {
  // Also the way out of JUMPING and HIT, so until this is set Jump refuses to start.
  state = STATE::RUNNING;
  PlaySet("run", "_horserun");
}
void Horse::Walk() {
  state = STATE::RUNNING;
  PlaySet("walk", "_horsewalk");
}
void Horse::Idle() {
  state = STATE::RUNNING;
  PlaySet("idleStanding_coda1", "_horseidle");
}

void Horse::Jump() {
  if (state != STATE::RUNNING) return;
  // The arc is read from this clock, so it must restart with every jump.
  _jumpTime = 0.0f;
  PlaySet("jump", "_horsejump", 8.0f);
  state = STATE::JUMPING;
  engine::Log::Infof("Horse: {} jumps", name());
  if (AudioManager* audio = AudioManager::instance())
    audio->PlayOneShot("event:/LEVELS/WESTERN/ENVIROMENT/Horse_Whinny", gameObject());
}

void Horse::HitAnimation() {
  // Set at once, before the routine starts, so that the horse cannot jump while it is being
  // struck.
  state = STATE::HIT;
  hp -= 1.0f;
  if (Game* g = Game::instance()) g->StartRoutine(HitRoutine(), engine::LifeToken(this));
}

engine::Routine Horse::HitRoutine() {
  if (AudioManager* audio = AudioManager::instance())
    audio->PlayEvent("event:/LEVELS/WESTERN/ENVIROMENT/Horse_Whinny", transform().position());
  // Looked up again, so the flash falls on whichever child is first now.
  _horseRenderer = FirstChildRenderer(transform());
  // On, off, on, off at 0.05 seconds each: 0.2 seconds, ending with the flash off.
  for (float v : {1.0f, 0.0f, 1.0f, 0.0f}) {
    Flash(_horseRenderer.Get(), v);
    co_await engine::WaitForSeconds(0.05f);
  }
  PlaySet("walk", "_horsewalk");
  float clock = 0.0f;
  while (clock < 1.0f) {
    const float dt = engine::Time::deltaTime();
    // Over the one-second loop the horse is pushed back about 20 units and, if it has a chase,
    // `chaseValue` drops by about 14. Both are scaled by the frame time, so the totals hardly
    // depend on the frame rate.
    transform().Translate(engine::Vector3(-20.0f, 0.0f, 0.0f) * dt, true);
    clock += dt;
    if (Minigame_TRAINCHASE* chase = minigame.Get()) chase->chaseValue -= 14.0f * dt;
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForEndOfFrame();
  }
  Run();
}

float Horse::JumpArc(float t) {
  // Half a sine wave: the top, 4.5, comes at 11/24 s (about 0.46) and the ground again at 11/12 s
  // (about 0.92). The clamp holds the height at 0 after that, where the sine turns negative.
  return 4.5f * std::clamp(std::sin(t * 12.0f / 11.0f * std::numbers::pi_v<float>), 0.0f, 1.0f);
}

void Horse::Update() {
  if (state == STATE::JUMPING) {
    jumpHeight = 4.5f;
    // At 1, `_jumpTime` counts plain game seconds, the unit JumpArc expects.
    jumpTime = 1.0f;
    const float h = JumpArc(_jumpTime);
    const engine::Vector3 p = transform().position();
    // The height is written from the arc, not added to the old one, so each landing comes back to
    // the same y. The step forward grows with the height.
    transform().SetPosition({p.x + 0.04f * h, h + 0.04311132f, p.z});
    _jumpTime += engine::Time::deltaTime() * jumpTime;
    const engine::SpriteAnimator* a = _horseAnim.Get();
    // Without a horse picture the jump ends where its clip would: back on the ground from 11/12 s.
    if (a ? !a->IsPlaying("jump") : _jumpTime >= 1.0f) Run();
  }
  if (engine::BaseSprite* bar = hpBar.Get()) {
    // The ratio fills green and blue: full health is white, 2.5 of 5 is half way to red, and 0 is
    // pure red.
    const float r = _maxhp > 0.0f ? hp / _maxhp : 0.0f;
    bar->SetColor(engine::Color(1.0f, r, r, 1.0f));
    // Below one point the bar blinks, switching about every quarter second. From 5 that begins
    // with the fifth strike (0 left), from 6.25 with the sixth (0.25 left).
    if (hp < 1.0f) {
      flashFRQ += engine::Time::deltaTime();
      if (flashFRQ > 0.25f) {
        flashFRQ = 0.0f;
        bar->gameObject()->SetActive(!bar->gameObject()->activeSelf());
      }
    }
  }
}

void Horse::hAnimationEvent(engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip, int) {
  AudioManager* audio = AudioManager::instance();
  if (!audio) return;
  // Matched by part of the name; clips with neither word, such as "jump", make no hoof sound.
  if (clip.name.find("run") != std::string::npos)
    audio->PlayEvent("event:/LEVELS/WESTERN/ENVIROMENT/Horse_Run", transform().position());
  else if (clip.name.find("walk") != std::string::npos)
    audio->PlayEvent("event:/LEVELS/WESTERN/ENVIROMENT/Horse_Walk", transform().position());
}

// ---- the shadow ----------------------------------------------------------------------------------

void HorseShadow::Awake() { localStartingPos = transform().localPosition(); }

// Runs after the Updates, so it sees this frame's jump height. The shadow is the horse's child and
// rises with it; taking the height off again keeps it on the ground. At height 4 it is 0.9 as wide
// and about 0.67 as tall.
void HorseShadow::LateUpdate() {
  const engine::Transform* horse = transform().parent();
  const float y = horse ? horse->position().y : 0.0f;
  transform().SetLocalPosition(localStartingPos - engine::Vector3(0.0f, y, 0.0f));
  transform().SetLocalScale({1.0f - y / 40.0f, 1.0f - y / 12.0f, 1.0f});
}

// ---- the rolling barrel --------------------------------------------------------------------------

void RollingBarrel::Update() {
  // The clock advances only when `lifeTime` is above 0; at 0 the barrel never times out.
  if (lifeTime > 0.0f && (_time += engine::Time::deltaTime()) >= lifeTime && !_destroyed) {
    // Rolled out of the way: gone without a smash.
    _destroyed = true;
    OnExplode.Raise(this);
    engine::Object::Destroy(gameObject());
    return;
  }
  engine::Vector3 p = transform().position();
  // The height is added to the speed: at 3 above the ground with speed 4 it moves left at 7 units
  // a second.
  _extraSpeed = p.y;
  const float dt = engine::Time::deltaTime();
  p += engine::Vector3(-(speed + _extraSpeed), _yForce, 0.0f) * dt;
  // `_yForce` is the vertical speed, and gravity takes 30 from it each second.
  _yForce -= 30.0f * dt;
  if (p.y < 0.0f) {
    // Each bounce returns half the speed: landing at -10 sends it up at 5.
    _yForce = -0.5f * _yForce;
    p.y = 0.0f;
    // Dust and thud come together, and only if the dust object is not already active.
    if (engine::Object* dust = bounceGO.Get(); dust && !dust->activeSelf()) {
      dust->SetActive(true);
      if (Game* g = Game::instance()) g->AddToBeatEmUp(dust->transform());
      if (AudioManager* audio = AudioManager::instance())
        audio->PlayEvent("event:/ENEMIES/GENERAL GUYS/HIT GROUND/HitGround", p);
    }
  }
  transform().SetPosition(p);
  if (engine::BaseSprite* s = shadowRenderer.Get()) {
    s->transform().SetPosition({p.x, 0.0f, p.z});
    // The shadow fades with height: alpha 0.4 on the ground, 0.2 at height 2 and nothing from 4
    // up.
    s->SetColor(engine::Color(1.0f, 1.0f, 1.0f, (10.0f - p.y) / 10.0f - 0.6f));
  }
}

void RollingBarrel::Destroy() {
  // The timeout in Update sets the same flag, so OnExplode is raised only once however the barrel
  // ends.
  if (_destroyed) return;
  _destroyed = true;
  if (engine::Object* debris = destroyGO.Get()) {
    // Detached first, so that the debris is not destroyed along with the barrel.
    debris->transform().SetParent(nullptr, true);
    debris->SetActive(true);
  }
  // Raised before the object is destroyed, while listeners can still use the pointer they get.
  OnExplode.Raise(this);
  if (AudioManager* audio = AudioManager::instance())
    audio->PlayEvent("event:/OBJECT/WoodBoxSmash", transform().position());
  engine::Object::Destroy(gameObject());
}

void Horse::Register(engine::TypeRegistry& reg) {
  reg.Enum<STATE>("Horse.STATE", {{"RUNNING", STATE::RUNNING}, {"JUMPING", STATE::JUMPING}, {"HIT", STATE::HIT}});
  // `minigame` is not a registered field, so code has to set it; without it a strike leaves the
  // chase value alone.
  reg.Class<Horse>("Horse")
      .Base<engine::Component>()
      .Field("prefix", &Horse::prefix)
      .Field("state", &Horse::state)
      .Field("hp", &Horse::hp)
      .Field("hpBar", &Horse::hpBar)
      .Field("jumpHeight", &Horse::jumpHeight)
      .Field("jumpTime", &Horse::jumpTime);
  reg.Class<HorseShadow>("HorseShadow").Base<engine::Component>();
  reg.Enum<RollingBarrel::TYPE>("QOR.LVL_TRAINCHASE.RollingBarrel.TYPE",
                                {{"BARREL", RollingBarrel::TYPE::BARREL}, {"CRATE", RollingBarrel::TYPE::CRATE}});
  reg.Class<RollingBarrel>("QOR.LVL_TRAINCHASE.RollingBarrel")
      .Base<engine::Component>()
      .Field("speed", &RollingBarrel::speed)
      .Field("_yForce", &RollingBarrel::_yForce)
      .Field("shadowRenderer", &RollingBarrel::shadowRenderer)
      .Field("destroyGO", &RollingBarrel::destroyGO)
      .Field("bounceGO", &RollingBarrel::bounceGO)
      .Field("barrelType", &RollingBarrel::type)  // "type" names the component in scene data
      .Field("lifeTime", &RollingBarrel::lifeTime);
}

}  // namespace qor
