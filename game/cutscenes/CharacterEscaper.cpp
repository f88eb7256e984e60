/*
 * Runs characters along waypoint paths without their navigation agents. Escape starts StartAll on
 * Game, which puts one character after another on the first point of a path and launches a
 * separate EscapeOne routine for each, so several run at once. EscapeOne tweens its character from
 * point to point and then hands him back idle, with his agent on.
 */
#include "game/cutscenes/CharacterEscaper.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/Game.h"
#include "game/cutscenes/CutsceneSteps.h"

namespace qor {

using engine::Vector3;

using steps::Agent;
using steps::PauseWait;
using steps::Play;

void CharacterEscaper::Escape() {
  if (Game* g = Game::instance()) g->StartRoutine(StartAll(), this);
}

engine::Routine CharacterEscaper::StartAll() {
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    // The entry is copied, so later changes to enemies do not affect this pass.
    const CharEscape e = enemies[i];
    Character* c = e.character.Get();
    PathEscape* path = e.pathEscape.Get();
    // The index must stay below size(), which relies on the integer Range excluding its upper
    // bound.
    if (!path && !wayPoints.empty())
      path = wayPoints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(wayPoints.size())))].Get();
    // Just the first point is checked here; EscapeOne checks the later ones leg by leg.
    if (!c || !path || path->wayPoints.empty() || !path->wayPoints[0]) {
      // Scene data without a path for this one: he stays where he is.
      engine::Log::Warning("CharacterEscaper: no path for escaper " + std::to_string(i) + " of " + gameObject()->name);
    } else {
      // Switched off first, so the agent does not contend with the jump to the start or with the
      // tweens. EscapeOne switches it on again at the end.
      Agent(c, false);
      c->transform().SetPosition(path->wayPoints[0]->transform().position());
      Play(c, CharacterAnimation::Animation::RUN);
      if (Game* g = Game::instance())
        g->StartRoutine(EscapeOne(e.character, path->wayPoints, e.DeactivateOnFinish, speed));
    }
    // The wait also follows a skipped escaper, so the rhythm of the others stays the same.
    co_await engine::WaitForSeconds(timeBetweenStarts);
    co_await PauseWait();
  }
}

// Takes its arguments by value because the routine lives on after the caller's references may be
// gone. The character is looked up afresh after each wait, as he can be destroyed in between.
engine::Routine CharacterEscaper::EscapeOne(engine::Ref<Character> character,
                                            std::vector<engine::Ref<engine::Object>> points, bool deactivateOnFinish,
                                            float speed) {
  // Writing i + 1 < size() keeps an empty list from wrapping around. A path of one point has no
  // legs and goes straight to the finish.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Character* c = character.Get();
    if (!c || !points[i] || !points[i + 1]) co_return;
    const Vector3 o = engine::Random::insideUnitSphere();
    const Vector3 from = points[i]->transform().position();
    Vector3 target = points[i + 1]->transform().position();
    // Shifts the target by up to one unit in x and z so runners on the same path spread out. The
    // height stays that of the waypoint.
    target.x += o.x;
    target.z += o.z;
    c->SetDirection(from.x < target.x ? Vector3(1, 0, 0) : Vector3(-1, 0, 0));
    // Timed from the waypoint, not from where he stands.
    const float time = speed > 0.0f ? glm::distance(from, target) / speed : 0.0f;
    // A 20 unit leg at speed 10 takes 2 seconds. The wait below uses the same time, so the next
    // leg starts as this one ends.
    engine::Tweens::Move(c->transform(), target, time).SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(time);
    co_await PauseWait();
  }
  Character* c = character.Get();
  if (!c) co_return;
  if (deactivateOnFinish) c->gameObject()->SetActive(false);
  Play(c, CharacterAnimation::Animation::IDLE);
  Agent(c, true);
}

void PathEscape::Register(engine::TypeRegistry& reg) {
  reg.Class<PathEscape>("PathEscape")
      .Base<engine::Component>()
      .Field("wayPoints", &PathEscape::wayPoints)
      .Field("minTime", &PathEscape::minTime)
      .Field("maxTime", &PathEscape::maxTime);
}

void CharacterEscaper::Register(engine::TypeRegistry& reg) {
  reg.Class<CharEscape>("CharEscape")
      .Field("character", &CharEscape::character)
      .Field("DeactivateOnFinish", &CharEscape::DeactivateOnFinish)
      .Field("pathEscape", &CharEscape::pathEscape);
  reg.Class<CharacterEscaper>("CharacterEscaper")
      .Base<engine::Component>()
      .Field("enemies", &CharacterEscaper::enemies)
      .Field("wayPoints", &CharacterEscaper::wayPoints)
      .Field("speed", &CharacterEscaper::speed)
      .Field("timeBetweenStarts", &CharacterEscaper::timeBetweenStarts)
      .Method("Escape", &CharacterEscaper::Escape);
}

void RegisterCharacterEscaper(engine::TypeRegistry& reg) {
  PathEscape::Register(reg);
  CharacterEscaper::Register(reg);
}

}  // namespace qor
