#pragma once
#include "engine/scene/Component.h"
#include "game/ai/behaviourtree/BT.h"

namespace qor::ZBT {

/// A scene component that builds a tree in its own code: only the factory set, no behaviour.
class BTComponent : public engine::Component, public BTFactories {};

}  // namespace qor::ZBT
