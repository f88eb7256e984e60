#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "game/core/LogicItem.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;

/// An enemy group of the level logic. So far only what the level hub counts; waves, release and
/// exits come with the level flow.
class LEnemyGroup : public LogicItem {
 public:
  /// The group now fighting; none between fights.
  static inline engine::Ref<LEnemyGroup> current;

  std::string GoOnKillAll;
  std::string GoOnKillAtLeast;
  /// The group's fighters (scene data).
  std::vector<engine::Ref<Character>> enemies;
  /// The horde that follows this one, or none.
  engine::Ref<LEnemyGroup> nextHorde;

  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
