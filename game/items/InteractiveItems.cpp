/*
 * Implements talks, draggable objects and ladders on top of the shared begin and end of an
 * interaction. A talk puts the hero into a minigame state whose input comes back as a skip flag,
 * while Update times the sentences and balloons until Finish or CutOff ends it. A dragged object
 * moves itself and its hero together each frame. A ladder just hands the fighter to the ladder
 * state. The helpers at the top accept a missing hub, hero or component, so callers need few
 * checks.
 */
#include "game/items/InteractiveItems.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/IInput.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/Utils.h"
#include "game/cutscenes/Cutscene.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_LADDER.h"
#include "game/ui/DialogManager.h"

namespace qor {

namespace {
using Button = InputState::ButtonState;

// Looked up on every call and not kept, so no caller holds on to a hub from a scene that has gone.
LevelManager* Hub() { return LevelManager::exists() ? LevelManager::instance() : nullptr; }
Character* Gorm() { return Hub() ? Hub()->gorm.Get() : nullptr; }
Character* Valix() { return Hub() ? Hub()->valix.Get() : nullptr; }

IInput* InputOf(const Character* c) {
  const CharacterCommander* comm = c ? c->commander() : nullptr;
  return comm ? comm->input() : nullptr;
}

void ToIdle(Character* c) {
  if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr) sm->ChangeState<CharacterState_IDLE>();
}

/// The fighter's input of this frame as its state received it (the source is cleared after each
/// dispatch, so the state's copy is what a reader sees later in the frame).
InputState* FrameInput(Character* c) {
  CharacterState* s = c ? c->currentState() : nullptr;
  return s ? &s->inputState() : nullptr;
}

std::string NameOf(const Character* c) { return c ? c->gameObject()->name : std::string("nobody"); }

/// The level-logic node running now, or none.
LogicItem* CurrentNode() {
  auto* logic = engine::Object::FindObjectOfType<LevelLogic>();
  return logic ? logic->currentLogicItem.Get() : nullptr;
}
}  // namespace

// ---- DialogSentence -----------------------------------------------------------------------------

void DialogSentence::Register(engine::TypeRegistry& reg) {
  reg.Enum<DIR>("DialogSentence.DIR",
                {{"NONE", DIR::NONE}, {"LEFT", DIR::LEFT}, {"RIGHT", DIR::RIGHT}, {"LOOKATPLAYER", DIR::LOOKATPLAYER}});
  reg.Class<DialogSentence>("DialogSentence")
      .Field("character", &DialogSentence::character)
      .Field("id_sentence", &DialogSentence::id_sentence)
      .Field("length", &DialogSentence::length)
      .Field("characterAnimation", &DialogSentence::characterAnimation)
      .Field("direction", &DialogSentence::direction)
      .Field("script", &DialogSentence::script)
      .Field("freezeGorm", &DialogSentence::freezeGorm)
      .Field("freezeValix", &DialogSentence::freezeValix);
}

// ---- DialogItem::DialogueMinigame ---------------------------------------------------------------

void DialogItem::DialogueMinigame::EnterDialogue(Character* character,
                                                 std::function<void(Character*, InputState&)> callback) {
  // Must be matched by ExitDialogue before it runs again: a second entry would save the false set
  // here as the original switch setting, and hero swapping would stay off.
  processInputDelegate = std::move(callback);
  if (LevelManager* lm = Hub()) {
    _originalSwitchableCharacterToggle = lm->canSwitchCharacters();
    lm->SetCanSwitchCharacters(false);  // no hero swap while talking
  }
  _entered = true;
  talkingCharacter = character;
  // The talk is the state's node: the hero's presses of each frame come to ProcessInput below.
  if (CharacterStateMachine* sm = character ? character->stateMachine() : nullptr)
    if (auto* state = sm->ChangeState<CharacterState_MINIGAME>()) state->minigame = this;
}

void DialogItem::DialogueMinigame::ProcessInput(engine::Component* sender, InputState& inputState) {
  auto* c = dynamic_cast<Character*>(sender);
  // The callback runs for whatever sender comes in, and gets null when that is not a Character.
  // The hero checks after it serve the logging only.
  if (processInputDelegate) processInputDelegate(c, inputState);
  if (c && c == Gorm())
    GormInputEvent(inputState);
  else if (c && c == Valix())
    ValixInputEvent(inputState);
}

