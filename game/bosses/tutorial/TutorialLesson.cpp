/*
 * Carries the course that both lessons share and the helpers that steer a hero from outside his
 * own input. Execute makes sure Start has run, lets the lesson's RunMinigame call Prepare, and
 * locks hero switching and joining. Prepare brings in the enemy, holds both heroes and calls
 * StartOpening; the lesson itself moves state to RUNNING, which lets Update through to
 * MinigameUpdate. Finish undoes the hold and the locks and leaves the node by Exit.
 */
#include "game/bosses/tutorial/TutorialLesson.h"

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/IInput.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/HUDArrowDirection.h"
#include "game/ui/HUDButtonHint.h"
#include "game/ui/HUDManager.h"

namespace qor {

namespace lesson {

void Face(Character* c, float x) {
  if (!c) return;
  const engine::Vector3 d(x, 0.0f, 0.0f);
  c->SetDirection(d);
  // The next state starts from the commander's input: a held stick must not turn the hero away.
  if (CharacterState* st = c->currentState()) st->inputState().lookVector = d;
  if (CharacterCommander* cmd = c->commander())
    if (IInput* in = cmd->input()) in->state().lookVector = d;
}

// The side is judged by x alone: enemy at 3 and hero at 5 gives -1, and equal x counts as right.
void FaceTowards(Character* c, const Character* enemy) {
  if (c && enemy) Face(c, enemy->GetPosition().x < c->GetPosition().x ? -1.0f : 1.0f);
}

namespace {
// Writes both copies of the input, the current state's and the source's, so that neither still
// holds the old value of the button.
void Set(Character* c, Button button, InputState::ButtonState value) {
  if (!c) return;
  if (CharacterState* st = c->currentState()) st->inputState().*button = value;
  if (CharacterCommander* cmd = c->commander())
    if (IInput* in = cmd->input()) in->state().*button = value;
}
}  // namespace

void Press(Character* c, Button button) { Set(c, button, InputState::ButtonState::DOWN); }
void Release(Character* c, Button button) { Set(c, button, InputState::ButtonState::OFF); }

// A null fighter, or one without a commander, counts as not driven by the computer.
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }

// Enters the state anew on each call, so a caller that runs every frame should test
// In<CharacterState_MINIGAME> first.
void HoldInMinigame(Character* c, LMinigame& node) {
  if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr)
    if (auto* s = sm->ChangeState<CharacterState_MINIGAME>()) s->minigame = &node;
}

}  // namespace lesson

Character* TutorialLesson::Enemy() const { return EnemyList.empty() ? nullptr : EnemyList.front().Get(); }

// Execute calls this too, in case the node is reached before the component's own Start. The flag
// keeps the later call from running Init again or putting state back to WAIT_FOR_PLAYERS in a
// lesson under way.
void TutorialLesson::Start() {
  if (_started) return;
  _started = true;
  state = MinigameState::WAIT_FOR_PLAYERS;
  Init();
}

void TutorialLesson::Execute() {
  Start();
  LMinigame::Execute();
  RunMinigame();
  if (LevelManager* hub = LevelManager::exists() ? LevelManager::instance() : nullptr) {
    hub->SetCanSwitchCharacters(false);
    hub->SetCanPlayerJoinOrLeave(false);
  }
}

void TutorialLesson::Update() {
  if (state == MinigameState::RUNNING) MinigameUpdate();
}

void TutorialLesson::ProcessInput(engine::Component* sender, InputState& inputState) {
  // Either hero may be null, and a null sender would then match him in the comparisons below.
  if (!sender) return;
  if (sender == Minigame::Gorm())
    GormInputEvent(inputState);
  else if (sender == Minigame::Valix())
    ValixInputEvent(inputState);
}

// Both heroes are made ignorable, but Character::IsIgnorable looks at canBeIgnored first, so
// clearing that on the taught hero keeps him a target even while he is held.
void TutorialLesson::Prepare(Character* taught) {
  if (Character* enemy = Enemy()) {
    // The lesson's enemy waits out of play until its lesson, so nobody fights it before.
    enemy->gameObject()->SetActive(true);
    // With the hero at (10, 0, 4) and the default offset the enemy goes to (7.8, 0, 4). Without a
    // taught hero the offset counts from the enemy's own place.
    const engine::Vector3 from = taught ? taught->transform().position() : enemy->transform().position();
    engine::Tweens::Move(enemy->transform(), from + enemyOffset, 1.0f);
  } else {
    // Only logged: the heroes are still held and the opening still plays.
    engine::Log::Error(name() + ": the lesson has no enemy");
  }
  if (HUDArrowDirection* arrow = HUDArrowDirection::Instance()) arrow->Hide();
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  for (Character* c : {Minigame::Gorm(), Minigame::Valix()}) {
    if (!c) continue;
    c->ToggleIgnorable(true);
    if (CharacterInteractions* i = c->interactions()) i->DropAllItems(1.0f);
    if (engine::NavMeshAgent* a = c->agent()) a->SetEnabled(false);
    lesson::HoldInMinigame(c, *this);
  }
  // The enemy still goes for the taught hero; the other one is left alone.
  if (taught) taught->canBeIgnored = false;
  engine::Log::Info(name() + ": the lesson starts");
  // Last, because the opening builds on the hidden HUD and the held heroes set up above.
  StartOpening();
}

void TutorialLesson::ShowHint(Character* over, Character* other, const std::string& action) {
  HUDButtonHint* hint = tutorial_hint.Get();
  if (!hint || !over) return;
  hint->Show(lesson::IsCpu(over) ? other : over, *over, action, engine::Vector3(0.0f, 6.0f, 0.0f));
}

void TutorialLesson::Finish() {
  if (HUDButtonHint* hint = tutorial_hint.Get()) hint->Hide();
  engine::Log::Info(name() + ": lesson won");
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  Character* valix = Minigame::Valix();
  if (CharacterInteractions* i = valix ? valix->interactions() : nullptr) i->lookInAir = false;
  for (Character* c : {valix, Minigame::Gorm()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr) sm->ChangeState<CharacterState_IDLE>();
  if (LevelManager* hub = LevelManager::exists() ? LevelManager::instance() : nullptr) {
    hub->SetCanSwitchCharacters(true);
    hub->SetCanPlayerJoinOrLeave(true);
  }
  // Stops the updates of this lesson; it has to precede Exit, which may already be running the
  // next node.
  SetEnabled(false);
  // The exit comes last: it runs the next node at once, and the tutorial's next node is the second
  // lesson, whose hold on the heroes the steps above would otherwise undo.
  Exit();
}

void TutorialLesson::LogPresses(const char* hero, const InputState& inputState) {
  // Development traces of the presses: information only, so that a played lesson logs no error.
  if (inputState.attack0 == InputState::ButtonState::DOWN) engine::Log::Info(std::string(hero) + " ATTACK0");
  if (inputState.attack1 == InputState::ButtonState::DOWN) engine::Log::Info(std::string(hero) + " ATTACK1");
}

void TutorialLesson::Register(engine::TypeRegistry& reg) {
  // The fields left out, state, lastAttackTimer and _started, are values of the running lesson.
  reg.Class<TutorialLesson>("TutorialLesson")
      .Base<LMinigame>()
      .Field("tutorial_hint", &TutorialLesson::tutorial_hint)
      .Field("EnemyList", &TutorialLesson::EnemyList)
      .Field("gormCanBlock", &TutorialLesson::gormCanBlock)
      .Field("unlockAttack", &TutorialLesson::unlockAttack)
      .Field("enemyOffset", &TutorialLesson::enemyOffset);
}

}  // namespace qor
