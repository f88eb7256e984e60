/*
 * Runs the airport boss fight from the first arrivals to the heroes lifting the motorbikes.
 * Execute starts two spawning routines and sets the state to RUNNING; they fill the lists of
 * living enemies and bikes while isSpawning holds. Update prunes those lists, stops the arrivals
 * once the boss's bike is down, and starts one lifting routine per hero when nobody is left. Each
 * lifting routine reports to Ready, and the second report ends the minigame. Objects can vanish
 * while a routine waits, so the routines hold them by Ref and fetch them again afterwards.
 */
#include "game/bosses/airport/MG_AIRPORT_BOSS.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/ClampInCameraArea.h"
#include "game/core/Game.h"
#include "game/core/IInput.h"
#include "game/core/LEnemyGroupHorde.h"
#include "game/core/LevelManager.h"
#include "game/levels/airport/LVL_AIRPORT_Motorbike.h"
#include "game/services/Options.h"
#include "game/tools/Cheats.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

using engine::Vector3;

namespace {
// Falls back to 1 without options. The spawn delays subtract a multiple of this value, so a higher
// difficulty brings enemies faster.
int Difficulty() { return Options::exists() ? Options::instance().difficultyLevel.valueInt : 1; }

// A vanished character, or one without stats, counts as down. Destroyed enemies therefore leave
// the list, and a missing boss does not hold up the end.
bool Down(const Character* c) { return !c || !c->stats() || c->stats()->health <= 0.0f; }

Character* Hero(bool valix) {
  LevelManager* hub = LevelManager::instance();
  if (!hub) return nullptr;
  return valix ? hub->valix.Get() : hub->gorm.Get();
}
}  // namespace

void MG_AIRPORT_BOSS::Execute() {
  LMinigame::Execute();
  // Only a waiting minigame starts. The state becomes RUNNING below, so a repeated call cannot
  // start a second pair of spawning routines.
  if (state != MinigameState::WAIT_FOR_PLAYERS) return;
  for (const auto& m : Motorbikes)
    if (engine::Object* o = m.Get()) o->SetActive(true);
  if (Game* g = Game::instance()) {
    // The token ties each routine to this object, whose members it uses after every wait.
    g->StartRoutine(SpawnEnemy(), engine::LifeToken(this));
    g->StartRoutine(SpawnNormalEnemy(), engine::LifeToken(this));
  }
  for (const auto& o : ToDisableList)
    if (engine::Object* obj = o.Get()) obj->SetActive(false);
  state = MinigameState::RUNNING;
  engine::Log::Info("MG_AIRPORT_BOSS: the fight begins");
}

void MG_AIRPORT_BOSS::Update() {
  if (state != MinigameState::RUNNING) return;
  const LVL_AIRPORT_ENEMYFAT_MOTORBIKE* bike = boss_motorbike.Get();
  // A missing bike counts as destroyed. The routines test isSpawning at the head of their loops,
  // so an arrival already being prepared still appears.
  if (isSpawning && (!bike || bike->hp <= 0.0f)) {
    isSpawning = false;
    engine::Log::Info("MG_AIRPORT_BOSS: the boss's motorbike is down, no more arrivals");
  }
  if (Cheats::OnKillAllEnemies()) KillAll();
  UpdateSpawnedEnemiesList();
  // Tested after the pruning, so an enemy removed in this update already counts. Boss, enemies and
  // bikes must all be gone.
  if (Down(boss.Get()) && SpawnedEnemiesList.empty() && SpawnedMotorbikes.empty()) {
    if (Game* g = Game::instance()) {
      g->StartRoutine(Valix_Lift_Moto(), engine::LifeToken(this));
      g->StartRoutine(Gorm_Lift_Moto(), engine::LifeToken(this));
    }
    engine::Log::Info("MG_AIRPORT_BOSS: #### the boss is beaten, the heroes lift the motorbikes ####");
    // Leaving RUNNING keeps Update from starting the lifting routines again; the minigame itself
    // is closed later, in EndMinigame.
    state = MinigameState::END;
  }
}

