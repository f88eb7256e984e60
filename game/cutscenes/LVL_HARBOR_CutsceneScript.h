#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScript.h"

namespace engine {
class Camera;
class ImageEffect;
class Object;
class SpriteAnimator;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class LEnemyGroup;
class LVL_HARBOR_Gancio;
class LVL_HARBOR_SwitchScript;

/// The harbour's cutscene script, in five acts: the van and the gate, the warehouse with its crane
/// hook, the port with the crane lifting the heroes on a container, the ship with the fight behind
/// its door, and the night finale. Every routine runs on `Game`, so it outlives the cutscene that
/// started it, and waits on scaled time with a pause hold after each step. Each callback logs
/// itself ("LVL_HARBOR_CutsceneScript: X_Start"). Only the optional references (the van's animator,
/// the two colour gradings, the second hook) are tested; the scene sets every other one.
class LVL_HARBOR_CutsceneScript : public CutsceneScript {
 public:
  engine::Ref<engine::Camera> cameraExtra;
  engine::Ref<engine::Camera> cameraNotte;
  engine::Ref<Character> enemyLeftEntrance_1, enemyLeftEntrance_2, enemyRightEntrance_1, enemyRightEntrance_2;
  engine::Ref<engine::ImageEffect> cccurveMagazzino;
  engine::Ref<LVL_HARBOR_SwitchScript> interruttoreCancello;
  engine::Ref<engine::Object> furgone;
  engine::Ref<engine::Object> continental;
  engine::Ref<Character> scagnozzoPorto;
  engine::EventInstance eventFurgoneIdle;
  engine::Ref<engine::Object> gormArenaPos, valixArenaPos, camArenPos;
  engine::Ref<LVL_HARBOR_Gancio> gancioArena, gancioArena2;
  engine::Ref<engine::Object> gormPortStart, valixPortStart, camPortStart;
  engine::Ref<engine::ImageEffect> cccurvePort;
  std::vector<engine::Ref<Character>> nemiciK2;
  engine::Ref<Character> Sofia, BobSenzaRagazza, BobRagazza, K2, Grelk;
  engine::Ref<engine::Object> gru, posGru1, posGru2, posGru3;
  engine::Ref<engine::Object> container, ganciContainer, bossShip, containerNavMeshSourceTag;
  engine::Ref<engine::Object> soldatoneShipStartPos, soldatoneShipEndPos;
  engine::Ref<Character> FakeGorm, FakeValix;
  engine::Ref<engine::SpriteAnimator> portellone;
  engine::Ref<engine::Object> posFakeValix, ValixJumpPosition, GormJumpPosition;
  engine::Ref<engine::Object> LadderContainer;
  engine::Ref<LEnemyGroup> nemiciNave;
  std::vector<engine::Ref<Character>> NemiciSceniciSullaNave;
  engine::Ref<engine::SpriteAnimator> flyingGormSosia, flyingValixSosia;
  engine::Ref<engine::SpriteAnimator> jungleGorm, jungleValix;
  /// Resource paths of the jungle costume's materials (empty: the renderer keeps its own).
  std::string jungleGormMaterial, jungleValixMaterial;

#define QOR_HARBOR_ACTION(X)                 \
  void X##_Start(CutsceneAction_SCRIPT& a); \
  void X##_End(CutsceneAction_SCRIPT& a);
  // gate and warehouse
  QOR_HARBOR_ACTION(ArrivoFurgone)
  QOR_HARBOR_ACTION(AperturaCancello)
  QOR_HARBOR_ACTION(IngressoFurgone)
  QOR_HARBOR_ACTION(ArrivoGV)
  QOR_HARBOR_ACTION(EnemiesLookGandV)
  QOR_HARBOR_ACTION(EnterStorage)
  QOR_HARBOR_ACTION(CentroArenaMagazzino)
  QOR_HARBOR_ACTION(AIGangio)
  QOR_HARBOR_ACTION(StorageToPort)
  // port
  QOR_HARBOR_ACTION(NemiciGuardanoValix)
  QOR_HARBOR_ACTION(BobPrendeRagazza)
  QOR_HARBOR_ACTION(SollevaContainer)
  QOR_HARBOR_ACTION(K2SullaNave)
  QOR_HARBOR_ACTION(ArrivaFakeValix)
  QOR_HARBOR_ACTION(SaltoDaContainerValix)
  QOR_HARBOR_ACTION(SaltoDaContainerGorm)
  QOR_HARBOR_ACTION(ValixLeft)
  QOR_HARBOR_ACTION(ValixJumpOnCrate)
  QOR_HARBOR_ACTION(ValixJumpOffCrate)
  // ship and finale
  QOR_HARBOR_ACTION(ValixCabina)
  QOR_HARBOR_ACTION(SeNeVannoNemiciSullaNave)
  QOR_HARBOR_ACTION(Schiaffi)
  QOR_HARBOR_ACTION(FadeOut)
  QOR_HARBOR_ACTION(InitCutsceneFinale)
  QOR_HARBOR_ACTION(RomeoEGiulietta)
#undef QOR_HARBOR_ACTION

  /// The henchman back to idle after working the gate lever; invoked by name after a delay.
  void ResetScagnozzoAnim();

  static void Register(engine::TypeRegistry& reg);

 private:
  void Run(engine::Routine r);
  engine::Routine VanArrival();
  engine::Routine VanEntry();
  engine::Routine HeroesArrival();
  engine::Routine GuardsTurn();
  engine::Routine WarehouseEntry();
  engine::Routine ArenaCrossing();
  engine::Routine HookSwing();
  engine::Routine WarehouseToPort();
  engine::Routine Abduction();
  engine::Routine ContainerLift();
  engine::Routine Boarding();
  engine::Routine FakeValixArrival();
  engine::Routine FakeValixAlarm();
  engine::Routine ValixJumpDown();
  engine::Routine GormJumpDown();
  engine::Routine CrateClimb();
  engine::Routine CrateJumpOff();
  engine::Routine ShipDoor();
  engine::Routine ArrivanoNemiciSullaNave();
  engine::Routine SiAvvicinanoNemiciSullaNave();
  engine::Routine SeNeVannoNemiciSullaNave();
  engine::Routine Slaps();
  engine::Routine Drop();
  void DoorOpens();
  void DoorCloses();
};

}  // namespace qor
