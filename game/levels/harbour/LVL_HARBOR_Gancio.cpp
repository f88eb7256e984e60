/*
 * Drives a crane hook that travels over a rectangular area, drops to strike or settle, and rises
 * again. Move only records a direction for Update to apply, while TakeHook, AttackHook and
 * LeaveHook check the height and flags before starting Rise, Strike or Lower. canMove, _taking,
 * _leaving and _hitting are shared by these routines, and OnTriggerEnter deals hits only while
 * _hitting is set. With EnableAI on, Update passes from Search to Approach, which sends the hook
 * to the target, drops it, lifts it and allows the next search. The operator's escape at the end
 * switches this mode off.
 */
#include "game/levels/harbour/LVL_HARBOR_Gancio.h"

#include <algorithm>
#include <limits>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

using engine::Vector3;

namespace {
// Awaited after timed waits, so that a pause begun during the wait also holds back the next step.
auto Hold() { return engine::WaitFor(Game::stopOnPause()); }
void PlayClip(engine::SpriteAnimator* a, const std::string& clip) {
  if (a && !clip.empty() && a->HasClip(clip)) a->Play(clip);
}
}  // namespace

float LVL_HARBOR_Gancio::y() const { return transform().position().y; }
Vector3 LVL_HARBOR_Gancio::GetPosition() const { return transform().position(); }