void DialogItem::DialogueMinigame::GormInputEvent(const InputState& s) {
  if (s.attack0 == Button::DOWN) engine::Log::Debug("GORMPEHPEH ATTACK0");
  if (s.attack1 == Button::DOWN) engine::Log::Debug("GORMPEHPEH ATTACK01");
}

void DialogItem::DialogueMinigame::ValixInputEvent(const InputState& s) {
  if (s.attack0 == Button::DOWN) engine::Log::Debug("VALXPEHPEH ATTACK0");
  if (s.attack1 == Button::DOWN) engine::Log::Debug("VALXPEHPEH ATTACK01");
}

void DialogItem::DialogueMinigame::ExitDialogue() {
  if (Character* c = talkingCharacter.Get()) ToIdle(c);
  // A talk without sentences ends without having entered, and then there is no saved switch
  // setting to put back.
  if (_entered)
    if (LevelManager* lm = Hub()) lm->SetCanSwitchCharacters(_originalSwitchableCharacterToggle);
  _entered = false;
}

// ---- DialogItem ---------------------------------------------------------------------------------

void DialogItem::Start() {
  if (auto* agent = gameObject()->GetComponentInParent<engine::NavMeshAgent>(true)) agent->SetEnabled(false);
  // The handler lives on an object of its own. Begin hands it the hero and End releases the hero
  // through it.
  engine::Object* o = engine::Object::Create(gameObject()->name + "_DIALOGINPUT");
  _inputHandler = o->AddComponent<DialogueMinigame>();
}

// Refuses in the same situations in which MustCutOff stops a running talk. Keep the two in step,
// or a talk could start here only to be cut off by the next Update.
bool DialogItem::CanInteract(Character* character) const {
  if (Cutscene::currentCutscene || !isActiveAndEnabled()) return false;
  LogicItem* node = CurrentNode();
  if (dynamic_cast<LEnemyGroup*>(node)) return false;
  if (dynamic_cast<LMinigame*>(node) && DisableDuringMinigame) return false;
  return InteractiveItem::CanInteract(character);
}

void DialogItem::Begin() {
  Character* hero = interactingCharacter();
  _currentCharacter = hero;
  ToIdle(hero);
  // Hints go off for both heroes, not just the one talking; End turns them on again for both.
  for (Character* h : {Gorm(), Valix()})
    if (CharacterInteractions* in = h ? h->interactions() : nullptr) in->showHints = false;
  if (_showing) return;
  if (unlockAchievement)
    if (const auto a = ParseAchievement(achievementToUnlockString)) Achievements::instance().UnlockAchievement(*a);
  // Anyone other than Gorm gets the Valix list, unless one list serves both. The pointer aims into
  // this item's own vectors, so these must not change while a talk runs.
  _sentences = (hero == Gorm() || SameForGormAndValix) ? &sentencesGorm : &sentencesValix;
  engine::Log::Infof("DIALOG ITEM - BEGIN {} with {} sentences", NameOf(hero), _sentences->size());
  if (_sentences->empty()) {
    // Nothing to say: the talk ends at once, so the hero is never left waiting in a minigame.
    EndCharacterInteraction();
    // End has already run at this point, so the hints are back on and _showing was never set.
    return;
  }
  _showing = true;
  _t = 0.0f;
  _currentSentence = 0;
  skip = false;
  const DialogSentence& first = _sentences->front();
  // A balloon waits 0.3 s before it appears; a negative value means none is waiting.
  _balloonIn = first.id_sentence.empty() ? -1.0f : 0.3f;
  // Directions are noted before ApplySentence turns anyone. There is one entry per sentence, also
  // for those without a speaker, so the index matches _sentences when RestoreSpeakers reads it.
  startdirections.clear();
  for (const DialogSentence& s : *_sentences)
    startdirections.push_back(s.character ? s.character->direction() : engine::Vector3(1, 0, 0));
  ApplySentence(first);
  // The freeze flags are taken from the first sentence and hold until Finish or CutOff gives both
  // inputs back.
  SetHeroInputs(false, first.freezeGorm, first.freezeValix);
  if (DialogueMinigame* m = _inputHandler.Get())
    m->EnterDialogue(hero, [this](Character* c, InputState& s) { ProcessInput(c, s); });
}

void DialogItem::ProcessInput(Character*, InputState& s) {
  // Only notes the press. Update acts on it, so the talk moves on in one place whether by time or
  // by button.
  if (s.grab == Button::DOWN || s.attack0 == Button::DOWN || s.attack1 == Button::DOWN) skip = true;
}

