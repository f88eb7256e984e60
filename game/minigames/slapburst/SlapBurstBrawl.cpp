/*
 * Drives a tug-of-war brawl from the heroes' entrance to its win or its restart. OnStart sets the
 * difficulty and launches an entrance routine per hero; Gorm's calls SwitchBrawlOn, which opens
 * the gate canProcessInput. While the gate is open, slaps move the bar and throw enemies, and
 * Update reads the bar to call Win or Fail. Both close the gate first and leave the rest to
 * routines: a win ends the minigame through EndOnce, while a loss leads back to ReenterBrawl,
 * which opens the gate again. Routines hold heroes as Refs and look them up again after each wait.
 */
#include "game/minigames/slapburst/SlapBurstBrawl.h"

#include "engine/audio/AudioEventEmitter.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/core/MobileInputManager.h"
#include "game/minigames/MinigameSliders.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/ui/HUDButtonMG.h"
#include "game/ui/HUDManager.h"

namespace qor {

using Anim = CharacterAnimation::Animation;
using Button = InputState::ButtonState;

// ---- fight sound -----------------------------------------------------------------------------

Minigame_SLAPSBURST_SoundFX::Minigame_SLAPSBURST_SoundFX(const std::string& eventPath, MinigameVerorBurstSlider* slider)
    : minigameSlider(slider) {
  // Without an audio manager no event is created, which is why the destructor tests IsValid before
  // it stops anything.
  AudioManager* audio = AudioManager::instance();
  if (!audio) return;
  // The sound is placed at the camera rig, or at the origin when there is none.
  engine::Vector3 at{0.0f};
  if (CameraManager* cm = CameraManager::Current())
    if (engine::Transform* h = cm->gameCameraHandler()) at = h->position();
  eventInstance = audio->PlayEvent(eventPath, at, 1.0f);
  if (eventInstance.IsValid()) eventInstance.Start();
}

Minigame_SLAPSBURST_SoundFX::~Minigame_SLAPSBURST_SoundFX() {
  // Cuts off a sound that is still held, for instance when a new brawl replaces the object before
  // End was called.
  if (eventInstance.IsValid()) {
    eventInstance.Stop();
    eventInstance.Release();
  }
}

int Minigame_SLAPSBURST_SoundFX::StageOf(float p) {
  // Each limit belongs to the stage above it: 19.9 gives 1, 20 gives 2, and 80 up to a full bar
  // give 5. Stage 6 is never returned, as End uses it for the closing part.
  if (p < 20.0f) return 1;
  if (p < 40.0f) return 2;
  if (p < 60.0f) return 3;
  if (p < 80.0f) return 4;
  return 5;
}

void Minigame_SLAPSBURST_SoundFX::SetVerorStage() {
  if (const MinigameVerorBurstSlider* s = minigameSlider.Get())
    eventInstance.SetParameter("Stage", static_cast<float>(StageOf(s->Percentage())));
}

void Minigame_SLAPSBURST_SoundFX::End() {
  eventInstance.SetParameter("Stage", 6.0f);
  eventInstance.Release();
}

// ---- the brawl -------------------------------------------------------------------------------

void SlapBurstBrawl::StartOnGame(engine::Routine r) {
  // The Game object hosts the routine while it is active in the scene, otherwise the brawl itself
  // does. The life token is the brawl's in both cases, because the routines use its members and
  // must not outlive it.
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : this;
  if (!host || !host->gameObject()->activeInHierarchy()) host = this;
  host->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

void SlapBurstBrawl::PlayAtMinigame(const char* sfx) {
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(sfx, gameObject());
}

void SlapBurstBrawl::OnStart(Character* hero) {
  // The difficulty has to be known before the entrance routine reaches SwitchBrawlOn, which hands
  // it to the bar. A null hero still resets the brawl but launches no routine.
  difficulty = Minigame_SLAPSBURST::GetDifficulty(difficultyMultiplier);
  throwedEnemies.clear();
  audio_event_emitter = gameObject()->GetComponentInChildren<engine::AudioEventEmitter>();
  if (hero) StartOnGame(OnStartAnimation(engine::Ref<Character>(hero)));
}

void SlapBurstBrawl::SwitchBrawlOn() {
  canProcessInput = true;
  // The bar is refilled right after the gate opens and before the next Update reads it; a bar left
  // at zero or full would decide the brawl at once.
  if (MinigameVerorBurstSlider* bar = verorSlider.Get()) bar->Init(difficulty);
  // Assigning the new sound destroys the one from an earlier start, if there is one.
  slapburstSound = std::make_unique<Minigame_SLAPSBURST_SoundFX>(FightSound(), verorSlider.Get());
  ShowButtons();
  engine::Log::Info(name() + ": the brawl is on (" + std::to_string(difficulty) + " enemies)");
}

engine::Routine SlapBurstBrawl::OnStartAnimation(engine::Ref<Character> hero) {
  // Input stays shut during the entrance, about one second without pauses: half a second of
  // walking in, then half a second of fading out.
  canProcessInput = false;
  if (Character* h = hero.Get()) slapburst::WalkIn(*this, *h);
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(0.5f);
  if (Character* h = hero.Get())
    if (CharacterDrawer* d = h->drawer()) d->FadeOut();
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(0.5f);
  // The hero may be gone after the waits, so the Ref is read again and the routine gives up if it
  // is empty.
  Character* h = hero.Get();
  if (!h) co_return;
  if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::IDLE);
  // Each hero runs this routine, but only Gorm's turns the brawl on, so the bar and the sound are
  // set up once.
  if (h == Gorm()) SwitchBrawlOn();
}

void SlapBurstBrawl::ProcessInput(engine::Component* sender, InputState& inputState) {
  // Drops slaps made during the entrance, the beating or the exit, so they cannot move the bar or
  // throw enemies.
  if (!canProcessInput) return;
  Minigame::ProcessInput(sender, inputState);
}

void SlapBurstBrawl::Slaps(InputState& in, int& hits, float& points, bool gorm) {
  MinigameVerorBurstSlider* bar = verorSlider.Get();
  // Each button is tested on its own, so both going down in the same frame count as two slaps. A
  // held button is not DOWN again and adds nothing.
  for (Button b : {in.attack0, in.attack1}) {
    if (b != Button::DOWN) continue;
    HitEnemy();
    if (bar) gorm ? bar->GormHit() : bar->ValixHit();
    // The integer upper bound is excluded, as the index draws in ThrowEnemy require, so a slap
    // adds 1 or 2.
    hits += engine::Random::Range(1, 3);
  }
  // The count must exceed the threshold. With the default of 6, three slaps worth 2 reach 6 and
  // throw nobody; a fourth makes 7 or 8, throws one enemy and pays that whole count as points. The
  // count then restarts at zero, so no surplus carries over.
  if (hits > hitToKillAnEnemy) {
    points += static_cast<float>(hits);
    ThrowEnemy();
    if (bar) gorm ? bar->GormKill() : bar->ValixKill();
    hits = 0;
  }
}

void SlapBurstBrawl::GormInputEvent(InputState& in) { Slaps(in, iGormHit, pointsGorm, true); }
void SlapBurstBrawl::ValixInputEvent(InputState& in) { Slaps(in, iValixHit, pointsValix, false); }

void SlapBurstBrawl::HitEnemy() {
  PlayAtMinigame("event:/ENEMIES/GENERAL GUYS/GRUNT/EnemyGrunt");
  // One slap in ten goes on to shake the camera; the others end here with just the grunt.
  if (engine::Random::Range(0, 10) != 0) return;
  CameraManager* cm = CameraManager::Current();
  engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  if (!cam) return;
  // The shake can finish after the brawl or the camera manager is gone, so the callback captures
  // Refs and checks each before use. Resetting the child camera clears any offset the shake
  // leaves.
  engine::Ref<CameraManager> manager(cm);
  engine::Ref<SlapBurstBrawl> self(this);
  engine::Tweens::ShakePosition(cam->transform(), 0.5f, 1.0f, 10, 90.0f, false, true)
      .SetLink(engine::LifeToken(static_cast<const engine::Trackable*>(cm)))
      .OnComplete([manager, self] {
        if (SlapBurstBrawl* s = self.Get()) s->PlayAtMinigame("event:/ENEMIES/GENERAL GUYS/GRUNT/EnemyGrunt");
        if (CameraManager* m = manager.Get()) m->ResetChildCameraPosition();
      });
}

engine::Vector3 SlapBurstBrawl::AtThrowPlace(std::size_t place) {
  (void)place;
  return engine::Random::insideUnitSphere();
}

void SlapBurstBrawl::ThrowEnemy() {
  if (SetsDestroyParameter()) {
    // The fight sound grows wilder every six enemies thrown out.
    const int destroy = enemyThrowed / 6;
    engine::Log::Info(name() + ": Destroy " + std::to_string(destroy));
    if (engine::AudioEventEmitter* e = audio_event_emitter.Get()) e->SetParameter("Destroy", static_cast<float>(destroy));
  }
  const engine::Object* original = minigameEnemy.Get();
  // A missing template or an empty point list is logged, but the throw still counts and still
  // shakes the camera.
  if (!original || ThrowPoints.empty()) {
    engine::Log::Error(name() + (original ? ": no throw points" : ": no enemy template to throw"));
  } else {
    const auto place = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ThrowPoints.size())));
    // Called once per throw and before the copy exists, since overrides also play the effects of
    // the place here and not just compute the push.
    const engine::Vector3 push = AtThrowPlace(place);
    const engine::Object* at = ThrowPoints[place].go.Get();
    engine::Object* copy = engine::Object::Instantiate(original, &transform());
    // A point without an object falls back to the brawl's own position. The random offset of up to
    // one unit keeps enemies from the same place apart.
    copy->transform().SetPosition((at ? at->transform().position() : transform().position()) +
                                  engine::Random::insideUnitSphere());
    // Mirrors about half of the enemies, so that the same clip does not look alike each time.
    copy->transform().SetLocalScale({engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f, 1.0f, 1.0f});
    // The template is inactive, so its copy has to be switched on before it can be seen or
    // animated.
    copy->SetActive(true);
    // The conditional yields a temporary string whose life the const reference extends to the end
    // of this block; an empty clip list means no animation is played.
    const std::string& clip = EnemiesFallAnimations.empty()
                                  ? std::string()
                                  : EnemiesFallAnimations[static_cast<std::size_t>(
                                        engine::Random::Range(0, static_cast<int>(EnemiesFallAnimations.size())))];
    if (auto* drawer = copy->GetComponentInChildren<CharacterDrawer>()) {
      // The copied drawer is initialized before it is asked to play a clip. Copies without a
      // drawer use a plain sprite animator instead.
      drawer->Initialize();
      if (!clip.empty()) drawer->PlayCutsceneAnimation(clip);
    } else if (auto* anim = copy->GetComponentInChildren<engine::SpriteAnimator>(); anim && !clip.empty()) {
      anim->Play(clip);
    }
    if (auto* body = copy->GetComponent<engine::Rigidbody>()) body->AddForce(push, engine::ForceMode::Impulse);
    // Remembered so that Flash can blink the copy and destroy it after a win.
    throwedEnemies.emplace_back(copy);
  }
  ++enemyThrowed;
  engine::Log::Info(name() + ": enemy " + std::to_string(enemyThrowed) + " thrown out");
  slapburst::ShakeCamera();
}

