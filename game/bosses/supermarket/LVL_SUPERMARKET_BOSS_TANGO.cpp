/*
 * Drives a boss fight in which Tango pays his men from a budget, and the fight ends once the money
 * is gone and the men are down. Each skill runs in three stages: a ThrowMoney method announces it,
 * a method invoked by name 0.75 seconds later throws the notes and charges the budget, and a
 * Skill_ routine acts on the man another 1.2 seconds on. ActiveEnemList holds the men who have
 * joined; Update polls their total health to choose between a new group, a revival and the final
 * move. Fallen men wait in their own floor state and rise when their health goes above zero. The
 * final move sets the state to END, fells everybody and closes the node.
 */
#include "game/bosses/supermarket/LVL_SUPERMARKET_BOSS_TANGO.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/ai/AI_FC.h"
#include "game/bosses/supermarket/BanknoteShower.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/characters/CharacterDrawer_ENEMYBASE.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/IInput.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/tools/Cheats.h"
#include "game/ui/DialogManager.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
// Awaited after a timed wait, so that a routine whose seconds have run out can still be held back
// by a pause before it acts.
auto Hold() { return engine::WaitFor(Game::stopOnPause()); }
float Now() { return engine::Time::time(); }
// A missing man or missing stats count as zero health. Callers rely on this both to add up a list
// with empty entries and to rule out a null hero.
float Health(const Character* c) { return c && c->stats() ? c->stats()->health : 0.0f; }
void Sfx(const std::string& path, engine::Object* at) {
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(path, at);
}
void Say(const std::string& id, Character* who, float time) {
  if (DialogManager* d = DialogManager::instance(); d && who) d->ShowBaloonID(id, who, time, false);
}
void Play(Character* c, Anim a) {
  if (CharacterDrawer* d = c ? c->drawer() : nullptr) d->PlayAnimation(a);
}
// Has an effect only on men whose drawer is a CharacterDrawer_ENEMYBASE; for others the cast gives
// null and nothing is tinted.
void Tint(Character* c, const engine::Color& color, float duration) {
  if (auto* d = dynamic_cast<CharacterDrawer_ENEMYBASE*>(c ? c->drawer() : nullptr)) d->SpecialFX(color, duration);
}
const engine::Color kGold{1.0f, 0.92156863f, 0.015686275f, 1.0f};
}  // namespace

// --- the men's floor state ---

void CharacterState_DEAD_TANGOMAN::Begin() {
  CharacterState::Begin();
  Character* c = character();
  if (!c) return;
  if (CharacterCommander* comm = c->commander()) comm->RemoveAI();
  PlayAnimation();
}

// Polls health instead of waiting for a call, so a skill revives a man simply by raising his
// health. Skill_Ress does so by setting it to 50.
void CharacterState_DEAD_TANGOMAN::Update() {
  CharacterState::Update();
  Character* c = character();
  if (!c || Health(c) <= 0.0f) return;
  engine::Log::Infof("LVL_SUPERMARKET_BOSS_TANGO: {} is back on his feet", c->name());
  // Fetched before the state change, so that nothing has to be read through this state once it has
  // given way to IDLE.
  CharacterCommander* comm = c->commander();
  ChangeState<CharacterState_IDLE>();
  if (comm) comm->PlugAI<AI_FC>(LVL_SUPERMARKET_BOSS_TANGO::kFightChart);
}

// --- the node ---

std::string LVL_SUPERMARKET_BOSS_TANGO::FormatMoney(float value) {
  const long long v = std::llround(std::max(value, 0.0f));
  std::string digits = std::to_string(v), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return "$" + out;
}

// All spending goes through here. The budget stops at zero, so a payment larger than what is left
// still goes through and simply empties it, and the text on screen stays in step.
void LVL_SUPERMARKET_BOSS_TANGO::SetBudget(float value) {
  _budget = std::max(value, 0.0f);
  if (engine::TextMesh* t = budgetTextMesh.Get()) t->SetText(FormatMoney(_budget));
}

