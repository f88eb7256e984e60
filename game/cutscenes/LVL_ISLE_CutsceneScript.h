#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScript.h"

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

#define QOR_ISLE_ACTION(X)                 \
  void X##_Start(CutsceneAction_SCRIPT& a); \
  void X##_End(CutsceneAction_SCRIPT& a);
  QOR_ISLE_ACTION(GVnascosti)
  QOR_ISLE_ACTION(K2SiAllontana)
  QOR_ISLE_ACTION(NemiciSiAllontanano)
  QOR_ISLE_ACTION(GVleft)
  QOR_ISLE_ACTION(GVInCapanna)
  QOR_ISLE_ACTION(ArrivoPirati)
  QOR_ISLE_ACTION(ScagnozziInCapanna)
  QOR_ISLE_ACTION(ScagnozzoZoltanScappa)
  QOR_ISLE_ACTION(AnuluSiGira)
  QOR_ISLE_ACTION(MamoColpisceAnulu)
  QOR_ISLE_ACTION(AnuluAccompagna)
  QOR_ISLE_ACTION(AnuluScappa)
  QOR_ISLE_ACTION(GVEntranoCarrozzone)
#undef QOR_ISLE_ACTION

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
  void Run(engine::Routine r);
};

}  // namespace qor