void SlapBurstBrawl::Update() {
  Minigame::Update();
  // The gate also keeps a finished brawl from being decided again, as the bar may still stand at
  // its end value in the frames after Win or Fail.
  if (!canProcessInput) return;
  PauseIfNoJoystick();
  if (slapburstSound) slapburstSound->SetVerorStage();
  const MinigameVerorBurstSlider* bar = verorSlider.Get();
  // Without a bar there is nothing to decide the brawl, so it neither wins nor fails here.
  if (!bar) return;
  if (bar->Percentage() >= 100.0f)
    Win();
  else if (bar->Percentage() <= 0.0f)
    Fail();
}

void SlapBurstBrawl::Win() {
  engine::Log::Info(name() + ": the brawl is won");
  // Off here too, not only in the heroes' exits: a node that needs no hero would win every frame.
  canProcessInput = false;
  SetTriggersActive(false);
  // Only heroes the node needs get an exit routine, and it is this routine that ends the minigame
  // through EndOnce.
  if (isGormNeeded)
    if (Character* g = Gorm()) StartOnGame(OnEndAnimation(engine::Ref<Character>(g)));
  if (isValixNeeded)
    if (Character* v = Valix()) StartOnGame(OnEndAnimation(engine::Ref<Character>(v)));
  if (MinigameVerorBurstSlider* bar = verorSlider.Get()) bar->Show(false);
  HideButtons();
  if (slapburstSound) slapburstSound->End();
  // Blinking out the enemies takes longer than the heroes' exit, so it runs as a routine of its
  // own beside it.
  StartOnGame(Flash());
  auto pay = [](Character* c, float points) {
    if (CharacterStats* s = c && points > 0.0f ? c->stats() : nullptr) s->points.AddPoint(points);
  };
  // Fail zeroes both sums, so the slaps of a lost try pay nothing.
  pay(Gorm(), pointsGorm);
  pay(Valix(), pointsValix);
}

