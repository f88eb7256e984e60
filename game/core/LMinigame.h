#pragma once
#include <string_view>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// A minigame node of the level logic. So far only the running one; entering, leaving and the
/// player-change handling come with the level flow.
class LMinigame : public engine::Component {
 public:
  /// The minigame now running; none otherwise.
  static inline engine::Ref<LMinigame> current;

  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