// Hosts the routine on Game when there is one and on the hook otherwise; in both cases it carries
// the hook's life token.
void LVL_HARBOR_Gancio::RunOnGame(engine::Routine r) {
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : this;
  host->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

void LVL_HARBOR_Gancio::PlaySfx(const std::string& path) {
  if (path.empty()) return;
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(path, gameObject());
}

void LVL_HARBOR_Gancio::Start() {
  movedir = Vector3(0.0f);
  if (auto* obstacle = gameObject()->GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(enableNavMeshOstacle);
  gameObject()->layer = engine::Layers::NameToLayer(isGround ? "Ground" : "Default");
  // The move sound is started once and paused at once; Move and Update then only pause and resume
  // it, so no new event is needed for each movement.
  if (AudioManager* a = AudioManager::instance(); a && !moveSound.empty()) {
    audioEvent = a->PlayEvent(moveSound, transform().position(), 1.0f);
    if (audioEvent.IsValid()) audioEvent.SetPaused(true);
  }
  if (AIcontrolZone)
    _AIcontrolPos = AIcontrolZone->transform().position();
  else if (Character* op = charAicontroller.Get())
    _AIcontrolPos = op->transform().position();
}

// The move sound lives as long as the hook, even while paused, so it must be stopped and released
// here.
void LVL_HARBOR_Gancio::OnDestroy() {
  if (audioEvent.IsValid()) {
    audioEvent.Stop(engine::StopMode::Immediate);
    audioEvent.Release();
  }
}

// A direction lasts for a single step, because Update clears it after use; steady travel needs a
// call every frame. A zero direction does not wake the sound.
void LVL_HARBOR_Gancio::Move(const Vector3& dir) {
  movedir = dir;
  if (audioEvent.IsValid() && glm::dot(dir, dir) > 0.0f) audioEvent.SetPaused(false);
}

// Works only from exactly leaveHeight, so a hook between its two heights ignores the call. canMove
// is not tested, because Lower and Strike leave it false and this call is the way to get it back.
void LVL_HARBOR_Gancio::TakeHook() {
  if (_taking || y() != leaveHeight) return;
  RunOnGame(Rise());
  PlaySfx(takeSound);
}

// Needs a hook at rest at the top: Rise sets canMove again only once it has arrived there. A hook
// that is no damager refuses and can only be lowered.
void LVL_HARBOR_Gancio::AttackHook() {
  if (_leaving || !canMove || y() != takeHeight || !isDamager) return;
  RunOnGame(Strike());
  PlaySfx(hitSound);
}

void LVL_HARBOR_Gancio::LeaveHook() {
  if (_leaving || !canMove || y() != takeHeight) return;
  RunOnGame(Lower());
  PlaySfx(leaveSound);
}

void LVL_HARBOR_Gancio::Update() {
  if (!canMove || glm::dot(movedir, movedir) < 1e-10f) {
    if (audioEvent.IsValid()) audioEvent.SetPaused(true);
  } else {
    // movedir is not normalised, so its length scales the speed: length 0.5 moves at half of
    // speedMove.
    Vector3 p = transform().position() + movedir * (engine::Time::deltaTime() * speedMove);
    // Both marks are needed for a limit; with either unset the travel is unbounded. minArea must
    // have the smaller x and z, since std::clamp requires its lower bound not to exceed the upper.
    if (minArea && maxArea) {
      const Vector3 lo = minArea->transform().position();
      const Vector3 hi = maxArea->transform().position();
      p.x = std::clamp(p.x, lo.x, hi.x);
      p.z = std::clamp(p.z, lo.z, hi.z);
    }
    transform().SetPosition(p);
    // The shadow follows in x and z but stays at leaveHeight, marking where the hook will come
    // down.
    if (shadow) shadow->transform().SetPosition(Vector3(p.x, leaveHeight, p.z));
    movedir = Vector3(0.0f);
  }
  if (!EnableAI) return;
  if (AIst == AIstate::SEARCH_TARGET)
    Search();
  else if (AIst == AIstate::MOVE_TO_TARGET) {
    // The state changes before the routine starts, so the next frame cannot launch a second
    // Approach.
    AIst = AIstate::MOVING;
    RunOnGame(Approach());
  }
}

// Chooses the nearest eligible target inside the area and hands its position to Approach. MOVING
// is set first, so Update does not search again while a target is being dealt with.
void LVL_HARBOR_Gancio::Search() {
  AIst = AIstate::MOVING;
  // A hook lying at the bottom begins to rise now; Approach waits for that to finish before it
  // travels.
  if (y() == leaveHeight) TakeHook();
  if (!minArea || !maxArea) return;
  const Vector3 lo = minArea->transform().position();
  const Vector3 hi = maxArea->transform().position();
  const engine::Object* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : AItargets) {
    const engine::Object* o = ref.Get();
    if (!o) continue;
    if (const Character* c = o->GetComponent<Character>()) {
      const CharacterCommander* cmd = c->commander();
      // Heroes run by the CPU and players' heroes without health are passed over. An object
      // without a Character is judged by its position alone.
      if (dynamic_cast<const CharacterCommander_CPU*>(cmd)) continue;
      if (dynamic_cast<const CharacterCommander_PLAYER*>(cmd) && c->stats() && c->stats()->health <= 0.0f) continue;
    }
    const Vector3 p = o->transform().position();
    // The comparison is strict, so a target exactly on the border is left out.
    if (!(lo.x < p.x && p.x < hi.x && lo.z < p.z && p.z < hi.z)) continue;
    const float d = glm::length(p - transform().position());
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
  }
  if (!best) return;
  // Only the position is kept. The hook goes to where the target stood at this moment, so a moving
  // hero can get out of the way.
  currentAITarget = best->transform().position();
  AIst = AIstate::MOVE_TO_TARGET;
}

// Takes 3 s in all, one for the clip and two for the lift. canMove returns only at the end, so the
// hook can neither travel nor drop halfway up.
engine::Routine LVL_HARBOR_Gancio::Rise() {
  canMove = false;
  _taking = true;
  PlayClip(animatorHook.Get(), takeAnim);
  co_await engine::WaitForSeconds(1.0f);
  engine::Tweens::MoveY(transform(), takeHeight, 2.0f);
  co_await engine::WaitForSeconds(2.0f);
  _taking = false;
  canMove = true;
}

// canMove stays false afterwards, so a lowered hook is locked until TakeHook raises it. speedLeave
// must be above zero as it is a divisor: a value of 4 gives a descent of 2 / 4 = 0.5 s.
engine::Routine LVL_HARBOR_Gancio::Lower() {
  canMove = false;
  _leaving = true;
  const float t = 2.0f / speedLeave;
  engine::Tweens::MoveY(transform(), leaveHeight, t);
  co_await engine::WaitForSeconds(t);
  PlayClip(animatorHook.Get(), leaveAnim);
  co_await engine::WaitForSeconds(1.0f);
  _leaving = false;
}

// _hitting covers the 0.3 s drop and 0.25 s on the ground, so the hook can hurt for about 0.55 s.
// HookBarricade reads the same flag.
engine::Routine LVL_HARBOR_Gancio::Strike() {
  canMove = false;
  _leaving = true;
  _hitting = true;
  if (!isDamager) {
    _leaving = _hitting = false;
    TakeHook();
    co_return;
  }
  engine::Tweens::MoveY(transform(), leaveHeight, 0.3f);
  co_await engine::WaitForSeconds(0.3f);
  if (engine::ParticleSystem* p = hitParticle.Get()) p->Play();
  // The crack appears at quarter opacity and is faded out over 2 s once the hit is over. The
  // reference is fetched again after the wait because the sprite may have gone meanwhile.
  if (engine::Sprite* crack = hitBreak.Get()) crack->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.25f));
  PlayClip(animatorHook.Get(), hitAnim);
  co_await engine::WaitForSeconds(0.25f);
  if (engine::Sprite* crack = hitBreak.Get()) engine::Tweens::FadeOf(*crack, 0.0f, 2.0f);
  // The flags are cleared before the lift starts, so a rising hook no longer deals damage.
  _leaving = false;
  _hitting = false;
  TakeHook();
}