void SlapBurstBrawl::Fail() {
  engine::Log::Info(name() + ": the brawl is lost");
  pointsGorm = pointsValix = 0.0f;
  SetTriggersActive(false);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  // Closes the gate before the next frame; otherwise the empty bar would call Fail again while the
  // heroes are being beaten.
  canProcessInput = false;
  HideButtons();
  // Unlike Win, this takes each hero who is present, whether needed or not. Both routines run side
  // by side, and the minigame does not end.
  for (Character* c : {Gorm(), Valix()})
    if (c) StartOnGame(OnFailAnimation(engine::Ref<Character>(c)));
}

engine::Routine SlapBurstBrawl::OnEndAnimation(engine::Ref<Character> hero) {
  canProcessInput = false;
  // The random delay usually separates the two heroes' exits; the first to wake ends the minigame,
  // and both fade in.
  co_await engine::WaitForSeconds(engine::Random::Range(0.1f, 0.4f));
  EndOnce();
  if (Character* h = hero.Get())
    if (CharacterDrawer* d = h->drawer()) d->FadeIn();
}

void SlapBurstBrawl::EndOnce() {
  // Two heroes mean two end routines, and the state test makes the second call do nothing.
  if (state == MinigameState::END) return;
  engine::Log::Info(name() + ": the slap burst is over");
  EndMinigame();
}

