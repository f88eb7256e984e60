/*
 * Drives the computer-controlled hero through the building site by writing to his input state, and
 * starts the lift cutscene. The lift volume records which heroes are inside; the scaffold's switch
 * routine and the cutscene starter both read that record. Each scripted move is a routine running
 * on Game that walks with StepTo, then presses buttons or holds a direction for a time. References
 * are checked again after waits, because a hero or the scene can vanish in between.
 */
#include "game/levels/miami/LVL_MIAMI_Scaffold.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/core/Game.h"
#include "game/core/IInput.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/items/InteractiveItems.h"
#include "game/core/LevelManager.h"
#include "game/levels/miami/MiamiHeroes.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/CharDialog.h"
#include "game/ui/DialogManager.h"

namespace qor {

using engine::Vector3;
using Button = InputState::ButtonState;
using namespace miami;

namespace {
// Gives null for a collider with no object or whose object has no Character, so callers can skip
// scenery.
Character* FighterOf(engine::Collider& c) {
  return c.gameObject() ? c.gameObject()->GetComponent<Character>() : nullptr;
}
// Running on Game keeps a routine independent of the component that asked for it; the ladder
// trigger switches its own object off right after starting one. Without a Game the routine is
// simply not started.
void RunOnGame(engine::Routine r) {
  if (Game* g = Game::instance()) g->StartRoutine(std::move(r));
}
// An unset marker yields the world origin, not an error.
Vector3 PositionOf(const engine::Ref<engine::Object>& o) { return o ? o->transform().position() : Vector3(0.0f); }
}  // namespace

// Walks `hero` (a Character*) to `point` one frame at a time; ends the routine when he is gone.
#define QOR_MIAMI_WALK(hero, point)                 \
  while (!StepTo((hero).Get(), (point))) {          \
    co_await Hold();                                \
    co_await engine::WaitForEndOfFrame();           \
    if (!(hero)) co_return;                         \
  }

// ---- the lift's volume --------------------------------------------------------------------------

void LVL_MIAMI_TriggerContainsPlayer::Mark(engine::Collider& other, bool inside) {
  Character* c = FighterOf(other);
  if (!c) return;
  // Heroes are told apart by comparing pointers with the LevelManager, so other characters passing
  // through change neither flag.
  if (c == LevelManager::Gorm())
    containsGorm = inside;
  else if (c == LevelManager::Valix())
    containsValix = inside;
}
void LVL_MIAMI_TriggerContainsPlayer::OnTriggerEnter(engine::Collider& other) { Mark(other, true); }
void LVL_MIAMI_TriggerContainsPlayer::OnTriggerExit(engine::Collider& other) { Mark(other, false); }

// ---- the scaffold -------------------------------------------------------------------------------

void LVL_MIAMI_AI_impalcatura::Start() {
  valix = LevelManager::Valix();
  gorm = LevelManager::Gorm();
  // IsCpu is false for null, so a hero who has not joined yet is skipped here.
  if (IsCpu(valix.Get())) {
    ReadyToWalk(valix.Get());
    MoveValixToSalto();
  }
  if (IsCpu(gorm.Get())) {
    ReadyToWalk(gorm.Get());
    MoveGormToMontacarichi();
  }
}

void LVL_MIAMI_AI_impalcatura::MoveValixToSalto() {
  // The marker's position is read now and passed by value; moving the marker later does not
  // redirect a walk already started.
  RunOnGame(ValixToSalto(engine::Ref<LVL_MIAMI_AI_impalcatura>(this), valix, PositionOf(posValixSalto)));
}
void LVL_MIAMI_AI_impalcatura::MoveValixToInterruttore() {
  RunOnGame(ValixToInterruttore(valix, PositionOf(posValixInterruttore), triggerMontacarichi));
}
void LVL_MIAMI_AI_impalcatura::MoveGormToMontacarichi() {
  // The cutscene starter can call this long after Start, when the stored reference may still be
  // empty, so the hero is looked up again.
  RunOnGame(
      GormToMontacarichi(gorm ? gorm : engine::Ref<Character>(LevelManager::Gorm()), PositionOf(posGormMontacarichi)));
}

engine::Routine LVL_MIAMI_AI_impalcatura::ValixToSalto(engine::Ref<LVL_MIAMI_AI_impalcatura> self,
                                                       engine::Ref<Character> v, Vector3 jump) {
  // StepTo also reports true for a hero who is gone or has no input, so the walk can end without
  // an arrival; the InputOf checks below cover that.
  QOR_MIAMI_WALK(v, jump)
  if (IInput* in = InputOf(v.Get())) {
    // He is turned toward +x before the grab is pressed, so the press happens with him facing that
    // way.
    v->SetDirection(Vector3(1.0f, 0.0f, 0.0f));
    in->state().grab = Button::DOWN;
  }
  co_await engine::WaitForSeconds(1.0f);
  co_await Hold();
  // The +z push stays in the input state for the next second, until the walk to the switch
  // overwrites both vectors.
  if (IInput* in = InputOf(v.Get())) in->state().moveVector = in->state().lookVector = Vector3(0.0f, 0.0f, 1.0f);
  co_await engine::WaitForSeconds(1.0f);
  co_await Hold();
  // The scaffold may have been destroyed during the waits; then the chain stops here.
  if (LVL_MIAMI_AI_impalcatura* me = self.Get()) me->MoveValixToInterruttore();
}

engine::Routine LVL_MIAMI_AI_impalcatura::ValixToInterruttore(engine::Ref<Character> v, Vector3 at,
                                                              engine::Ref<LVL_MIAMI_TriggerContainsPlayer> lift) {
  QOR_MIAMI_WALK(v, at)
  while (!lift || !lift->containsGorm) {
    // An empty reference enters the loop on purpose: leaving through this return skips the switch
    // press, while falling out of the loop would perform it.
    if (!lift) co_return;  // the lift is gone with its scene
    co_await engine::NextFrame();
  }
  engine::Log::Info("Valix preme interruttore");
  // If the first hero was already on the lift, the loop above never runs and the press follows the
  // arrival at once.
  if (IInput* in = InputOf(v.Get())) in->state().grab = Button::DOWN;
}

engine::Routine LVL_MIAMI_AI_impalcatura::GormToMontacarichi(engine::Ref<Character> g, Vector3 at) {
  // Arrival needs no further step: StepTo has already zeroed his input and put him on the point.
  QOR_MIAMI_WALK(g, at)
}

// ---- the ladder ---------------------------------------------------------------------------------

void LVL_MIAMI_AI_ladder::Start() {
  valix = LevelManager::Valix();
  gorm = LevelManager::Gorm();
  // Only the drawing is turned off; the object stays active so that its trigger can still fire.
  if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

void LVL_MIAMI_AI_ladder::OnTriggerEnter(engine::Collider& other) {
  Character* c = FighterOf(other);
  if (!c || !ladder) return;
  if (!gorm) gorm = LevelManager::Gorm();  // the heroes join after the scene's objects start
  if (!valix) valix = LevelManager::Valix();
  Character* other_hero = nullptr;
  // Exactly one pairing counts: a human steps in while the other hero is computer-driven. Any
  // other entry returns before the trigger is used up, leaving it ready for later.
  if (c == gorm.Get() && IsHuman(c) && IsCpu(valix.Get())) other_hero = valix.Get();
  else if (c == valix.Get() && IsHuman(c) && IsCpu(gorm.Get())) other_hero = gorm.Get();
  else return;
  // The partner is sent only if he is less than one unit above the ladder's origin: with the
  // ladder at y = 2, a hero at 2.5 goes and one at 3 stays.
  if (other_hero->transform().position().y < ladder->transform().position().y + 1.0f) MoveCharacterToLadder(other_hero);
  // The trigger is spent even when the partner was already high enough and no walk began.
  gameObject()->SetActive(false);
}

void LVL_MIAMI_AI_ladder::MoveCharacterToLadder(Character* c) { RunOnGame(ToLadder(engine::Ref<Character>(c), ladder)); }

engine::Routine LVL_MIAMI_AI_ladder::ToLadder(engine::Ref<Character> c, engine::Ref<LadderItem> ladder) {
  LadderItem* l = ladder.Get();
  if (!l) co_return;
  // The first interaction point marks the foot of the ladder, with the ladder's own position as
  // fallback. It is worked out before the first wait, so the raw ladder pointer is not used after
  // a suspension.
  const Vector3 foot = !l->interactionPoints.empty() && l->interactionPoints.front()
                           ? l->interactionPoints.front()->transform().position()
                           : l->transform().position();
  QOR_MIAMI_WALK(c, foot)
  co_await engine::WaitForSeconds(0.5f);
  co_await Hold();
  // The grab comes after a half-second rest at the foot; the quarter second that follows lets it
  // take effect before the idle test below, which would otherwise end the climb at once.
  if (IInput* in = InputOf(c.Get())) in->state().grab = Button::DOWN;
  co_await engine::WaitForSeconds(0.25f);
  co_await Hold();
  // The climb has no fixed length: +z is written again each frame until the hero's state is idle,
  // which is taken as having left the ladder.
  for (;;) {
    Character* h = c.Get();
    if (!h) co_return;
    IInput* in = InputOf(h);
    if (dynamic_cast<CharacterState_IDLE*>(h->currentState())) {
      // StepTo switched his input source off for the walk; this hands control back to it.
      if (in) in->set_active(true);
      co_return;
    }
    if (in) in->state().moveVector = in->state().lookVector = Vector3(0.0f, 0.0f, 1.0f);
    co_await Hold();
    co_await engine::WaitForEndOfFrame();
  }
}

#undef QOR_MIAMI_WALK

// ---- the lift cutscene's starter -----------------------------------------------------------------

void LVL_MIAMI_StartCutceneMontacarichi::OnEnable() {
  // The check runs before the count goes up. With a limit of 3, a start at 0 and a human first
  // hero, enables one to three see 0, 1 and 2, and the fourth sees 3 and shows the hint. The
  // counter then goes to 0 and on to 1, so later hints come every third failure.
  CheckGormOnTrigger();
  ++tentativo;
}

void LVL_MIAMI_StartCutceneMontacarichi::CheckGormOnTrigger() {
  LVL_MIAMI_TriggerContainsPlayer* lift = montacarichiTrigger.Get();
  if (lift && lift->containsGorm) {
    engine::Log::Info("Start cutscene montacarichi");
    // Success returns with this object still active; only a failed check switches it off.
    if (LevelLogic* l = logic.Get()) l->GoTo(cutscene);
    return;
  }
  Character* gorm = LevelManager::Gorm();
  if (LVL_MIAMI_AI_impalcatura* ai = AIimpalcatura.Get(); ai && IsCpu(gorm)) {
    ReadyToWalk(gorm);
    ai->MoveGormToMontacarichi();
    // Raising the counter to the limit makes the hint appear in this same check when the first
    // hero is computer-driven.
    tentativo = numeroTenetativiHint;
  }
  if (tentativo >= numeroTenetativiHint && !hintDialog.empty()) {
    // The previous balloon is hidden first, so repeated hints do not pile up.
    if (CharDialog* d = _dialog.Get()) d->Hide();
    if (DialogManager* dm = DialogManager::instance())
      _dialog = engine::Ref<CharDialog>(dm->ShowBaloonID(hintDialog, LevelManager::Valix(), 0.0f, false));
    tentativo = 0;
  }
  engine::Log::Info("Gorm non è sul montacarichi. Riprova");
  // Going inactive is what lets the next activation trigger OnEnable, and with it another check.
  gameObject()->SetActive(false);
}

// ---- registration -------------------------------------------------------------------------------

void LVL_MIAMI_TriggerContainsPlayer::Register(engine::TypeRegistry& reg) {
  using T = LVL_MIAMI_TriggerContainsPlayer;
  reg.Class<T>("LVL_MIAMI_TriggerContainsPlayer")
      .Base<engine::Component>()
      .Field("containsGorm", &T::containsGorm)
      .Field("containsValix", &T::containsValix);
}

void LVL_MIAMI_AI_impalcatura::Register(engine::TypeRegistry& reg) {
  using T = LVL_MIAMI_AI_impalcatura;
  // The two hero references are left out because Start fills them from the LevelManager.
  reg.Class<T>("LVL_MIAMI_AI_impalcatura")
      .Base<engine::Component>()
      .Field("posValixSalto", &T::posValixSalto)
      .Field("posValixInterruttore", &T::posValixInterruttore)
      .Field("posGormMontacarichi", &T::posGormMontacarichi)
      .Field("triggerMontacarichi", &T::triggerMontacarichi);
}

void LVL_MIAMI_AI_ladder::Register(engine::TypeRegistry& reg) {
  using T = LVL_MIAMI_AI_ladder;
  reg.Class<T>("LVL_MIAMI_AI_ladder").Base<engine::Component>().Field("ladder", &T::ladder);
}

void LVL_MIAMI_StartCutceneMontacarichi::Register(engine::TypeRegistry& reg) {
  using T = LVL_MIAMI_StartCutceneMontacarichi;
  // The attempt counter is registered along with the settings; the open balloon is runtime state
  // and is not.
  reg.Class<T>("LVL_MIAMI_StartCutceneMontacarichi")
      .Base<engine::Component>()
      .Field("montacarichiTrigger", &T::montacarichiTrigger)
      .Field("AIimpalcatura", &T::AIimpalcatura)
      .Field("numeroTenetativiHint", &T::numeroTenetativiHint)
      .Field("hintDialog", &T::hintDialog)
      .Field("logic", &T::logic)
      .Field("cutscene", &T::cutscene)
      .Field("tentativo", &T::tentativo);
}

}  // namespace qor