// One full AI attack: wait for the hook to be free, travel, drop, lift, then permit the next
// search.
engine::Routine LVL_HARBOR_Gancio::Approach() {
  while (_leaving || _taking) {
    co_await engine::WaitForEndOfFrame();
    co_await Hold();
  }
  const Vector3 from = transform().position();
  // A speedMove of zero or less counts as 1, which avoids dividing by zero. A distance of 6 at
  // speed 3 takes 2 s.
  const float duration = glm::length(currentAITarget - from) / (speedMove > 0.0f ? speedMove : 1.0f);
  if (audioEvent.IsValid()) audioEvent.SetPaused(true);
  // The hook keeps its own height while travelling. AttackHook and LeaveHook compare that height
  // exactly with takeHeight, so a change here would make them refuse.
  const Vector3 to(currentAITarget.x, from.y, currentAITarget.z);
  engine::Tweens::Move(transform(), to, duration).SetEase(engine::Ease::Linear);
  if (engine::Object* s = shadow.Get())
    engine::Tweens::Move(s->transform(), Vector3(to.x, s->transform().position().y, to.z), duration)
        .SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(duration);
  co_await Hold();
  if (audioEvent.IsValid()) audioEvent.SetPaused(false);
  if (isDamager)
    AttackHook();
  else
    LeaveHook();
  co_await engine::WaitForSeconds(2.0f);
  co_await Hold();
  // This lift matters for a hook that was lowered. After a strike it is normally refused, because
  // Strike has already called TakeHook and Rise is still running.
  TakeHook();
  co_await engine::WaitForSeconds(2.0f);
  co_await Hold();
  AIst = AIstate::SEARCH_TARGET;
}

// The character is looked up through the parents, so a collider on a child object still finds its
// owner.
void LVL_HARBOR_Gancio::OnTriggerEnter(engine::Collider& other) {
  if (!_hitting || !isDamager) return;
  Character* c = other.gameObject() ? other.gameObject()->GetComponentInParent<Character>() : nullptr;
  if (!c) return;
  CharacterState* st = c->currentState();
  if (!st || dynamic_cast<CharacterState_INTERACT*>(st)) return;  // a hero using an item is spared
  // The vector points from the character to the hook and is scaled to length 3: an offset of (-3,
  // 0, -4) becomes (-1.8, 0, -2.4). Nearly equal positions give zero, since normalising a zero
  // vector would yield invalid numbers.
  Vector3 push = transform().position() - c->transform().position();
  push = glm::length(push) > 1e-5f ? glm::normalize(push) * 3.0f : Vector3(0.0f);
  st->ProcessHit(this, push, DamagerHitType::HEAVY);
  // The state is fetched again because the hit may have replaced it, so `st` is not used after
  // ProcessHit. Either the dead state or spent health counts as a kill, and the achievement also
  // needs a human working the hook.
  CharacterState* now = c->currentState();
  const bool dead = dynamic_cast<CharacterState_DEAD*>(now) || (c->stats() && c->stats()->health <= 0.0f);
  Character* worker = interactingCharacter.Get();
  if (dead && worker && worker->commander() && worker->commander()->isHuman())
    Achievements::instance().UnlockAchievement(ACHIEVEMENTS::WARNING);
}

