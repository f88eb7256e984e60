/*
 * Plays the closing scene as one timed sequence and then hands over to another level. Start sets
 * the camera, cloud, music and ambience effects going beside the Closing coroutine, while Update
 * keeps the sea in step with the camera. Closing waits out the camera glide, alternates Say and
 * Play for the dialogue, grants the achievements, raises the blend and activates the credits
 * object. If LVL_ENDING_RollCredits sits on that object, its OnEnable then loads the next level.
 * The floating debris runs on its own and shares no state with the rest.
 */
#include "game/levels/ending/LVL_ENDING_Animation.h"

#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Main.h"
#include "game/services/Achievements.h"
#include "game/services/GameConfig.h"
#include "game/ui/DialogManager.h"

namespace qor {

// Each reference is tested separately, so an unset one drops only its own effect. scrollTime
// serves both as the length of this camera glide and as the first wait in Closing, which is what
// makes the first line come as the camera arrives.
void LVL_ENDING_Animation::Start() {
  StartRoutine(Closing(), engine::LifeToken(this));
  if (CameraManager* cam = CameraManager::Current()) cam->FadeIn(5.0f);
  if (engine::Object* h = cameraHandler.Get())
    engine::Tweens::MoveX(h->transform(), 33.9f, scrollTime).SetEase(engine::Ease::InOutSine);
  // With the default scrollTime of 20 s, Closing reaches the blend after 59.5 s, so clouds
  // drifting for 85 s are still moving when the credits come and are never seen to stop.
  if (engine::Object* n = nearCloudsPosition.Get()) engine::Tweens::LocalMoveX(n->transform(), -20.0f, 85.0f).SetEase(engine::Ease::Linear);
  if (engine::Object* f = farCloudsPosition.Get()) engine::Tweens::LocalMoveX(f->transform(), -6.0f, 85.0f).SetEase(engine::Ease::Linear);
  AudioManager::PlayMusic("event:/MUSIC/CoroPompieriStrings", 1.0f);
  // The event is kept in bgsfx because Closing has to stop it later. Without a main camera it is
  // placed at this object's own position.
  if (AudioManager* audio = AudioManager::instance()) {
    const engine::Camera* main = engine::Camera::main();
    bgsfx = audio->PlayEvent("event:/LEVELS/SUPERMARKET/BACKGROUND/City_Beach",
                             main ? main->transform().position() : transform().position(), 1.0f);
  }
  // The heroes sit on the sand as their pictures; the fighters stay only to carry the balloons.
  for (const auto& hero : {gorm, valix})
    if (Character* c = hero.Get())
      if (CharacterDrawer* d = c->drawer()) d->Toggle(false);
  engine::Log::Info("LVL_ENDING_Animation: the closing scene begins");
}

// The scroll value comes from the camera handler's position and not from a clock, so the sea
// matches the view whatever the easing does. A local x of -87 gives 0, -25.5 gives 61.5 / 123 =
// 0.5 and 36 gives 1; the value is not clamped outside that range.
void LVL_ENDING_Animation::Update() {
  CameraManager* cam = CameraManager::Current();
  const engine::Transform* handler = cam ? cam->gameCameraHandler() : nullptr;
  if (!handler) return;
  const float s = (handler->localPosition().x + 87.0f) / 123.0f;
  for (const auto& r : {sea, sea1})
    if (engine::Renderer* rend = r.Get())
      if (engine::Material* m = rend->material()) m->SetFloat("_Scroll", s);
}

// Returns at once: `seconds` goes to the balloon, and the pace of the dialogue comes from the
// waits in Closing. The id is logged even when there is no DialogManager, so the log still traces
// the scene.
void LVL_ENDING_Animation::Say(const engine::Ref<Character>& who, const char* id, float seconds) {
  engine::Log::Infof("LVL_ENDING_Animation: {}", id);
  if (DialogManager* dm = DialogManager::instance()) dm->ShowBaloonID(id, who.Get(), seconds, false);
}

// The root animator decides: if it lacks the clip, nothing changes, not even on a layer that has
// it.
void LVL_ENDING_Animation::Play(const engine::Ref<engine::SpriteAnimator>& anim, const char* clip) {
  engine::SpriteAnimator* a = anim.Get();
  if (!a || !a->HasClip(clip)) return;
  // A picture is a hero's own fighter sheet with its layers (his hair) as children, drawn facing
  // right: the layers play the same clip, and a clip that turns him left ("...SX") mirrors them all.
  const std::string name(clip);
  // The size test comes first because size() - 2 is unsigned and would wrap on a shorter name.
  // "ValixSX" gives true; "ValixDX" and "ValixStraight" give false, which also undoes an earlier
  // mirroring.
  const bool left = name.size() >= 2 && name.compare(name.size() - 2, 2, "SX") == 0;
  // The flip is applied even to a part that lacks the clip, so that no layer is left facing the
  // other way.
  auto show = [&](engine::Object& part) {
    if (auto* pa = part.GetComponent<engine::SpriteAnimator>(); pa && pa->HasClip(clip)) pa->Play(clip);
    if (auto* s = part.GetComponent<engine::BaseSprite>()) s->SetFlipX(left);
  };
  show(*a->gameObject());
  for (engine::Transform* child : a->transform().children()) show(*child->gameObject());
}

// The first achievement does not depend on the count, so it is requested before the levels are
// read. Closing ignores the returned number.
int LVL_ENDING_Animation::EndOfGameAchievements() {
  Achievements::instance().UnlockAchievement(ACHIEVEMENTS::TO_BE_CONTINUED);
  int won = 0;
  for (const GameConfig::Level& level : GameConfig::instance().levels) won += level.wonInHardMode ? 1 : 0;
  engine::Log::Warningf(" N LEVELS WON IN HARD MODE: {}", won);
  // Eleven hard-mode wins are not enough; the twelfth makes the test true.
  if (won > 11) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::TO_BE_CONTINUED_HARD);
  return won;
}

