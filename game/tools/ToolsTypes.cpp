/*
 * Hands one type registry to the tool and demo types in turn, so that a single call makes them all
 * known to it. Nothing is stored here: what is recorded about a type is decided by its own
 * registration function.
 */
#include "game/tools/ToolsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/tools/DFIGHT.h"
#include "game/tools/KSActors.h"
#include "game/tools/KSBullet.h"
#include "game/tools/KSCamera.h"
#include "game/tools/KSSpriteAnimTrack.h"
#include "game/tools/TestComponents.h"

namespace qor {

// The list is written out by hand: a new tool type stays unknown to the registry through this call
// until its line is added here.
void RegisterTools(engine::TypeRegistry& reg) {
  DFIGHT_MainMenuGUI::Register(reg);
  DFIGHT_OptionPanel::Register(reg);
  DonOrvo::Register(reg);
  KSBullet::Register(reg);
  KSGame::Register(reg);
  KSGroundTrigger::Register(reg);
  // A free function stands in for the usual static member here.
  RegisterKSSpriteAnimTrack(reg);
  KSMoveTimeline::Register(reg);
  KSUomoPalla::Register(reg);
  KSSocketSync::Register(reg);
  KSDesyncIdles::Register(reg);
  KSPowerupExplosion::Register(reg);
  KSShadowDirection::Register(reg);
  KSShaker::Register(reg);
  KSTalker::Register(reg);
  RandomizeWoman::Register(reg);
  KSUI::Register(reg);
  KSStartTimeline::Register(reg);
  KSCamerafollow::Register(reg);
  KSCameraForceOrthoSize::Register(reg);
  KSSwitchCameraTarget::Register(reg);
  KSChangeScene::Register(reg);
  KSConfigPostprocess::Register(reg);
  // From here on come the fifteen components of TestComponents.h, in the order of their
  // declaration.
  TestCutscene::Register(reg);
  TestMinigame::Register(reg);
  TestBaloon::Register(reg);
  TestFollowCamera::Register(reg);
  NMATarget::Register(reg);
  EnemyAnimTester::Register(reg);
  FallTester::Register(reg);
  InputMapperTester::Register(reg);
  TrackerTester::Register(reg);
  RTT::Register(reg);
  RTT2::Register(reg);
  TestRemapKey::Register(reg);
  UserTextureLoader::Register(reg);
  DemoAudioParameter::Register(reg);
  DemoPlatform::Register(reg);
}

}  // namespace qor
