/*
 * Runs a level-logic node that waits for the crane hook to come down on a barricade. Execute
 * announces the node and may show the direction arrow. Update then keeps the arrow in step with
 * the lever and polls StruckByTheHook each frame, and the first strike leads to Smash, which
 * clears the way and follows the exit.
 */
#include "game/levels/harbour/HookBarricade.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/LevelLogic.h"
#include "game/ui/HUDArrowDirection.h"
#include "game/levels/harbour/LVL_HARBOR_Gancio.h"
#include "game/levels/harbour/LVL_HARBOR_SwitchScript.h"

namespace qor {

// The base class runs first, and isEnabled is tested after it, so a node that is not enabled shows
// no arrow.
void LVL_HARBOR_HookBarricade::Execute() {
  LTrigger::Execute();
  if (!isEnabled) return;
  engine::Log::Info(name() + ": the way is barred, the crane's hook can break it");
  LevelLogic* l = logic.Get();
  if (HUDArrowDirection* arrow = l ? l->arrowDirection.Get() : nullptr; arrow && enableHUDArrow && forceArrowPosition) {
    arrow->direction = HUDArrowDirection::DIRECTION::DOWN;
    arrow->SetTarget(&forceArrowPosition->transform());
    arrow->Show(enableArrowSound);
    _arrowShown = true;
  }
}

// The hook's _hitting flag stays set for the whole strike, so polling once per frame can catch it.
// Half the size lies on either side of the node: the default 3 by 10 accepts up to 1.5 in x and 5
// in z. Height is ignored.
bool LVL_HARBOR_HookBarricade::StruckByTheHook() const {
  const LVL_HARBOR_Gancio* hook = gancio.Get();
  if (!hook || !hook->_hitting) return false;
  const engine::Vector3 d = hook->GetPosition() - transform().position();
  return std::fabs(d.x) <= size.x * 0.5f && std::fabs(d.z) <= size.z * 0.5f;
}

void LVL_HARBOR_HookBarricade::Update() {
  LTrigger::Update();
  if (!isEnabled || smashed || (Game::exists() && Game::instance()->isPaused())) return;
  // The arrow shows the way to the crane's lever only while nobody holds the lever.
  const auto* lever = forceArrowPosition ? forceArrowPosition->GetComponent<LVL_HARBOR_SwitchScript>() : nullptr;
  LevelLogic* l = logic.Get();
  if (HUDArrowDirection* arrow = l ? l->arrowDirection.Get() : nullptr; arrow && lever && enableHUDArrow) {
    // _arrowShown remembers the last state, so Show and Hide are called only when the lever
    // changes hands and not on every frame.
    if (!lever->_canInteract && _arrowShown) arrow->Hide();
    if (lever->_canInteract && !_arrowShown) arrow->Show(false);
    _arrowShown = lever->_canInteract;
  }
  if (StruckByTheHook()) Smash();
}

// Setting smashed first makes Update return early from now on, so the exit is followed only once.
// The exit comes last, when the crates and the obstacle are already gone.
void LVL_HARBOR_HookBarricade::Smash() {
  smashed = true;
  for (const auto& c : crates)
    if (engine::Object* o = c.Get()) o->SetActive(false);
  if (auto* obstacle = GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(false);
  if (AudioManager* audio = AudioManager::instance(); audio && !smashSound.empty())
    audio->PlayOneShot(smashSound, gameObject());
  engine::Log::Info(name() + ": smashed by the hook, GoOnSmash->" + GoOnSmash);
  LevelLogic* l = logic.Get();
  if (HUDArrowDirection* arrow = l ? l->arrowDirection.Get() : nullptr) arrow->Hide();
  FollowExit(GoOnSmash);
}

void LVL_HARBOR_HookBarricade::Register(engine::TypeRegistry& reg) {
  using B = LVL_HARBOR_HookBarricade;
  reg.Class<B>("LVL_HARBOR_HookBarricade")
      .Base<LTrigger>()
      .Field("gancio", &B::gancio)
      .Field("size", &B::size)
      .Field("crates", &B::crates)
      .Field("smashSound", &B::smashSound)
      .Field("GoOnSmash", &B::GoOnSmash);
}

}  // namespace qor
