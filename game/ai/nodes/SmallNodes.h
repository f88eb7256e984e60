#pragma once
#include <string>

#include "game/ai/flowchart/AINode.h"
#include "game/characters/CharacterSlot.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

// Actions on a booked slot and small general actions.

/// Faces the target and presses one of the two attacks.
class ATTACK_BOOKED_SLOT : public ZFC::Task {
 public:
  /// Chance (percent) of the first attack for a fighter without an attack manager.
  static constexpr int DEFAULT_PRIMARY_PROBABILITY = 60;
  void Do() override;
};
/// Faces the target and counts idle time.
class IDLE_ON_SLOT : public ZFC::Task {
 public:
  void Do() override;
};
class ACTION_BLOCK : public ZFC::Task {
 public:
  void Do() override;
};
/// Logs its message.
class TRACE : public ZFC::Task {
 public:
  std::string message;
  void Do() override;
};
/// Stands the fighter idle and plays a cutscene clip.
class PLAY_ANIMATION : public ZFC::Task {
 public:
  std::string animName;
  void Do() override;
};

// Conditions.

class RANDOM : public ZFC::YesNo {
 public:
  float randomMIN = 0.0f;
  float randomMAX = 100.0f;
  float randomVALUE = 50.0f;
  void Do() override;
};
class IS_ANIMATION_PLAYING : public ZFC::YesNo {
 public:
  std::string animName;
  void Do() override;
};
class _HAVE_I_BOOKED_A_SLOT : public ZFC::YesNo {
 public:
  CharacterSlot::Type _type = CharacterSlot::Type::MELEE;
  _HAVE_I_BOOKED_A_SLOT* SetType(CharacterSlot::Type t) {
    _type = t;
    return this;
  }
  void Do() override;
};
class _HAVE_I_BOOKED_A_MELEE_SLOT : public _HAVE_I_BOOKED_A_SLOT {
 public:
  void Begin() override;
};
class _HAVE_I_BOOKED_A_FAR_MELEE_SLOT : public _HAVE_I_BOOKED_A_SLOT {
 public:
  void Begin() override;
};
class _HAVE_I_BOOKED_A_RANGED_SLOT : public _HAVE_I_BOOKED_A_SLOT {
 public:
  void Begin() override;
};
class _HAVE_I_REACHED_BOOKED_SLOT : public ZFC::YesNo {
 public:
  void Do() override;
};
class _AM_I_NEAR_CHARACTER_OF_BOOKED_SLOT : public ZFC::YesNo {
 public:
  float maxDist = 1.0f;
  void Do() override;
};
/// The target stands inside a hit area of the current attack or of a first-button attack.
class _HAVE_I_ATTACKS_IN_RANGE : public ZFC::YesNo {
 public:
  void Do() override;
};
class _IS_BOOKED_SLOT_OUT_OF_RANGE : public ZFC::YesNo {
 public:
  void Do() override;
};
class _IS_BOOKED_SLOT_CHARACTER_DEAD : public ZFC::YesNo {
 public:
  void Do() override;
};
class _IS_BOOKED_SLOT_CHARACTER_IGNORABLE : public ZFC::YesNo {
 public:
  void Do() override;
};
class _IS_BOOKED_SLOT_CHARACTER_ATTACKING_OTHER_ENEMY : public ZFC::YesNo {
 public:
  void Do() override;
};
class _IS_IDLE_TIME_ENDED : public ZFC::YesNo {
 public:
  float endTimeMIN = 1.0f;
  float endTimeMAX = 4.0f;
  float endTime = -1.0f;
  void RandomizeEndTime();
  void Do() override;
};
class _IS_SOMEONE_ATTACKING_ME : public ZFC::YesNo {
 public:
  void Do() override;
};
class _ARE_THERE_ENEMIES_AROUND : public ZFC::YesNo {
 public:
  void Do() override;
};

void RegisterSmallNodes(engine::TypeRegistry& reg);

}  // namespace qor
