#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterSlot.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class BreakablesManager;
class CharacterCommander;
class HintManager;
class MinigameTrigger;
class PickablesManager;
class RayCastManager;

/// The per-level hub: the two heroes, every registered commander (all and per faction), the
/// target, slot and area queries, the minigame triggers, two play-wide flags, the level's
/// registries and the game-over rule.
///
/// Every list query returns a new (small) vector or fills a buffer the caller owns, so a caller
/// may keep iterating while it queries again or commanders come and go. A hero may be missing (a
/// scene with one hero or none): every step that reads a hero checks it, logs once and skips.
class LevelManager : public engine::Component {
 public:
  using Commanders = std::vector<CharacterCommander*>;

  /// The first hero (scene data).
  engine::Ref<Character> gorm;
  /// The second hero (scene data).
  engine::Ref<Character> valix;
  /// Enemies still standing in the running enemy group and its hordes, refreshed each frame.
  int enemiesCountOfCurrentLogicElement = 0;

  LevelManager();
  ~LevelManager() override;

  /// The recorded hub, else the scene's, else a new one on "_LEVELMANAGER" (the combat director
  /// is touched whenever the hub was missing).
  static LevelManager* instance();
  /// True when a hub is recorded; never creates one.
  [[nodiscard]] static bool exists();
  /// The recorded hub's first and second hero; none when there is no hub or the hero is gone.
  [[nodiscard]] static Character* Gorm();
  [[nodiscard]] static Character* Valix();

  PickablesManager& pickablesManager();
  RayCastManager& rayCastManager();
  BreakablesManager& breakablesManager();
  HintManager& hintManager();

  [[nodiscard]] bool canSwitchCharacters() const { return _canSwitchCharacters; }
  void SetCanSwitchCharacters(bool v) { _canSwitchCharacters = v; }
  [[nodiscard]] bool canPlayerJoinOrLeave() const { return _canPlayerJoinOrLeave; }
  void SetCanPlayerJoinOrLeave(bool v) { _canPlayerJoinOrLeave = v; }
  /// True once GameOver has run.
  [[nodiscard]] bool isGameOver() const { return _gameOver; }

  // Commanders.
  /// Registers `comm` once, in its fighter's faction list too.
  void AddCommander(CharacterCommander* comm);
  /// Unregisters `comm` from every list (also when its fighter is already gone).
  void RemoveCommander(CharacterCommander* comm);
  [[nodiscard]] Commanders GetCommanders();
  [[nodiscard]] Commanders GetCommandersByFaction(Character::Faction faction);
  /// Every commander in registration order but `ignoreCharacter`'s.
  [[nodiscard]] Commanders GetAllCharacters(const Character* ignoreCharacter = nullptr);
  /// The commanders of the opposite faction of `character`.
  [[nodiscard]] Commanders GetOppositeCharacters(const Character& character);
  /// The opposite faction's commanders whose fighters lack the tags `ignoreTag` (0: none ignored),
  /// are not ignorable, are active and lie strictly within `radius`.
  [[nodiscard]] Commanders GetOppositeCharacters(const Character& character, float radius, int ignoreTag);
  /// The same into a buffer the caller owns (cleared first).
  void GetOppositeCharacters(const Character& character, float radius, int ignoreTag, Commanders& out);
  /// The nearest free reachable opposing slot of `type`, or none.
  [[nodiscard]] CharacterSlot* GetNearestOppositeFreeSlot(const Character& character, CharacterSlot::Type type,
                                                          const CharacterSlot* ignoreSlot = nullptr);
  /// A random opposing slot that is neither OFF nor FULL, or none.
  [[nodiscard]] CharacterSlot* GetRandomOppositeFreeSlot(const Character& character,
                                                         const CharacterSlot* ignoreSlot = nullptr);
  /// Up to max(1, maxCharacterCount) fighters of `commandersToCheck` within their radius plus
  /// `radius` of `position` on the ground plane.
  [[nodiscard]] std::vector<Character*> GetCharactersInArea(const Commanders& commandersToCheck,
                                                            const engine::Vector3& position, float radius,
                                                            int maxCharacterCount);
  /// `valix` for `gorm`, `gorm` for anyone else (none when that hero is missing).
  [[nodiscard]] Character* GetFriend(const Character* character);

  // Enemy waves.
  [[nodiscard]] int GetRemainingCharactersCountofCurrentHorde() const;

  // Minigame triggers.
  void AddMinigameTrigger(MinigameTrigger* trigger);
  void RemoveMinigameTrigger(MinigameTrigger* trigger);
  /// The first registered trigger the hero may enter, or none.
  [[nodiscard]] MinigameTrigger* GetMinigameTriggerAround(const Character* character);

  // Game over.
  /// Shows the game-over overlay once and sets isGameOver.
  void GameOver();
  /// Handler of the player slots' change of mode (`modeName` is the mode's name).
  void hPlayersChanged(std::string_view modeName);

  /// A hero, or none after logging once per hub that the scene lacks it (`step` names the reader).
  Character* Hero(bool second, std::string_view step);

  /// Also sets the player slots up for the level and listens to their changes.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  using CommanderRefs = std::vector<engine::Ref<CharacterCommander>>;
  static CommanderRefs& Prune(CommanderRefs& list);
  CommanderRefs& FactionList(Character::Faction f) { return _commandersByFaction[static_cast<int>(f)]; }
  void ApplyGameOverRule();

  static inline engine::Ref<LevelManager> _instance;

  CommanderRefs _commanders;
  std::array<CommanderRefs, 3> _commandersByFaction;
  std::unique_ptr<PickablesManager> _pickablesManager;
  std::unique_ptr<RayCastManager> _rayCastManager;
  std::unique_ptr<BreakablesManager> _breakablesManager;
  std::unique_ptr<HintManager> _hintManager;
  bool _canPlayerJoinOrLeave = true;
  bool _canSwitchCharacters = true;
  bool _gameOver = false;
  std::vector<engine::Ref<MinigameTrigger>> _minigameTriggers;
  std::array<bool, 2> _loggedMissingHero{false, false};
};

}  // namespace qor
