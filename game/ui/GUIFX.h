#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Entrance accents of a menu sprite through the "Qor/GenericGUIFX" shader: a blinking border that
/// fades out, and a colour flash that fades out. Several may run at once.
class GUIFX : public engine::Component {
 public:
  /// Nothing when the object is inactive (it does not start later either).
  void FX_Enter_PULSE(const engine::Color& color, float delay, float duration);
  void FX_Enter_FLASH(const engine::Color& color, float delay, float duration);

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Pulse(engine::Color color, float delay, float duration);
  engine::Routine Flash(engine::Color color, float delay, float duration);
};

}  // namespace qor
