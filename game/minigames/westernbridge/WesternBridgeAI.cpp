/*
 * Plays the two computer heroes through the bridge puzzle, each as a small state machine that
 * takes one step per Do and writes moves and buttons into the hero's input. They never call each
 * other: the barrel's position, read through the puzzle node, is the signal between them. Gorm
 * drags until BarrelInPlace holds and then lets go; Valix waits for the same test, takes the
 * barrel out of play as a draggable and starts to climb. Both answer no at each step.
 */
#include "game/minigames/westernbridge/WesternBridgeAI.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/Character.h"
#include "game/core/InputState.h"
#include "game/core/MobileInputManager.h"
#include "game/items/ClimbableElement.h"
#include "game/items/InteractiveItems.h"
#include "game/levels/western/LVL_WESTERN_Bridge.h"
#include "game/minigames/westernbridge/Minigame_WESTERNBRIDGE.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_CLIMB.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

using engine::Vector3;
using Button = InputState::ButtonState;

namespace {
const Vector3 kRight{1.0f, 0.0f, 0.0f};

// Read afresh at each use, as the node can change or vanish between steps. Null when no puzzle has
// been entered, which callers must expect.
Minigame_WESTERNBRIDGE* Puzzle() { return Minigame_WESTERNBRIDGE::instance.Get(); }
DraggableItem* Barrel() { return Puzzle() ? Puzzle()->draggableItem.Get() : nullptr; }

/// Runs an embedded move node with the chart node's context; true on arrival.
bool RunMove(MOVETO_SCENEOBJECT& move, AIContext* context) {
  if (!context) return false;
  move.Exec(*context);
  return move.result();
}

void LookRight(InputState& in) { in.lookVector = kRight; }
}  // namespace

void MG_GORM_WESTERNBRIDGE::ShowMobileInput() {
  // A chart can be made outside any scene (loaded, checked): then there is no touch pad to show.
  if (!engine::World::Exists()) return;
  if (MobileInputManager* m = MobileInputManager::Find()) {
    m->ShowVirtualPad();
    m->ShowMultiTouchButtons();
  }
}

void MG_GORM_WESTERNBRIDGE::Initialize() {
  _moveToBARREL.maxDist = 0.1f;
  _moveToTARGETwithBARREL.maxDist = 0.1f;
  ShowMobileInput();
}

// The state moves on by what the barrel reports, not by the buttons written here, so a press that
// has no effect is simply repeated at the next step. Without a character nothing happens and the
// answer is still no.
void MG_GORM_WESTERNBRIDGE::Do() {
  _result = false;
  Character* c = character();
  DraggableItem* barrel = Barrel();
  if (!c) return;
  switch (_state) {
    case GORM_AI_STATE::MOVE_TO_BARREL:
      _moveToBARREL.sceneObjectName = "DRAGGABLE_BARREL_AI_TAKE_TARGET";
      // Replaces the 0.1 given in Initialize, so Gorm may stop farther from the barrel than from
      // the place where he puts it down.
      _moveToBARREL.maxDist = 0.6f;
      if (RunMove(_moveToBARREL, context())) {
        LookRight(input());
        input().attack0 = Button::DOWN;
      }
      if (barrel && barrel->IsInteracting()) {
        ShowMobileInput();
        _state = GORM_AI_STATE::DRAG_BARREL;
      }
      break;
    case GORM_AI_STATE::DRAG_BARREL: {
      _moveToTARGETwithBARREL.sceneObjectName = "DRAGGABLE_BARREL_AI_PUT_TARGET";
      const bool arrived = RunMove(_moveToTARGETwithBARREL, context());
      // Until the move reports arrival, or when it has no valid path, Gorm is steered straight at
      // the mark, overriding the move's own input. The direction is flat, and zero if he stands
      // exactly on the mark, where normalizing would divide by zero.
      if (!_moveToTARGETwithBARREL.validPath() || !arrived) {
        if (engine::Object* t = engine::Object::Find("DRAGGABLE_BARREL_AI_PUT_TARGET")) {
          Vector3 d = t->transform().position() - c->transform().position();
          d.y = 0.0f;
          const Vector3 dir = glm::length(d) > 0.0f ? glm::normalize(d) : Vector3(0.0f);
          input().moveVector = dir;
          input().lookVector = dir;
        }
      }
      const bool inPlace = Puzzle() && Puzzle()->BarrelInPlace();
      // Has to come after the steering, which also writes the look: Gorm faces right while he
      // drags, whichever way he walks.
      LookRight(input());
      // Holding the button keeps the barrel; UP lets it go once it is in place.
      input().grab = inPlace ? Button::UP : Button::PRESSING;
      // The drag can end because the barrel arrived or because it was lost on the way. Both lead
      // to IDLE, which tells them apart by the barrel's position.
      if (!barrel || !barrel->IsInteracting()) {
        ShowMobileInput();
        _state = GORM_AI_STATE::IDLE;
        // Set square on its mark only when it was brought there, not when it was let go short.
        if (auto* bridge = inPlace ? engine::Object::FindObjectOfType<LVL_WESTERN_Bridge>() : nullptr)
          if (engine::Object* drag = bridge->draggableBarrel.Get())
            if (engine::Object* ghost = bridge->ghostBarrel.Get()) drag->transform().SetPosition(ghost->transform().position());
      }
      break;
    }
    case GORM_AI_STATE::IDLE:
      ShowMobileInput();
      // With the barrel in place Gorm has nothing left to do. Valix's node then moves it to an
      // offset that still passes this test, so Gorm does not reach for it again.
      if (!barrel || (Puzzle() && Puzzle()->BarrelInPlace())) break;
      // Left short of its place: take it up again.
      if (!barrel->interactionPoints.empty())
        if (engine::Object* p = barrel->interactionPoints.front().Get()) c->transform().SetPosition(p->transform().position());
      LookRight(input());
      input().grab = Button::DOWN;
      // Puts Gorm into the interact state directly, without waiting for the button to do it. If
      // the barrel does not report the interaction, he stays in IDLE and tries again at the next
      // step.
      if (CharacterStateMachine* sm = c->stateMachine())
        if (auto* st = sm->ChangeState<CharacterState_INTERACT>()) st->SetInteractiveItem(barrel);
      if (barrel->IsInteracting()) _state = GORM_AI_STATE::DRAG_BARREL;
      break;
  }
}

