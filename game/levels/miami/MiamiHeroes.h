#pragma once
#include "engine/base/Math.h"
#include "engine/time/Routine.h"

namespace qor {

class Character;
class IInput;

/// The heroes of the Miami level and what its partner scripts do with them.
namespace miami {

bool IsCpu(const Character* c);
bool IsHuman(const Character* c);
IInput* InputOf(const Character* c);
/// A pause step: holds while the game is paused.
engine::WaitAwaiter Hold();
/// One step of a walk to `point`: within 0.25 units the hero's input is zeroed and he is put on the
/// point (true: placed); otherwise his input source is switched off and his move and look vectors
/// point at the first nav-mesh path node toward it (the point itself without a path).
bool StepTo(Character* c, const engine::Vector3& point);
/// Clears `lookInAir` and drops what the hero holds (force 1): ready to be walked.
void ReadyToWalk(Character* c);

}  // namespace miami
}  // namespace qor