void DialogItem::ApplySentence(const DialogSentence& s) {
  Character* speaker = s.character.Get();
  if (speaker) {
    switch (s.direction) {
      // Directions are plain steps along x. For LOOKATPLAYER a hero at x 2 and a speaker at x 5
      // give -1, so the speaker turns left; at equal x it turns right.
      case DialogSentence::DIR::LEFT:
        speaker->SetDirection(engine::Vector3(-1, 0, 0));
        break;
      case DialogSentence::DIR::RIGHT:
        speaker->SetDirection(engine::Vector3(1, 0, 0));
        break;
      case DialogSentence::DIR::LOOKATPLAYER:
        if (const Character* hero = _currentCharacter.Get())
          speaker->SetDirection(engine::Vector3(hero->GetPosition().x < speaker->GetPosition().x ? -1.0f : 1.0f, 0, 0));
        break;
      case DialogSentence::DIR::NONE:
        break;
    }
    if (!s.characterAnimation.empty())
      if (CharacterDrawer* d = speaker->drawer()) d->PlayCutsceneAnimation(s.characterAnimation);
  }
  // Runs for sentences without a speaker too, but needs both the script component and a method
  // name.
  if (engine::Component* sc = script.Get(); sc && !s.script.empty()) engine::TypeRegistry::Get().Invoke(sc, s.script);
}

void DialogItem::ShowBalloon() {
  if (!_sentences || _currentSentence >= static_cast<int>(_sentences->size())) return;
  const DialogSentence& s = (*_sentences)[static_cast<std::size_t>(_currentSentence)];
  // A sentence without an id is a silent beat: its direction, animation and script still apply for
  // its length.
  if (s.id_sentence.empty()) return;
  engine::Log::Infof("DIALOG ITEM - SAY {}: {}", NameOf(s.character.Get()), s.id_sentence);
  if (DialogManager* dm = DialogManager::Current()) dm->ShowBaloonID(s.id_sentence, s.character.Get(), s.length, true);
}

void DialogItem::RestoreSpeakers() {
  if (!_sentences) return;
  for (std::size_t i = 0; i < _sentences->size(); ++i) {
    Character* c = (*_sentences)[i].character.Get();
    if (!c) continue;
    // A climbing speaker is left alone, since a change to idle would pull it off what it climbs.
    if (const CharacterStateMachine* sm = c->stateMachine(); sm && sm->IsState<CharacterState_CLIMB>()) continue;
    ToIdle(c);
    // A speaker with several sentences is restored several times, to the same direction each time,
    // because all were noted before the first turn.
    if (i < startdirections.size()) c->SetDirection(startdirections[i]);
  }
}

// `gorm` and `valix` choose whose input is set, `active` is the value: (false, true, false)
// freezes Gorm and leaves Valix as he is.
void DialogItem::SetHeroInputs(bool active, bool gorm, bool valix) {
  if (IInput* in = gorm ? InputOf(Gorm()) : nullptr) in->set_active(active);
  if (IInput* in = valix ? InputOf(Valix()) : nullptr) in->set_active(active);
}

bool DialogItem::MustCutOff() const {
  if (Cutscene::currentCutscene) return true;
  LogicItem* node = CurrentNode();
  return dynamic_cast<LEnemyGroup*>(node) || (dynamic_cast<LMinigame*>(node) && DisableDuringMinigame);
}

void DialogItem::CutOff() {
  engine::Log::Info("DIALOG ITEM - CUT OFF");
  // Cleared before the interaction ends, because Begin stops early while _showing is set and an
  // OnEnd listener might start the talk again.
  _showing = false;
  _balloonIn = -1.0f;
  if (DialogManager* dm = DialogManager::Current()) dm->HideBaloons();
  RestoreSpeakers();
  // A frozen hero must get its input back here too, or it would never move again.
  SetHeroInputs(true, true, true);
  // The interaction may already have ended from outside, and OnEnd should not be raised twice for
  // one use.
  if (_interacting) EndCharacterInteraction();
}

void DialogItem::Finish() {
  RestoreSpeakers();
  _showing = false;
  EndCharacterInteraction();
  SetHeroInputs(true, true, true);
}

