#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScriptActions.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CharacterEscaper;
class EnvironmentAudio;

/// The island's cutscene script: the heroes hiding and coming out, K2's soldiers and sailors walking
/// off, the heroes in the hut, the pirates' arrival with the islanders fleeing, the henchmen herded
/// into the hut (which lets the village brawl be won), Anulu and Mamo, and the heroes' wagon. Its
/// routines run on `Game`, so they outlive the cutscene that started them.
class LVL_ISLE_CutsceneScript : public CutsceneScript {
 public:
  engine::Ref<Character> K2, Grelk, SoldatonePupa;
  engine::Ref<engine::Object> firstCutsceneEnemiesRoot;
  std::vector<engine::Ref<Character>> militaryList;
  std::vector<engine::Ref<Character>> sailorList;
  engine::Ref<engine::Object> ingressoCapanna;
  engine::Ref<EnvironmentAudio> environmentMusic;
  engine::Ref<CharacterEscaper> escaper;
  std::vector<engine::Ref<Character>> isolani;
  engine::Ref<Character> Zoltan;
  engine::Ref<Character> pirataScagnozzo1, pirataScagnozzo2;
  engine::Ref<Character> isolano;
  std::vector<engine::Ref<Character>> listaNemiciCapanna;
  /// The henchmen are inside the hut: the village brawl can be won.
  bool nemiciNellaCapanna = false;
  engine::Ref<Character> Anulu, Mamo;
  engine::Ref<engine::Object> finalCamPosition;

  QOR_SCRIPT_ACTION(GVnascosti)
  QOR_SCRIPT_ACTION(K2SiAllontana)
  QOR_SCRIPT_ACTION(NemiciSiAllontanano)
  QOR_SCRIPT_ACTION(GVleft)
  QOR_SCRIPT_ACTION(GVInCapanna)
  QOR_SCRIPT_ACTION(ArrivoPirati)
  QOR_SCRIPT_ACTION(ScagnozziInCapanna)
  QOR_SCRIPT_ACTION(ScagnozzoZoltanScappa)
  QOR_SCRIPT_ACTION(AnuluSiGira)
  QOR_SCRIPT_ACTION(MamoColpisceAnulu)
  QOR_SCRIPT_ACTION(AnuluAccompagna)
  QOR_SCRIPT_ACTION(AnuluScappa)
  QOR_SCRIPT_ACTION(GVEntranoCarrozzone)

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine K2SiAllontana();
  engine::Routine NemiciSiAllontanano();
  engine::Routine GVInCapanna();
  engine::Routine ArrivoPirati();
  engine::Routine ScagnozziInCapanna();
  engine::Routine MamoColpisceAnulu();
  engine::Routine AnuluAccompagna();
  engine::Routine AnuluScappa();
  engine::Routine GVEntranoCarrozzone();
};

}  // namespace qor
