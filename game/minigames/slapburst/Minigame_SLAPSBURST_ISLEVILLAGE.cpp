/*
 * Runs the slap brawl with one extra condition on winning: a full bar counts only while the
 * cutscene script's nemiciNellaCapanna is set. Update replaces the shared brawl's frame check so
 * that CanWin decides, and AtThrowPlace, reached from the shared ThrowEnemy, blows dust at the
 * drawn point. The flag is only read here, so the brawl depends on the script to set it.
 */
#include "game/minigames/slapburst/Minigame_SLAPSBURST_ISLEVILLAGE.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/cutscenes/LVL_ISLE_CutsceneScript.h"
#include "game/minigames/MinigameSliders.h"

namespace qor {

bool Minigame_SLAPSBURST_ISLEVILLAGE::CanWin() const {
  const MinigameVerorBurstSlider* bar = verorSlider.Get();
  const LVL_ISLE_CutsceneScript* script = cutsceneScript.Get();
  return bar && bar->Percentage() >= 100.0f && script && script->nemiciNellaCapanna;
}

void Minigame_SLAPSBURST_ISLEVILLAGE::Update() {
  // Calls Minigame::Update directly and not SlapBurstBrawl::Update, whose own check would win on a
  // full bar alone.
  Minigame::Update();
  if (!canProcessInput) return;
  PauseIfNoJoystick();
  if (slapburstSound) slapburstSound->SetVerorStage();
  const MinigameVerorBurstSlider* bar = verorSlider.Get();
  if (!bar) return;
  // A full bar before the henchmen are inside wins nothing: the brawl goes on and the bar drains.
  if (CanWin())
    Win();
  else if (bar->Percentage() <= 0.0f)
    Fail();
}

engine::Vector3 Minigame_SLAPSBURST_ISLEVILLAGE::AtThrowPlace(std::size_t place) {
  if (engine::ParticleSystem* dust = windowParticle.Get()) {
    // A place without an object leaves the dust where it last was, and it still emits.
    if (const engine::Object* at = place < ThrowPoints.size() ? ThrowPoints[place].go.Get() : nullptr)
      dust->transform().SetPosition(at->transform().position());
    for (engine::ParticleSystem* ps : dust->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
      ps->Emit(engine::Random::Range(0, 30));
  }
  return engine::Random::insideUnitSphere();
}

void Minigame_SLAPSBURST_ISLEVILLAGE::Register(engine::TypeRegistry& reg) {
  reg.Class<Minigame_SLAPSBURST_ISLEVILLAGE>("Minigame_SLAPSBURST_ISLEVILLAGE")
      .Base<SlapBurstBrawl>()
      .Field("cutsceneScript", &Minigame_SLAPSBURST_ISLEVILLAGE::cutsceneScript);
}

}  // namespace qor