void DialogItem::Update() {
  // While time stands still the talk waits as well, so a skip pressed then is kept until time runs
  // again.
  if (!_showing || engine::Time::timeScale() == 0.0f) return;
  // Checked before the clocks, so no balloon or script of the talk fires once a cutscene or a
  // fight has taken over.
  if (MustCutOff()) {
    CutOff();
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (_balloonIn >= 0.0f) {
    _balloonIn -= dt;
    if (_balloonIn < 0.0f) ShowBalloon();
  }
  _t += dt;
  // The index is valid here because _showing is set only for a list that isn't empty, and
  // _currentSentence advances only while a next sentence exists.
  const DialogSentence& cur = (*_sentences)[static_cast<std::size_t>(_currentSentence)];
  // The sentence's clock includes the wait for the balloon. With length 2 and a wait of 0.5 s the
  // balloon is up for about 1.5 s before the talk moves on.
  if (_t <= cur.length && !skip) return;
  // A skip during the wait must cancel the balloon, or it would appear over the next sentence.
  if (skip) _balloonIn = -1.0f;
  skip = false;
  if (DialogManager* dm = DialogManager::Current()) dm->HideBaloon();
  if (_currentSentence + 1 < static_cast<int>(_sentences->size())) {
    _t = 0.0f;
    ++_currentSentence;
    const DialogSentence& next = (*_sentences)[static_cast<std::size_t>(_currentSentence)];
    ApplySentence(next);
    // Later balloons wait 0.5 s, a little longer than the first, counted from the change of
    // sentence.
    if (!next.id_sentence.empty()) _balloonIn = 0.5f;
    return;
  }
  Finish();
}

// Reached from EndCharacterInteraction on every way out: a finished talk, a cut-off and an empty
// one. ExitDialogue then sends the hero back to idle.
void DialogItem::End() {
  for (Character* h : {Gorm(), Valix()})
    if (CharacterInteractions* in = h ? h->interactions() : nullptr) in->showHints = true;
  engine::Log::Info("DIALOG ITEM - LEAVE " + NameOf(interactingCharacter()));
  if (DialogueMinigame* m = _inputHandler.Get()) m->ExitDialogue();
}

void DialogItem::Register(engine::TypeRegistry& reg) {
  DialogSentence::Register(reg);
  reg.Class<DialogueMinigame>("DialogItem.DialogueMinigame").Base<LMinigame>();
  reg.Class<DialogItem>("DialogItem")
      .Base<InteractiveItem>()
      .Field("SameForGormAndValix", &DialogItem::SameForGormAndValix)
      .Field("script", &DialogItem::script)
      .Field("sentencesGorm", &DialogItem::sentencesGorm)
      .Field("sentencesValix", &DialogItem::sentencesValix)
      .Field("unlockAchievement", &DialogItem::unlockAchievement)
      .Field("achievementToUnlockString", &DialogItem::achievementToUnlockString)
      .Field("DisableDuringMinigame", &DialogItem::DisableDuringMinigame);
}

// ---- DraggableItem ------------------------------------------------------------------------------

bool DraggableItem::CanInteract(Character* character) const {
  // Dragging is for Gorm alone, and is refused while the lock set by StopDrag_SomeoneIsOverMe is
  // on.
  return !_disableInteractions && character && character == Gorm();
}

void DraggableItem::Begin() {
  engine::Log::Info("BEGIN");
  _interactionTime = 0.0f;
  // Hero position minus item position, kept for the whole drag so that the grip doesn't shift: a
  // hero at x 4 and an item at x 5 give -1.
  if (const Character* c = interactingCharacter()) _offsetFromCharacter = c->GetPosition() - transform().position();
}

void DraggableItem::StopDrag_SomeoneIsOverMe() {
  // The lock is set before the drag ends, so an OnEnd listener can't find the item draggable
  // again.
  _disableInteractions = true;
  if (_interacting) EndCharacterInteraction();
}

void DraggableItem::Update() {
  // Stands before the early return so that the object comes back on the first Update after the
  // drag has ended.
  if (engine::Object* o = disableObjectOnDrag.Get(); o && o->activeSelf() == _interacting) o->SetActive(!_interacting);
  if (!_interacting) return;
  Character* hero = interactingCharacter();
  const InputState* in = FrameInput(hero);
  // The hero's reference can run empty during a drag; the item then frees itself, as otherwise it
  // would stay busy.
  if (!hero) {
    EndCharacterInteraction();
    return;
  }
  const float dt = engine::Time::deltaTime();
  _interactionTime += dt;
  const CharacterStats* stats = hero->stats();
  const engine::Vector3 mv = in ? in->moveVector : engine::Vector3(0.0f);
  // Dragging goes at half the walking speed: walkSpeed 4 and a frame of 0.02 s give a step of
  // 0.04. Without stats the step is zero.
  const engine::Vector3 move = mv * (stats ? stats->walkSpeed : 0.0f) * dt * 0.5f;
  if (CharacterDrawer* d = hero->drawer()) {
    const char* clip = "idle_push";
    if (glm::length(move) > 0.0f) {
      const engine::Vector3 f = hero->direction();
      // Moving against the facing is a pull: facing (1, 0, 0) and stepping to -x gives a dot
      // product of -1. The length tests keep a zero vector from being normalized.
      const bool against = glm::length(f) > 0.0f && glm::dot(glm::normalize(move), glm::normalize(f)) < 0.0f;
      clip = against ? "walk_pull" : "walk_push";
    }
    d->PlayCutsceneAnimation(clip);
  }
  // The hero's place is worked out from the item, not from where the hero stood, so the two can't
  // drift apart. The step is added after the navigation-mesh lookup, and the next frame's lookup
  // corrects it.
  const engine::Vector3 at = Utils::GetNavMeshPoint(transform().position() + _offsetFromCharacter, 10.0f) + move;
  hero->transform().SetPosition(at);
  engine::Vector3 p = at - _offsetFromCharacter;
  // Only the item is held inside the box, on x and z: centre 0 and extent 3 keep x between -3 and
  // 3. A hero who steps too far is brought back next frame, since his place starts from the
  // clamped item.
  if (const engine::BoxCollider* box = clampBoxArea.Get()) {
    engine::Vector3 c, e;
    box->GetBounds(c, e);
    p.x = std::clamp(p.x, c.x - e.x, c.x + e.x);
    p.z = std::clamp(p.z, c.z - e.z, c.z + e.z);
  }
  transform().SetPosition(p);
  // A drag lasts more than one second even if the button is let go at once. After that it ends on
  // the first frame in which grab is not held; a frame without input doesn't end it.
  if (_interactionTime > 1.0f && in && (in->grab == Button::UP || in->grab == Button::OFF)) {
    engine::Log::Info("END");
    EndCharacterInteraction();
  }
}

void DraggableItem::Register(engine::TypeRegistry& reg) {
  reg.Class<DraggableItem>("DraggableItem")
      .Base<InteractiveItem>()
      .Field("clampBoxArea", &DraggableItem::clampBoxArea)
      .Field("disableObjectOnDrag", &DraggableItem::disableObjectOnDrag)
      .Method("StopDrag_SomeoneIsOverMe", &DraggableItem::StopDrag_SomeoneIsOverMe)
      .Method("CanDrag_SomeoneIsNoMoreOverMe", &DraggableItem::CanDrag_SomeoneIsNoMoreOverMe);
}

// ---- LadderItem ---------------------------------------------------------------------------------

bool LadderItem::CanInteract(Character* character) const {
  // Without a fighter only the busy flag counts. With one, the faction decides, and the call also
  // updates the prompt's place.
  if (!character) return !_interacting;
  if (character->faction == Character::Faction::EVIL) return false;
  // Reset on each call, so a fighter at the foot doesn't inherit the offset of one at the top.
  // With the roof at y 5, a fighter at y 4.3 gets the prompt at the roof, one at y 0 at the item
  // itself.
  _hintOffset = engine::Vector3(0.0f);
  if (const engine::Object* r = roof.Get();
      r && std::abs(character->GetPosition().y - r->transform().position().y) <= 1.0f)
    _hintOffset = r->transform().localPosition();
  return true;
}

// Nothing here ends the interaction; the ladder state is given this item and runs the climb from
// there.
void LadderItem::Begin() {
  engine::Log::Error(" INTERAGENDOLO ");
  // The climb itself is the fighter's ladder state, which takes this ladder.
  if (Character* c = interactingCharacter())
    if (CharacterStateMachine* sm = c->stateMachine())
      if (auto* ladder = sm->ChangeState<CharacterState_LADDER>()) ladder->SetLadder(this);
}

engine::Vector3 LadderItem::GetRoofPosition() const {
  if (const engine::Object* top = roof.Get()) return top->transform().position();
  // A ladder without a roof object falls back to its own position, so callers get a usable point
  // either way.
  return gameObject()->transform().position();
}

void LadderItem::Register(engine::TypeRegistry& reg) {
  reg.Class<LadderItem>("LadderItem").Base<InteractiveItem>().Field("roof", &LadderItem::roof);
}

}  // namespace qor
