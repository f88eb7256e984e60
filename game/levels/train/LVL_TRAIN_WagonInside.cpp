/*
 * Resumes the wagon scene by activation alone: enabling the component passes its sound mode to the
 * cutscene script.
 */
#include "game/levels/train/LVL_TRAIN_WagonInside.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/cutscenes/LVL_WESTERN_TRAIN_CutsceneScript.h"

namespace qor {

void LVL_TRAIN_WagonInside::OnEnable() {
  if (LVL_WESTERN_TRAIN_CutsceneScript* s = script.Get()) s->ResumeInsideWagon(static_cast<int>(sound));
  else engine::Log::Error("LVL_TRAIN_WagonInside: no cutscene script to resume the wagon with");
}

void LVL_TRAIN_WagonInside::Register(engine::TypeRegistry& reg) {
  using W = LVL_TRAIN_WagonInside;
  // The script reference must be set before the component is enabled, as OnEnable reads it at once
  // and otherwise only logs an error.
  reg.Class<W>("LVL_TRAIN_WagonInside")
      .Base<engine::Component>()
      .Field("script", &W::script)
      .Field("sound", &W::sound);
}

}  // namespace qor
