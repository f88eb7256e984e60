#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScript.h"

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

#define QOR_MARKET_ACTION(X)                \
  void X##_Start(CutsceneAction_SCRIPT& a); \
  void X##_End(CutsceneAction_SCRIPT& a);
  QOR_MARKET_ACTION(CommessoTurnLeft)
  QOR_MARKET_ACTION(CommessoRunAway)
  QOR_MARKET_ACTION(ArrivoTeppisti)
  QOR_MARKET_ACTION(BossHitGorm)
  QOR_MARKET_ACTION(MoveToStorage)
  QOR_MARKET_ACTION(RotateEnemies)
  QOR_MARKET_ACTION(GormSpacca)
  QOR_MARKET_ACTION(TangoCry)
  QOR_MARKET_ACTION(TangoFear)
  QOR_MARKET_ACTION(TangoIdle)
  QOR_MARKET_ACTION(GormHitTango)
  QOR_MARKET_ACTION(EndLevel)
#undef QOR_MARKET_ACTION

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine RunAway();
  engine::Routine BossSlap();
  engine::Routine Throw();
  engine::Routine Storage();
  engine::Routine FinalSlap();
  void TangoPose(const char* clip);
  void Run(engine::Routine r);
};

}  // namespace qor
