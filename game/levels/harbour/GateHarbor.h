#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The harbour's sliding gate: it slides between its two marks in 2 s; while it moves a lever's
/// throw is ignored.
class GateHarbor : public engine::Component {
 public:
  engine::Ref<engine::Object> closePos, openPos;
  bool isMoving = false;
  std::string openSound, closeSound;
  engine::EventInstance eventGate;

  void Open();
  void Close();
  /// True once the gate stands at its open mark.
  [[nodiscard]] bool IsOpen() const;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Slide(engine::Ref<engine::Object> target, std::string sound);
};

}  // namespace qor
