/*
 * Lays a ring of particle systems around a duel target, so that one radius drives both the
 * circle's shape and the distance of its four marks.
 */
#include "game/minigames/duel/DuelTargetParticle.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/minigames/duel/Minigame_Duel.h"

namespace qor {

void DuelTargetParticle::SetTarget(const DuelTarget& target, float r) {
  if (const engine::Object* aim = target.target.Get()) transform().SetPosition(aim->transform().position());
  _radius = r;
  if (engine::ParticleSystem* c = circle.Get()) c->SetShapeRadius(r);
  // Offsets are local to the marks' parent: r = 2 puts top at (0, 2, 0) and left at (-2, 0, 0).
  const std::pair<engine::Ref<engine::ParticleSystem>*, engine::Vector3> marks[] = {
      {&top, {0, r, 0}}, {&bot, {0, -r, 0}}, {&right, {r, 0, 0}}, {&left, {-r, 0, 0}}};
  for (const auto& [mark, at] : marks)
    if (engine::ParticleSystem* p = mark->Get()) p->transform().SetLocalPosition(at);
  // Activation comes last, so the ring shows up already placed and sized.
  gameObject()->SetActive(true);
}

void DuelTargetParticle::Register(engine::TypeRegistry& reg) {
  reg.Class<DuelTargetParticle>("DuelTargetParticle")
      .Base<engine::Component>()
      .Field("circle", &DuelTargetParticle::circle)
      .Field("top", &DuelTargetParticle::top)
      .Field("right", &DuelTargetParticle::right)
      .Field("bot", &DuelTargetParticle::bot)
      .Field("left", &DuelTargetParticle::left);
}

}  // namespace qor
