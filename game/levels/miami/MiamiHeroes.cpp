/*
 * Helpers shared by the level's partner scripts: they tell who controls a hero, reach his input
 * and steer him along the navigation path by writing move vectors. StepTo is meant to be called
 * once per frame until it returns true.
 */
#include "game/levels/miami/MiamiHeroes.h"

#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/Game.h"
#include "game/core/IInput.h"
#include "game/core/InputState.h"
#include "game/core/Utils.h"
#include "engine/scene/Transform.h"

namespace qor::miami {

// A hero without a commander is neither CPU nor human, so the two tests are not opposites.
bool IsCpu(const Character* c) { return c && dynamic_cast<const CharacterCommander_CPU*>(c->commander()); }
bool IsHuman(const Character* c) { return c && dynamic_cast<const CharacterCommander_PLAYER*>(c->commander()); }
IInput* InputOf(const Character* c) { return c && c->commander() ? c->commander()->input() : nullptr; }
engine::WaitAwaiter Hold() { return engine::WaitFor(Game::stopOnPause()); }

bool StepTo(Character* c, const engine::Vector3& point) {
  IInput* in = InputOf(c);
  // Reporting true for a missing hero or input lets walking loops end instead of spinning forever.
  if (!c || !in) return true;
  const engine::Vector3 at = c->transform().position();
  if (glm::distance(at, point) <= 0.25f) {
    in->state().moveVector = in->state().lookVector = engine::Vector3(0.0f);
    c->transform().SetPosition(point);
    return true;
  }
  in->set_active(false);
  bool found = false;
  const engine::Vector3 node = Utils::GetFirstPathNode(at, point, found);
  engine::Vector3 d = node - at;  // the point itself without a path
  // Normalising a nearly zero vector would divide by about zero and put NaN into the input, so he
  // stands still for that step.
  d = glm::length(d) <= 1e-5f ? engine::Vector3(0.0f) : glm::normalize(d);
  in->state().moveVector = in->state().lookVector = d;
  return false;
}

void ReadyToWalk(Character* c) {
  CharacterInteractions* i = c ? c->interactions() : nullptr;
  if (!i) return;
  i->lookInAir = false;
  // A character without an interactions component is left untouched.
  i->DropAllItems(1.0f);
}

}  // namespace qor::miami
