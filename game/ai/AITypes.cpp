/*
 * Gathers the registration of the flow-chart classes into one call: the ZFC library goes first,
 * then each group of node classes adds its own to the same registry.
 */
#include "game/ai/AITypes.h"

#include "game/ai/flowchart/AINode.h"
#include "game/ai/nodes/EnemyFatNodes.h"
#include "game/ai/nodes/ItemNodes.h"
#include "game/ai/nodes/LabStealthNodes.h"
#include "game/ai/nodes/PartnerNodes.h"
#include "game/ai/nodes/SlotNodes.h"
#include "game/ai/nodes/SmallNodes.h"

namespace qor {

void RegisterAITypes(engine::TypeRegistry& reg) {
  ZFC::Register(reg);
  RegisterSlotNodes(reg);
  RegisterSmallNodes(reg);
  RegisterItemNodes(reg);
  RegisterPartnerNodes(reg);
  RegisterEnemyFatNodes(reg);
  RegisterLabStealthNodes(reg);
}

}  // namespace qor
