#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Object;
}

namespace qor {

class BreakableItem;
class Character;
class HUDButtonHint;
class IGameElement;
class InteractiveItem;
class JumpableElement;

/// The button prompts that tell a human-driven hero what he can do right now: grab the item at his
/// feet, smash the prop in front of him, use the object near him, climb the ledge above him, revive
/// his downed friend, break free when held, or block when a counter move is ready. A plain object
/// owned by the level hub, refreshed one frame in three; one prompt per hero, made on first need.
class HintManager {
 public:
  /// The switch of all button prompts and the direction arrow.
  static inline bool toggle = true;
  /// The resource of a hero's prompt.
  static constexpr const char* kButtonHintTemplate = "HUD/HUDButtonHint";

  /// The enemies the heroes' counter moves are about to hit (the first hero's automatic fist and
  /// disarm, the second hero's horse), published by the combat director's rules; weak, so a
  /// destroyed enemy reads as none.
  struct CounterTargets {
    static inline engine::Ref<Character> gormAutofist;
    static inline engine::Ref<Character> gormDisarm;
    static inline engine::Ref<Character> valixHorse;
    static void Clear() {
      gormAutofist.Reset();
      gormDisarm.Reset();
      valixHorse.Reset();
    }
  };

  HintManager();
  ~HintManager();
  HintManager(const HintManager&) = delete;
  HintManager& operator=(const HintManager&) = delete;

  /// Loads the prompt template (logged when missing). Called once by the hub at its creation.
  void Initialize();
  /// The per-frame step (run by the level hub). The developers' hide-guides chord flips the switch
  /// first; while it is off nothing is refreshed and the prompts keep their state.
  void Update();
  /// Shows (`toggle`) or hides the fighter's prompt over `gameElement` + `offset` for `actionName`;
  /// the prompt is made on first need.
  void ToggleButtonHint(Character* character, bool toggle, IGameElement* gameElement, const std::string& actionName,
                        const engine::Vector3& offset);
  /// The decision for one hero.
  void HintOnPlayableCharacter(Character* character);
  /// Forgets the cache entry of a prompt that goes.
  void Clear(const HUDButtonHint* buttonHint);

  [[nodiscard]] bool initialized() const { return _initialized; }
  /// The fighter's prompt, or none before its first need.
  [[nodiscard]] HUDButtonHint* ButtonHintOf(const Character* character) const;
  [[nodiscard]] float time() const { return _time; }

 private:
  HUDButtonHint* GetOrMake(Character* character);
  /// The block prompt of a counter move that is ready.
  void Counters(Character* gorm, Character* valix);

  bool _initialized = false;
  engine::Ref<engine::Object> _buttonHintTemplate;
  struct Entry {
    engine::Ref<Character> character;
    engine::Ref<HUDButtonHint> hint;
    /// What the log last said the prompt shows ("" while hidden), so each change is logged once.
    std::string logged;
  };
  Entry* EntryOf(const Character* character);
  void NoteShown(Character* character);

  std::vector<Entry> _cachedButtonsHints;
  int _lazyUpdate = 0;
  float _time = 0.0f;
  engine::Ref<JumpableElement> _jumpable;
  engine::Ref<BreakableItem> _breakable;
  engine::Ref<InteractiveItem> _interactive;
  engine::RaycastHit _raycastHit;
};

}  // namespace qor