void MG_AIRPORT_BOSS::KillAll() {
  // A chord brings the bikes down; the riders who jump off are struck by the next one (a fighter is
  // struck only once he stands on his own feet).
  bool bikesFell = false;
  for (const auto& m : SpawnedMotorbikes)
    if (LVL_AIRPORT_ENEMY_MOTORBIKE* bike = m.Get(); bike && bike->state != MotorbikeState::DESTROYED) {
      // One more than the remaining hp, so a single blow is enough whatever the bike has left.
      bike->ApplyDamage(bike->hp + 1.0f, Vector3(0.0f));
      bikesFell = true;
    }
  if (LVL_AIRPORT_ENEMYFAT_MOTORBIKE* bike = boss_motorbike.Get(); bike && bike->state != MotorbikeState::DESTROYED) {
    bike->ApplyDamage(bike->hp + 1.0f, Vector3(0.0f));
    bikesFell = true;
  }
  if (bikesFell) return;
  std::vector<engine::Ref<Character>> standing;
  for (const auto& e : SpawnedEnemiesList)
    if (Character* c = e.Get(); c && c->isActiveAndEnabled()) standing.push_back(e);
  // The boss is not in the spawned list, so he is added separately, and only if active and still
  // alive.
  if (Character* b = boss.Get(); b && b->isActiveAndEnabled() && !Down(b)) standing.emplace_back(b);
  StrikeDown(standing, 10, false);
}

// Removes at most one entry from each list per call, because erase invalidates the iterator and
// the loop has to stop there. Three enemies that fall together are gone after three updates.
void MG_AIRPORT_BOSS::UpdateSpawnedEnemiesList() {
  for (auto it = SpawnedEnemiesList.begin(); it != SpawnedEnemiesList.end(); ++it)
    if (Down(it->Get())) {
      SpawnedEnemiesList.erase(it);
      break;
    }
  for (auto it = SpawnedMotorbikes.begin(); it != SpawnedMotorbikes.end(); ++it) {
    const LVL_AIRPORT_ENEMY_MOTORBIKE* m = it->Get();
    if (!m || m->hp <= 0.0f) {
      // The first text marks a bike whose object has vanished, the second one that ran out of hp.
      engine::Log::Info(!m ? "Ucciso perché era una nullità" : "Ucciso perché era morto");
      SpawnedMotorbikes.erase(it);
      break;
    }
  }
}

