#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The combat director of a level (object "_DIRECTOR"). So far only its existence; the rules and
/// the hand-over of input come with the fighters.
class Director : public engine::Component {
 public:
  /// The registered director, else the scene's, else a new one on "_DIRECTOR".
  static Director* instance();

  void Awake() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  static inline engine::Ref<Director> _instance;
};

}  // namespace qor
