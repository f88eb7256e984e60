#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScript.h"

namespace engine {
class Object;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Minigame_Duel;

/// The western train's cutscene script: the fade, the heroes' walk on the wagon roof with the camera
/// panning to the hole, the gunfire and the fall into the wagon, the two wagon changes with the
/// train's sound, and the train duel made ready. The fall and the wagon changes end their running
/// cutscene themselves; the wagon's camera shake runs on until the boss fight sets `stopShake`.
class LVL_WESTERN_TRAIN_CutsceneScript : public CutsceneScript {
 public:
  engine::Ref<engine::Object> trainHole;  ///< plays its AnimationPlayer's clip
  engine::Ref<engine::SpriteRenderer> trainHoleRoofSprite, trainHoleFGSprite;
  engine::Ref<engine::Object> trainHoleGunHoles;
  engine::Ref<engine::Object> interiorEntryPoint, interiorCameraTarget;
  engine::Ref<engine::Object> scrollingBG, wagonEntryFX;
  bool stopShake = false;
  engine::Ref<engine::Object> wagonExitTarget, wagonRestEntryPoint, wagonRestCameraTarget;
  engine::Ref<engine::Object> restwagonExitTarget, bossAreaEntryPoint, bossAreaCameraTarget;
  engine::Ref<Minigame_Duel> duel2;

  const engine::Vector3 _gormRoofLocalTarget{154.6f, 6.669129f, 0.3f};
  const engine::Vector3 _valixRoofLocalTarget{157.0f, 6.669129f, -0.2f};
  const engine::Vector3 _cameraRoofTarget{166.86f, 13.4f, -3.65f};

#define QOR_TRAIN_ACTION(X)                 \
  void X##_Start(CutsceneAction_SCRIPT& a); \
  void X##_End(CutsceneAction_SCRIPT& a);
  QOR_TRAIN_ACTION(Fade)
  QOR_TRAIN_ACTION(MoveTowardHole)
  QOR_TRAIN_ACTION(HoleFall)
  QOR_TRAIN_ACTION(FromWagonToRestaurant)
  QOR_TRAIN_ACTION(FromRestToBoss)
  QOR_TRAIN_ACTION(InitDuel2)
#undef QOR_TRAIN_ACTION

  /// A restart at a wagon's checkpoint: the train's sound as inside that wagon, and the wagon rocking.
  void ResumeInsideWagon(int sound);

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine RoofWalk();
  engine::Routine RoofCameraPan();
  engine::Routine Fall();
  engine::Routine Gunfire();
  engine::Routine WagonShake();
  engine::Routine WagonChange(engine::Vector3 target, float duration, engine::Vector3 entry, engine::Vector3 camera,
                              int nextSound);
  void RunOnGame(engine::Routine r);
};

}  // namespace qor
