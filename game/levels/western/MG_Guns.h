#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/core/LMinigame.h"

namespace engine {
class Object;
class TextMesh;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Bullet;
class Character;
class InputState;
namespace LVL_TRAINBOSS {
class CrossSight;
}

/// The aiming set piece's node: once `DebugStartAimMode` is set in the scene, both heroes go into
/// the aiming mode: the HUD and the pointing hand hidden, their items dropped, the combat director
/// stopped and their attack buttons and their movement taken from their fighting states (so a press
/// neither attacks nor reaches an item, and the heroes stand). `Exit` gives both back, once per
/// start of the mode.
///
/// In the town the node is the standoff before the second duel: the deputy's bottles stand on a
/// fence and each hero aims his own sight at them: one press of attack shows the wobbling mark, his
/// direction keys steer it, the next press fires; a shot that reaches a standing bottle breaks it. A computer hero fires when his mark
/// is on its bottle. Every bottle down: the guns stay up for `holdTime`, then the node exits to its
/// success node. Out of time with bottles left: the sights go away, the bottles stand up again and
/// the node follows its failure exit (in the town, a retry).
class MG_Guns : public LMinigame {
 public:
  bool DebugStartAimMode = false;
  /// Entering the node through the level logic raises `DebugStartAimMode` (off: entering only
  /// enters, as any minigame).
  bool aimOnEnter = false;
  /// Seconds the guns stay up once nothing is left to shoot (every bottle down, or a node without
  /// bottles) before the node exits; 0: it lasts until something calls `Exit`.
  float holdTime = 0.0f;
  /// Seconds the heroes have for the bottles; 0: no limit.
  float timeLimit = 0.0f;
  /// A shot that passes the bottles' depth within this much either side of a standing bottle, and
  /// within `hitHeight` above or below its middle, breaks it.
  float hitRadius = 0.5f;
  float hitHeight = 0.8f;
  engine::Ref<LVL_TRAINBOSS::CrossSight> gormCrossSight, valixCrossSight;
  /// What the heroes aim at, each with a sprite that shows "bottle" standing and "bottle_broken".
  std::vector<engine::Ref<engine::Object>> targets;
  /// The line over the fence: the prompt, then the result.
  engine::Ref<engine::TextMesh> text;
  std::string textAim = "MG_GUNS_AIM";
  std::string textWon = "MG_GUNS_WON";
  std::string textLost = "MG_GUNS_LOST";
  std::string soundHit;
  std::string soundLost;

  void Start() override;
  void Enter() override;
  void Update() override;
  void StartAimMode();
  void ProcessAttackInput(Character* character, InputState& input);
  /// The heroes' movement while in the mode: a human's steers his sight; nobody walks.
  void ProcessMoveInput(Character* character, InputState& input);
  void Exit() override;
  void OnDestroy() override;
  /// Bottles still standing.
  [[nodiscard]] int Standing() const;
  [[nodiscard]] bool IsStanding(const engine::Object* target) const;
  /// The sight of `character` (none for anyone but the two heroes).
  [[nodiscard]] LVL_TRAINBOSS::CrossSight* SightOf(const Character* character) const;
  static void Register(engine::TypeRegistry& reg);

 private:
  void ArmSights();
  void Aim(LVL_TRAINBOSS::CrossSight* sight, bool fromTheLeft);
  void DriveComputerHero(Character* hero, LVL_TRAINBOSS::CrossSight* sight, float& wait);
  void CheckShots();
  void Break(engine::Object* target);
  void Fail();
  /// The director's rules on again, then `LeaveHeroes`.
  void ReleaseButtons();
  /// Both heroes' buttons and movement back to their states.
  void LeaveHeroes();
  void ShowText(const std::string& id);
  void OnShot(Bullet* bullet);

  engine::Ref<Character> _gorm, _valix;
  /// Seconds since the aiming mode last started while the node was entered; below 0: not aiming.
  float _aimTime = -1.0f;
  /// Seconds since the last bottle went down; below 0: bottles left.
  float _doneTime = -1.0f;
  std::vector<bool> _broken;
  struct Shot {
    engine::Ref<Bullet> bullet;
    engine::Vector3 last{0.0f};  ///< where it was at the last check
  };
  std::vector<Shot> _shots;
  std::array<float, 2> _cpuWait{0.0f, 0.0f};
  int _starts = 0;
};

}  // namespace qor
