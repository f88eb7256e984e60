#pragma once
// Small helpers the plane boss fight's pieces share.
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"

namespace engine {
class Component;
class SpriteAnimator;
}  // namespace engine

namespace qor {

class Character;

namespace plane {
/// The chosen difficulty as 0 (easy), 1 (medium) or 2 (hard).
[[nodiscard]] int Difficulty();
/// The hero's current state is a dead one (no current state: alive).
[[nodiscard]] bool IsDead(const Character* c);
/// The hero's current state is a knock-down or a dead one.
[[nodiscard]] bool IsDownOrDead(const Character* c);
void OneShot(const std::string& path);
void PlayClip(const engine::Ref<engine::SpriteAnimator>& a, const char* clip);
/// Starts `r` on the play state's `Game` (it outlives `owner`, which only names it).
engine::RoutineHandle RunOnGame(engine::Routine r, engine::Component* owner);
void StopOnGame(engine::RoutineHandle h);
/// The one `Game::StopOnPause` wait every timed step of the fight is followed by.
[[nodiscard]] engine::WaitAwaiter PauseHold();
}  // namespace plane

}  // namespace qor
