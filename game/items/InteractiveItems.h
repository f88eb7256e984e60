#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/core/InputState.h"
#include "game/core/LMinigame.h"
#include "game/items/InteractiveItem.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class BoxCollider;
}

namespace qor {

/// One step of a talk.
struct DialogSentence {
  enum class DIR { NONE = 0, LEFT = 1, RIGHT = 2, LOOKATPLAYER = 3 };
  /// The speaker (a bystander or a hero).
  engine::Ref<Character> character;
  /// Sentence id of the language files; empty for a silent step.
  std::string id_sentence;
  float length = 2.0f;
  /// Clip the speaker plays; empty for none.
  std::string characterAnimation;
  DIR direction = DIR::NONE;
  /// Callback of the level script to run; empty for none.
  std::string script;
  /// Read on the first row only: that hero's input is off for the whole talk.
  bool freezeGorm = false, freezeValix = false;

  static void Register(engine::TypeRegistry& reg);
};

/// A bystander to talk to: the rows of the hero who talks are shown one after the other in
/// balloons; a grab or attack press skips a sentence.
class DialogItem : public InteractiveItem {
 public:
  /// Routes the talking hero's input to the talk and keeps heroes from swapping meanwhile.
  class DialogueMinigame : public LMinigame {
   public:
    engine::Ref<Character> talkingCharacter;
    std::function<void(Character*, InputState&)> processInputDelegate;

    void EnterDialogue(Character* character, std::function<void(Character*, InputState&)> callback);
    void ProcessInput(engine::Component* sender, InputState& inputState) override;
    virtual void GormInputEvent(const InputState& inputState);
    virtual void ValixInputEvent(const InputState& inputState);
    virtual void ExitDialogue();

   private:
    bool _originalSwitchableCharacterToggle = true;
    bool _entered = false;
  };

  bool SameForGormAndValix = true;
  /// The level script whose registered parameterless methods sentences run by name.
  engine::Ref<engine::Component> script;
  std::vector<DialogSentence> sentencesGorm, sentencesValix;
  bool unlockAchievement = false;
  std::string achievementToUnlockString = "CHATTERBOX";
  bool DisableDuringMinigame = true;

  [[nodiscard]] bool showing() const { return _showing; }
  [[nodiscard]] int currentSentence() const { return _currentSentence; }
  [[nodiscard]] DialogueMinigame* inputHandler() const { return _inputHandler.Get(); }
  [[nodiscard]] Character* currentCharacter() const { return _currentCharacter.Get(); }

  [[nodiscard]] bool CanInteract(Character* character) const override;
  /// A grab or attack press skips the current sentence.
  void ProcessInput(Character* character, InputState& inputState);

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Begin() override;
  void End() override;

 private:
  /// The talk cannot go on (a cutscene, a wave or a minigame began): everything is given back.
  [[nodiscard]] bool MustCutOff() const;
  void CutOff();
  void Finish();
  void ApplySentence(const DialogSentence& s);
  void RestoreSpeakers();
  void SetHeroInputs(bool active, bool gorm, bool valix);
  void ShowBalloon();

  const std::vector<DialogSentence>* _sentences = nullptr;
  bool _showing = false;
  float _t = 0.0f;
  int _currentSentence = 0;
  std::vector<engine::Vector3> startdirections;
  engine::Ref<Character> _currentCharacter;
  engine::Ref<DialogueMinigame> _inputHandler;
  bool skip = false;
  float _balloonIn = -1.0f;  // seconds until the scheduled balloon shows; below 0 none
};

/// A heavy crate the first hero pushes and pulls at half walking speed while holding grab.
class DraggableItem : public InteractiveItem {
 public:
  /// The box the crate may not leave.
  engine::Ref<engine::BoxCollider> clampBoxArea;
  /// Hidden while the crate is dragged.
  engine::Ref<engine::Object> disableObjectOnDrag;

  [[nodiscard]] bool CanInteract(Character* character) const override;
  void StopDrag_SomeoneIsOverMe();
  void CanDrag_SomeoneIsNoMoreOverMe() { _disableInteractions = false; }

  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Begin() override;

 private:
  engine::Vector3 _offsetFromCharacter{0.0f};
  float _interactionTime = 0.0f;
  bool _disableInteractions = false;
};

/// A ladder: any fighter but an enemy climbs it; the prompt shows at the top for a hero up there.
class LadderItem : public InteractiveItem, public ILadderItem {
 public:
  /// The top end.
  engine::Ref<engine::Object> roof;

  [[nodiscard]] bool CanInteract(Character* character) const override;
  [[nodiscard]] engine::Vector3 GetHintOffset() const override { return _hintOffset; }
  /// The top's position; the foot's (the item's own) when no top is set.
  [[nodiscard]] engine::Vector3 GetRoofPosition() const override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Begin() override;

 private:
  mutable engine::Vector3 _hintOffset{0.0f};
};

}  // namespace qor
