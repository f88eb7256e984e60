#pragma once
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The component of a ledge that fighters jump across or onto. Only its presence is read so far;
/// the edge queries come with the level objects.
class JumpableElement : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