void SlapBurstBrawl::OnEnd(Character* hero) {
  if (!hero) return;
  slapburst::GiveBack(*hero);
  // Takes back the flag that ShowButtons set for the touch prompts.
  if (MobileInputManager* touch = MobileInputManager::Find()) touch->IgnoreHUDvisibility = false;
}

void SlapBurstBrawl::StepHeroOut(Character* hero, CharacterAnimation::Animation clip) {
  if (!hero) return;
  if (CharacterDrawer* d = hero->drawer()) {
    d->FadeIn();
    d->PlayAnimation(clip);
  }
  const engine::Vector3 p = hero->transform().position();
  // Lower z is toward the viewer. From z = 0 the hero ends between -1.5 and -2.5, with up to 2
  // units of sideways drift and the height unchanged.
  const engine::Vector3 out{p.x + engine::Random::Range(-2.0f, 2.0f), p.y, p.z - engine::Random::Range(1.5f, 2.5f)};
  engine::Tweens::Move(hero->transform(), out, 0.5f).SetEase(engine::Ease::Linear);
}

engine::Routine SlapBurstBrawl::BeatUp(engine::Ref<Character> hero) {
  auto pause = [] { return engine::WaitFor(Game::stopOnPause()); };
  PlayAtMinigame("event:/ENEMIES/GENERAL GUYS/PUGNI/FistL");
  co_await pause();
  co_await engine::WaitForSeconds(0.1f);
  PlayAtMinigame("event:/ENEMIES/GENERAL GUYS/PUGNI/FistM");
  co_await pause();
  co_await engine::WaitForSeconds(0.1f);
  PlayAtMinigame("event:/ENEMIES/GENERAL GUYS/PUGNI/FistH");
  co_await pause();
  co_await engine::WaitForSeconds(0.1f);
  PlayAtMinigame("event:/ENEMIES/GENERAL GUYS/PUGNI/FistM");
  PlayAtMinigame("event:/ENEMIES/GENERAL GUYS/PUGNI/FistL");
  // The damage is a quarter of maximum health, not of what is left: a maximum of 80 costs 20 each
  // time. With two heroes each has this routine and takes the hit separately.
  if (Character* h = hero.Get())
    if (CharacterStats* s = h->stats()) s->ApplyDamage(s->maxHealth * 0.25f);
  co_await pause();
  co_await engine::WaitForSeconds(3.0f);
}