engine::Routine LVL_ENDING_Animation::Closing() {
  using engine::WaitForSeconds;
  co_await WaitForSeconds(scrollTime);
  Say(valix, "CS_FINAL_01", 3.5f);
  Play(valixAnim, "ValixSX");
  co_await WaitForSeconds(4.0f);
  Say(gorm, "CS_FINAL_02", 3.5f);
  co_await WaitForSeconds(3.0f);
  Play(valixAnim, "ValixDX");
  co_await WaitForSeconds(1.0f);
  Say(valix, "CS_FINAL_03", 3.5f);
  co_await WaitForSeconds(4.0f);
  Say(gorm, "CS_FINAL_04", 5.5f);
  co_await WaitForSeconds(3.0f);
  Play(gormAnim, "GormSX");
  co_await WaitForSeconds(3.0f);
  Say(valix, "CS_FINAL_05", 2.5f);
  Play(valixAnim, "ValixStraight");
  co_await WaitForSeconds(2.0f);
  Play(gormAnim, "GormDX");
  co_await WaitForSeconds(1.0f);
  Say(gorm, "CS_FINAL_06", 3.5f);
  co_await WaitForSeconds(3.75f);
  Say(valix, "CS_FINAL_07", 6.5f);
  co_await WaitForSeconds(2.0f);
  Play(valixAnim, "ValixDX");
  co_await WaitForSeconds(4.75f);
  Say(gorm, "CS_FINAL_08", 7.5f);
  Play(gormAnim, "GormStraight");
  co_await WaitForSeconds(4.0f);
  Play(valixAnim, "ValixStraight");
  co_await WaitForSeconds(4.0f);
  // An exception leaving this call would end the coroutine before the blend and the credits, and
  // the scene would never move on. It is therefore logged and the ending continues.
  try {
    EndOfGameAchievements();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("LVL_ENDING_Animation: achievements: ") + e.what());
  }
  AudioManager::PlayMusic("event:/MUSIC/CoroPompieriVoice", 1.0f);
  bgsfx.Stop(engine::StopMode::AllowFadeout);
  engine::Log::Info("LVL_ENDING_Animation: the picture blends out");
  // The blend is fetched again on each pass because it may disappear while the coroutine is
  // suspended; without one the credits come at once. Adding deltaTime raises amount by 1 per
  // second, so a blend starting at 0 takes about one second at any frame rate.
  while (true) {
    engine::ColorBlend* b = blend.Get();
    if (!b || b->amount >= 1.0f) break;
    b->amount += engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame();
  }
  engine::Log::Info("LVL_ENDING_Animation: the credits");
  if (engine::Object* c = credits.Get()) c->SetActive(true);
}

// The random whole-number phase and speed offset keep neighbouring pieces from all bobbing in
// unison.
void LVL_ENDING_FloatingDebris::Start() {
  _originalPosition = transform().position();
  _time = static_cast<float>(engine::Random::Range(0, 10));
  speed += static_cast<float>(engine::Random::Range(-1, 1));
}

// The phase is accumulated, and the offset is added to the stored position and not to the current
// one, so the piece cannot drift away. At phase 0 it is `mag` above the middle, at pi `mag` below;
// at speed 8 a full cycle takes 2 * pi / 8, about 0.79 s.
void LVL_ENDING_FloatingDebris::Update() {
  _time += engine::Time::deltaTime() * speed;
  transform().SetLocalPosition(_originalPosition + engine::Vector3(0.0f, std::cos(_time) * mag, 0.0f));
}

// Enabling is the only trigger, so the credits object has to stay inactive until Closing activates
// it; otherwise the level would load at once.
void LVL_ENDING_RollCredits::OnEnable() {
  engine::Log::Info("LVL_ENDING: the credits roll");
  Main::LoadLevel(sceneName);
}

// bgsfx is not registered, since Start fills it at run time.
void LVL_ENDING_Animation::Register(engine::TypeRegistry& reg) {
  using A = LVL_ENDING_Animation;
  reg.Class<A>("LVL_ENDING_Animation")
      .Base<engine::Component>()
      .Field("cameraHandler", &A::cameraHandler)
      .Field("scrollTime", &A::scrollTime)
      .Field("gorm", &A::gorm)
      .Field("valix", &A::valix)
      .Field("gormAnim", &A::gormAnim)
      .Field("valixAnim", &A::valixAnim)
      .Field("credits", &A::credits)
      .Field("blend", &A::blend)
      .Field("nearCloudsPosition", &A::nearCloudsPosition)
      .Field("farCloudsPosition", &A::farCloudsPosition)
      .Field("sea", &A::sea)
      .Field("sea1", &A::sea1);
}

// Only the two tuning values are registered; the start position and the phase are set by Start.
void LVL_ENDING_FloatingDebris::Register(engine::TypeRegistry& reg) {
  using D = LVL_ENDING_FloatingDebris;
  reg.Class<D>("LVL_ENDING_FloatingDebris").Base<engine::Component>().Field("mag", &D::mag).Field("speed", &D::speed);
}

void LVL_ENDING_RollCredits::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_ENDING_RollCredits>("LVL_ENDING_RollCredits")
      .Base<engine::Component>()
      .Field("sceneName", &LVL_ENDING_RollCredits::sceneName);
}

}  // namespace qor
