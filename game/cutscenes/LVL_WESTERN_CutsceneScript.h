#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScript.h"

namespace engine {
class ColorEffect;
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class BarmanAI;
class Cutscene;
class EnvironmentAudio;
class Horse;
class Minigame_Duel;

/// The western town's cutscene script: the heroes riding into town, the girls running off, the
/// bar-counter dialogues that start the saloon scene, the saloon emptying while the waitress, the
/// barman and the cowboys play the brawl's opening and Gorm knocks the saloon boss down, the fade
/// into the slap contest, the duels' preparation and their aftermath, the rush into the restaurant
/// and the ride out of town. Its routines run on `Game`, so they outlive the cutscene.
class LVL_WESTERN_CutsceneScript : public CutsceneScript {
 public:
  // Arrival and saloon.
  engine::Ref<Horse> horseGormStart, horseValixStart;
  engine::Ref<engine::SpriteAnimator> GormOnHorseStart, ValixOnHorseStart;
  engine::Ref<Character> Ceffo, Girl1, Girl2;
  engine::Ref<Cutscene> CS_WESTERN05;
  engine::Ref<engine::Object> DialogGormSaloon, DialogValixSaloon;
  engine::Ref<engine::SpriteAnimator> saloonDoor;
  std::string saloonDoorOpenSound;
  engine::Ref<engine::ColorEffect> cccurve;
  engine::Ref<EnvironmentAudio> environmentAudio, environmentMusic;
  std::string musicVeror;
  std::vector<engine::Ref<engine::Object>> preObjects, postObjects;
  engine::Ref<Character> waitress, saloonCowBoyBoss, saloonCowboy1, saloonCowboy2, saloonCowboy3;
  std::vector<engine::Ref<Character>> escapeSaloonCowboys;
  engine::Ref<BarmanAI> barman;
  std::vector<engine::Ref<engine::Object>> waypoints;
  engine::Ref<Character> talkingCowboy, talkingCowboy1;
  engine::Ref<engine::Object> verorButtons;
  engine::EventInstance _eventEscape;

  // Duels, restaurant and ride-off.
  engine::Ref<Minigame_Duel> duel, duel2;
  engine::Ref<Character> postduelenemy, postduelwaitress, enemyRestaurant;
  std::vector<engine::Ref<engine::Object>> restaurantStartPoints, restaurantEndPoints;
  std::string runSound;
  engine::Ref<Horse> horseGorm, horseValix;
  engine::Ref<engine::SpriteAnimator> GormOnHorse, ValixOnHorse;
  engine::Ref<engine::Object> particlesRunGorm, particlesRunValix;
  int currentEndPos = 0;

#define QOR_WESTERN_ACTION(X)               \
  void X##_Start(CutsceneAction_SCRIPT& a); \
  void X##_End(CutsceneAction_SCRIPT& a);
  QOR_WESTERN_ACTION(ArrivoCavalli)
  QOR_WESTERN_ACTION(NascondiCavalli)
  QOR_WESTERN_ACTION(CeffoIdle)
  QOR_WESTERN_ACTION(GirlsRunAway)
  QOR_WESTERN_ACTION(OpenSaloonDoor)
  QOR_WESTERN_ACTION(SaloonEscape)
  QOR_WESTERN_ACTION(FadeToVeror)
  QOR_WESTERN_ACTION(EnemySwitchIdle)
  QOR_WESTERN_ACTION(InitDuel)
  QOR_WESTERN_ACTION(PostDuel_ExitEnemy)
  QOR_WESTERN_ACTION(PostDuel_exit)
  QOR_WESTERN_ACTION(InRestaurant)
  QOR_WESTERN_ACTION(InitDuel2)
  QOR_WESTERN_ACTION(ExitHorses)
#undef QOR_WESTERN_ACTION

  /// Called by the bar-counter dialogues' sentences.
  void GormAlBancone();
  void ValixAlBancone();

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Arrival();
  engine::Routine Girls();
  engine::Routine Door();
  engine::Routine Counter();
  engine::Routine Waitress();
  engine::Routine Cowboy(int which);
  engine::Routine PostDuel();
  engine::Routine Restaurant();
  engine::Routine MoveChars(engine::Ref<Character> enemy);
  engine::Routine RideOff();
  void DoorSound();
  void Run(engine::Routine r);
};

}  // namespace qor
