/*
 * Runs the jukebox room: it blends the picture between two views, keeps the heroes' health full,
 * tops up the enemies and animates the lights. Start builds the light curves and stores the heroes
 * and the television settings that Update works from. After that `state` alone decides the view,
 * since UpdateView moves everything toward that state's targets each frame. The fight part of
 * Update runs only while a LevelManager exists, but the view is updated either way.
 */
#include "game/ui/Jukebox.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/services/Options.h"
#include "game/services/StoryBoard.h"
#include "game/ui/HUDManager.h"

namespace qor {

namespace {

// Moves by a share of the remaining gap, so the motion is quick at first and then settles. From 0
// to 10 at rate 12 and a 0.05 s step the share is 0.6 and the result 6. The clamp keeps a long
// frame from passing the target.
float Toward(float value, float v, float rate, float dt) {
  return value + (v - value) * std::clamp(rate * dt, 0.0f, 1.0f);
}

engine::Vector3 Toward(const engine::Vector3& value, const engine::Vector3& v, float rate, float dt) {
  return value + (v - value) * std::clamp(rate * dt, 0.0f, 1.0f);
}

}  // namespace

void Jukebox::Start() {
  _jukeCurve = engine::AnimationCurve(jukeLightCA);
  _arcadeCurve = engine::AnimationCurve(arcadeLightCA);
  // UpdateLight evaluates the curves at an ever-growing time, so they have to repeat after their
  // last key.
  for (engine::AnimationCurve* c : {&_jukeCurve, &_arcadeCurve}) c->postWrapMode = engine::CurveWrapMode::Loop;
  PlayerManager::Leave(0);
  PlayerManager::Leave(1);
  if (engine::Object* s = switcher.Get()) s->SetActive(false);
  if (Game::exists())
    if (Game* g = Game::instance()) g->canPause = false;
  if (LevelManager::exists()) {
    LevelManager* hub = LevelManager::instance();
    _gorm = hub->gorm;
    _valix = hub->valix;
    if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
    // UpdateView overwrites these settings in the GAME view, so they are kept here as the targets
    // for easing back to DEFAULT.
    if (engine::AnalogTV* tv = analogPP.Get()) {
      _oanalogPPCDist = tv->cubicDistortion;
      _oanalogPPScale = tv->scale;
    }
    // Runs both volume syncs once at the start, without waiting for a change event to call the
    // handlers.
    hMusicChanged();
    hSfxChanged();
  }
}

void Jukebox::UpdateView(float dt) {
  engine::Transform& t = transform();
  const bool game = state == STATE::GAME;
  t.SetLocalPosition(Toward(t.localPosition(),
                            game ? engine::Vector3(-518.0f, -720.0f, -2268.0f) : engine::Vector3(0.0f),
                            game ? 7.0f : 12.0f, dt));
  // The angle is written in radians and converted to degrees: about -51.4 around the vertical
  // axis.
  const engine::Quaternion target =
      game ? engine::Quat::AngleAxis(-0.8976752f * 57.29578f, engine::Vector3(0.0f, 1.0f, 0.0f))
           : engine::Quat::Identity();
  t.SetLocalRotation(engine::Quat::Slerp(t.localRotation(), target, (game ? 7.0f : 12.0f) * dt));
  // Only x is read, because the same number is written to all three axes.
  t.SetLocalScale(engine::Vector3(Toward(t.localScale().x, game ? 1.713542f : 1.0f, 12.0f, dt)));
  // The fade builds up slowly at rate 1 on the way into GAME and clears ten times as fast on the
  // way back.
  _fadeOut = game ? Toward(_fadeOut, 1.0f, 1.0f, dt) : Toward(_fadeOut, 0.0f, 10.0f, dt);
  if (engine::AnalogTV* tv = analogPP.Get()) {
    tv->distortion = Toward(tv->distortion, game ? 0.0f : _oanalogPPDist, 5.0f, dt);
    tv->cubicDistortion = Toward(tv->cubicDistortion, game ? 0.0f : _oanalogPPCDist, 5.0f, dt);
    tv->scale = Toward(tv->scale, game ? 1.0f : _oanalogPPScale, 5.0f, dt);
    // Scanlines, glitch and bloom have no blend: they switch on the first frame of the new state
    // while the other values are still easing.
    tv->scanlinesIntensity = game ? 0.0f : 1.84f;
  }
  if (engine::Glitch* g = glitchPP.Get()) g->SetEnabled(!game);
  if (engine::Bloom* b = bloomPP.Get()) b->SetEnabled(!game);
  if (engine::Object* bg = bgRoot.Get())
    bg->transform().SetLocalPosition(Toward(bg->transform().localPosition(),
                                            game ? engine::Vector3(-20.0f, 0.0f, 0.0f) : engine::Vector3(0.0f), 10.0f,
                                            dt));
  if (engine::Renderer* r = background.Get())
    if (engine::Material* m = r->material()) m->SetFloat("_FadeOut", _fadeOut);
}

int Jukebox::CountEnemies() const {
  if (!LevelManager::exists()) return 0;
  LevelManager* hub = LevelManager::instance();
  int count = 0;
  for (CharacterCommander* c : hub->GetCommandersByFaction(Character::Faction::EVIL)) {
    Character* fighter = c ? c->character() : nullptr;
    // Inactive or ignorable fighters do not count, so they do not hold back the next spawn.
    if (fighter && fighter->gameObject()->activeInHierarchy() && !fighter->IsIgnorable()) ++count;
  }
  return count;
}

void Jukebox::Update() {
  const float dt = engine::Time::deltaTime();
  UpdateView(dt);
  if (!LevelManager::exists()) return;
  // Health is refilled every frame, so damage does not add up from one frame to the next.
  for (Character* hero : {_gorm.Get(), _valix.Get()})
    if (CharacterStats* s = hero ? hero->stats() : nullptr) s->health = s->maxHealth;
  const int count = CountEnemies();
  _time += dt;
  // Spawns at most one enemy a frame. _time starts at 3, so the limit is 2 at first and a spawn
  // needs two enemies or fewer; from 30 s three are enough, and from 40 s four.
  if (ShouldSpawn(_time, count)) SpawnEnemy();
  UpdateLight(jukeLight, _jukeCurve);
  UpdateLight(arcadeLight, _arcadeCurve);
}

void Jukebox::UpdateLight(const std::vector<engine::Ref<engine::BaseSprite>>& sprites,
                          const engine::AnimationCurve& curve) {
  // Unscaled time keeps the lights pulsing at the same speed when the game's time is slowed or
  // stopped.
  const float a = curve.Evaluate(engine::Time::unscaledTime());
  for (const engine::Ref<engine::BaseSprite>& r : sprites)
    if (engine::BaseSprite* s = r.Get()) s->SetColor(engine::Color(1.0f, 1.0f, 1.0f, a));
}

void Jukebox::SpawnEnemy() {
  // An empty list has no index to draw.
  if (spawnPoints.empty() || enemiesTemplates.empty()) return;
  engine::Object* point =
      spawnPoints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnPoints.size())))].Get();
  engine::Object* tpl =
      enemiesTemplates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemiesTemplates.size())))]
          .Get();
  // An empty slot in either list just drops this attempt; Update tries again on a later frame
  // while the count is still low.
  if (!point || !tpl) return;
  engine::Object* enemy = engine::Object::Instantiate(tpl, point->transform().position(), engine::Quat::Identity());
  enemy->SetActive(true);
}

