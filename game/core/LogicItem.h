#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Object;
}  // namespace engine

namespace qor {

class LevelLogic;
class EnvironmentAudio;

/// Base of every level-logic node: a scene object whose name is the node's name; exits are string
/// fields naming the next node.
class LogicItem : public engine::Component {
 public:
  bool DisableOnExit = true;
  std::string GoOnEnable;
  engine::Ref<engine::Object> TempGormSafePos;
  engine::Ref<engine::Object> TempValixSafePos;
  std::string cameraArea;
  engine::Ref<EnvironmentAudio> environmentAudio;
  std::string music;
  float musicVolume = 1.0f;
  bool StopMusic = false;
  std::vector<engine::Ref<engine::Object>> ActivateObjects;
  std::vector<engine::Ref<engine::Object>> DeactivateObjects;

  [[nodiscard]] bool IsEnabled() const { return isEnabled; }
  void Awake() override;
  /// Runs the node; kinds call the base first.
  virtual void Execute();
  void ActiveteDeactivateItems();
  /// Follows an exit: the node stays live unless it disables on exit, then the exit's node runs.
  void FollowExit(const std::string& exit);
  /// Whether the node's Execute is under way (a GoOnEnable chain may lead back to it).
  [[nodiscard]] bool IsExecuting() const { return _executing > 0; }

  static void Register(engine::TypeRegistry& reg);

 protected:
  /// Follows `GoOnEnable` like FollowExit; a node it leads back to while that node still runs is
  /// not run again.
  void FollowGoOnEnable();

  bool isEnabled = false;
  engine::Ref<LevelLogic> logic;

 private:
  friend class LevelLogic;
  int _executing = 0;
};

}  // namespace qor
