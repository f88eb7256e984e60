/*
 * The hub of a running level: it keeps track of the fighters' commanders, answers who is near and
 * which slot can be taken, counts the enemies left and decides when the game is over. Commanders
 * are held as handles in one overall list and one list per faction, and dead handles are swept out
 * whenever a list is read. The helper managers are built on first use. Each Update refreshes the
 * hints and the enemy count, then tests the heroes for game over.
 */
#include "game/core/LevelManager.h"

#include "game/core/PlayerManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/Director.h"
#include "game/core/BreakablesManager.h"
#include "game/core/CameraManager.h"
#include "game/core/HintManager.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LEnemyGroupHorde.h"
#include "game/core/PickablesManager.h"
#include "game/core/RayCastManager.h"
#include "game/core/Utils.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_BLOCK_GORM.h"

namespace qor {

// Defined here, where the included headers make the helper managers complete types; the owning
// pointers need that to delete them.
LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

// Finds the hub in the scene or creates one, so it is not a harmless question to ask: use exists()
// where no hub should come into being.
LevelManager* LevelManager::instance() {
  if (LevelManager* lm = _instance.Get()) return lm;
  LevelManager* lm = engine::Object::FindObjectOfType<LevelManager>(true);
  if (!lm) lm = engine::Object::Create("_LEVELMANAGER")->AddComponent<LevelManager>();
  // Awake may already have set the instance while the component was being added.
  if (!_instance.Get()) _instance = lm;
  // Fetched after the instance is set, so that a call back to the hub from there finds it and does
  // not create a second.
  Director::instance();
  return _instance.Get();
}

bool LevelManager::exists() { return _instance.Get() != nullptr; }

PickablesManager& LevelManager::pickablesManager() {
  if (!_pickablesManager) _pickablesManager = std::make_unique<PickablesManager>();
  return *_pickablesManager;
}

// Null when there is no hub; asking for a hero does not create one.
Character* LevelManager::Gorm() { return exists() ? instance()->gorm.Get() : nullptr; }
Character* LevelManager::Valix() { return exists() ? instance()->valix.Get() : nullptr; }
RayCastManager& LevelManager::rayCastManager() {
  if (!_rayCastManager) _rayCastManager = std::make_unique<RayCastManager>();
  return *_rayCastManager;
}
BreakablesManager& LevelManager::breakablesManager() {
  if (!_breakablesManager) _breakablesManager = std::make_unique<BreakablesManager>();
  return *_breakablesManager;
}
HintManager& LevelManager::hintManager() {
  if (!_hintManager) _hintManager = std::make_unique<HintManager>();
  return *_hintManager;
}

// Picks valix when `second` is set, gorm otherwise. A missing hero is logged once for each of the
// two, naming the step that noticed it first; the game-over rule asks each frame and would flood
// the log.
Character* LevelManager::Hero(bool second, std::string_view step) {
  Character* hero = second ? valix.Get() : gorm.Get();
  if (!hero && !_loggedMissingHero[second ? 1 : 0]) {
    _loggedMissingHero[second ? 1 : 0] = true;
    engine::Log::Warningf("LevelManager: no {} in this scene; {} skips it", second ? "valix" : "gorm", step);
  }
  return hero;
}

// ---- commanders -----------------------------------------------------------------------------

LevelManager::CommanderRefs& LevelManager::Prune(CommanderRefs& list) {
  std::erase_if(list, [](const engine::Ref<CharacterCommander>& c) { return !c.Get(); });
  return list;
}

void LevelManager::AddCommander(CharacterCommander* comm) {
  if (!comm) return;
  Prune(_commanders);
  if (std::any_of(_commanders.begin(), _commanders.end(), [comm](const auto& c) { return c.Get() == comm; })) return;
  _commanders.emplace_back(comm);
  // Filed under the faction it has at this moment. A commander without a character gets into the
  // overall list alone.
  if (Character* c = comm->character()) Prune(FactionList(c->faction)).emplace_back(comm);
}

void LevelManager::RemoveCommander(CharacterCommander* comm) {
  // From every list: the fighter may already be gone, or its faction may have changed since.
  auto same = [comm](const engine::Ref<CharacterCommander>& c) { return !c.Get() || c.Get() == comm; };
  std::erase_if(_commanders, same);
  for (auto& list : _commandersByFaction) std::erase_if(list, same);
}

namespace {
// The result is a copy, so a caller may loop over it while commanders come and go. Its plain
// pointers keep nothing alive, so it should be used at once and not stored.
LevelManager::Commanders ToPointers(const std::vector<engine::Ref<CharacterCommander>>& refs) {
  LevelManager::Commanders out;
  out.reserve(refs.size());
  for (const auto& r : refs)
    if (CharacterCommander* c = r.Get()) out.push_back(c);
  return out;
}
}  // namespace

LevelManager::Commanders LevelManager::GetCommanders() { return ToPointers(Prune(_commanders)); }

LevelManager::Commanders LevelManager::GetCommandersByFaction(Character::Faction faction) {
  return ToPointers(Prune(FactionList(faction)));
}

LevelManager::Commanders LevelManager::GetAllCharacters(const Character* ignoreCharacter) {
  Commanders out;
  for (const auto& r : Prune(_commanders)) {
    CharacterCommander* c = r.Get();
    // Without the test for null, a call that ignores nobody would drop the commanders that have no
    // character.
    if (ignoreCharacter && c->character() == ignoreCharacter) continue;
    out.push_back(c);
  }
  return out;
}

LevelManager::Commanders LevelManager::GetOppositeCharacters(const Character& character) {
  return GetCommandersByFaction(Character::Opposite(character.faction));
}

LevelManager::Commanders LevelManager::GetOppositeCharacters(const Character& character, float radius, int ignoreTag) {
  Commanders out;
  GetOppositeCharacters(character, radius, ignoreTag, out);
  return out;
}

// Fills the caller's vector, which is emptied first, so a repeated query can reuse its storage.
void LevelManager::GetOppositeCharacters(const Character& character, float radius, int ignoreTag, Commanders& out) {
  out.clear();
  const engine::Vector3 from = character.GetPosition();
  for (const auto& r : Prune(FactionList(Character::Opposite(character.faction)))) {
    CharacterCommander* comm = r.Get();
    Character* c = comm->character();
    if (!c) continue;
    // A tag mask of 0 would match every fighter; it means "ignore nobody".
    const CharacterStats* s = c->stats();
    if (ignoreTag != 0 && s && s->HasTag(ignoreTag)) continue;
    if (c->IsIgnorable()) continue;
    if (!c->gameObject() || !c->gameObject()->activeInHierarchy()) continue;
    // The limit itself is outside: with radius 5, a fighter exactly 5 away is left out. Height
    // counts in this distance.
    if (glm::distance(c->GetPosition(), from) >= radius) continue;
    out.push_back(comm);
  }
}

// Collects the slots of living opponents, filters them by cheap tests, sorts by distance and
// returns the first that passes the path and booking tests. The slot is not booked here; null
// means that none fits.
CharacterSlot* LevelManager::GetNearestOppositeFreeSlot(const Character& character, CharacterSlot::Type type,
                                                        const CharacterSlot* ignoreSlot) {
  std::vector<CharacterSlot*> slots;
  for (CharacterCommander* comm : GetOppositeCharacters(character)) {
    Character* c = comm->character();
    if (!c) continue;
    if (dynamic_cast<CharacterState_DEAD*>(c->currentState())) continue;
    if (CharacterSlotsManager* m = c->slots())
      for (CharacterSlot* s : m->GetSlots()) slots.push_back(s);
  }
  const engine::Vector3 from = character.GetPosition();
  // The nearest slot that can be walked to and is free for this character (the first one listed
  // among equally near ones): candidates are taken nearest first, so the path searches (the cost of
  // this look-up) stop at the answer.
  struct Candidate {
    CharacterSlot* slot;
    float distance;
  };
  std::vector<Candidate> candidates;
  for (CharacterSlot* slot : slots) {
    if (slot->type != type) continue;
    if (slot == ignoreSlot || slot->state() == CharacterSlot::State::FULL) continue;
    Character* owner = slot->owner();
    if (!owner || owner->IsIgnorable()) continue;
    // Slots of evil fighters count only while their owner is in view.
    if (owner->faction == Character::Faction::EVIL && !owner->IsInView()) continue;
    if (slot->state() == CharacterSlot::State::OFF) continue;
    if (const CharacterStats* s = owner->stats(); s && s->targetTypeForOtherAIs == CharacterStats::TARGET_TYPE::TO_AVOID)
      continue;
    const glm::vec3 delta = slot->transform().position() - from;
    // The squared distance is enough for ordering and saves the root: an offset of (3, 0, 4) gives
    // 25.
    const float d = glm::dot(delta, delta);
    // Written as a negation so that a NaN is dropped too; comparisons with it are false, which
    // would break the sort's ordering.
    if (!(d < std::numeric_limits<float>::max())) continue;
    candidates.push_back({slot, d});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  for (const Candidate& candidate : candidates) {
    CharacterSlot* slot = candidate.slot;
    bool complete = false;
    (void)Utils::GetFirstPathNode(from, slot->transform().position(), complete);
    if (!complete) continue;
    ISlotItem* booker = slot->GetItem();
    // Free means not booked, booked with no booker left, or booked by this very character.
    const bool freeForMe = slot->state() != CharacterSlot::State::BOOKED || !booker || slot->HasItem(&character);
    // A booked slot can be taken over unless its booker is strictly nearer; on equal distances the
    // asking character gets it. The booker cannot be null here, as that already counts as free.
    if (!freeForMe && booker->GetSlotDistance(*slot) < character.GetSlotDistance(*slot)) continue;
    return slot;
  }
  return nullptr;
}

// Much looser than the nearest-slot search: slot type, view, target type and walkable path are not
// tested.
CharacterSlot* LevelManager::GetRandomOppositeFreeSlot(const Character& character, const CharacterSlot* ignoreSlot) {
  std::vector<CharacterSlot*> free;
  for (CharacterCommander* comm : GetOppositeCharacters(character)) {
    Character* c = comm->character();
    if (!c || !c->slots()) continue;
    for (CharacterSlot* s : c->slots()->GetSlots()) {
      if (s == ignoreSlot) continue;
      Character* owner = s->owner();
      if (!owner || owner->IsIgnorable()) continue;
      // A BOOKED slot stays in the draw.
      if (s->state() == CharacterSlot::State::OFF || s->state() == CharacterSlot::State::FULL) continue;
      free.push_back(s);
    }
  }
  // Must come before the draw, since an empty list has no valid index.
  if (free.empty()) return nullptr;
  return free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

// Hits are returned in the order of the given list, not by distance, so when the cap is reached it
// is the later fighters that are left out.
std::vector<Character*> LevelManager::GetCharactersInArea(const Commanders& commandersToCheck,
                                                          const engine::Vector3& position, float radius,
                                                          int maxCharacterCount) {
  // Zero or a negative count is raised to 1.
  const std::size_t cap = static_cast<std::size_t>(std::max(1, maxCharacterCount));
  std::vector<Character*> out;
  for (CharacterCommander* comm : commandersToCheck) {
    Character* c = comm ? comm->character() : nullptr;
    if (!c || c->IsIgnorable()) continue;
    if (out.size() >= cap) break;
    const engine::Vector3 p = c->GetPosition();
    // A point more than 5 above the fighter misses it: at fighter height 0, a point at 6 is
    // skipped and one at 5 is not. A point below has no such limit.
    if (position.y > p.y + 5.0f) continue;
    const float dist = glm::distance(engine::Vector2(p.x, p.z), engine::Vector2(position.x, position.z));
    const CharacterStats* s = c->stats();
    // Measured on the ground plane from the edge of the body: with a stats radius of 0.5 and an
    // area radius of 2, a fighter is hit at less than 2.5.
    if (dist < (s ? s->radius : 0.0f) + radius) out.push_back(c);
  }
  return out;
}

// Gorm's friend is valix; anyone else, null included, gets gorm. Without gorm in the scene the
// answer is null.
Character* LevelManager::GetFriend(const Character* character) {
  Character* g = Hero(false, "GetFriend");
  if (g && character == g) return Hero(true, "GetFriend");
  return g;
}

// ---- enemy waves ----------------------------------------------------------------------------

int LevelManager::GetRemainingCharactersCountofCurrentHorde() const {
  const LEnemyGroup* group = LEnemyGroup::current.Get();
  if (!group) return 0;
  // Goes by the active object, not by health: an enemy whose object is switched off adds nothing.
  auto standing = [](const std::vector<engine::Ref<Character>>& enemies) {
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const engine::Ref<Character>& e) {
      const Character* c = e.Get();
      return c && c->gameObject() && c->gameObject()->activeInHierarchy();
    }));
  };
  int count = standing(group->enemies);
  std::vector<const LEnemyGroupHorde*> seen;
  for (const LEnemyGroupHorde* h = group->nextHorde.Get(); h; h = h->nextHorde.Get()) {
    // A horde chain that loops back is counted once per horde.
    if (std::find(seen.begin(), seen.end(), h) != seen.end()) break;
    seen.push_back(h);
    count += standing(h->enemies);
  }
  return count;
}