void MG_VALIX_WESTERNBRIDGE::Initialize() { _moveToBARREL.maxDist = 0.1f; }

// The states run in one direction, from waiting through the climb to the fall; no branch goes back
// to an earlier one.
void MG_VALIX_WESTERNBRIDGE::Do() {
  _result = false;
  Character* c = character();
  Minigame_WESTERNBRIDGE* puzzle = Puzzle();
  if (!c) return;
  ShowMobileInput();
  switch (_state) {
    case VALIX_AI_STATE::WAIT_BARREL:
      if (puzzle && puzzle->BarrelInPlace()) {
        if (DraggableItem* item = puzzle->draggableItem.Get()) {
          if (engine::Object* o = item->disableObjectOnDrag.Get()) o->SetActive(true);
          // The drag is ended before the component is disabled, so Gorm is not left holding an
          // item that is switched off.
          item->ForceEndInteraction();
          item->SetEnabled(false);
        }
        // Not null here, since BarrelInPlace is false without a barrel object.
        engine::Object* b = puzzle->barrel();
        if (auto* col = b->GetComponent<engine::Collider>()) col->SetEnabled(false);
        // Sets the barrel on one fixed spot, so the climb starts from the same place wherever
        // within the allowed area Gorm left it.
        b->transform().SetPosition(puzzle->transform().position() + Vector3(3.45f, 0.0f, -0.9f));
        _state = VALIX_AI_STATE::MOVE_TO_BARREL;
      }
      break;
    case VALIX_AI_STATE::MOVE_TO_BARREL:
      _moveToBARREL.sceneObjectName = "DRAGGABLE_BARREL_IP_SX";
      _moveToBARREL.climbable = puzzle ? puzzle->climbableBarrel.Get() : nullptr;
      if (RunMove(_moveToBARREL, context())) {
        LookRight(input());
        input().grab = Button::DOWN;
      }
      // World height, not height above the node: at y 2 or more he counts as up on the barrel,
      // whether or not the move has reported arrival.
      if (c->transform().position().y >= 2.0f) _state = VALIX_AI_STATE::JUMP_OVER_BARREL;
      break;
    case VALIX_AI_STATE::JUMP_OVER_BARREL: {
      input().moveVector = kRight;
      LookRight(input());
      input().grab = Button::DOWN;
      // He keeps pushing right with the grab pressed until his climb is of the ClimbTypeH kind;
      // any other climb, or none, leaves him in this state.
      auto* climb = dynamic_cast<CharacterState_CLIMB*>(c->currentState());
      if (climb && dynamic_cast<CharacterState_CLIMB::ClimbTypeH*>(climb->climb())) _state = VALIX_AI_STATE::CLIMB;
      break;
    }
    case VALIX_AI_STATE::CLIMB: {
      // With crossedX 64, falling is blocked while x is below 64 - 24 = 40, and he goes over to
      // FALL beyond 64 - 11 = 53. Without a puzzle node, world x and 64 stand in.
      const float x = puzzle ? puzzle->LocalX(c) : c->transform().position().x;
      const float end = puzzle ? puzzle->crossedX : 64.0f;
      if (auto* climb = dynamic_cast<CharacterState_CLIMB*>(c->currentState())) {
        input().grab = Button::PRESSING;
        if (x < end - Minigame_WESTERNBRIDGE::kHoldUntilShort)
          if (ClimbableElement* e = climb->climbable()) e->canFall = false;
        if (auto* h = dynamic_cast<CharacterState_CLIMB::ClimbTypeH*>(climb->climb())) {
          // Follows the climb's own direction, so a negative one turns both move and look to the
          // left.
          input().moveVector = kRight * h->direction();
          input().lookVector = input().moveVector;
        }
      }
      if (x > end - Minigame_WESTERNBRIDGE::kDropAtShort) _state = VALIX_AI_STATE::FALL;
      break;
    }
    // Steers diagonally, onward in x and toward lower z, with no grab written. The puzzle itself
    // ends when the node's Update sees him past crossedX.
    case VALIX_AI_STATE::FALL:
      input().moveVector = Vector3(1.0f, 0.0f, -1.0f);
      break;
    case VALIX_AI_STATE::END:
      break;
  }
}

void MG_GORM_WESTERNBRIDGE::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_GORM_WESTERNBRIDGE>("MG_GORM_WESTERNBRIDGE").Base<ZFC::YesNo>();
}

void MG_VALIX_WESTERNBRIDGE::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_VALIX_WESTERNBRIDGE>("MG_VALIX_WESTERNBRIDGE").Base<ZFC::YesNo>();
}

}  // namespace qor
