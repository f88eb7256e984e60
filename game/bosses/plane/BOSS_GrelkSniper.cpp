/*
 * Runs a loop that Update steps each frame: IDLE turns into AIM, AIM looks for a hero, and a shot
 * or a hit hands control to a routine. During FIRE and HIT, Update only refreshes the health bar,
 * and the routine sets IDLE again once its wait is over. The routines run through plane::RunOnGame
 * and hold engine::Ref handles, which they test after waiting.
 */
#include "game/bosses/plane/BOSS_GrelkSniper.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/plane/LVL_PLANE_BOSS_ROBOTTINO.h"
#include "game/bosses/plane/PlaneFight.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/FlashDestroyer.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/ui/HUDHpBar.h"

namespace qor {

using Anim = CharacterAnimation::Animation;
using engine::Vector3;

// A missing, downed or dead hero counts as out of range, and so does one at exactly 13.75, because
// the comparison is strict.
bool BOSS_GrelkSniper::IsInRange(const Character* hero) const {
  if (!hero || plane::IsDownOrDead(hero)) return false;
  return engine::Vec::Distance(transform().position(), hero->GetPosition()) < kRange;
}
bool BOSS_GrelkSniper::IsGormInRange() const { return IsInRange(LevelManager::Gorm()); }
bool BOSS_GrelkSniper::IsValixInRange() const { return IsInRange(LevelManager::Valix()); }

Character* BOSS_GrelkSniper::NearestTarget() const {
  Character* g = LevelManager::Gorm();
  Character* v = LevelManager::Valix();
  const bool gIn = IsInRange(g), vIn = IsInRange(v);
  if (gIn && vIn) {
    const Vector3 me = transform().position();
    return engine::Vec::Distance(me, v->GetPosition()) < engine::Vec::Distance(me, g->GetPosition()) ? v : g;
  }
  if (gIn) return g;
  if (vIn) return v;
  return nullptr;
}

void BOSS_GrelkSniper::ShowBar(bool on) {
  // The bar's parent is switched, not the bar, so whatever else hangs under that parent shows and
  // hides with it.
  if (HUDHpBar* bar = bossHpBar.Get())
    if (engine::Transform* p = bar->transform().parent()) p->gameObject()->SetActive(on);
}

void BOSS_GrelkSniper::OnEnable() {
  grelk = gameObject()->GetComponent<Character>();
  ShowBar(true);
}

void BOSS_GrelkSniper::Update() {
  switch (state) {
    case GrelkSniperState::AIM:
      UpdateSkill_AIM();
      break;
    case GrelkSniperState::IDLE:
      UseSkill_AIM();
      break;
    default:
      break;
  }
  const CharacterStats* s = grelk ? grelk->stats() : nullptr;
  // The fill is health over maxHealth: with 80 of 100 left it is 1 - 20 / 100 = 0.8. Testing
  // maxHealth first avoids a division by zero.
  if (HUDHpBar* bar = bossHpBar.Get(); bar && s && s->maxHealth > 0.0f)
    bar->SetValue(1.0f - (s->maxHealth - s->health) / s->maxHealth);
}

void BOSS_GrelkSniper::UseSkill_AIM() {
  state = GrelkSniperState::AIM;
  if (CharacterDrawer* d = grelk ? grelk->drawer() : nullptr) {
    d->SetAnimationClipName(Anim::IDLE, "sniper_aim", true);
    d->PlayAnimation(Anim::IDLE);
  }
}

void BOSS_GrelkSniper::UpdateSkill_AIM() {
  const float now = engine::Time::time();
  // At most four checks a second. Entering AIM does not reset the timer, so after a shot, which
  // takes at least 0.35 s, the first AIM frame checks at once.
  if (now - timer <= 0.25f) return;
  timer = now;
  if (IsValixInRange() || IsGormInRange()) UseSkill_Fire(NearestTarget());
}

void BOSS_GrelkSniper::UseSkill_Fire(Character* target) {
  // FIRE stops Update from looking for targets until SkillFireRoutine sets IDLE, so one shot
  // cannot trigger another on the next check.
  state = GrelkSniperState::FIRE;
  if (CharacterDrawer* d = grelk ? grelk->drawer() : nullptr) d->PlayAnimation(Anim::ATTACK0);
  if (engine::ParticleSystem* p = fireParticle_1.Get()) p->Emit(175);
  if (engine::ParticleSystem* p = fireParticle_2.Get()) p->Emit(20);
  engine::Log::Infof("BOSS_GrelkSniper: shoots at {}", target ? target->name() : std::string("nobody"));
  plane::RunOnGame(SkillFireRoutine(engine::Ref<Character>(target)), this);
  plane::OneShot("event:/LEVELS/PLANE/ENVIROMENT/Sniper_Shoot");
}

engine::Routine BOSS_GrelkSniper::SkillFireRoutine(engine::Ref<Character> target) {
  engine::Ref<BOSS_GrelkSniper> self(this);
  co_await engine::WaitForSeconds(0.1f);
  co_await plane::PauseHold();
  // The hero is looked up after the wait because the handle may have emptied by then. Range is not
  // tested again, so a hero who steps out during the 0.1 s is still hit.
  Character* t = target.Get();
  if (CharacterStateMachine* sm = t ? t->stateMachine() : nullptr) {
    if (auto* down = dynamic_cast<CharacterState_STUNNED_PLAYER*>(sm->ChangeState<CharacterState_STUNNED>()))
      down->wait_time = kKnockDown;
    engine::Object* dart = self ? self->sniper_dart.Get() : nullptr;
    if (engine::Object* copy = dart ? engine::Object::Instantiate(dart, dart->transform().position(),
                                                                  dart->transform().rotation())
                                    : nullptr) {
      // With the hero as parent, the tween's goal is in the hero's local space, so the dart lands
      // on a moving hero and stays attached.
      copy->transform().SetParent(&t->transform(), true);
      copy->SetActive(true);
      engine::Ref<engine::Object> cref(copy);
      const Vector3 at(engine::Random::Range(-0.2f, 0.2f), engine::Random::Range(0.55f, 0.75f), -0.1f);
      engine::Tweens::LocalMove(copy->transform(), at, 0.1f).OnComplete([cref] {
        if (engine::Object* o = cref.Get()) o->AddComponent<FlashDestroyer>();
      });
    }
  }
  // Reached even when the target was lost, so the sniper does not stay in FIRE.
  co_await engine::WaitForSeconds(0.25f);
  co_await plane::PauseHold();
  if (self) self->state = GrelkSniperState::IDLE;
}

void BOSS_GrelkSniper::HITTED() {
  if (!enabled()) return;
  state = GrelkSniperState::HIT;
  CharacterStats* s = grelk ? grelk->stats() : nullptr;
  if (s) s->health -= 5.0f;
  plane::OneShot("event:/OBJECT/WoodBoxHit");
  plane::OneShot("event:/GORM/PUGNI/FistL");
  engine::Log::Infof("BOSS_GrelkSniper: hit by a can ({} left)", s ? s->health : 0.0f);
  // With 20 health the fourth can leaves 0 and ends the phase. Missing stats count as defeat too.
  if (!s || s->health <= 0.0f) {
    // Stops the recovery started by the previous can, which would otherwise set IDLE after the
    // defeat.
    plane::StopOnGame(_hitted);
    ShowBar(false);
    if (LVL_PLANE_BOSS_ROBOTTINO* phase1 = LVL_PLANE_BOSS_ROBOTTINO::instance.Get()) phase1->EndBossFirstPhase();
    return;
  }
  if (CharacterDrawer* d = grelk->drawer()) d->PlayAnimation(Anim::HITTED);
  _hitted = plane::RunOnGame(HittedRoutine(), this);
}

engine::Routine BOSS_GrelkSniper::HittedRoutine() {
  engine::Ref<BOSS_GrelkSniper> self(this);
  co_await engine::WaitForSeconds(2.0f);
  co_await plane::PauseHold();
  if (self) self->state = GrelkSniperState::IDLE;
}

void BOSS_GrelkSniper::Register(engine::TypeRegistry& reg) {
  using S = BOSS_GrelkSniper;
  reg.Class<S>("BOSS_GrelkSniper")
      .Base<engine::Component>()
      .Field("fireParticle_1", &S::fireParticle_1)
      .Field("fireParticle_2", &S::fireParticle_2)
      .Field("sniper_dart", &S::sniper_dart)
      .Field("bossHpBar", &S::bossHpBar);
}

}  // namespace qor