// ---- minigame triggers ----------------------------------------------------------------------

void LevelManager::AddMinigameTrigger(MinigameTrigger* trigger) {
  // Not checked for duplicates: a trigger added twice is listed twice, and RemoveMinigameTrigger
  // takes out one entry per call, so adds and removes have to be paired.
  if (trigger) _minigameTriggers.emplace_back(trigger);
}

void LevelManager::RemoveMinigameTrigger(MinigameTrigger* trigger) {
  std::erase_if(_minigameTriggers, [](const auto& t) { return !t.Get(); });
  auto it = std::find_if(_minigameTriggers.begin(), _minigameTriggers.end(),
                         [trigger](const auto& t) { return t.Get() == trigger; });
  if (it != _minigameTriggers.end()) _minigameTriggers.erase(it);
}

// No distance is measured here. A hero gets the first live trigger, in the order they were added,
// that is not reserved for the other hero; other fighters get null.
MinigameTrigger* LevelManager::GetMinigameTriggerAround(const Character* character) {
  if (!character) return nullptr;
  const Character* g = Hero(false, "GetMinigameTriggerAround");
  const Character* v = Hero(true, "GetMinigameTriggerAround");
  const bool isGorm = g && character == g;
  const bool isValix = v && character == v;
  if (!isGorm && !isValix) return nullptr;
  for (const auto& r : _minigameTriggers) {
    MinigameTrigger* t = r.Get();
    if (!t) continue;
    if (isGorm && t->triggerType != MinigameTriggerType::Valix) return t;
    if (isValix && t->triggerType != MinigameTriggerType::Gorm) return t;
  }
  return nullptr;
}