// The first biker comes after 5 seconds. A missing template ends the routine for good.
engine::Routine MG_AIRPORT_BOSS::SpawnEnemy() {
  co_await engine::WaitForSeconds(5.0f);
  while (isSpawning) {
    const engine::Object* tmpl = motorbikeTemplate.Get();
    if (!tmpl) break;
    engine::Object* copy =
        engine::Object::Instantiate(tmpl, tmpl->transform().position(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Ref<engine::Object> made(copy);
    co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitFor(Game::stopOnPause());
    if (engine::Object* c = made.Get()) {
      // The copy is placed and recorded before it is activated. Bike and rider go into separate
      // lists, so the fight cannot end until both are gone.
      if (Game* g = Game::instance()) g->AddToBeatEmUp(c->transform());
      if (auto* m = c->GetComponentInChildren<LVL_AIRPORT_ENEMY_MOTORBIKE>(true)) SpawnedMotorbikes.emplace_back(m);
      if (auto* f = c->GetComponentInChildren<Character>(true)) SpawnedEnemiesList.emplace_back(f);
      c->SetActive(true);
      engine::Log::Info("MG_AIRPORT_BOSS: an enemy biker arrives");
    }
    // Difficulty 1 gives a delay of 30.5 to 40.5 seconds, difficulty 2 one of 15.5 to 25.5.
    co_await engine::WaitForSeconds(engine::Random::Range(45.5f, 55.5f) - 15.0f * static_cast<float>(Difficulty()));
    co_await engine::WaitFor(Game::stopOnPause());
  }
}

// Runs beside SpawnEnemy with its own rhythm, starting after 2.5 seconds and adding fighters
// without bikes to the same enemy list.
engine::Routine MG_AIRPORT_BOSS::SpawnNormalEnemy() {
  co_await engine::WaitForSeconds(2.5f);
  co_await engine::WaitFor(Game::stopOnPause());
  while (isSpawning) {
    const engine::Object* tmpl = normalEnemyTemplate.Get();
    const engine::Object* at = motorbikeTemplate.Get();
    if (!tmpl) break;
    const Vector3 where = at ? at->transform().position() : transform().position();
    engine::Object* copy = engine::Object::Instantiate(tmpl, where, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Ref<Character> fighter(copy->GetComponentInChildren<Character>(true));
    co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitFor(Game::stopOnPause());
    if (Character* f = fighter.Get()) {
      if (Game* g = Game::instance()) g->AddToBeatEmUp(f->transform());
      // The place of creation is only temporary: before activation the fighter is moved 25 units
      // to the left or right of this object, with equal chances for each side.
      const float side = engine::Random::Range(0, 2) == 0 ? 25.0f : -25.0f;
      f->transform().SetPosition(transform().position() + Vector3(side, 0.0f, 0.0f));
      f->gameObject()->SetActive(true);
      SpawnedEnemiesList.emplace_back(f);
      engine::Log::Info("MG_AIRPORT_BOSS: a foot enemy arrives");
    }
    // At difficulty 1 the next one follows after 10.5 to 20.5 seconds, at difficulty 2 after 5.5
    // to 15.5.
    co_await engine::WaitForSeconds(engine::Random::Range(15.5f, 25.5f) - 5.0f * static_cast<float>(Difficulty()));
    co_await engine::WaitFor(Game::stopOnPause());
  }
}

// Only a hero in the throwing state is changed; any other state is left alone. The walk calls this
// after dropping the items, so a throw still in progress at that point does not carry on.
void MG_AIRPORT_BOSS::FallbackCharacterStateToIdle(Character* character) {
  CharacterStateMachine* sm = character ? character->stateMachine() : nullptr;
  if (sm && dynamic_cast<CharacterState_THROW*>(character->currentState())) sm->ChangeState<CharacterState_IDLE>();
}

// Walks a hero to his bike and then swaps hero and bike for a prepared figure that plays the lift.
// The player's input is switched off first, and the routine then writes the movement itself. An
// early co_return only goes back to the calling lift routine, which continues with its own steps.
engine::Routine MG_AIRPORT_BOSS::WalkToTheBike(engine::Ref<Character> heroRef, engine::Ref<CharacterDrawer> figureRef,
                                               engine::Ref<CharacterDrawer> bikeRef, Vector3 offset) {
  if (Character* hero = heroRef.Get()) {
    if (CharacterStateMachine* sm = hero->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
    if (CharacterCommander* comm = hero->commander())
      if (IInput* in = comm->input()) in->set_active(false);
    if (CharacterInteractions* inter = hero->interactions()) {
      inter->lookInAir = false;
      inter->DropAllItems(1.0f);
    }
    // The camera clamp would hold the hero inside the view, and the bike may stand outside it.
    if (auto* clamp = hero->gameObject()->GetComponentInChildren<ClampInCameraArea>(true)) clamp->SetEnabled(false);
    FallbackCharacterStateToIdle(hero);
  }
  co_await engine::WaitForSeconds(0.1f);
  co_await engine::WaitFor(Game::stopOnPause());
  CharacterDrawer* figure = figureRef.Get();
  CharacterDrawer* bike = bikeRef.Get();
  if (!figure || !bike) co_return;
  // The figure stays hidden while it is mirrored and placed, and serves as the walking target
  // until the swap.
  figure->Toggle(false);
  const Vector3 s = figure->transform().localScale();
  // An x scale of 1 becomes -1, the value the lift routines later compare with to decide on the
  // turn clip.
  figure->transform().SetLocalScale(Vector3(-s.x, 1.0f, 1.0f));
  figure->transform().SetPosition(bike->transform().position() + offset);
  while (true) {
    Character* hero = heroRef.Get();
    figure = figureRef.Get();
    if (!hero || !figure) co_return;
    Vector3 to = figure->transform().position() - hero->transform().position();
    // Within 0.25 units counts as arrived. The direction is worked out afresh on each pass, so the
    // hero corrects his course as he walks.
    if (glm::length(to) <= 0.25f) break;
    to = glm::length(to) < 0.00001f ? Vector3(0.0f) : glm::normalize(to);
    if (CharacterCommander* comm = hero->commander())
      if (IInput* in = comm->input()) {
        in->state().moveVector = to;
        in->state().lookVector = to;
      }
    co_await engine::WaitFor(Game::stopOnPause());
    // Gives the frame back on each pass; without it the loop would spin and the hero would never
    // get to move.
    co_await engine::WaitForEndOfFrame();
  }
  // Hiding hero and bike and showing the figure happen without a wait in between, so no frame
  // shows both or neither.
  if (Character* hero = heroRef.Get())
    if (CharacterDrawer* d = hero->drawer()) d->Toggle(false);
  if (CharacterDrawer* b = bikeRef.Get()) b->Toggle(false);
  if (CharacterDrawer* f = figureRef.Get()) {
    f->Toggle(true);
    f->PlayCutsceneAnimation("lift");
  }
}

engine::Routine MG_AIRPORT_BOSS::Valix_Lift_Moto() {
  co_await WalkToTheBike(engine::Ref<Character>(Hero(true)), valix_biker_drawer, valix_enemy_bike, valixMotoOffset);
  // Holds until the lift clip reaches frame 7, and only then changes the sprite's sorting order. A
  // missing animator ends the wait at once.
  while (true) {
    const engine::SpriteAnimator* a = valix_biker_animator.Get();
    if (!a || a->CurrentFrame() >= 7) break;
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForEndOfFrame();
  }
  if (engine::SpriteAnimator* a = valix_biker_animator.Get())
    if (auto* sprite = a->gameObject()->GetComponent<engine::Renderer>()) sprite->SetSortingOrder(1);
  co_await engine::WaitForSeconds(1.65f);
  co_await engine::WaitFor(Game::stopOnPause());
  if (CharacterDrawer* f = valix_biker_drawer.Get()) {
    engine::Log::Infof("MG_AIRPORT_BOSS: Valix's figure scale {}", f->transform().localScale().x);
    if (f->transform().localScale().x == -1.0f) {
      Vector3 p = transform().localPosition();
      p.x -= 2.0f;
      transform().SetLocalPosition(p);
      f->PlayCutsceneAnimation("turn");
    }
  }
  Ready(true);
}

// Same course as Valix's routine, but timed by a fixed 1.5 second wait after the walk instead of
// by the animation frame.
engine::Routine MG_AIRPORT_BOSS::Gorm_Lift_Moto() {
  co_await WalkToTheBike(engine::Ref<Character>(Hero(false)), gorm_biker_drawer, gorm_enemy_bike, gormMotoOffset);
  co_await engine::WaitForSeconds(1.5f);
  co_await engine::WaitFor(Game::stopOnPause());
  if (CharacterDrawer* f = gorm_biker_drawer.Get()) {
    engine::Log::Infof("MG_AIRPORT_BOSS: Gorm's figure scale {}", f->transform().localScale().x);
    if (f->transform().localScale().x == -1.0f) {
      Vector3 p = f->transform().localPosition();
      p.x -= 1.4f;
      f->transform().SetLocalPosition(p);
      f->PlayCutsceneAnimation("turn");
    }
  }
  Ready(false);
}

// The two routines may finish in either order; only the later one finds both flags set, so the end
// is reached once.
void MG_AIRPORT_BOSS::Ready(bool valix) {
  (valix ? isValixReady : isGormReady) = true;
  engine::Log::Infof("MG_AIRPORT_BOSS: {} lifted the motorbike", valix ? "Valix" : "Gorm");
  if (isValixReady && isGormReady) EndMinigame();
}

// Update has already set END; this step closes the minigame after both lifts. The base Exit runs
// before the component is disabled.
void MG_AIRPORT_BOSS::EndMinigame() {
  engine::Log::Info("MG_AIRPORT_BOSS: #### END ####");
  state = MinigameState::END;
  engine::Log::Info(name() + ": GoOnSuccess->" + GoOnSuccess);
  LMinigame::Exit();
  SetEnabled(false);
}

// The spawned lists and the two ready flags are not registered, since they are filled in during
// the fight rather than set up beforehand.
void MG_AIRPORT_BOSS::Register(engine::TypeRegistry& reg) {
  using M = MG_AIRPORT_BOSS;
  reg.Class<M>("MG_AIRPORT_BOSS")
      .Base<LMinigame>()
      .Field("ToDisableList", &M::ToDisableList)
      .Field("Motorbikes", &M::Motorbikes)
      .Field("motorbikeTemplate", &M::motorbikeTemplate)
      .Field("normalEnemyTemplate", &M::normalEnemyTemplate)
      .Field("boss", &M::boss)
      .Field("boss_motorbike", &M::boss_motorbike)
      .Field("isSpawning", &M::isSpawning)
      .Field("valix_enemy_bike", &M::valix_enemy_bike)
      .Field("gorm_enemy_bike", &M::gorm_enemy_bike)
      .Field("valix_biker_drawer", &M::valix_biker_drawer)
      .Field("gorm_biker_drawer", &M::gorm_biker_drawer)
      .Field("valix_biker_animator", &M::valix_biker_animator)
      .Field("gorm_biker_animator", &M::gorm_biker_animator)
      .Field("valixMotoOffset", &M::valixMotoOffset)
      .Field("gormMotoOffset", &M::gormMotoOffset);
}

}  // namespace qor