void Jukebox::hMusicChanged() { Options::instance().SyncMusicVolume_JukeBox(); }
void Jukebox::hSfxChanged() { Options::instance().SyncSfxVolume_JukeBox(); }

void Jukebox::MoveDisk() {
  engine::Object* d = disk.Get();
  if (!d) return;
  // The disk may be destroyed during the first half second, so the callback holds a handle and
  // checks it before starting the second move.
  engine::Ref<engine::Object> ref(d);
  engine::Tweens::LocalMoveY(d->transform(), 2.8f, 0.5f).OnComplete([ref] {
    if (engine::Object* o = ref.Get()) engine::Tweens::LocalMoveY(o->transform(), 6.5f, 0.5f);
  });
}

void Jukebox::BackToMainMenu() { StoryBoard::BackToMainMenu(); }

void Jukebox::Register(engine::TypeRegistry& reg) {
  reg.Enum<STATE>("Jukebox.STATE", {{"DEFAULT", STATE::DEFAULT}, {"GAME", STATE::GAME}});
  reg.Class<Jukebox>("Jukebox")
      .Base<engine::Component>()
      .Field("switcher", &Jukebox::switcher)
      .Field("enemiesTemplates", &Jukebox::enemiesTemplates)
      .Field("spawnPoints", &Jukebox::spawnPoints)
      .Field("background", &Jukebox::background)
      .Field("state", &Jukebox::state)
      .Field("bloomPP", &Jukebox::bloomPP)
      .Field("glitchPP", &Jukebox::glitchPP)
      .Field("analogPP", &Jukebox::analogPP)
      .Field("jukeLight", &Jukebox::jukeLight)
      .Field("arcadeLight", &Jukebox::arcadeLight)
      .Field("jukeLightCA", &Jukebox::jukeLightCA)
      .Field("arcadeLightCA", &Jukebox::arcadeLightCA)
      .Field("bgRoot", &Jukebox::bgRoot)
      .Field("disk", &Jukebox::disk)
      .Method("hMusicChanged", &Jukebox::hMusicChanged)
      .Method("hSfxChanged", &Jukebox::hSfxChanged)
      .Method("MoveDisk", &Jukebox::MoveDisk)
      .Method("BackToMainMenu", &Jukebox::BackToMainMenu)
      .Method("SpawnEnemy", &Jukebox::SpawnEnemy);
}

}  // namespace qor