// ---- game over ------------------------------------------------------------------------------

void LevelManager::GameOver() {
  if (_gameOver) return;
  // Set before the overlay is loaded, so a missing template is logged once and not on every frame
  // while the heroes are down.
  _gameOver = true;
  engine::Object* overlayTemplate = engine::Resources::LoadTemplate("HUD/HUDGameOver");
  if (!overlayTemplate) {
    engine::Log::Error("LevelManager: the game-over overlay \"HUD/HUDGameOver\" is missing");
    return;
  }
  engine::Transform* parent = nullptr;
  if (CameraManager* cam = CameraManager::Current())
    if (engine::Camera* screen = cam->screenCamera.Get()) parent = &screen->transform();
  engine::Object* overlay = engine::Object::Instantiate(overlayTemplate, parent, false);
  if (overlay) overlay->transform().SetLocalPosition(engine::Vector3(0.0f));
}

void LevelManager::hPlayersChanged(std::string_view modeName) {
  engine::Log::Info("PLAYERS CHANGED: " + std::string(modeName));
}

namespace {
bool IsHumanHero(const Character* hero) {
  const CharacterCommander* c = hero ? hero->commander() : nullptr;
  return c && c->isHuman();
}
bool IsDown(const Character* hero) {
  // A hero without stats does not count as down.
  const CharacterStats* s = hero ? hero->stats() : nullptr;
  return s && s->health <= 0.0f;
}
}  // namespace