// The Game runs the routine, with this node passed along as its owner. Without a Game the routine
// is dropped and its skill has no effect.
void LVL_SUPERMARKET_BOSS_TANGO::Run(engine::Routine r) {
  if (Game* g = Game::instance()) g->StartRoutine(std::move(r), this);
}

void LVL_SUPERMARKET_BOSS_TANGO::Start() {
  LMinigame::Start();
  state = MinigameState::WAIT_FOR_PLAYERS;
}

void LVL_SUPERMARKET_BOSS_TANGO::KeepMenDown() {
  // A man felled during the fight stays on the floor until he is paid back up (set once the men's
  // own machines have built their overrides).
  for (const auto* list : {&StrongEnemyList, &NormalEnemyList, &MuscledEnemyList})
    for (const engine::Ref<Character>& c : *list)
      if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr)
        sm->SetOverride<CharacterState_DEAD, CharacterState_DEAD_TANGOMAN>();
}

void LVL_SUPERMARKET_BOSS_TANGO::Execute() {
  LMinigame::Execute();
  KeepMenDown();
  // Writes the starting amount back through the setter, so the display shows it before the first
  // payment.
  SetBudget(_budget);
  if (engine::Object* hud = BossHUD.Get()) hud->SetActive(true);
  state = MinigameState::RUNNING;
  engine::Log::Infof("LVL_SUPERMARKET_BOSS_TANGO: the fight begins with {}", FormatMoney(_budget));
  // The first group is announced after 1 second, paid at 1.75 and joins at about 2.95, well before
  // the first random skill at 9 seconds. After that a random skill is tried every 10 seconds.
  Invoke("TangoSkill_ThrowMoney_Fight", 1.0f);
  InvokeRepeating("TangoSkill_Random", 9.0f, 10.0f);
}

void LVL_SUPERMARKET_BOSS_TANGO::Update() {
  if (state == MinigameState::RUNNING) {
    // The developers' kill-all chord fells every man in the fight.
    if (Cheats::OnKillAllEnemies())
      for (const engine::Ref<Character>& c : ActiveEnemList)
        if (Character* m = c.Get(); m && m->stats() && m->stateMachine()) {
          // Health must be zero before the state changes: DEAD is overridden by the floor state,
          // which would stand the man up again at its first Update if he had health left.
          m->stats()->health = 0.0f;
          m->stateMachine()->ChangeState<CharacterState_DEAD>();
        }
    UpdateProtectAttack();
    UpdateRessSkill();
  } else if (state == MinigameState::END && !allDisabled) {
    // During the final dialogue the bystanders still strike at a hero who comes close, until
    // DisableAll has felled them.
    UpdateProtectAttack();
  }
}