void SlapBurstBrawl::ReenterBrawl(Character* hero, int barCount) {
  if (CharacterDrawer* d = hero->drawer()) d->PlayAnimation(Anim::IDLE);
  if (CharacterStateMachine* sm = hero->stateMachine())
    if (auto* st = sm->ChangeState<CharacterState_MINIGAME>()) st->minigame = this;
  // After a lost try both heroes' routines come through here, and each refills the bar with the
  // same count.
  if (MinigameVerorBurstSlider* bar = verorSlider.Get()) bar->Init(barCount);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  canProcessInput = true;
  ShowButtons();
}

engine::Routine SlapBurstBrawl::OnFailAnimation(engine::Ref<Character> hero) {
  auto pause = [] { return engine::WaitFor(Game::stopOnPause()); };
  // Without pauses, about 4.4 seconds pass from here to the new try: 0.1 before the hero is thrown
  // out, 3.3 of beating, then two halves for walking back and fading.
  if (MinigameVerorBurstSlider* bar = verorSlider.Get()) bar->Show(false);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  co_await pause();
  co_await engine::WaitForSeconds(0.1f);
  StepHeroOut(hero.Get(), Anim::STUNNED);
  co_await BeatUp(hero);
  if (Character* h = hero.Get()) {
    if (CharacterDrawer* d = h->drawer()) d->PlayAnimation(Anim::WALK);
    // The tween below moves the transform itself, so the agent must not steer it meanwhile.
    if (engine::NavMeshAgent* a = h->agent()) a->SetEnabled(false);
    MinigameTrigger* t = EnteredTrigger(h);
    // A hero with no trigger of his own borrows the other hero's. The target lies 4 units behind
    // it, away from the viewer and back into the building; with no trigger at all the hero stays
    // where he is.
    if (!t) t = EnteredTrigger(h == Gorm() ? Valix() : Gorm());
    if (t)
      engine::Tweens::MoveTowards(h->transform(), t->transform().position() + engine::Vector3(0.0f, 0.0f, 4.0f), 2.0f,
                                  1.0f)
          .SetEase(engine::Ease::Linear);
  }
  co_await pause();
  co_await engine::WaitForSeconds(0.5f);
  if (Character* h = hero.Get())
    if (CharacterDrawer* d = h->drawer()) d->FadeOut();
  co_await pause();
  co_await engine::WaitForSeconds(0.5f);
  Character* h = hero.Get();
  if (!h) co_return;
  ReenterBrawl(h, difficulty);
}

void SlapBurstBrawl::VisibilityToggle(bool on) {
  for (const auto& r : throwedEnemies) {
    engine::Object* o = r.Get();
    if (!o) continue;
    if (auto* d = o->GetComponentInChildren<CharacterDrawer>()) {
      d->Toggle(on);
    } else {
      // Copies without a drawer are hidden through their renderers, which leaves the objects
      // active.
      for (engine::Renderer* rend : o->GetComponentsInChildren<engine::Renderer>(true)) rend->SetEnabled(on);
    }
  }
}

engine::Routine SlapBurstBrawl::Flash() {
  // The enemies stay visible for two seconds, blink once slowly and five times fast, and are gone
  // after about 2.7 seconds.
  co_await engine::WaitForSeconds(2.0f);
  VisibilityToggle(false);
  co_await engine::WaitForSeconds(0.1f);
  VisibilityToggle(true);
  co_await engine::WaitForSeconds(0.1f);
  for (int i = 0; i < 5; ++i) {
    VisibilityToggle(false);
    co_await engine::WaitForSeconds(0.05f);
    VisibilityToggle(true);
    co_await engine::WaitForSeconds(0.05f);
  }
  VisibilityToggle(false);
  // The copies are already hidden here, so a pause delays only their removal. The list is emptied
  // last, as the loop above still needs it.
  co_await engine::WaitFor(Game::stopOnPause());
  for (const auto& r : throwedEnemies)
    if (engine::Object* o = r.Get()) engine::Object::Destroy(o);
  throwedEnemies.clear();
}

