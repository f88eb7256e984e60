#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/levels/train/LVL_TRAIN_Audio.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class LVL_WESTERN_TRAIN_CutsceneScript;

/// Inside a wagon after a restart at its checkpoint: the fall or the wagon change that would have
/// switched the train's sound to the wagon's and set the wagon rocking is not played again, so this
/// does it when the checkpoint switches it on.
class LVL_TRAIN_WagonInside : public engine::Component {
 public:
  engine::Ref<LVL_WESTERN_TRAIN_CutsceneScript> script;
  LVL_TRAIN_Audio::TRAINSFX sound = LVL_TRAIN_Audio::TRAINSFX::INTERN0;

  void OnEnable() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
