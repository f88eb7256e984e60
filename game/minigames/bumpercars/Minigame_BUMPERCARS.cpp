/*
 * Runs the bumper-car arena from the cars' release to the win. Start() collects the cars and
 * heroes, Execute() sets the cars on pursuit, and FixedUpdate() watches for the last wasted car
 * while swapping the computer hero's chart between arena and fight. LateUpdate() keeps both heroes
 * on screen with their navigation agents off, and End() turns the agents back on. The _ended flag
 * stops both updates once the arena is won.
 */
#include "game/minigames/bumpercars/Minigame_BUMPERCARS.h"

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/minigames/bumpercars/Bumpercar.h"

namespace qor {

namespace {
// False for a null hero and for one without a commander, since the cast of a null pointer gives
// null.
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }
}  // namespace

void Bumpercars_respawner::Register(engine::TypeRegistry& reg) {
  reg.Class<Bumpercars_respawner>("Bumpercars_respawner")
      .Base<engine::Component>()
      .Field("color", &Bumpercars_respawner::color);
}

void Minigame_BUMPERCARS::Start() {
  // Cleared first so that a second Start() does not list the cars twice.
  bumpercars.clear();
  for (Bumpercar* car : engine::Object::FindObjectsOfType<Bumpercar>(true)) {
    car->status = Bumpercar::Status::FREE;
    bumpercars.emplace_back(car);
  }
  if (LevelManager* hub = LevelManager::instance()) {
    valix = hub->valix;
    gorm = hub->gorm;
  }
}

void Minigame_BUMPERCARS::ChoosePlayerAI() {
  // Reset first, so with no computer hero the reference is empty and Plug() does nothing. If both
  // heroes are computer-driven, Gorm wins because he is tested last.
  playerAI.Reset();
  if (IsCpu(valix.Get())) playerAI = valix;
  if (IsCpu(gorm.Get())) playerAI = gorm;
}

void Minigame_BUMPERCARS::Plug(const char* chart) {
  if (Character* c = playerAI.Get())
    if (CharacterCommander* comm = c->commander()) {
      comm->PlugAI<AI_FC>(chart);
      engine::Log::Info(name() + ": " + c->gameObject()->name + " on " + chart);
    }
}

void Minigame_BUMPERCARS::Execute() {
  LMinigame::Execute();
  // The base call comes first, and if the node is not enabled after it, the cars stay as they were
  // and no chart is plugged.
  if (!isEnabled) return;
  _ended = false;
  ChoosePlayerAI();
  Plug(kArenaChart);
  for (const engine::Ref<Bumpercar>& r : bumpercars)
    if (Bumpercar* car = r.Get()) car->status = Bumpercar::Status::PURSUIT;
  engine::Log::Info(name() + ": the bumper cars are on, " + std::to_string(bumpercars.size()) + " cars");
}

void Minigame_BUMPERCARS::Exit() { LMinigame::Exit(); }

void Minigame_BUMPERCARS::FixedUpdate() {
  // Once won the node may stay enabled (DisableOnExit clear): the exit is not followed again.
  if (!isEnabled || _ended) return;
  // Stays true for an empty list, so an arena without cars ends on its first step.
  bool allWasted = true;
  for (const engine::Ref<Bumpercar>& r : bumpercars) {
    // A car removed from the scene cannot be beaten any more: it no longer holds the arena.
    const Bumpercar* car = r.Get();
    if (car && !car->IsWasted()) {
      allWasted = false;
      break;
    }
  }
  // Chosen anew each step, before any Plug(), so a chart goes to the hero the computer drives now.
  ChoosePlayerAI();
  bool enemyNear = false;
  if (Character* v = valix.Get())
    if (LevelManager* hub = LevelManager::instance())
      enemyNear = !hub->GetOppositeCharacters(*v, 10.0f, CharacterStats::BOSS).empty();
  if (enemyNear) {
    // mainAi remembers the chart in use, so one is plugged only when the answer changes. With an
    // enemy near from step 5 to step 9, the fight chart goes in at step 5 and the arena chart at
    // step 10.
    if (!mainAi) Plug(kFightChart);
    mainAi = true;
  } else if (mainAi) {
    Plug(kArenaChart);
    mainAi = false;
  }
  // Comes last, so the fight chart End() plugs replaces whatever was chosen above.
  if (allWasted) End();
}

void Minigame_BUMPERCARS::End() {
  _ended = true;
  engine::Log::Info(name() + ": every bumper car is wasted");
  // The full exit: hero switching comes back and the node no longer counts as the running
  // minigame, so the rest of the level is not held by an arena that is over.
  Exit();
  // Assigned after Exit(), so this value stands whatever the exit left in the flag.
  isEnabled = !DisableOnExit;
  Plug(kFightChart);
  for (Character* h : {gorm.Get(), valix.Get()})
    if (h)
      if (engine::NavMeshAgent* a = h->agent(); a && !a->enabled()) a->SetEnabled(true);
}

// Agents are checked every frame, so one enabled elsewhere during the arena is switched off again.
// Without a camera only the clamping is skipped.
void Minigame_BUMPERCARS::LateUpdate() {
  if (!isEnabled || _ended) return;
  if (CameraManager* cam = CameraManager::Current())
    for (Character* h : {valix.Get(), gorm.Get()})
      if (h) h->transform().SetPosition(cam->ClampInCamera(h->transform().position(), 0.0f));
  for (Character* h : {gorm.Get(), valix.Get()})
    if (h)
      if (engine::NavMeshAgent* a = h->agent(); a && a->enabled()) a->SetEnabled(false);
}

engine::Vector3 Minigame_BUMPERCARS::GetNextRespawner() {
  if (respawners.empty()) {
    engine::Log::Error(name() + ": no respawn point, the car comes back at the arena");
    return transform().position();
  }
  // The index may equal the list size after the last increment, so it wraps before the read. With
  // three points the calls use 0, 1, 2, then 0 again. This also covers a list that has become
  // shorter.
  if (_currentRespawner >= static_cast<int>(respawners.size())) _currentRespawner = 0;
  const Bumpercars_respawner* r = respawners[static_cast<std::size_t>(_currentRespawner)].Get();
  ++_currentRespawner;
  // A point that no longer exists still uses up its turn and gives the arena's own position.
  return r ? r->transform().position() : transform().position();
}

void Minigame_BUMPERCARS::Register(engine::TypeRegistry& reg) {
  reg.Class<Minigame_BUMPERCARS>("Minigame_BUMPERCARS")
      .Base<LMinigame>()
      .Field("respawners", &Minigame_BUMPERCARS::respawners);
}

}  // namespace qor
