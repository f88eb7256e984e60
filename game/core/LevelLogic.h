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
  /// Validates the graph (duplicate names, exits naming no node); only logs.
  bool CheckLogic();
  [[nodiscard]] bool logicItemExists(const std::string& name) const;
  engine::Routine FadeIn();

  static void Register(engine::TypeRegistry& reg);

 private:
  void PlaceAtCheckpoint(engine::Object& checkpoint);
};

}  // namespace qor
