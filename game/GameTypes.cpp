#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/GameState.h"
#include "game/core/PoolManager.h"
#include "game/core/QorCONSTS.h"
#include "game/core/SpriteAnimatorFrameTracker.h"
#include "game/cutscenes/Cutscene.h"

namespace qor {

namespace {
void RegisterCore(engine::TypeRegistry& reg) {
  RegisterQorCONSTS(reg);
  RegisterGameStates(reg);
  Game::Register(reg);
  reg.Class<PoolManager>("PoolManager").Base<engine::Component>();
  reg.Class<TimePoolable>("TimePoolable").Base<engine::Component>().Field("maxTime", &TimePoolable::maxTime);
  reg.Class<PoolPreloader>("PoolPreloader").Base<engine::Component>();
  SpriteAnimatorFrameTracker::Register(reg);
  AudioManager::Register(reg);
}

void RegisterCutscenes(engine::TypeRegistry& reg) {
  reg.Class<Cutscene>("Cutscene").Base<engine::Component>().Field("cutsceneTimescale", &Cutscene::cutsceneTimescale);
}
}  // namespace

void RegisterGameTypes(engine::TypeRegistry& reg) {
  RegisterCore(reg);
  RegisterCutscenes(reg);
}

}  // namespace qor
