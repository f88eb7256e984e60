#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/items/InteractiveItem.h"

namespace engine {
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CharDialog;
struct InputState;

/// The computer partner's way over the forklift: onto the forks, over the gate, to the switch behind
/// it. Four routines on `Game`, one after the other; a human taking the hero over ends it.
class LVL_HARBOR_AI_muletto_Valix : public engine::Component {
 public:
  engine::Ref<engine::Object> GrabMulettoPosition, MulettoJumpPosition, OltreCancelloPosition, InterruttorePosition;
  engine::Ref<Character> valix;

  void StartAI();
  void EndAI();
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Forks();
  engine::Routine Jump();
  engine::Routine Landing();
  engine::Routine Switch();
  /// One step of the walk to `point`: true once the hero stands on it.
  bool Place(const engine::Ref<engine::Object>& point);
  [[nodiscard]] bool TakenOver() const;
};

/// The harbour forklift: a hero gets in, drives it along the quay and lifts its forks; parked close
/// in front of the obstacle with the forks high it switches the new way on, rebuilds the local
/// navigation meshes and lets the driver out.
class MulettoScript : public InteractiveItem {
 public:
  engine::Ref<engine::Object> exitPoint;
  engine::Ref<engine::Object> valix, gorm;  ///< the figures in the cab
  engine::Ref<engine::Object> carrozzeria;
  engine::Ref<engine::Object> elevatore;
  engine::Ref<engine::SpriteAnimator> ruote;
  float speed = 1.0f;
  float speedElevatore = 1.0f;
  float distance = 5.0f;
  float lenForks = 2.0f;
  float elevatorePos = 0.0f;
  float currentelevatorH = 0.0f;
  float _distance = 100.0f;
  engine::Ref<engine::Object> activateObject;
  float minElevatorH = 3.0f;
  float minDistToActivate = 6.0f;
  bool oneClickEvevator = true;
  engine::Ref<LVL_HARBOR_AI_muletto_Valix> AIValix;
  engine::Ref<engine::Object> climbable;
  std::string forkliftDownSound, forkliftUpSound, forkliftMoveSound;
  engine::EventInstance eventForklift, eventMove;
  bool valixIsPlayer = true, gormIsPlayer = true;
  bool sayHint = true;
  engine::Ref<CharDialog> dialog;
  /// The steering prompt over the driver while he drives (made by Begin, gone with End).
  engine::Ref<engine::Object> _hint;
  /// The sentence telling the driver what to do, said when he gets in.
  std::string howToSentence = "HINT_HARBOR_FORKLIFT";
  bool _working = false;
  bool _elevatormoving = false;
  bool disableInteraction = false;

  void Start() override;
  [[nodiscard]] bool CanInteract(Character* character) const override;
  void ProcessMoveInput(Character* character, InputState& inputState);
  void Update() override;
  void OnValixOnGround();
  void OnValixFallAway();
  [[nodiscard]] bool InPlace() const { return _distance < minDistToActivate && currentelevatorH > minElevatorH; }

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Begin() override;
  void End() override;

 private:
  engine::Routine Forks(float dirUp);
  engine::Routine Exit();
  void RunOnGame(engine::Routine r);
  void Show(const engine::Ref<engine::Object>& o, bool on);
  engine::Ref<Character> _driver;
};

}  // namespace qor
