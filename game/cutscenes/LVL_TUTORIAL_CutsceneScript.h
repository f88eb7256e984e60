#pragma once
#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScriptActions.h"

namespace engine {
class Object;
class ParticleSystem;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Horse;
class LVL_TUTORIAL_Dawn;

/// The tutorial's cutscene script: the heroes turn to and from the camp fire, the opening titles, the
/// maker's theme, the sounds kept over the unload, and the ride-off at sunrise. Its routines run on
/// `Game`, so they outlive the cutscene that started them. The stunned enemy and the enemy who kicks
/// the pan out of the fire are looked up by name ("EnemyBase_Western (4)", "EnemyBase_Western (3)").
class LVL_TUTORIAL_CutsceneScript : public CutsceneScript {
 public:
  engine::Ref<engine::ParticleSystem> firePart1;  ///< the fire's sparks, a burst when the pan is kicked
  engine::Ref<engine::Object> padella;            ///< the pan in the fire
  engine::Ref<engine::Object> padellaPickable;    ///< the pan as an item, shown when it lands (optional)
  engine::Ref<Horse> horseGorm, horseValix;
  engine::Ref<engine::SpriteAnimator> GormOnHorse, ValixOnHorse;    ///< the riders, hidden until each mounts
  engine::Ref<engine::Object> particlesRunGorm, particlesRunValix;  ///< optional
  engine::Ref<LVL_TUTORIAL_Dawn> dawnManager;
  engine::Ref<engine::Object> GormTitle, ValixTitle, MirovellTitle, sorvaneTitle, gormyTile, externalsTitle;
  engine::EventInstance sorvane;
  int storditoCounter = 0;  ///< how often the stunned-enemy routine has passed its decision point
  /// Where the stunned enemy is led, in world units: each level's camp is laid out on its own ground.
  engine::Vector3 stunnedEnemyPosition{-45.8f, 0.0f, -0.09f};

  QOR_SCRIPT_ACTION(LookFire)
  QOR_SCRIPT_ACTION(LookFirePartenza)
  QOR_SCRIPT_ACTION(GormLeft)
  QOR_SCRIPT_ACTION(Sorvane)
  QOR_SCRIPT_ACTION(BugAudiomanager)
  QOR_SCRIPT_ACTION(ExitHorses)
  QOR_SCRIPT_ACTION(Titoli)
  QOR_SCRIPT_ACTION(NemicoScemo)
  QOR_SCRIPT_ACTION(NemicoRovesciaPadella)

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine RideOff();
  engine::Routine Titles();
  engine::Routine NemicoScemoStordito();
  engine::Routine NemicoRovesciaPadella();
  /// The pan has landed: the one in the fire goes, the item shows.
  void PanLanded();
  /// Tweens the dawn value to `to` in `seconds` (linear, or the library's default ease).
  void TweenDawn(float to, float seconds, bool linear);
};

}  // namespace qor
