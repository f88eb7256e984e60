#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScriptActions.h"

namespace engine {
class Object;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CharacterEscaper;
class DamagerCart;

/// The supermarket's cutscene script: the shop assistant turning and fleeing, the gang arriving,
/// the gang's boss slapping Gorm and thrown into a shopping cart, the heroes moved to the stock room,
/// Tango's men turning to face them, a prop broken, Tango's poses and Gorm's final slap, and the end
/// of the level. Its routines run on `Game`.
class LVL_SUPERMARKET_CutsceneScript : public CutsceneScript {
 public:
  engine::Ref<Character> commesso;
  engine::Ref<CharacterEscaper> escaperTeppisti;
  engine::Ref<engine::Object> posHitGorm;
  engine::Ref<Character> BossTeppisti;
  engine::Ref<DamagerCart> cart;
  std::string schiaffoGorm, schiaffoBoss, schiantoCarrello;
  /// Where the heroes are put and walk to in the stock room, and where the camera is put there.
  engine::Vector3 gormStoragePos{110.0f, 0.0f, 3.0f}, valixStoragePos{115.0f, 0.0f, 2.8f};
  engine::Vector3 storageCameraPos{143.55f, 4.0f, 2.5f};
  engine::Vector3 gormStorageMark{139.58f, 0.0f, 0.52f}, valixStorageMark{137.08f, 0.0f, 4.36f};

  QOR_SCRIPT_ACTION(CommessoTurnLeft)
  QOR_SCRIPT_ACTION(CommessoRunAway)
  QOR_SCRIPT_ACTION(ArrivoTeppisti)
  QOR_SCRIPT_ACTION(BossHitGorm)
  QOR_SCRIPT_ACTION(MoveToStorage)
  QOR_SCRIPT_ACTION(RotateEnemies)
  QOR_SCRIPT_ACTION(GormSpacca)
  QOR_SCRIPT_ACTION(TangoCry)
  QOR_SCRIPT_ACTION(TangoFear)
  QOR_SCRIPT_ACTION(TangoIdle)
  QOR_SCRIPT_ACTION(GormHitTango)
  QOR_SCRIPT_ACTION(EndLevel)

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine RunAway();
  engine::Routine BossSlap();
  engine::Routine Throw();
  engine::Routine Storage();
  engine::Routine FinalSlap();
  void TangoPose(const char* clip);
};

}  // namespace qor
