#include "game/tools/ToolsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/tools/DFIGHT.h"
#include "game/tools/KSActors.h"
#include "game/tools/KSBullet.h"
#include "game/tools/KSSpriteAnimTrack.h"

namespace qor {

void RegisterTools(engine::TypeRegistry& reg) {
  DFIGHT_MainMenuGUI::Register(reg);
  DFIGHT_OptionPanel::Register(reg);
  DonOrvo::Register(reg);
  KSBullet::Register(reg);
  KSGame::Register(reg);
  KSGroundTrigger::Register(reg);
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
}

}  // namespace qor
