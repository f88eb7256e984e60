/*
 * Implements the node kinds that wait for something: a hero's position or touch, a timeout, an
 * animation. Execute makes a node live, then Update and the collider callbacks watch for the
 * condition and follow the matching exit, with isEnabled as the gate. Following an exit can switch
 * the node off or run it again, so code that goes on afterwards tests the flag once more. Triggers
 * also share the level's single HUD arrow, which they reach through LevelLogic.
 */
#include "game/core/LogicNodes.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/Game.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/Cutscene.h"
#include "game/items/InteractiveItem.h"
#include "game/services/Options.h"
#include "game/ui/DialogManager.h"

namespace qor {

namespace {
// No game counts as not paused, so nodes also work in a scene without one.
bool Paused() {
  if (!Game::exists()) return false;
  Game* g = Game::instance();
  return g && g->isPaused();
}
}  // namespace

// ---- LTrigger ---------------------------------------------------------------------------------

HUDArrowDirection* LTrigger::Arrow() const {
  LevelLogic* l = logic.Get();
  return l ? l->arrowDirection.Get() : nullptr;
}

// Objects are switched before the exit is followed, so the next node finds them already in their
// new state.
void LTrigger::Fire(const std::string& exit, const char* what) {
  ActiveteDeactivateItems();
  FollowExit(exit);
  engine::Log::Info(name() + ": " + what + "->" + exit);
}

void LTrigger::Awake() {
  LogicItem::Awake();
  // The press-action exit is driven by the interactive item on the same object; the collider
  // callbacks only hide and show the arrow for it.
  if (auto* item = GetComponent<InteractiveItem>()) item->OnEnd.Subscribe(this, &LTrigger::OnInteraction);
}

void LTrigger::Execute() {
  LogicItem::Execute();
  // The base has just hidden the arrow, so it is shown again from here. When both exits are set,
  // the press-action block comes last and wins: the arrow points down at this trigger instead of
  // in the default direction.
  if (HUDArrowDirection* arrow = Arrow(); arrow && enableHUDArrow) {
    if (!GoOnEnter.empty()) {
      arrow->target.Reset();
      arrow->direction = DefaultDirection;
      arrow->Show(enableArrowSound);
    }
    if (!GoOnPressAction.empty()) {
      arrow->direction = HUDArrowDirection::DIRECTION::DOWN;
      arrow->SetTarget(&transform());
      arrow->Show(enableArrowSound);
    }
  }
  using D = OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS;
  const D difficulty = Options::instance().difficultyLevel.enumValue();
  // With only the easy flag, the checkpoint counts on EASY alone; with only the medium flag, on
  // every difficulty but EASY; with both, on all of them.
  if ((isEasyCheckpoint && difficulty == D::EASY) || (isMediumCheckpoint && difficulty != D::EASY))
    LevelLogic::currentCheckpoint = name();
}

void LTrigger::Update() {
  if (Paused() || !isEnabled) return;
  // Repeated each frame while live, so it replaces the target chosen in Execute.
  if (enableHUDArrow && forceArrowPosition)
    if (HUDArrowDirection* arrow = Arrow()) arrow->SetTarget(&forceArrowPosition->transform());
  // exists() is asked first because instance() would create a hub just for this poll.
  if (GoOnPassX && !GoOnEnter.empty() && LevelManager::exists()) {
    LevelManager* hub = LevelManager::instance();
    const float x = transform().position().x;
    Character* valix = hub->Hero(true, "a trigger's pass-x check");
    Character* gorm = hub->Hero(false, "a trigger's pass-x check");
    // One hero is enough, and a missing one does not count. The test is strict and works towards
    // greater x only: for a trigger at x = 12, a hero at 12.1 has passed and one at 12 has not.
    const bool passed = (valix && valix->transform().position().x > x) || (gorm && gorm->transform().position().x > x);
    if (passed) {
      Fire(GoOnEnter, "GoOnPassX");
      // The exit may have switched this node off, and then the timeout must not fire in the same
      // frame.
      if (!isEnabled) return;
    }
  }
  if (!GoOnTimeout.empty()) {
    t += engine::Time::deltaTime();
    if (t > timeout) {
      // Cleared before Fire, since the exit may lead back here. A node that stays live starts a
      // new full wait.
      t = 0;
      Fire(GoOnTimeout, "GoOnTimeout");
    }
  }
}

// The character must sit on the collider's own object; parents are not searched. A fighter led by
// the computer counts only if triggerableFromPlayerAI is set and it is on the GOOD side, so
// enemies do not set triggers off.
bool LTrigger::IsPlayer(engine::Collider& collider) const {
  Character* c = collider.gameObject() ? collider.gameObject()->GetComponent<Character>() : nullptr;
  if (!c) return false;
  CharacterCommander* commander = c->commander();
  if (dynamic_cast<CharacterCommander_PLAYER*>(commander)) return true;
  return triggerableFromPlayerAI && dynamic_cast<CharacterCommander_CPU*>(commander) &&
         c->faction == Character::Faction::GOOD;
}

void LTrigger::OnTriggerEnter(engine::Collider& other) {
  if (Paused() || !isEnabled || GoOnEnter.empty() || !IsPlayer(other)) return;
  Fire(GoOnEnter, "GoOnEnter");
}

void LTrigger::OnTriggerStay(engine::Collider& other) {
  if (Paused() || !isEnabled || GoOnPressAction.empty() || !IsPlayer(other)) return;
  // Hidden as long as a player stands inside; OnTriggerExit brings it back.
  if (HUDArrowDirection* arrow = Arrow()) arrow->Hide();
}

void LTrigger::OnTriggerExit(engine::Collider& other) {
  if (Paused() || !isEnabled) return;
  // The arrow comes back before the leave exit is followed, so a node run by that exit has the
  // last word on it.
  if (!GoOnPressAction.empty())
    if (HUDArrowDirection* arrow = Arrow()) arrow->Show(enableArrowSound);
  if (!GoOnLeave.empty() && IsPlayer(other)) Fire(GoOnLeave, "GoOnLeave");
}

void LTrigger::OnCheckpointIsLoaded() {
  // Disabling goes first, so an object in both lists ends up active, the reverse of
  // ActiveteDeactivateItems.
  for (auto& o : DisableOnCheckPointStart)
    if (o) o->SetActive(false);
  for (auto& o : EnableOnCheckPointStart)
    if (o) o->SetActive(true);
}

void LTrigger::OnInteraction(InteractiveItem* item) {
  Fire(GoOnPressAction, "GoOnPressAction");
  // Only the component is handed to Destroy, not its game object, and only after the exit has been
  // followed.
  if (item) engine::Object::Destroy(item);
}

void LEndLevel::Execute() {
  // The game enters its level-complete state before the node's own steps and exits run.
  if (Game* g = Game::instance()) g->LevelCompleteState();
  LTrigger::Execute();
}

// ---- LAnimation, LCollider, LCutsecene --------------------------------------------------------

void LAnimation::Awake() {
  LogicItem::Awake();
  animation = GetComponent<engine::AnimationPlayer>();
}

void LAnimation::Execute() {
  LogicItem::Execute();
  // A GoOnEnable exit may have switched the node off inside the base call, and then the animation
  // does not start.
  if (isEnabled)
    if (engine::AnimationPlayer* a = animation.Get()) a->Play();
}

void LAnimation::Update() {
  engine::AnimationPlayer* a = animation.Get();
  if (!isEnabled || !a) return;
  // The frame exit is tested against the player's time and comes before the end exit. If it
  // switches the node off, the end exit is not followed as well.
  if (!GoOnAnimationFrame.empty() && a->time() > animFrame) {
    FollowExit(GoOnAnimationFrame);
    if (!isEnabled) return;
  }
  if (!GoOnEndAnimation.empty() && !a->IsPlaying()) FollowExit(GoOnEndAnimation);
}

void LCollider::Awake() {
  LogicItem::Awake();
  navMeshObstacle = GetComponent<engine::NavMeshObstacle>();
  // Until the node runs, the obstacle holds the opposite state: with colliderEnabledOnExecute true
  // it starts off and is switched on by Execute.
  if (auto* o = navMeshObstacle.Get()) o->SetEnabled(!colliderEnabledOnExecute);
}

// Does not call the base, so time scale, arrow, camera, music and hero positions stay untouched.
// The obstacle is switched before GoOnEnable is followed, so the next node meets the new state.
void LCollider::Execute() {
  if (!logic) return;
  isEnabled = true;
  if (auto* o = navMeshObstacle.Get()) o->SetEnabled(colliderEnabledOnExecute);
  if (!GoOnEnable.empty()) FollowGoOnEnable();
}

void LCutsecene::SkipCutscene() {
  if (auto* c = dynamic_cast<Cutscene*>(this)) {
    // Jumps to just before the end instead of ending it here: a 12 s cutscene continues at 11.99
    // s. A node that is not a Cutscene is left alone.
    c->Timer = c->duration - 0.01f;
    // The skipped talk must not stay on screen; no service made just for this.
    if (DialogManager* dialogs = DialogManager::Current()) dialogs->HideBaloon();
  }
}

// Each kind names its direct base and adds only its own fields; LEndLevel builds on LTrigger, the
// others on LogicItem, which has its own Register.
void RegisterLogicNodes(engine::TypeRegistry& reg) {
  reg.Class<LTrigger>("LTrigger")
      .Base<LogicItem>()
      .Field("GoOnPassX", &LTrigger::GoOnPassX)
      .Field("GoOnEnter", &LTrigger::GoOnEnter)
      .Field("GoOnLeave", &LTrigger::GoOnLeave)
      .Field("GoOnPressAction", &LTrigger::GoOnPressAction)
      .Field("GoOnTimeout", &LTrigger::GoOnTimeout)
      .Field("enableHUDArrow", &LTrigger::enableHUDArrow)
      .Field("forceArrowPosition", &LTrigger::forceArrowPosition)
      .Field("timeout", &LTrigger::timeout)
      .Field("DefaultDirection", &LTrigger::DefaultDirection)
      .Field("triggerableFromPlayerAI", &LTrigger::triggerableFromPlayerAI)
      .Field("isEasyCheckpoint", &LTrigger::isEasyCheckpoint)
      .Field("isMediumCheckpoint", &LTrigger::isMediumCheckpoint)
      .Field("enableArrowSound", &LTrigger::enableArrowSound)
      .Field("DisableOnCheckPointStart", &LTrigger::DisableOnCheckPointStart)
      .Field("EnableOnCheckPointStart", &LTrigger::EnableOnCheckPointStart);
  reg.Class<LEndLevel>("LEndLevel")
      .Base<LTrigger>()
      .Field("loadNextSceneWithoutLoadingScreen", &LEndLevel::loadNextSceneWithoutLoadingScreen);
  reg.Class<LAnimation>("LAnimation")
      .Base<LogicItem>()
      .Field("GoOnEndAnimation", &LAnimation::GoOnEndAnimation)
      .Field("GoOnAnimationFrame", &LAnimation::GoOnAnimationFrame)
      .Field("animFrame", &LAnimation::animFrame);
  reg.Class<LCollider>("LCollider")
      .Base<LogicItem>()
      .Field("colliderEnabledOnExecute", &LCollider::colliderEnabledOnExecute);
  reg.Class<LSwitchCharacter>("LSwitchCharacter")
      .Base<LogicItem>()
      .Field("switchEnabledOnExecute", &LSwitchCharacter::switchEnabledOnExecute);
  reg.Class<LGameArea>("LGameArea").Base<LogicItem>();
  reg.Class<LCutsecene>("LCutsecene").Base<LogicItem>().Field("GoOnCutsceneEnd", &LCutsecene::GoOnCutsceneEnd);
}

}  // namespace qor
