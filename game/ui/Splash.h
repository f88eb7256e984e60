#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The splash scene: two logos rise and fade one after the other (a held key shortens each to its
/// fading out), then the bootstrap scene "MAIN" loads.
class Splash : public engine::Component {
 public:
  /// The maker's logo, then the game's.
  engine::Ref<engine::TextMeshBase> sorvane;
  engine::Ref<engine::TextMeshBase> gorm;

  void Start() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Sequence();
  engine::Routine Fade(engine::Ref<engine::TextMeshBase> logo);
};

}  // namespace qor
