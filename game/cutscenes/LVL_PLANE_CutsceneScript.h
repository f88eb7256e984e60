#pragma once
#include <memory>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScript.h"

namespace engine {
class Material;
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CharacterDrawerUserDefinedSkinDecorator;
class ObjectVibration;
class TileScroller;

/// The plane's cutscene script: the security-camera and rocket views, the robot's reload before the
/// fight with its music, the robot arm's and the dragged crates' sounds, the pilot's headphones, the
/// remote control, the heroes' motorcycle jump into the hold, Valix carried off by the robot, fades,
/// shakes, the cabin's vibration, the speed lines, the scrolling sky, the ending music and the end of
/// the level. Its routines run on `Game`, so they outlive the cutscene that started them.
class LVL_PLANE_CutsceneScript : public CutsceneScript {
 public:
  engine::Ref<engine::Object> camRocket;
  engine::EventInstance cart_sound;
  engine::Ref<engine::Object> cuffieValix, cuffieGorm, cuffieGormMano;
  std::vector<engine::Ref<CharacterDrawerUserDefinedSkinDecorator>> _drawersToUpdate;
  bool _valixSyncOk = false, _gormSyncOk = false;
  std::shared_ptr<engine::Material> _lastUpdatedMateria;
  engine::Ref<engine::Object> ZaduzCrateEndContainer, ZaduzCrateContainer;
  engine::EventInstance casse_trascinate_1, casse_trascinate_2, casse_trascinate_3;
  engine::EventInstance robot_move_sound;
  engine::Ref<ObjectVibration> LevelVibration;
  engine::Ref<engine::Object> lineeVelocita;
  std::vector<engine::Ref<TileScroller>> livelliScrollCielo;
  std::vector<float> scrollSpeed;

#define QOR_PLANE_ACTION(X)                 \
  void X##_Start(CutsceneAction_SCRIPT& a); \
  void X##_End(CutsceneAction_SCRIPT& a);
  QOR_PLANE_ACTION(ToggleCam)
  QOR_PLANE_ACTION(Robottino)
  QOR_PLANE_ACTION(CartSfx)
  QOR_PLANE_ACTION(Die)
  QOR_PLANE_ACTION(LookK2)
  QOR_PLANE_ACTION(K2UP)
  QOR_PLANE_ACTION(PassaggioCuffie)
  QOR_PLANE_ACTION(TogliCuffie)
  QOR_PLANE_ACTION(MotoJump)
  QOR_PLANE_ACTION(K2Die)
  QOR_PLANE_ACTION(TakeTelecomando)
  QOR_PLANE_ACTION(SaveTheWorld)
  QOR_PLANE_ACTION(Telecomando)
  QOR_PLANE_ACTION(Pilotiamo)
  QOR_PLANE_ACTION(ValixRobottino)
  QOR_PLANE_ACTION(ValixFade)
  QOR_PLANE_ACTION(GormFade)
  QOR_PLANE_ACTION(FadeOutIn)
  QOR_PLANE_ACTION(FadeOut)
  QOR_PLANE_ACTION(FadeIn)
  QOR_PLANE_ACTION(Shake)
  QOR_PLANE_ACTION(PalletTrascinato)
  QOR_PLANE_ACTION(EndingMusic)
  QOR_PLANE_ACTION(EndingMusicStop)
  QOR_PLANE_ACTION(EndLevel)
  QOR_PLANE_ACTION(CabinaShake)
  QOR_PLANE_ACTION(LineeVelocita)
  QOR_PLANE_ACTION(StopCielo)
  QOR_PLANE_ACTION(StartCielo)
#undef QOR_PLANE_ACTION

  /// The material-changed listener: a new material re-dresses every collected hero skin.
  void UpdateDrawers(const std::shared_ptr<engine::Material>& material);
  void ValixDodgeOutro();
  void ValixIdle();

  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine ToggleCamRoutine();
  engine::Routine HeadphonesRoutine();
  engine::Routine MotoJumpRoutine();
  engine::Routine RemoteRoutine(bool decorators);
  engine::Routine SaveTheWorldRoutine();
  engine::Routine PilotiamoRoutine();
  engine::Routine WhooshRoutine();
  void Run(engine::Routine r);
  engine::Connection _valixHook, _gormHook;
};

}  // namespace qor
