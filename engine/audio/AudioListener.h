#pragma once
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// Puts the audio listener on its object (the camera) while it is enabled.
class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeRegistry& reg);
};

}  // namespace engine
