/*
 * Drives the bridge through BEGIN, BROKEN and WALKABLE, and beside it the barrel puzzle and a
 * computer partner's steering. Update runs all three: the barrel check first, then the step for
 * the current state, then the steering. The Collapse routine owns the change from BROKEN to
 * WALKABLE, so while it runs Update leaves the bridge alone. The ravine reads the result through
 * walkable(), which makes the moment _state changes matter outside this class.
 */
#include "game/levels/western/LVL_WESTERN_Bridge.h"

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/Character.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QorCONSTS.h"
#include "game/items/BreakableItem.h"
#include "game/items/InteractiveItems.h"
#include "game/states/CharacterState.h"

namespace qor {

namespace {
// A missing hero or mark counts as not near. The distance is taken in all three axes, so height
// matters too.
bool Near(const Character* c, const engine::Ref<engine::Object>& at, float d) {
  return c && at && glm::distance(c->transform().position(), at->transform().position()) < d;
}
void Dust(const engine::Ref<engine::SpriteAnimator>& cloud, const char* clip) {
  engine::SpriteAnimator* a = cloud.Get();
  if (!a) return;
  // The cloud's object is activated before its clip is played, and the Stop makes a cloud that is
  // still playing start over.
  a->gameObject()->SetActive(true);
  a->Stop();
  a->Play(clip);
}
void Shake(float duration, float strength) {
  if (CameraManager* cm = CameraManager::Current()) cm->Shake(duration, strength, false);
}
}  // namespace

void LVL_WESTERN_Bridge::Update() {
  UpdateBarrel();
  LevelManager* lm = LevelManager::instance();
  // Without a level manager both heroes are null and the Near tests simply fail.
  Character* first = lm ? lm->gorm.Get() : nullptr;
  Character* second = lm ? lm->valix.Get() : nullptr;
  switch (_state) {
    case STATE::BEGIN:
      if (Near(second, endArea, 3.0f)) {
        engine::Log::Info(name() + ": the bridge collapses");
        // The state changes before the routine starts, so the next update cannot start a second
        // collapse while the hero is still in range.
        _state = STATE::BROKEN;
        StartRoutine(Collapse());
      }
      break;
    case STATE::WALKABLE:
      // Either hero sets the fallen deck creaking, whereas only the second one can trigger the
      // collapse.
      if (Near(second, midArea, 3.0f) || Near(first, midArea, 3.0f)) {
        if (bridgeAnim) bridgeAnim->Play("LVL_Western_BridgeFall_shake");
        PlayWalkSound();
      } else if (bridgeAnim) {
        bridgeAnim->Play("LVL_Western_BridgeFall_idle");
      }
      break;
    case STATE::BROKEN:
      break;
  }
  SteerPartner();
}

void LVL_WESTERN_Bridge::UpdateBarrel() {
  engine::Object* climb = climbableBarrel.Get();
  engine::Object* drag = draggableBarrel.Get();
  engine::Object* ghost = ghostBarrel.Get();
  // The climbable barrel being active marks the puzzle as solved, so the steps below run once.
  if (!climb || climb->activeSelf() || !drag || !ghost) return;
  engine::Vector3 d = drag->transform().position() - ghost->transform().position();
  // Height is ignored: a barrel 0.3 off in both x and z is about 0.42 away and snaps into place,
  // however high it sits.
  d.y = 0.0f;
  if (glm::length(d) >= 0.5f) return;
  engine::Log::Info(name() + ": the barrel is in place and can be climbed");
  climb->SetActive(true);
  if (engine::Object* g = climbableBarrelGround.Get()) g->layer = QorCONSTS::Layers().LAYER_GROUND;
  // The dragged barrel takes the mark's exact position, closing the gap of up to half a unit that
  // the test allows.
  drag->transform().SetPosition(ghost->transform().position());
  if (auto* item = drag->GetComponent<DraggableItem>()) {
    // A hero may still be holding the barrel, so the interaction is ended before its component is
    // destroyed; afterwards the barrel can no longer be dragged.
    item->ForceEndInteraction();
    engine::Object::Destroy(item);
  }
}

void LVL_WESTERN_Bridge::SteerPartner() {
  // Applies only while the computer plays Gorm and the level's current logic item is the barrel
  // step; otherwise his input is left untouched.
  if (!PlayerManager::IsGormCPU() || LevelLogic::currentLogicItemName != "TR_moveBarrel") return;
  LevelManager* lm = LevelManager::instance();
  Character* first = lm ? lm->gorm.Get() : nullptr;
  engine::Object* target = engine::Object::Find("TR_moveBarrel");
  CharacterState* st = first ? first->currentState() : nullptr;
  if (!st || !target) return;
  engine::Vector3 d = target->transform().position() - first->transform().position();
  // Writes a unit direction into his state's input, as a stick would: an offset of (3, 0, 4)
  // becomes (0.6, 0, 0.8). Normalizing a zero vector would divide by zero, so standing on the
  // target gives no movement.
  st->inputState().moveVector = glm::length(d) > 0.0f ? glm::normalize(d) : engine::Vector3(0.0f);
  st->inputState().lookVector = engine::Vector3(1.0f, 0.0f, 0.0f);
}

void LVL_WESTERN_Bridge::PlayWalkSound() {
  if (soundOnWalk.empty()) return;
  // Called on each update with a hero near the middle, so the kept instance is what stops the
  // sound from piling up on itself.
  if (_eventInstance.IsValid() && _eventInstance.IsPlaying()) return;
  if (AudioManager* a = AudioManager::instance())
    _eventInstance = a->PlayEvent(soundOnWalk, transform().position(), 1.0f);
}

engine::Routine LVL_WESTERN_Bridge::Collapse() {
  if (bridgeAnim) bridgeAnim->Play();
  if (!soundOnCrash.empty())
    if (AudioManager* a = AudioManager::instance()) a->PlayEvent(soundOnCrash, transform().position(), 1.0f);
  // The waits add up: the dust waves come at 1.1, 1.3 and 1.4 seconds and the deck is swapped at
  // 2.5.
  co_await engine::WaitForSeconds(1.1f);
  Shake(0.1f, 0.1f);
  Dust(smokePT0, "SmokeFloor0");
  Dust(smokeBig1, "SmokeFloor1");
  Dust(smokeHuge1, "SmokeFloor2");
  Dust(smokeUp0, "SmokeFloor3");
  // The end barrel breaks with the first wave, together with the lighter of the two shakes.
  if (BreakableItem* b = endBarrell.Get()) b->Break({4.0f, 0.0f, 0.0f});
  co_await engine::WaitForSeconds(0.2f);
  Dust(smokePT1, "SmokeFloor0");
  Dust(smokePT2, "SmokeFloor0");
  Dust(smokeBig0, "SmokeFloor1");
  Dust(smokeHuge0, "SmokeFloor2");
  Dust(smokeUp1, "SmokeFloor3");
  co_await engine::WaitForSeconds(0.1f);
  Dust(smokePT3, "SmokeFloor0");
  Dust(smokeBig2, "SmokeFloor1");
  Shake(0.2f, 0.85f);
  co_await engine::WaitForSeconds(1.1f);
  // The standing platform gives way to the fallen one in the same step, with no wait before _state
  // changes, so walkable() never reports a deck that has yet to be swapped in.
  if (engine::Object* p = platformArea.Get()) p->SetActive(false);
  if (engine::Object* f = fallenArea.Get()) f->SetActive(true);
  for (const auto& piece : pieces)
    if (engine::BaseSprite* s = piece.Get()) {
      // Puts the planks behind sprites whose sorting order is 0 or higher, the heroes' included if
      // theirs is.
      s->SetSortingOrder(-1);
      // The fallen deck: each plank tipped down towards the far bank.
      s->transform().SetLocalRotation(glm::quat(glm::radians(engine::Vector3(0.0f, 0.0f, -12.0f))));
    }
  // Comes last because it opens the deck to Update's creaking and stops the ravine from dropping
  // heroes.
  _state = STATE::WALKABLE;
  engine::Log::Info(name() + ": the fallen bridge can be walked");
}

void LVL_WESTERN_Bridge::Register(engine::TypeRegistry& reg) {
  using B = LVL_WESTERN_Bridge;
  // The state is not registered, so scene data sets the references and sounds but not the stage of
  // the collapse.
  reg.Class<B>("LVL_WESTERN_Bridge")
      .Field("endArea", &B::endArea)
      .Field("midArea", &B::midArea)
      .Field("platformArea", &B::platformArea)
      .Field("fallenArea", &B::fallenArea)
      .Field("bridgeAnim", &B::bridgeAnim)
      .Field("soundOnWalk", &B::soundOnWalk)
      .Field("soundOnCrash", &B::soundOnCrash)
      .Field("smokePT0", &B::smokePT0)
      .Field("smokePT1", &B::smokePT1)
      .Field("smokePT2", &B::smokePT2)
      .Field("smokePT3", &B::smokePT3)
      .Field("smokeBig0", &B::smokeBig0)
      .Field("smokeBig1", &B::smokeBig1)
      .Field("smokeBig2", &B::smokeBig2)
      .Field("smokeHuge0", &B::smokeHuge0)
      .Field("smokeHuge1", &B::smokeHuge1)
      .Field("smokeUp0", &B::smokeUp0)
      .Field("smokeUp1", &B::smokeUp1)
      .Field("endBarrell", &B::endBarrell)
      .Field("pieces", &B::pieces)
      .Field("climbableBarrel", &B::climbableBarrel)
      .Field("climbableBarrelGround", &B::climbableBarrelGround)
      .Field("draggableBarrel", &B::draggableBarrel)
      .Field("ghostBarrel", &B::ghostBarrel);
}

}  // namespace qor
