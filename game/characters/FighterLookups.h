#pragma once
#include <string>
#include <vector>

namespace qor {

/// The names that code looks up in a fighter's template data: attacks by object name, clips of the
/// animation library, frame events, attach points and state classes. A new lookup adds its name
/// here; a test loads every fighter template and checks that each name it needs exists.
namespace fighterlookups {

/// Which fighter kinds a name must exist for (combinable).
enum Who : unsigned {
  GORM = 1,
  VALIX = 2,
  ENEMY = 4,     // the base enemy (the tutorial's thugs)
  FAT = 8,       // the fat enemy
  MUSCLED = 16,  // the muscled enemy
  HEROES = GORM | VALIX,
  ENEMIES = ENEMY | FAT | MUSCLED,
  ALL = HEROES | ENEMIES,
};

enum class Kind {
  Attack,  // an attack object below the attack manager (CharacterAttackManager::GetByName)
  AttackClass,  // the attack `name` is of the attack class `clip` (its registered type name)
  SetAttack,    // the attack `name` is in the selector's set `clip`, where a by-name look-up of a state goes
  Clip,    // a clip of the body's animation library (and of every layer's, frame for frame)
  Event,   // a frame event carried by `clip`
  Point,   // an attach point on every frame of `clip` (every clip when none)
  State,   // a registered state class (CharacterStateMachine::CreateState)
};

struct Name {
  Kind kind;
  std::string name;
  unsigned who;
  std::string clip;  // Event, Point: the clip concerned; AttackClass: the class; SetAttack: the set
};

/// A fighter kind and the template it is made from.
struct FighterTemplate {
  Who who;
  const char* path;  // Resources::LoadTemplate path
  const char* label;
};

/// Every fighter kind with a template.
[[nodiscard]] const std::vector<FighterTemplate>& Templates();
/// Every name looked up, by kind and fighter.
[[nodiscard]] const std::vector<Name>& Names();
/// Names looked up whose sprite art is not drawn yet: the test checks that they are still missing,
/// so that drawn art moves them into Names().
[[nodiscard]] const std::vector<Name>& AwaitingArt();

}  // namespace fighterlookups
}  // namespace qor
