#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The inscription typed before a new game, always in Italian; a held key after two seconds or
/// its confirm button ends it.
class VelbricText : public engine::Component {
 public:
  /// Receives the typed text.
  engine::Ref<engine::TextMeshBase> text;
  /// Shown once more than 50 characters are typed (optional).
  engine::Ref<engine::Object> confirmButton;
  /// Raised once when the inscription ends; its subscribers are dropped then.
  engine::Event<> OnEnd;

  /// Ends the inscription: raises `OnEnd` and deactivates the object.
  void End();
  /// Scaled seconds the inscription has been active (kept over re-enables).
  [[nodiscard]] float activeTime() const { return _time; }

  void OnEnable() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Type();
  float _time = 0.0f;
};

}  // namespace qor
