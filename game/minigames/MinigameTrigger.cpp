/*
 * Turns physics contacts with a volume into hero reports for its minigame. A contact is first
 * filtered to characters of the good faction, then passed to the handler chosen by `triggerType`,
 * which decides whether that hero counts here. Accepted heroes go on to `OnCharacterEnter` or
 * `OnCharacterLeave` of the minigame. While enabled, the trigger is also registered with the level
 * manager and can point the HUD arrow at itself.
 */
#include "game/minigames/MinigameTrigger.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/core/LevelManager.h"
#include "game/minigames/Minigame.h"

namespace qor {

// Fills the tables that the physics callbacks index by the numeric value of `triggerType`, so the
// handlers must stay in the order of the enum's values, and in the same order in both tables.
void MinigameTrigger::Awake() {
  OnMinigameEnterSwitch = {[this](Character* c) { GormAndValix_OnEnter(c); }, [this](Character* c) { Gorm_OnEnter(c); },
                           [this](Character* c) { Valix_OnEnter(c); },
                           [this](Character* c) { GormOrValix_OnEnter(c); }};
  OnMinigameLeaveSwitch = {[this](Character* c) { GormAndValix_OnLeave(c); }, [this](Character* c) { Gorm_OnLeave(c); },
                           [this](Character* c) { Valix_OnLeave(c); },
                           [this](Character* c) { GormOrValix_OnLeave(c); }};
  // The volume is an editor marker.
  if (auto* r = gameObject()->GetComponent<engine::Renderer>()) r->SetEnabled(false);
  // A minigame that is already set wins; otherwise the parents are searched.
  if (!myMinigame) myMinigame = gameObject()->GetComponentInParent<Minigame>(true);
}

void MinigameTrigger::OnEnable() {
  if (LevelManager* lm = LevelManager::instance()) lm->AddMinigameTrigger(this);
  // At scene load the triggers are still on until their node's first frame: the hand waits for
  // the level logic to reach the node.
  const Minigame* node = myMinigame.Get();
  // A trigger without a minigame may still show the arrow.
  if (!EnableArrowDir || (node && !node->IsEnabled())) return;
  if (HUDArrowDirection* arrow = HUDArrowDirection::Instance()) {
    // Direction and target are in place before the arrow is shown.
    arrow->direction = ArrowDirection;
    arrow->SetTarget(&transform());
    arrow->Show(true);
  }
}

// Undoes the registration of `OnEnable`, if there is still a manager to undo it in.
void MinigameTrigger::OnDisable() {
  if (LevelManager::exists()) LevelManager::instance()->RemoveMinigameTrigger(this);
}

// Returns the character if he may use triggers, otherwise null.
Character* MinigameTrigger::GoodCharacterOf(engine::Collider& other, const char* verb, engine::Ref<Character>& store) {
  engine::Object* o = other.gameObject();
  engine::Log::Info(std::string(" --> Character ") + (o ? o->name : std::string()) + verb + gameObject()->name);
  Character* c = o ? o->GetComponent<Character>() : nullptr;
  // Stored before the faction test, so it holds the last character of any faction, or null when
  // the collider's object has none.
  store = c;
  if (!c || c->faction != Character::Faction::GOOD) return nullptr;
  engine::Log::Debugf("Minigame trigger: type {}", static_cast<int>(triggerType));
  return c;
}

void MinigameTrigger::OnTriggerEnter(engine::Collider& other) {
  if (Character* c = GoodCharacterOf(other, " is entering minigame trigger ", triggerEnterCharacter))
    if (auto& handler = OnMinigameEnterSwitch[static_cast<std::size_t>(triggerType) & 3u]) handler(c);
}

void MinigameTrigger::OnTriggerExit(engine::Collider& other) {
  if (Character* c = GoodCharacterOf(other, " is leaving minigame trigger", triggerLeaveCharacter))
    if (auto& handler = OnMinigameLeaveSwitch[static_cast<std::size_t>(triggerType) & 3u]) handler(c);
}

// Passes itself along so the minigame can record which trigger the hero used. Without a minigame
// the report is dropped.
void MinigameTrigger::Enter(Character* c) {
  if (Minigame* m = myMinigame.Get()) m->OnCharacterEnter(c, this);
}

void MinigameTrigger::Leave(Character* c) {
  if (Minigame* m = myMinigame.Get()) m->OnCharacterLeave(c);
}

// Accepts either hero and reports him alone. Waiting for both is left to the minigame's ready
// flags.
void MinigameTrigger::GormAndValix_OnEnter(Character* c) {
  if (c && (c == Minigame::Gorm() || c == Minigame::Valix())) Enter(c);
}
// Valix and other good characters are ignored here.
void MinigameTrigger::Gorm_OnEnter(Character* c) {
  if (c && c == Minigame::Gorm()) Enter(c);
}
void MinigameTrigger::Valix_OnEnter(Character* c) {
  if (c && c == Minigame::Valix()) Enter(c);
}
// The first hero in claims the trigger. If Gorm enters, his flag goes up and Valix's entry is
// ignored until Gorm leaves. That ignored entry is not remembered: Valix counts at his next enter
// event.
void MinigameTrigger::GormOrValix_OnEnter(Character* c) {
  if (!c) return;
  if (c == Minigame::Gorm() && !isValixOnTrigger) {
    isGormOnTrigger = true;
    Enter(c);
  } else if (c == Minigame::Valix() && !isGormOnTrigger) {
    isValixOnTrigger = true;
    Enter(c);
  }
}

// The leave handlers mirror the enter filters, so a hero whose entry was turned away for who he is
// does not report a leave either.
void MinigameTrigger::GormAndValix_OnLeave(Character* c) {
  if (c && (c == Minigame::Gorm() || c == Minigame::Valix())) Leave(c);
}
void MinigameTrigger::Gorm_OnLeave(Character* c) {
  if (c && c == Minigame::Gorm()) Leave(c);
}
void MinigameTrigger::Valix_OnLeave(Character* c) {
  if (c && c == Minigame::Valix()) Leave(c);
}
// Passes on the leave of the hero who holds the claim and frees the trigger. The other hero
// walking out changes nothing, so he cannot clear a ready flag through this trigger.
void MinigameTrigger::GormOrValix_OnLeave(Character* c) {
  if (!c) return;
  if (c == Minigame::Gorm() && isGormOnTrigger) {
    isGormOnTrigger = false;
    Leave(c);
  } else if (c == Minigame::Valix() && isValixOnTrigger) {
    isValixOnTrigger = false;
    Leave(c);
  }
}

// The claim flags and the last characters seen are run-time state and are not registered.
void MinigameTrigger::Register(engine::TypeRegistry& reg) {
  reg.Enum<MinigameTriggerType>("MinigameTriggerType", {{"GormAndValix", MinigameTriggerType::GormAndValix},
                                                        {"Gorm", MinigameTriggerType::Gorm},
                                                        {"Valix", MinigameTriggerType::Valix},
                                                        {"GormOrValix", MinigameTriggerType::GormOrValix}});
  reg.Class<MinigameTrigger>("MinigameTrigger")
      .Base<engine::Component>()
      .Field("myMinigame", &MinigameTrigger::myMinigame)
      .Field("triggerType", &MinigameTrigger::triggerType)
      .Field("EnableArrowDir", &MinigameTrigger::EnableArrowDir)
      .Field("ArrowDirection", &MinigameTrigger::ArrowDirection);
}

}  // namespace qor
