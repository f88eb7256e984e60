#pragma once
#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScript.h"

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

  void LookFire_Start(CutsceneAction_SCRIPT& a);
  void LookFire_End(CutsceneAction_SCRIPT& a);
  void LookFirePartenza_Start(CutsceneAction_SCRIPT& a);
  void LookFirePartenza_End(CutsceneAction_SCRIPT& a);
  void GormLeft_Start(CutsceneAction_SCRIPT& a);
  void GormLeft_End(CutsceneAction_SCRIPT& a);
  void Sorvane_Start(CutsceneAction_SCRIPT& a);
  void Sorvane_End(CutsceneAction_SCRIPT& a);
  void BugAudiomanager_Start(CutsceneAction_SCRIPT& a);
  void BugAudiomanager_End(CutsceneAction_SCRIPT& a);
  void ExitHorses_Start(CutsceneAction_SCRIPT& a);
  void ExitHorses_End(CutsceneAction_SCRIPT& a);
  void Titoli_Start(CutsceneAction_SCRIPT& a);
  void Titoli_End(CutsceneAction_SCRIPT& a);
  void NemicoScemo_Start(CutsceneAction_SCRIPT& a);
  void NemicoScemo_End(CutsceneAction_SCRIPT& a);
  void NemicoRovesciaPadella_Start(CutsceneAction_SCRIPT& a);
  void NemicoRovesciaPadella_End(CutsceneAction_SCRIPT& a);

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