void SlapBurstBrawl::ShowButtons() {
  // The attack actions are set in both layouts, before the choice of which prompts to show.
  for (auto* b : {btnAplayer1.Get(), btnAplayer2.Get()})
    if (b) b->action = HUDButtonMG::Action::Attack0;
  for (auto* b : {btnBplayer1.Get(), btnBplayer2.Get()})
    if (b) b->action = HUDButtonMG::Action::Attack1;
  auto human = [](const Character* c) { return c && dynamic_cast<CharacterCommander_PLAYER*>(c->commander()); };
  // Separate prompts for each hero appear only when players command both; with one player or none
  // the shared btnMobile object is used.
  if (human(Gorm()) && human(Valix())) {
    auto show = [](HUDButtonMG* b, Character* c, int frame) {
      if (!b) return;
      b->character = c;
      b->startFrame = frame;
      b->Show();
    };
    show(btnAplayer1.Get(), Gorm(), 0);
    show(btnBplayer1.Get(), Gorm(), 1);
    show(btnAplayer2.Get(), Valix(), 0);
    show(btnBplayer2.Get(), Valix(), 1);
    return;
  }
  if (engine::Object* m = btnMobile.Get()) m->SetActive(true);
  MobileInputManager* touch = MobileInputManager::Find();
  engine::Object* blue = btnMobileBlue.Get();
  engine::Object* green = btnMobileGreen.Get();
  // Touch linking needs the manager and both targets; if one is missing, only the shared object
  // above has been switched on.
  if (!touch || !blue || !green) return;
  touch->IgnoreHUDvisibility = true;
  touch->HideVirtualPad();
  touch->SetColliderSize("Fire1", {2.5f, 2.5f, 2.0f});
  touch->SetColliderSize("Fire3", {2.5f, 2.5f, 2.0f});
  touch->LinkButtonToObject("Fire1", blue->transform(), {0.0f, 0.0f, 0.0f});
  touch->LinkButtonToObject("Fire3", green->transform(), {0.0f, -15.0f, 0.0f});
}

void SlapBurstBrawl::HideButtons() {
  // Undoes both layouts of ShowButtons without asking which one was shown, so it also works if the
  // commanders changed in between.
  for (auto* b : {btnAplayer1.Get(), btnBplayer1.Get(), btnAplayer2.Get(), btnBplayer2.Get()})
    if (b) b->Hide();
  if (engine::Object* m = btnMobile.Get()) m->SetActive(false);
  if (MobileInputManager* touch = MobileInputManager::Find()) {
    touch->ResetColliderSize("Fire1");
    touch->ResetColliderSize("Fire3");
    touch->UnlinkButton("Fire1");
    touch->UnlinkButton("Fire3");
  }
}

void SlapBurstBrawl::Register(engine::TypeRegistry& reg) {
  // Registers the scene links and tuning values; running state such as counters, points and the
  // sound is left out.
  reg.Class<SlapBurstBrawl>("SlapBurstBrawl")
      .Base<Minigame>()
      .Field("minigameEnemy", &SlapBurstBrawl::minigameEnemy)
      .Field("windowParticle", &SlapBurstBrawl::windowParticle)
      .Field("ThrowPoints", &SlapBurstBrawl::ThrowPoints)
      .Field("WindowsList", &SlapBurstBrawl::WindowsList)
      .Field("verorSlider", &SlapBurstBrawl::verorSlider)
      .Field("EnemiesFallAnimations", &SlapBurstBrawl::EnemiesFallAnimations)
      .Field("btnAplayer1", &SlapBurstBrawl::btnAplayer1)
      .Field("btnBplayer1", &SlapBurstBrawl::btnBplayer1)
      .Field("btnAplayer2", &SlapBurstBrawl::btnAplayer2)
      .Field("btnBplayer2", &SlapBurstBrawl::btnBplayer2)
      .Field("btnMobile", &SlapBurstBrawl::btnMobile)
      .Field("btnMobileGreen", &SlapBurstBrawl::btnMobileGreen)
      .Field("btnMobileBlue", &SlapBurstBrawl::btnMobileBlue)
      .Field("hitToKillAnEnemy", &SlapBurstBrawl::hitToKillAnEnemy)
      .Field("difficultyMultiplier", &SlapBurstBrawl::difficultyMultiplier);
}

}  // namespace qor
