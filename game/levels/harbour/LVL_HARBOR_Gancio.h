#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class Collider;
class Object;
class ParticleSystem;
class Sprite;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// A warehouse crane hook: it hangs at `takeHeight`, travels over its floor area and drops to
/// `leaveHeight` on whoever stands below. Driven by its own AI (nearest human hero in the area), by a
/// crane lever, or by the cutscene script. Rise, lowering and strike run on `Game`; requests that do
/// not fit the hook's exact height or state are ignored.
class LVL_HARBOR_Gancio : public engine::Component, public IDamagerItem {
 public:
  enum class AIstate { SEARCH_TARGET = 0, MOVE_TO_TARGET = 1, LEAVE = 2, TAKE = 3, MOVING = 4 };

  engine::Ref<engine::SpriteAnimator> animatorHook;
  engine::Ref<engine::Object> shadow;
  std::string takeAnim, leaveAnim, hitAnim;
  float takeHeight = 10.0f;
  float leaveHeight = 0.0f;
  float speedMove = 2.0f;
  float speedLeave = 2.0f;
  engine::Ref<engine::Object> minArea, maxArea;
  bool enableNavMeshOstacle = true;
  bool isGround = true;
  bool isDamager = true;
  float damage = 10.0f;
  engine::Ref<engine::ParticleSystem> hitParticle;
  engine::Ref<engine::Sprite> hitBreak;
  std::string takeSound, leaveSound, hitSound, moveSound;
  engine::EventInstance audioEvent;
  bool EnableAI = false;
  std::vector<engine::Ref<engine::Object>> AItargets;
  engine::Ref<Character> charAicontroller;
  engine::Ref<engine::Object> AIcontrolZone;
  engine::Vector3 _AIcontrolPos{0.0f};
  AIstate AIst = AIstate::SEARCH_TARGET;
  engine::Vector3 currentAITarget{0.0f};
  bool canMove = false;
  engine::Vector3 movedir{0.0f};
  bool _taking = false, _leaving = false, _hitting = false;
  /// The hero who last worked the crane lever (kept after he lets go).
  engine::Ref<Character> interactingCharacter;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Travel along `dir` this frame (callers call it every frame they want the hook to move).
  void Move(const engine::Vector3& dir);
  void TakeHook();
  void AttackHook();
  void LeaveHook();

  [[nodiscard]] float GetDamageValue() const override { return damage; }
  [[nodiscard]] engine::Vector3 GetPosition() const override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Rise();
  engine::Routine Lower();
  engine::Routine Strike();
  engine::Routine Approach();
  void Search();
  void RunOnGame(engine::Routine r);
  void PlaySfx(const std::string& path);
  [[nodiscard]] float y() const;
};

/// The crane operator's trigger: when the second hero reaches it the hook's AI stops and the
/// operator runs off and vanishes.
class LVL_HARBOR_TriggerEscapeGancio : public engine::Component {
 public:
  engine::Ref<LVL_HARBOR_Gancio> gancio;
  engine::Ref<Character> charGancio;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnDisable() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  bool _escaped = false;
  void Escape();
};

}  // namespace qor
