#pragma once
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScriptActions.h"

namespace engine {
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The Miami street's cutscene script: the fade-in, the goods lift carrying the heroes up to the
/// roof, the camera's pan back to the street, a bystander's idle pose and the heroes walking into
/// the supermarket. Its routines run on `Game`, each timed wait followed by a pause step.
class LVL_MIAMI_CutsceneScript : public CutsceneScript {
 public:
  engine::Ref<engine::Object> Montacarichi;
  engine::Ref<engine::Object> salitaValix, destinazione, camDestinazione;
  std::vector<engine::Ref<engine::Object>> camPos;
  engine::Ref<engine::Object> exitPos, finalPos;
  float speed = 0.4f;
  engine::Ref<Character> Mojimoji;
  engine::Ref<engine::Object> posIngresso, posStartSupermarket;
  engine::Ref<engine::SpriteAnimator> door_supermarket;

  QOR_SCRIPT_ACTION(FadeIn)
  QOR_SCRIPT_ACTION(SalitaMontacarichi)
  QOR_SCRIPT_ACTION(TornaAllaStrada)
  QOR_SCRIPT_ACTION(Mojimoji)
  QOR_SCRIPT_ACTION(EntraSupermercato)

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine SalitaMontacarichi();
  engine::Routine TornaAllaStrada();
  engine::Routine EntraSupermercato();
  void MojimojiIdle();
  engine::EventInstance _elevator;
};

}  // namespace qor
