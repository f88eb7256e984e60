#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Renderer;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CharacterDrawer;

/// Blinks its object and then destroys it: items flying off a broken stack, objects spawned in boss
/// fights. Works without renderer or drawer too (it then only waits and destroys).
class FlashDestroyer : public engine::Component {
 public:
  /// Mean wait before the blinking, in seconds (the wait is drawn within half a second of it).
  float maxTime = 2.0f;

  /// Shows or hides the renderer and the drawer, whichever are there.
  void VisibilityToggle(bool toggle);

  void Start() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  static engine::Routine Blink(engine::Ref<FlashDestroyer> self, float firstWait);

  engine::Ref<engine::Renderer> _renderer;
  engine::Ref<CharacterDrawer> _characterDrawer;
};

/// Flips its renderer on and off every `wait` seconds, for ever.
class FlashRenderer : public engine::Component {
 public:
  /// Seconds between flips.
  float wait = 1.0f;

  void Start() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  static engine::Routine Flip(engine::Ref<FlashRenderer> self);

  engine::Ref<engine::Renderer> _renderer;
};

/// Destroys its object `timer` seconds after start.
class SelfDestruction : public engine::Component {
 public:
  float timer = 0.0f;

  void Start() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