// Collects the candidates first and then draws an index, so empty entries never come up and each
// remaining man is equally likely. The upper bound of Range is exclusive, which keeps the index
// inside the pool. Null means nobody qualified.
Character* LVL_SUPERMARKET_BOSS_TANGO::RandomOf(const std::vector<engine::Ref<Character>>& list, bool aliveOnly) const {
  std::vector<Character*> pool;
  for (const engine::Ref<Character>& c : list)
    if (Character* m = c.Get(); m && (!aliveOnly || Health(m) > 0.0f)) pool.push_back(m);
  if (pool.empty()) return nullptr;
  return pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

void LVL_SUPERMARKET_BOSS_TANGO::Announce(const std::string& sentence, const std::string& effect) {
  if (DialogManager* d = DialogManager::instance()) d->HideBaloons();
  Say(sentence, Tango.Get(), 5.0f);
  Play(Tango.Get(), Anim::ATTACK0);
  Sfx("event:/LEVELS/SUPERMARKET/ENVIROMENT/BossCash", Tango ? Tango->gameObject() : nullptr);
  // The effect is looked up by its name, so the string has to match a method registered in
  // Register.
  Invoke(effect, 0.75f);
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_Random() {
  // Once the money is spent, the repeating call removes itself, and no more boosts are bought.
  if (Budget() <= 0.0f) {
    CancelInvoke("TangoSkill_Random");
    return;
  }
  // Draws 0 to 3; 0 falls to the default, so about one turn in four passes without a skill.
  switch (engine::Random::Range(0, 4)) {
    case 1: TangoSkill_ThrowMoney_BoostAttack(); break;
    case 2: TangoSkill_ThrowMoney_BoostSpeed(); break;
    case 3: TangoSkill_ThrowMoney_BoostResistance(); break;
    default: break;
  }
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_ThrowMoney_Fight() {
  // The last group is never sent from here. With four groups, indexes 0 to 2 pass and 3 is
  // refused; DisableAll opens the obstacle of index 3 instead.
  if (iSpawn >= static_cast<int>(BossSpawnList.size()) - 1) return;
  // The developers' trace of each skill is information, not an error.
  engine::Log::Info("TANGO USING GO AND FIGHT SKILL");
  engine::Log::Infof("LVL_SUPERMARKET_BOSS_TANGO: Tango sends group {}", iSpawn + 1);
  Announce("CS_MARKET05_05", "TangoSkill_Fight");
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_ThrowMoney_BoostAttack() {
  engine::Log::Info("TANGO USING BOOST ATTACK SKILL");
  Announce("CS_MARKET05_02", "TangoSkill_BoostAttack");
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_ThrowMoney_BoostSpeed() {
  engine::Log::Info("TANGO USING BOOST SPEED SKILL");
  Announce("CS_MARKET05_04", "TangoSkill_BoostSpeed");
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_ThrowMoney_BoostResistance() {
  engine::Log::Info("TANGO USING BOOST RESISTANCE SKILL");
  Announce("CS_MARKET05_03", "TangoSkill_BoostResistance");
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_ThrowMoney_Ress() { Announce("CS_MARKET05_01", "TangoSkill_Ress"); }

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_Fight() {
  Sfx("event:/GORM/WHOOSH/MissH", Tango ? Tango->gameObject() : nullptr);
  // The index is tested again because this runs 0.75 seconds after the announcement that first
  // checked it.
  if (iSpawn < 0 || iSpawn >= static_cast<int>(BossSpawnList.size())) return;
  BossSpawn& group = BossSpawnList[static_cast<std::size_t>(iSpawn)];
  if (engine::Object* o = group.obstacle.Get()) o->SetActive(false);
  for (const engine::Ref<Character>& c : group.enemyToSpawn) {
    if (iFighters >= 0 && iFighters < static_cast<int>(StrongEnemyList.size()))
      if (Character* flash = StrongEnemyList[static_cast<std::size_t>(iFighters)].Get())
        if (auto* d = dynamic_cast<CharacterDrawer_DEFAULT*>(flash->drawer())) d->PowerupFX(0.0f);
    TangoSkill_SpawnMoney(c.Get());
    Run(Skill_Fight(c));
  }
  // Moves on only after the whole group has been paid, so the next announcement is about the
  // following group.
  ++iSpawn;
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_BoostAttack() {
  Sfx("event:/GORM/WHOOSH/MissH", Tango ? Tango->gameObject() : nullptr);
  // Boosts of attack and speed go to men still standing. If there are none, the sound plays but
  // nothing is paid.
  if (Character* c = RandomOf(ActiveEnemList, true)) {
    TangoSkill_SpawnMoney(c);
    Run(Skill_BoostAttack(engine::Ref<Character>(c)));
  }
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_BoostSpeed() {
  Sfx("event:/GORM/WHOOSH/MissH", Tango ? Tango->gameObject() : nullptr);
  if (Character* c = RandomOf(ActiveEnemList, true)) {
    TangoSkill_SpawnMoney(c);
    Run(Skill_BoostSpeed(engine::Ref<Character>(c)));
  }
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_BoostResistance() {
  Sfx("event:/GORM/WHOOSH/MissH", Tango ? Tango->gameObject() : nullptr);
  // Fallen men may be drawn too. The added health lifts such a man above zero, and his floor state
  // then puts him back on his feet.
  if (Character* c = RandomOf(ActiveEnemList, false)) {
    TangoSkill_SpawnMoney(c);
    Run(Skill_BoostResistance(engine::Ref<Character>(c)));
  }
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_Ress() {
  Sfx("event:/GORM/WHOOSH/MissH", Tango ? Tango->gameObject() : nullptr);
  engine::Log::Info("TANGO USING RESS ALL SKILL");
  for (const engine::Ref<Character>& c : ActiveEnemList) {
    TangoSkill_SpawnMoney(c.Get());
    // Each man costs this half million on top of the nearly one million taken by
    // TangoSkill_SpawnMoney, so reviving three men costs about 4.5 million, besides the sum
    // UpdateRessSkill has already charged.
    SetBudget(Budget() - static_cast<float>(engine::Random::Range(499000, 500000)));
    Run(Skill_Ress(c));
  }
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_SpawnMoney(Character* characterToBePaid) {
  // The charge comes first and does not depend on the notes: without a template or a man nothing
  // is thrown, yet the money is gone.
  SetBudget(Budget() - static_cast<float>(engine::Random::Range(999000, 1000000)));
  ThrowBanknotes(moneyTemplate ? moneyTemplate->gameObject() : nullptr, characterToBePaid);
}

void LVL_SUPERMARKET_BOSS_TANGO::UpdateProtectAttack() {
  // Limits the distance checks to about four a second instead of one per frame.
  if (Now() - lastUpdateProtectAttack_timer <= 0.25f) return;
  lastUpdateProtectAttack_timer = Now();
  LevelManager* lm = LevelManager::instance();
  Character* valix = lm ? lm->valix.Get() : nullptr;
  Character* gorm = lm ? lm->gorm.Get() : nullptr;
  auto strike = [&](Character* m, float reach) {
    if (!m || !m->isActiveAndEnabled()) return;
    const engine::Vector3 p = m->GetPosition();
    // Health is tested before the position for a reason beyond sparing dead heroes: it is zero for
    // a null hero, so the short circuit also prevents the null pointer from being followed.
    const bool near = (Health(valix) > 0.0f && glm::length(valix->GetPosition() - p) < reach) ||
                      (Health(gorm) > 0.0f && glm::length(gorm->GetPosition() - p) < reach);
    if (!near) return;
    // The attack press is written both to the current state's input and to the commander's input,
    // each only if it exists.
    if (CharacterState* st = m->currentState()) st->inputState().attack0 = InputState::ButtonState::DOWN;
    if (CharacterCommander* cmd = m->commander())
      if (IInput* in = cmd->input()) in->state().attack0 = InputState::ButtonState::DOWN;
  };
  auto active = [&](Character* m) {
    return std::any_of(ActiveEnemList.begin(), ActiveEnemList.end(), [m](const engine::Ref<Character>& a) { return a.Get() == m; });
  };
  // Strong and normal men who have joined the fight are left to their AI chart; those still
  // waiting guard a reach of 3. The muscled men below are not filtered and guard a reach of 4.
  for (const auto* list : {&StrongEnemyList, &NormalEnemyList})
    for (const engine::Ref<Character>& c : *list)
      if (!active(c.Get())) strike(c.Get(), 3.0f);
  for (const engine::Ref<Character>& c : MuscledEnemyList) strike(c.Get(), 4.0f);
}

void LVL_SUPERMARKET_BOSS_TANGO::UpdateRessSkill() {
  // Until the first man has joined, the sum would be zero as well and would look like a defeat of
  // the whole group.
  if (ActiveEnemList.empty()) return;
  totalHealth = 0.0f;
  for (const engine::Ref<Character>& c : ActiveEnemList) totalHealth += Health(c.Get());
  if (totalHealth > 0.0f) return;
  // The cooldown also has to bridge the 1.95 seconds between announcing a revival and the men's
  // health coming back. With a shorter one, the same defeat would be paid for twice.
  if (Now() - lastRessSkill_timer <= ressSkill_cooldown) return;
  // Tested after the cooldown, so the final move too waits until the men have been down and the
  // last purchase is old enough.
  if (Budget() <= 0.0f) {
    TangoSkill_FINAL_MOVE();
    return;
  }
  lastRessSkill_timer = Now();
  ++ressCounter;
  // Every second defeat brings a new group instead of a revival, as long as iSpawn is at most 2.
  // The fallen stay in the list and are revived along with the newcomers next time.
  if (iSpawn <= 2 && ressCounter % 2 == 0) {
    TangoSkill_ThrowMoney_Fight();
    return;
  }
  // A revival costs a further 1,000,000 to 9,990,000 in steps of 10,000, charged at the
  // announcement.
  SetBudget(Budget() - static_cast<float>(engine::Random::Range(100, 1000) * 10000));
  TangoSkill_ThrowMoney_Ress();
}

void LVL_SUPERMARKET_BOSS_TANGO::TangoSkill_FINAL_MOVE() {
  engine::Log::Info("LVL_SUPERMARKET_BOSS_TANGO: the money is spent, the final move");
  // Changed before the routine starts, because Update then stops calling UpdateRessSkill and the
  // final move cannot be launched again on the next frame.
  state = MinigameState::END;
  Run(Skill_FinalMove());
}

void LVL_SUPERMARKET_BOSS_TANGO::DisableAll() {
  allDisabled = true;
  auto down = [](Character* m, bool muscled) {
    CharacterStateMachine* sm = m ? m->stateMachine() : nullptr;
    if (!sm) return;
    // The override has to go back to the plain DEAD state before the change below; otherwise the
    // men would land in the floor state, from which they can rise.
    sm->SetOverride<CharacterState_DEAD, CharacterState_DEAD>();
    if (muscled) Play(m, Anim::DEAD);
    sm->ChangeState<CharacterState_DEAD>();
  };
  for (const auto* list : {&StrongEnemyList, &NormalEnemyList})
    for (const engine::Ref<Character>& c : *list) down(c.Get(), false);
  for (const engine::Ref<Character>& c : MuscledEnemyList) down(c.Get(), true);
  // The list may hold fewer than four groups, so the size is checked before index 3 is used.
  if (BossSpawnList.size() > 3)
    if (engine::Object* o = BossSpawnList[3].obstacle.Get()) o->SetActive(false);
}

// Last step of the final move: stops the random skills, hides the boss display, leaves through
// Exit and then disables the node.
void LVL_SUPERMARKET_BOSS_TANGO::EndMinigame() {
  CancelInvoke("TangoSkill_Random");
  if (engine::Object* hud = BossHUD.Get()) hud->SetActive(false);
  state = MinigameState::END;
  engine::Log::Info("LVL_SUPERMARKET_BOSS_TANGO: Tango is beaten");
  Exit();
  SetEnabled(false);
}

// Turns Tango and all three lists of men towards negative x, skipping empty entries. It is
// registered by name, so it can also be called that way.
void LVL_SUPERMARKET_BOSS_TANGO::RotateAll() {
  const engine::Vector3 left(-1.0f, 0.0f, 0.0f);
  if (Character* t = Tango.Get()) t->SetDirection(left);
  for (const auto* list : {&StrongEnemyList, &NormalEnemyList, &MuscledEnemyList})
    for (const engine::Ref<Character>& c : *list)
      if (Character* m = c.Get()) m->SetDirection(left);
}

// The reference is taken by value, as in the other skills, because the routine outlives the loop
// or method that started it. The man may vanish during the wait, so he is looked up again
// afterwards.
engine::Routine LVL_SUPERMARKET_BOSS_TANGO::Skill_Fight(engine::Ref<Character> c) {
  co_await engine::WaitForSeconds(1.2f);
  co_await Hold();
  Character* m = c.Get();
  if (!m) co_return;
  if (CharacterCommander* cmd = m->commander()) cmd->PlugAI<AI_FC>(kFightChart);
  if (CharacterStats* s = m->stats()) s->targetTypeForOtherAIs = CharacterStats::TARGET_TYPE::TO_ATTACK;
  // Joining the list is what makes him count: from here on he can be boosted and revived, and his
  // health keeps the group from being seen as beaten.
  ActiveEnemList.push_back(c);
  engine::Log::Infof("LVL_SUPERMARKET_BOSS_TANGO: {} joins the fight", m->name());
}

engine::Routine LVL_SUPERMARKET_BOSS_TANGO::Skill_BoostAttack(engine::Ref<Character> c) {
  co_await engine::WaitForSeconds(1.2f);
  co_await Hold();
  if (!c || !c->stats()) co_return;
  Tint(c.Get(), engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, 5.0f);
  c->stats()->strength += 2.0f;
  co_await engine::WaitForSeconds(5.0f);
  co_await Hold();
  // Subtracts the same 2 instead of restoring a saved value, so a change made to strength by
  // something else in the meantime is kept. From 10 it goes to 12 and back to 10.
  if (c && c->stats()) c->stats()->strength -= 2.0f;
}

engine::Routine LVL_SUPERMARKET_BOSS_TANGO::Skill_BoostSpeed(engine::Ref<Character> c) {
  co_await engine::WaitForSeconds(1.2f);
  co_await Hold();
  if (!c || !c->stats()) co_return;
  Tint(c.Get(), engine::Color{0.0f, 1.0f, 1.0f, 2.0f}, 2.0f);
  // Walking and running rise together and are both taken back after 5 seconds, although the tint
  // lasts only 2.
  c->stats()->walkSpeed += 5.0f;
  c->stats()->runSpeed += 5.0f;
  co_await engine::WaitForSeconds(5.0f);
  co_await Hold();
  if (c && c->stats()) {
    c->stats()->walkSpeed -= 5.0f;
    c->stats()->runSpeed -= 5.0f;
  }
}

engine::Routine LVL_SUPERMARKET_BOSS_TANGO::Skill_BoostResistance(engine::Ref<Character> c) {
  co_await engine::WaitForSeconds(1.2f);
  co_await Hold();
  if (!c || !c->stats()) co_return;
  Tint(c.Get(), kGold, 2.0f);
  c->stats()->health += 50.0f;
  co_await engine::WaitForSeconds(5.0f);
  if (c && c->stats()) c->stats()->health -= 50.0f;
}

engine::Routine LVL_SUPERMARKET_BOSS_TANGO::Skill_Ress(engine::Ref<Character> c) {
  co_await engine::WaitForSeconds(1.2f);
  co_await Hold();
  if (!c || !c->stats()) co_return;
  Tint(c.Get(), kGold, 2.0f);
  // Sets the health rather than adding to it, so each revived man starts again from 50 whatever he
  // had before.
  c->stats()->health = 50.0f;
}

// Plays the closing dialogue on a fixed timetable. The waits put DisableAll at about 30.2 seconds
// and EndMinigame at about 35.2, not counting pauses.
engine::Routine LVL_SUPERMARKET_BOSS_TANGO::Skill_FinalMove() {
  // Has no captures and takes its seconds by value, so each nested routine holds all it needs in
  // its own frame.
  auto wait = [](float s) -> engine::Routine {
    co_await engine::WaitForSeconds(s);
    co_await Hold();
  };
  // Draws a new speaker for each line and accepts fallen men, since the whole group is down when
  // this starts.
  auto man = [this] { return RandomOf(ActiveEnemList, false); };
  co_await wait(0.1f);
  co_await wait(0.1f);
  if (DialogManager* d = DialogManager::instance()) d->HideBaloons();
  Say("CS_MARKET07_01", Tango.Get(), 4.0f);
  Play(Tango.Get(), Anim::ATTACK1);
  co_await wait(5.0f);
  Say("CS_MARKET07_02", Tango.Get(), 4.0f);
  Play(Tango.Get(), Anim::ATTACK1);
  co_await wait(5.0f);
  Say("CS_MARKET07_03", man(), 4.0f);
  co_await wait(5.0f);
  Say("CS_MARKET07_04", Tango.Get(), 4.0f);
  co_await wait(3.0f);
  // The lines follow every 2 seconds while each balloon is asked to last 4, so the men's replies
  // come faster than Tango's own speeches.
  for (const char* id : {"CS_MARKET07_05", "CS_MARKET07_06", "CS_MARKET07_07", "CS_MARKET07_08"}) {
    Say(id, man(), 4.0f);
    co_await wait(2.0f);
  }
  Say("CS_MARKET07_10", RandomOf(MuscledEnemyList, false), 4.0f);
  co_await wait(4.0f);
  // Comes after the last of the men's lines, so they drop once they have finished talking; Tango
  // then speaks alone.
  DisableAll();
  co_await wait(2.0f);
  Say("CS_MARKET07_09", Tango.Get(), 3.0f);
  co_await wait(3.0f);
  EndMinigame();
}

void LVL_SUPERMARKET_BOSS_TANGO::Register(engine::TypeRegistry& reg) {
  // The floor state is registered here along with the node, under the same name as its class.
  CharacterStateMachine::RegisterState<CharacterState_DEAD_TANGOMAN>("CharacterState_DEAD_TANGOMAN");
  reg.Class<BossSpawn>("BossSpawn").Field("enemyToSpawn", &BossSpawn::enemyToSpawn).Field("obstacle", &BossSpawn::obstacle);
  using T = LVL_SUPERMARKET_BOSS_TANGO;
  // The methods are listed because Invoke, InvokeRepeating and Announce refer to them by string;
  // renaming one means changing its entry here and each string that names it. The Skill_ routines
  // are absent because Run starts them directly.
  reg.Class<T>("LVL_SUPERMARKET_BOSS_TANGO")
      .Base<LMinigame>()
      .Field("_budget", &T::_budget)
      .Field("budgetTextMesh", &T::budgetTextMesh)
      .Field("Tango", &T::Tango)
      .Field("MuscledEnemyList", &T::MuscledEnemyList)
      .Field("StrongEnemyList", &T::StrongEnemyList)
      .Field("NormalEnemyList", &T::NormalEnemyList)
      .Field("BossHUD", &T::BossHUD)
      .Field("BossSpawnList", &T::BossSpawnList)
      .Field("iFighters", &T::iFighters)
      .Field("moneyTemplate", &T::moneyTemplate)
      .Field("ressSkill_cooldown", &T::ressSkill_cooldown)
      .Method("TangoSkill_Random", &T::TangoSkill_Random)
      .Method("TangoSkill_ThrowMoney_Fight", &T::TangoSkill_ThrowMoney_Fight)
      .Method("TangoSkill_ThrowMoney_BoostAttack", &T::TangoSkill_ThrowMoney_BoostAttack)
      .Method("TangoSkill_ThrowMoney_BoostSpeed", &T::TangoSkill_ThrowMoney_BoostSpeed)
      .Method("TangoSkill_ThrowMoney_BoostResistance", &T::TangoSkill_ThrowMoney_BoostResistance)
      .Method("TangoSkill_ThrowMoney_Ress", &T::TangoSkill_ThrowMoney_Ress)
      .Method("TangoSkill_Fight", &T::TangoSkill_Fight)
      .Method("TangoSkill_BoostAttack", &T::TangoSkill_BoostAttack)
      .Method("TangoSkill_BoostSpeed", &T::TangoSkill_BoostSpeed)
      .Method("TangoSkill_BoostResistance", &T::TangoSkill_BoostResistance)
      .Method("TangoSkill_Ress", &T::TangoSkill_Ress)
      .Method("TangoSkill_FINAL_MOVE", &T::TangoSkill_FINAL_MOVE)
      .Method("RotateAll", &T::RotateAll);
}

}  // namespace qor
