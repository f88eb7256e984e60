#pragma once
#include <memory>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/ai/flowchart/AINode.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class LVL_LUNAPARK_MiniRocketRail;
class MOVETO_SCENEOBJECT;
class PickableItem;

/// The computer Valix in the fun-park boss fight: fetches the rocket, carries it to the rail and
/// puts it on, drops anything else he holds, and gets out of the way of the boss's charge. Its
/// answer is always no.
class MG_VALIX_LUNAPARKBOSS_NODE : public ZFC::YesNo {
 public:
  engine::Ref<PickableItem> _rocket;
  engine::Ref<LVL_LUNAPARK_MiniRocketRail> _rocketRail;
  engine::Ref<Character> _boss;

  void Initialize() override;
  void Do() override;
  /// One step of `character` toward `target` on the navigation mesh; zero (and the character put
  /// on the target) when this frame's step would pass it.
  static engine::Vector3 GetMoveVector(Character& character, const engine::Vector3& target);
  static void Register(engine::TypeRegistry& reg);
};

/// The computer Gorm in the fun-park boss fight: works the rail while the boss stands open, hits
/// him while he reels from the rocket, and gets out of the way of his charge. Always no.
class MG_GORM_LUNAPARKBOSS_NODE : public ZFC::YesNo {
 public:
  engine::Ref<LVL_LUNAPARK_MiniRocketRail> _rocketRail;
  engine::Ref<Character> _boss;
  std::shared_ptr<MOVETO_SCENEOBJECT> _moveToBoss;

  void Initialize() override;
  void Do() override;
  static void Register(engine::TypeRegistry& reg);
};

/// The computer Valix at the carousel: up onto a cabin's roof and back down to the switch. Always no.
class MG_VALIX_LUNAPARKHORSES_NODE : public ZFC::YesNo {
 public:
  std::shared_ptr<MOVETO_SCENEOBJECT> moveToCat;
  std::shared_ptr<MOVETO_SCENEOBJECT> moveToSwitch;
  bool _touchedTheSky = false;

  void Initialize() override;
  void Do() override;
  static void Register(engine::TypeRegistry& reg);
};

/// The boss is charging and the fighter within 6 units: away from him, running within 4.
void LunaParkChargeDodge(const Character& fighter, const Character* boss, InputState& input);

}  // namespace qor
