/*
 * Supplies the small actions that cutscene routines are built from: turning and animating
 * fighters, moving them, fading the screen, playing sounds and waiting. A step that acts on a
 * fighter, object or manager checks for it at the time of the call and does nothing without it.
 * Tweens and fades are only started here and run on by themselves, so a caller that needs them
 * finished has to wait for their length.
 */
#include "game/cutscenes/CutsceneSteps.h"

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/states/CharacterState.h"

namespace qor::steps {

using engine::Vector3;

void Face(Character* c, const Vector3& d) {
  if (!c) return;
  c->SetDirection(d);
  // Without this the state would still hold the old look vector and could turn him back. Turn
  // leaves it out on purpose-made short turns, so the two are not interchangeable.
  if (CharacterState* st = c->currentState()) st->inputState().lookVector = d;
}
void Face(Character* c, float x) { Face(c, Vector3(x, 0.0f, 0.0f)); }
void Turn(Character* c, const Vector3& d) {
  if (c) c->SetDirection(d);
}
void Turn(Character* c, float x) { Turn(c, Vector3(x, 0.0f, 0.0f)); }

void Clip(Character* c, const char* clip) {
  if (CharacterDrawer* d = c ? c->drawer() : nullptr) d->PlayCutsceneAnimation(clip);
}
void Play(Character* c, Anim a, float fps) {
  if (CharacterDrawer* d = c ? c->drawer() : nullptr) d->PlayAnimation(a, fps, 0.0f);
}
void Agent(Character* c, bool on) { SetAgent(c, on); }
void FadeOutOf(Character* c) {
  if (CharacterDrawer* d = c ? c->drawer() : nullptr) d->FadeOut();
}
void FadeInOf(Character* c) {
  if (CharacterDrawer* d = c ? c->drawer() : nullptr) d->FadeIn();
}

void Put(Character* c, const Vector3& at) {
  if (c) c->transform().SetPosition(at);
}
void WalkTo(Character* c, const Vector3& to, float seconds) {
  // The call returns while the tween is still running. Linear keeps an even pace: 6 units over 3
  // seconds is 2 units each second.
  if (c) engine::Tweens::Move(c->transform(), to, seconds).SetEase(engine::Ease::Linear);
}
void WalkX(Character* c, float x, float seconds) {
  if (c) engine::Tweens::MoveX(c->transform(), x, seconds).SetEase(engine::Ease::Linear);
}
void Show(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
void Deactivate(engine::Object* o) {
  if (o) o->SetActive(false);
}
void Deactivate(Character* c) {
  if (c) c->gameObject()->SetActive(false);
}

Character* Named(std::string_view name) {
  // The scene is searched again on each call, and an object without a Character gives null just
  // like a missing object.
  engine::Object* o = engine::Object::Find(name);
  return o ? o->GetComponent<Character>() : nullptr;
}
Vector3 PositionOf(const engine::Ref<engine::Object>& o) { return o ? o->transform().position() : Vector3(0.0f); }
engine::Transform* CameraHandler() {
  CameraManager* cm = CameraManager::Current();
  return cm ? cm->gameCameraHandler() : nullptr;
}

void ScreenFade(bool out, float seconds) {
  CameraManager* cm = CameraManager::Current();
  if (!cm) return;
  if (out)
    cm->FadeOut(seconds);
  else
    cm->FadeIn(seconds);
}
void OneShot(const std::string& path, engine::Object* on) {
  // No path (a scene field left empty): nothing plays, and no audio manager is made for it.
  if (path.empty()) return;
  AudioManager* audio = AudioManager::instance();
  if (!audio) return;
  if (on)
    audio->PlayOneShot(path, on);
  else
    audio->PlayOneShot(path);
}
void OneShotAt(const std::string& path, const Vector3& at) {
  if (AudioManager* a = AudioManager::instance()) a->PlayEvent(path, at, 1.0f);
}

engine::WaitAwaiter PauseWait() { return engine::WaitFor(Game::stopOnPause()); }
engine::Routine Wait(float seconds) {
  // The timed wait comes first, so a pause that is on when the time runs out still holds the
  // routine back before its next step.
  co_await engine::WaitForSeconds(seconds);
  co_await PauseWait();
}

void Logger::operator()(std::string_view what) const {
  engine::Log::Info(std::string(script) + ": " + std::string(what));
}

}  // namespace qor::steps
