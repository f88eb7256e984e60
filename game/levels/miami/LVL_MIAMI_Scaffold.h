#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Collider;
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class CharDialog;
class LadderItem;
class LevelLogic;

/// A trigger volume that knows whether each hero stands inside it.
class LVL_MIAMI_TriggerContainsPlayer : public engine::Component {
 public:
  bool containsGorm = false;
  bool containsValix = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Mark(engine::Collider& other, bool inside);
};

/// The building site's scaffold: a computer-driven second hero is walked to the jump point, jumps
/// up, walks to the switch and presses it once the first hero stands on the goods lift; a
/// computer-driven first hero is walked onto the lift. Humans are never moved.
class LVL_MIAMI_AI_impalcatura : public engine::Component {
 public:
  engine::Ref<engine::Object> posValixSalto, posValixInterruttore, posGormMontacarichi;
  engine::Ref<LVL_MIAMI_TriggerContainsPlayer> triggerMontacarichi;
  engine::Ref<Character> valix, gorm;

  void Start() override;
  void MoveValixToSalto();
  void MoveValixToInterruttore();
  void MoveGormToMontacarichi();
  static void Register(engine::TypeRegistry& reg);

 private:
  // Their parameters are all they use: they start on a later frame, on `Game`.
  static engine::Routine ValixToSalto(engine::Ref<LVL_MIAMI_AI_impalcatura> self, engine::Ref<Character> v,
                                      engine::Vector3 jump);
  static engine::Routine ValixToInterruttore(engine::Ref<Character> v, engine::Vector3 at,
                                             engine::Ref<LVL_MIAMI_TriggerContainsPlayer> lift);
  static engine::Routine GormToMontacarichi(engine::Ref<Character> g, engine::Vector3 at);
};

/// In front of a ladder: a human hero stepping in sends the computer-driven other hero up the
/// ladder (when he is not above it already); used once.
class LVL_MIAMI_AI_ladder : public engine::Component {
 public:
  engine::Ref<LadderItem> ladder;
  engine::Ref<Character> valix, gorm;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void MoveCharacterToLadder(Character* c);
  static void Register(engine::TypeRegistry& reg);

 private:
  static engine::Routine ToLadder(engine::Ref<Character> c, engine::Ref<LadderItem> ladder);
};

/// Starts the lift cutscene once the first hero stands on the goods lift; each failed check walks a
/// computer-driven first hero there, counts an attempt and, after enough of them, shows a hint over
/// the second hero. The level logic enables it again for every attempt.
class LVL_MIAMI_StartCutceneMontacarichi : public engine::Component {
 public:
  engine::Ref<LVL_MIAMI_TriggerContainsPlayer> montacarichiTrigger;
  engine::Ref<LVL_MIAMI_AI_impalcatura> AIimpalcatura;
  int numeroTenetativiHint = 3;
  std::string hintDialog;
  engine::Ref<LevelLogic> logic;
  std::string cutscene;
  int tentativo = 0;
  engine::Ref<CharDialog> _dialog;

  void OnEnable() override;
  void CheckGormOnTrigger();
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
