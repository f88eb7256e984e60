/*
 * Chooses the button prompt of each human-driven hero and shows or hides that hero's HUDButtonHint
 * to match. On a refresh, Update() runs the general choice for both heroes, lets Counters()
 * replace the result with a block prompt, and only then logs what changed. Prompts sit in a cache
 * keyed by fighter and filled on first need. The cache holds weak references, so an entry can
 * outlive its fighter or prompt until GetOrMake() next sweeps the list.
 */
#include "game/core/HintManager.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/DirectorRules.h"
#include "game/core/BreakablesManager.h"
#include "game/core/LevelManager.h"
#include "game/core/QorCONSTS.h"
#include "game/cutscenes/Cutscene.h"
#include "game/items/BreakableItem.h"
#include "game/items/InteractiveItem.h"
#include "game/items/ItemInterfaces.h"
#include "game/items/JumpableElement.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterState_BLOCK_GORM.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/tools/Cheats.h"
#include "game/ui/HUDButtonHint.h"

namespace qor {

using engine::Vector3;

namespace {

bool IsPlayerDriven(const Character* c) {
  return c && dynamic_cast<const CharacterCommander_PLAYER*>(c->commander()) != nullptr;
}

template <typename S>
S* StateAs(const Character* c) {
  return c ? dynamic_cast<S*>(c->currentState()) : nullptr;
}

// The located element behind a pick candidate (an item or a fighter lying stunned).
IGameElement* ElementOf(IPickableItem* item) { return dynamic_cast<IGameElement*>(item); }

}  // namespace

HintManager::HintManager() = default;
HintManager::~HintManager() = default;

void HintManager::Initialize() {
  _initialized = true;
  _buttonHintTemplate = engine::Resources::LoadTemplate(kButtonHintTemplate);
  if (!_buttonHintTemplate)
    engine::Log::Errorf("Hints: no template '{}': no button prompt will be shown", kButtonHintTemplate);
}

// The null test matters: an entry whose fighter is gone also reads as null, so a null argument
// would match it.
HUDButtonHint* HintManager::ButtonHintOf(const Character* character) const {
  for (const Entry& e : _cachedButtonsHints)
    if (character && e.character.Get() == character) return e.hint.Get();
  return nullptr;
}

HintManager::Entry* HintManager::EntryOf(const Character* character) {
  for (Entry& e : _cachedButtonsHints)
    if (character && e.character.Get() == character) return &e;
  return nullptr;
}

// Runs after every choice of the refresh is made, so the hide and show in between are not logged.
// Hiding stores an empty text without a log line, which lets the same prompt be logged again when
// it returns.
void HintManager::NoteShown(Character* character) {
  Entry* e = EntryOf(character);
  HUDButtonHint* hint = e ? e->hint.Get() : nullptr;
  if (!hint) return;
  std::string now;
  if (hint->IsShown()) {
    const auto* owner = dynamic_cast<const engine::Component*>(hint->gameElement());
    now = "'" + hint->actionName() + "' over " + (owner ? owner->gameObject()->name : std::string("?")) + " (" +
          hint->shownClip() + ")";
  }
  if (now == e->logged) return;
  e->logged = now;
  if (!now.empty()) engine::Log::Infof("Hints: {} {}", character->gameObject()->name, now);
}

HUDButtonHint* HintManager::GetOrMake(Character* character) {
  // Entries whose fighter or prompt went with the scene are dropped first.
  std::erase_if(_cachedButtonsHints, [](const Entry& e) { return !e.character || !e.hint; });
  if (HUDButtonHint* h = ButtonHintOf(character)) return h;
  engine::Object* tpl = _buttonHintTemplate.Get();
  if (!tpl) return nullptr;
  engine::Object* copy = engine::Object::Instantiate(tpl);
  HUDButtonHint* hint = copy ? copy->GetComponent<HUDButtonHint>() : nullptr;
  if (!hint) {
    engine::Log::Errorf("Hints: '{}' has no HUDButtonHint", kButtonHintTemplate);
    if (copy) engine::Object::Destroy(copy);
    // Dropping the unusable template makes later calls leave at the `!tpl` test, so the error is
    // logged once and not at each refresh.
    _buttonHintTemplate.Reset();
    return nullptr;
  }
  copy->name = "HUDButtonHint_" + character->gameObject()->name;
  copy->SetActive(false);
  _cachedButtonsHints.push_back(Entry{character, hint, {}});
  return hint;
}

void HintManager::ToggleButtonHint(Character* character, bool on, IGameElement* gameElement,
                                   const std::string& actionName, const Vector3& offset) {
  if (!character) return;
  // Only showing may create a prompt; hiding a hero who never had one does nothing.
  HUDButtonHint* hint = on ? GetOrMake(character) : ButtonHintOf(character);
  if (!hint) return;
  if (on)
    hint->Show(character, gameElement, actionName, offset);
  else
    hint->Hide();
}

void HintManager::Clear(const HUDButtonHint* buttonHint) {
  for (auto it = _cachedButtonsHints.begin(); it != _cachedButtonsHints.end(); ++it)
    if (it->hint.Get() == buttonHint) {
      // erase() invalidates the iterator, so the loop must not go on after it.
      _cachedButtonsHints.erase(it);
      return;
    }
}

void HintManager::Update() {
  // Read before the `toggle` test, since below it the chord could switch the prompts off but never
  // on again.
  if (Cheats::OnHideGUI()) toggle = !toggle;
  if (!toggle) return;
  // The counter reads 0, 1, 2 on successive frames; the third passes and resets it.
  if (_lazyUpdate++ != 2) return;
  _lazyUpdate = 0;
  // Adds only the refresh frame's own delta, so at a steady frame rate `_time` advances about a
  // third as fast as the game clock.
  _time += engine::Time::deltaTime();

  LevelManager* lm = LevelManager::exists() ? LevelManager::instance() : nullptr;
  if (!lm) return;
  Character* gorm = lm->gorm.Get();
  Character* valix = lm->valix.Get();

  // This case takes over the whole refresh: returning here leaves the other hero's prompt as it
  // was and keeps the blinking out of the log. The cosine's period is 2π / 20, about 0.31 s.
  if (CharacterState_BLOCK_GORM::ScrumBlock::isRunning && IsPlayerDriven(gorm)) {
    // A blink: shown half of each period of the game clock.
    const bool blinkOn = std::cos(20.0f * engine::Time::time()) > 0.0f;
    ToggleButtonHint(gorm, blinkOn, gorm, "Block", Vector3(0.0f, 3.0f, 0.0f));
    return;
  }

  HintOnPlayableCharacter(gorm);
  HintOnPlayableCharacter(valix);
  Counters(gorm, valix);
  NoteShown(gorm);
  NoteShown(valix);
}

// Must run after HintOnPlayableCharacter(), which hides the prompt first and would undo this one.
// A target of the first hero ends the method even when no human drives him, so the second hero's
// horse is looked at only when there is none.
void HintManager::Counters(Character* gorm, Character* valix) {
  // The counter prompt tells the player to press block now; during a cutscene he cannot.
  if (Cutscene::currentCutscene.Get()) return;
  // The director's counter rules name the enemy to counter; a caller may also set one here.
  Character* autofist = CounterTargets::gormAutofist.Get();
  if (!autofist) autofist = GORM_AUTOFIST_RULE::currentTarget.Get();
  Character* disarm = CounterTargets::gormDisarm.Get();
  if (!disarm) disarm = GORM_DISARM_RULE::currentTarget.Get();
  if (autofist || disarm) {
    if (IsPlayerDriven(gorm)) {
      // Both targets can be set at once; the automatic fist then wins over the disarm.
      Character* target = autofist != nullptr ? autofist : disarm;
      ToggleButtonHint(gorm, true, static_cast<IGameElement*>(target), "Block", Vector3(0.0f, 5.0f, 0.0f));
    }
    return;
  }
  Character* horse = CounterTargets::valixHorse.Get();
  if (!horse) horse = VALIX_HORSE_RULE::currentTarget.Get();
  if (horse && IsPlayerDriven(valix)) ToggleButtonHint(valix, true, horse, "Block", Vector3(0.0f, 3.0f, 0.0f));
}

// Hides the prompt, then looks for a reason to show it again. From the revive check on, the first
// match returns, so the order of the checks is their priority: friend, pickable item, breakable,
// interactive item, ledge. During a minigame it leaves before the hide and the prompt stays
// untouched.
void HintManager::HintOnPlayableCharacter(Character* character) {
  if (!IsPlayerDriven(character)) return;
  if (StateAs<CharacterState_MINIGAME>(character)) return;
  // Hiding comes before the early return below, so a prompt does not linger into a cutscene or
  // while the hero is ignorable.
  ToggleButtonHint(character, false, nullptr, "", Vector3(0.0f));

  CharacterInteractions* inter = character->interactions();
  if (character->IsIgnorable() || !inter || !inter->showHints || Cutscene::currentCutscene.Get()) return;

  if (StateAs<CharacterState_BLOCKED>(character)) {
    // The two attack buttons alternate, twice a second each.
    const float t4 = 4.0f * _time;
    // With `_time` = 0.3, t4 is 1.2, cut to 1, which is odd and gives Attack1; 0.5 gives 2 and
    // Attack0. The finite test comes first because casting an infinity or NaN to an integer is
    // undefined.
    const bool odd = std::isfinite(t4) && (static_cast<long long>(t4) % 2) != 0;
    ToggleButtonHint(character, true, character, odd ? "Attack1" : "Attack0", Vector3(0.2f, 2.9f, 0.0f));
  }

  LevelManager* lm = LevelManager::instance();
  Character* friendHero = lm->GetFriend(character);
  // The downed hero's state judges the distance, so the prompt shows exactly where the revive works.
  if (auto* down = friendHero && friendHero != character ? StateAs<CharacterState_STUNNED_PLAYER>(friendHero) : nullptr)
    if (down->IsFriendNearEnough(character)) {
      ToggleButtonHint(character, true, friendHero, "Grab", Vector3(0.2f, 2.9f, 0.0f));
      return;
    }

  if (inter->HaveISomePickableItemsAround() && inter->HaveIAFreeHand()) {
    IPickableItem* first = inter->GetFirstPickableItem();
    // A pickable that is not also an IGameElement has no position to hang a prompt on, so the
    // search goes on to the checks below.
    if (IGameElement* item = ElementOf(first)) {
      // The offset counts from the element's position, so for a stunned body the feet are
      // subtracted: feet at (4, 0, 0) and midpoint (5, 0.4, 0) give (1, 1.9, 0), which is 1.5
      // above the midpoint.
      Vector3 offset(0.0f, 0.5f, 0.0f);
      // A fighter lying stunned is drawn beside his feet: the prompt goes over his body instead.
      if (auto* body = dynamic_cast<Character*>(first))
        if (CharacterDrawer* d = body->drawer())
          offset = d->GetMidPoint() - body->GetPosition() + Vector3(0.0f, 1.5f, 0.0f);
      ToggleButtonHint(character, true, item, "Grab", offset);
      return;
    }
  }

  // Only the sign of the facing counts, and an x of 0 looks right. The ray then reaches 2 units,
  // and a hit ends the search even when the item shows no hint.
  const Vector3 ahead(character->direction().x >= 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
  if (engine::Physics::Raycast(character->GetPosition(), ahead, _raycastHit, 2.0f,
                               QorCONSTS::Layers().RAYCAST_BREAKABLEITEM)) {
    _breakable = BreakablesManager::GetBreakableFromSceneObject(_raycastHit.gameObject.Get());
    if (BreakableItem* b = _breakable.Get(); b && b->showHint)
      ToggleButtonHint(character, true, b, "Attack0", Vector3(0.0f));
    return;
  }

  InteractiveItem* interactive = nullptr;
  if (inter->HaveISomeInteractiveItemAround(interactive) && interactive && interactive->CanInteract(character)) {
    _interactive = interactive;
    ToggleButtonHint(character, true, interactive, "Grab", interactive->GetHintOffset());
    return;
  }

  const CharacterStats* stats = character->stats();
  JumpableElement* ledge = nullptr;
  if (stats && stats->HasTag(CharacterStats::CAN_CLIMB) && inter->HaveISomeJumpableElementAbove(ledge) && ledge) {
    _jumpable = ledge;
    ToggleButtonHint(character, true, ledge, "Grab", Vector3(0.0f));
  }
}

}  // namespace qor
