#pragma once
#include <string>
#include <string_view>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/characters/CharacterDrawer.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace qor {

class Character;

/// The small steps the cutscene scripts are written in. Each is safe on a missing fighter or object
/// (it does nothing), so a scene without one of its actors still plays to its end. The heroes
/// themselves come from `LevelManager::Gorm()` and `LevelManager::Valix()`.
namespace steps {

using Anim = CharacterAnimation::Animation;

/// Turns the fighter to `d` and sets his current state's look vector to it, so the state keeps him so.
void Face(Character* c, const engine::Vector3& d);
/// `Face` along x: 1 right, -1 left.
void Face(Character* c, float x);
/// Turns the fighter to `d` only: his state's look vector stays what it was.
void Turn(Character* c, const engine::Vector3& d);
/// `Turn` along x: 1 right, -1 left.
void Turn(Character* c, float x);

/// Plays the drawer's cutscene clip `clip`.
void Clip(Character* c, const char* clip);
/// Plays the animation `a` from its start, at `fps` (0: the clip's own).
void Play(Character* c, Anim a, float fps = 0.0f);
/// Switches the fighter's navigation agent on or off.
void Agent(Character* c, bool on);
/// The drawer's fade out of the fighter, and its fade back in.
void FadeOutOf(Character* c);
void FadeInOf(Character* c);

/// Puts the fighter at `at` at once.
void Put(Character* c, const engine::Vector3& at);
/// A linear tween of the fighter to `to` over `seconds`.
void WalkTo(Character* c, const engine::Vector3& to, float seconds);
/// A linear tween of the fighter's x to `x` over `seconds`.
void WalkX(Character* c, float x, float seconds);
/// Switches the object on or off.
void Show(const engine::Ref<engine::Object>& o, bool on);
/// Switches the object, or the fighter's object, off.
void Deactivate(engine::Object* o);
void Deactivate(Character* c);

/// The fighter of the scene object `name`, or null.
Character* Named(std::string_view name);
/// Where the object is, or the origin without it.
engine::Vector3 PositionOf(const engine::Ref<engine::Object>& o);
/// The handler the game camera hangs from, or null.
engine::Transform* CameraHandler();

/// A fade of the whole screen to black (`out`) or back from it, over `seconds`.
void ScreenFade(bool out, float seconds);
/// A one-shot sound, unplaced or on the scene object `on`; an empty path plays nothing.
void OneShot(const std::string& path, engine::Object* on = nullptr);
/// A one-shot sound played at `at`.
void OneShotAt(const std::string& path, const engine::Vector3& at);

/// The hold while play is paused or the cutscene clock frozen.
engine::WaitAwaiter PauseWait();

/// A timed wait of scaled time, then the pause hold.
engine::Routine Wait(float seconds);

/// A script's log line: `Logged("X_Start")` writes "<script>: X_Start" at info level.
struct Logger {
  std::string_view script;
  void operator()(std::string_view what) const;
};

}  // namespace steps
}  // namespace qor