void LevelManager::ApplyGameOverRule() {
  // Humans are read through the commanders: a hero driven by a player commander is a human slot.
  Character* g = Hero(false, "the game-over rule");
  Character* v = Hero(true, "the game-over rule");
  const bool gormHuman = IsHumanHero(g);
  const bool valixHuman = IsHumanHero(v);
  // With two human players the game goes on while one of them stands. With one human, that hero's
  // fall ends it whatever the other's health, and with none this rule never does.
  if (gormHuman && valixHuman) {
    if (IsDown(g) && IsDown(v)) GameOver();
    return;
  }
  if (gormHuman && IsDown(g)) GameOver();
  if (valixHuman && IsDown(v)) GameOver();
}

// ---- lifecycle ------------------------------------------------------------------------------

void LevelManager::Awake() {
  engine::Log::Info("new LEVEL MANAGER");
  // Comes first, so that the setup below already finds this hub through instance().
  _instance = this;
  PlayerManager::Setup();
  PlayerManager::gameInstance().OnChanged.Subscribe(
      [](PlayerManager::MODE m) {
        // The event can fire when the hub is gone; instance() alone would then create a new one.
        if (LevelManager::exists()) LevelManager::instance()->hPlayersChanged(PlayerManager::ModeName(m));
      },
      this);
  hintManager().Initialize();
  // Applies to the whole physics world, not just to fighters: ten times 9.81, pointing down.
  engine::Physics::SetGravity({0.0f, -98.1f, 0.0f});
  // This flag is static and outlives the scene; a scrum cut short by a level change would
  // otherwise still count as running.
  CharacterState_BLOCK_GORM::ScrumBlock::isRunning = false;
}

void LevelManager::Update() {
  (void)pickablesManager();
  (void)rayCastManager();
  hintManager().Update();
  // A snapshot for the frame; enemies switched off later in the frame show up at the next Update.
  enemiesCountOfCurrentLogicElement = GetRemainingCharactersCountofCurrentHorde();
  ApplyGameOverRule();
}

void LevelManager::OnDestroy() {
  // Awake of a newer hub may have replaced the instance, which then has to stay.
  if (_instance.Get() == this) _instance.Reset();
}

void LevelManager::Register(engine::TypeRegistry& reg) {
  // The two heroes are registered as fields, and GameOver as a method that can be found by its
  // name.
  reg.Class<LevelManager>("LevelManager")
      .Base<engine::Component>()
      .Field("gorm", &LevelManager::gorm)
      .Field("valix", &LevelManager::valix)
      .Method("GameOver", &LevelManager::GameOver);
}

}  // namespace qor