// This also registers the escape trigger below, so one call covers both classes.
void LVL_HARBOR_Gancio::Register(engine::TypeRegistry& reg) {
  using G = LVL_HARBOR_Gancio;
  reg.Enum<G::AIstate>("LVL_HARBOR_Gancio.AIstate", {{"SEARCH_TARGET", G::AIstate::SEARCH_TARGET},
                                                    {"MOVE_TO_TARGET", G::AIstate::MOVE_TO_TARGET},
                                                    {"LEAVE", G::AIstate::LEAVE},
                                                    {"TAKE", G::AIstate::TAKE},
                                                    {"MOVING", G::AIstate::MOVING}});
  reg.Class<G>("LVL_HARBOR_Gancio")
      .Base<engine::Component>()
      .Field("animatorHook", &G::animatorHook)
      .Field("shadow", &G::shadow)
      .Field("takeAnim", &G::takeAnim)
      .Field("leaveAnim", &G::leaveAnim)
      .Field("hitAnim", &G::hitAnim)
      .Field("takeHeight", &G::takeHeight)
      .Field("leaveHeight", &G::leaveHeight)
      .Field("speedMove", &G::speedMove)
      .Field("speedLeave", &G::speedLeave)
      .Field("minArea", &G::minArea)
      .Field("maxArea", &G::maxArea)
      .Field("enableNavMeshOstacle", &G::enableNavMeshOstacle)
      .Field("isGround", &G::isGround)
      .Field("isDamager", &G::isDamager)
      .Field("damage", &G::damage)
      .Field("hitParticle", &G::hitParticle)
      .Field("hitBreak", &G::hitBreak)
      .Field("takeSound", &G::takeSound)
      .Field("leaveSound", &G::leaveSound)
      .Field("hitSound", &G::hitSound)
      .Field("moveSound", &G::moveSound)
      .Field("EnableAI", &G::EnableAI)
      .Field("AItargets", &G::AItargets)
      .Field("charAicontroller", &G::charAicontroller)
      .Field("AIcontrolZone", &G::AIcontrolZone);
  reg.Class<LVL_HARBOR_TriggerEscapeGancio>("LVL_HARBOR_TriggerEscapeGancio")
      .Base<engine::Component>()
      .Field("gancio", &LVL_HARBOR_TriggerEscapeGancio::gancio)
      .Field("charGancio", &LVL_HARBOR_TriggerEscapeGancio::charGancio);
}

// ---- the operator's escape ------------------------------------------------------------------------

void LVL_HARBOR_TriggerEscapeGancio::OnTriggerEnter(engine::Collider& other) {
  Character* c = other.gameObject() ? other.gameObject()->GetComponentInParent<Character>() : nullptr;
  if (c && LevelManager::exists() && c == LevelManager::instance()->valix.Get()) Escape();
}

// Disabling the trigger also sets the operator running, even if Valix never entered. The test for
// Game skips this when the game object is already gone.
void LVL_HARBOR_TriggerEscapeGancio::OnDisable() {
  if (Game::exists()) Escape();
}

// _escaped is set before the routine starts, so entering the volume and disabling it later cause
// only one escape.
void LVL_HARBOR_TriggerEscapeGancio::Escape() {
  if (_escaped || !Game::exists()) return;
  _escaped = true;
  if (const Character* c = charGancio.Get()) engine::Log::Info(c->name() + ": the crane's operator runs off");
  engine::Ref<LVL_HARBOR_Gancio> hook = gancio;
  engine::Ref<Character> op = charGancio;
  // The references are parameters and not captures: a coroutine copies its parameters into its own
  // frame, while captures would die with the temporary lambda. No life token of the trigger is
  // passed, so the escape is not tied to the trigger.
  Game::instance()->StartRoutine([](engine::Ref<LVL_HARBOR_Gancio> hook, engine::Ref<Character> op) -> engine::Routine {
    // This prevents new searches; an Approach already under way still runs to its end.
    if (LVL_HARBOR_Gancio* h = hook.Get()) h->EnableAI = false;
    if (Character* c = op.Get()) {
      // The agent is switched off so that navigation does not compete with the tween for the
      // position.
      if (engine::NavMeshAgent* a = c->agent()) a->SetEnabled(false);
      c->SetDirection(Vector3(1.0f, 0.0f, 0.0f));
      if (CharacterDrawer* d = c->drawer()) d->PlayAnimation(CharacterAnimation::Animation::RUN);
      // 25 units in 2.5 s matches the two waits below, 1 + 1.5 s, so the operator is hidden as the
      // run ends. The fade starts after the first second.
      engine::Tweens::MoveX(c->transform(), c->transform().position().x + 25.0f, 2.5f);
    }
    co_await engine::WaitForSeconds(1.0f);
    co_await Hold();
    if (Character* c = op.Get())
      if (CharacterDrawer* d = c->drawer()) d->FadeOut();
    co_await engine::WaitForSeconds(1.5f);
    co_await Hold();
    if (Character* c = op.Get()) c->gameObject()->SetActive(false);
  }(hook, op));
}

}  // namespace qor
