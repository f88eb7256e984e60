/*
 * Drives the airport's closing scene through two timeline actions. GVMoto starts both biker
 * drawers and sets the plane's "Speed" sound parameter to 1. EndLevel starts the screen fade, and
 * when its window closes sets the parameter back to 0 and reports the level complete to Game.
 * Objects are found by name when the callbacks run, and a missing one leaves out just its own
 * part.
 */
#include "game/cutscenes/LVL_AIRPORT_CutsceneScript.h"

#include "engine/audio/AudioEventEmitter.h"
#include "game/cutscenes/CutsceneAction.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"

namespace qor {

namespace {
CharacterDrawer* Throttle(const char* name) {
  engine::Object* o = engine::Object::Find(name);
  CharacterDrawer* d = o ? o->GetComponent<CharacterDrawer>() : nullptr;
  if (!d) {
    engine::Log::Warning(std::string("LVL_AIRPORT_CutsceneScript: no drawer \"") + name + "\"");
    return nullptr;
  }
  engine::Vector3 s = d->transform().localScale();
  // Negating x mirrors the drawer. A second call on the same drawer would mirror it back, so it
  // must be called once per ride.
  s.x = -s.x;
  d->transform().SetLocalScale(s);
  d->PlayCutsceneAnimation("throttle");
  return d;
}

void PlaneSpeed(float speed) {
  engine::Object* plane = engine::Object::Find("BossPlane");
  // Without the plane or its emitter the parameter is left alone and nothing is logged.
  if (auto* emitter = plane ? plane->GetComponent<engine::AudioEventEmitter>() : nullptr) emitter->SetParameter("Speed", speed);
}
}  // namespace

void LVL_AIRPORT_CutsceneScript::GVMoto_Start(CutsceneAction_SCRIPT&) {
  engine::Log::Info("LVL_AIRPORT_CutsceneScript: GVMoto_Start");
  gormBiker = Throttle("G_Biker_Drawer");
  valixBiker = Throttle("V_Biker_Drawer");
  PlaneSpeed(1.0f);
}

void LVL_AIRPORT_CutsceneScript::GVMoto_End(CutsceneAction_SCRIPT&) {
  engine::Log::Info("LVL_AIRPORT_CutsceneScript: GVMoto_End");
}

void LVL_AIRPORT_CutsceneScript::EndLevel_Start(CutsceneAction_SCRIPT&) {
  engine::Log::Info("LVL_AIRPORT_CutsceneScript: EndLevel_Start");
  // The fade lasts five seconds, while the level completes in EndLevel_End; the action's window
  // decides how much of the fade is seen.
  if (CameraManager* cam = CameraManager::Current()) cam->FadeOut(5.0f);
}

void LVL_AIRPORT_CutsceneScript::EndLevel_End(CutsceneAction_SCRIPT&) {
  engine::Log::Info("LVL_AIRPORT_CutsceneScript: EndLevel_End");
  PlaneSpeed(0.0f);
  if (Game* g = Game::instance()) g->LevelCompleteState();
}

void LVL_AIRPORT_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_AIRPORT_CutsceneScript;
  reg.Class<S>("LVL_AIRPORT_CutsceneScript")
      .Base<CutsceneScript>()
      .Field("gormBiker", &S::gormBiker)
      .Field("valixBiker", &S::valixBiker)
      .Method("GVMoto_Start", &S::GVMoto_Start)
      .Method("GVMoto_End", &S::GVMoto_End)
      .Method("EndLevel_Start", &S::EndLevel_Start)
      .Method("EndLevel_End", &S::EndLevel_End);
}

}  // namespace qor
