#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// A barrel rolling left along the road of a chase; destroyed (by a hit, or when it has rolled out of
/// the way) it tells its listeners first, then removes itself.
class RollingBarrel : public engine::Component {
 public:
  /// Units per second to the left.
  float speed = 12.0f;
  /// Seconds it rolls before it removes itself.
  float lifeTime = 8.0f;
  engine::Event<RollingBarrel*> OnExplode;

  /// Raises `OnExplode`, then removes the barrel (once).
  void Destroy();
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  float _time = 0.0f;
  bool _destroyed = false;
};

}  // namespace qor
