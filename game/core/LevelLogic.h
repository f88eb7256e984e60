#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class LogicItem;
class LAnimation;
class LCollider;
class LCutsecene;
class LEnemyGroup;
class CameraArea;
class LMinigame;
class LSwitchCharacter;
class LTrigger;
class HUDArrowDirection;

/// The level script: gathers the scene's logic nodes, checks their links, fades in, places the camera
/// and the heroes at the checkpoint and runs nodes by name.
class LevelLogic : public engine::Component {
 public:
  static inline engine::Ref<LevelLogic> Instance;
  static inline std::string currentLogicItemName;
  /// The node the level resumes at; survives scene reloads.
  static inline std::string currentCheckpoint = "TR_START";

  std::string startNode;
  std::vector<engine::Ref<LAnimation>> animations;
  std::vector<engine::Ref<LCollider>> colliders;
  std::vector<engine::Ref<LCutsecene>> cutscenes;
  std::vector<engine::Ref<LEnemyGroup>> enemygroups;
  std::vector<engine::Ref<CameraArea>> gameareas;
  std::vector<engine::Ref<LMinigame>> minigames;
  std::vector<engine::Ref<LSwitchCharacter>> charSwitches;
  std::vector<engine::Ref<LTrigger>> triggers;
  engine::Ref<HUDArrowDirection> arrowDirection;
  engine::Ref<CameraArea> previousArea;
  engine::Ref<LogicItem> currentLogicItem;
  std::vector<std::string> names;

  void Start() override;
  void OnDestroy() override;
  void Init();
  /// Runs the node of that name (inside this call) and returns it; none when no node has the name
  /// or it is a camera area (which only becomes the current area).
  LogicItem* GoTo(const std::string& name);
  /// GoTo for a node's GoOnEnable exit: a node whose own Execute still runs is not run again (the
  /// chain has looped back to it); that is logged and none is returned.
  LogicItem* GoToFromGoOnEnable(const std::string& name);
  /// Validates the graph (duplicate names, exits naming no node, GoOnEnable loops); only logs.
  bool CheckLogic();
  [[nodiscard]] bool logicItemExists(const std::string& name) const;
  engine::Routine FadeIn();

  static void Register(engine::TypeRegistry& reg);

 private:
  struct Target {
    LogicItem* item = nullptr;
    CameraArea* area = nullptr;
  };
  /// The node GoTo(name) runs: the first match kind by kind in the search order.
  [[nodiscard]] Target Lookup(const std::string& name) const;
  LogicItem* Run(const std::string& name, bool viaGoOnEnable);
  /// The first GoOnEnable chain that comes back to one of its nodes, as "A -> B -> A"; "" when none.
  [[nodiscard]] std::string FindGoOnEnableLoop() const;
  void PlaceAtCheckpoint(engine::Object& checkpoint);
};

}  // namespace qor
