#pragma once
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/CallbackList.h"
#include "game/items/Item.h"

namespace engine {
class TypeRegistry;
class Collider;
class NavMeshObstacle;
class Object;
class ParticleSystem;
}  // namespace engine

namespace qor {

/// A prop with hit points (barrels, crates, glass, cars): it shakes or flashes when hit, switches
/// parts of itself as its hit points pass thresholds, and breaks into its pieces at the limit.
class BreakableItem : public Item, public IBreakableItem, public IDamageableItem {
 public:
  enum class HITTYPEFX { SHAKE = 0, WHITE_FLASH = 1 };
  /// An object switched when the hit points fall below `hpThreshold`.
  struct ActivatorByHP {
    float hpThreshold = 0.0f;
    engine::Ref<engine::Object> gameObject;
    /// True: the object is activated; false: deactivated.
    bool toggle = true;
    static void Register(engine::TypeRegistry& reg);
  };
  using EVENT = engine::Event<BreakableItem*>;
  using BreakEvent = engine::Event<const engine::Vector3&>;

  float hp = 1.0f;
  /// Hit points never fall below this.
  float clampHP = -1.0f;
  /// At or below this the item breaks.
  float lowestHPLimit = 0.0f;
  /// Places from which fighters attack the item.
  std::vector<engine::Ref<engine::Object>> attackablesPositions;
  std::vector<ActivatorByHP> gameObjectsToToggle;
  std::vector<ActivatorByHP> gameObjectsToToggleOnBreak;
  HITTYPEFX hitTypeFX = HITTYPEFX::SHAKE;
  EVENT OnHit;
  std::string sfxHit;
  std::vector<engine::Ref<engine::ParticleSystem>> particlesHit;
  std::string sfxBreak;
  /// The AI may go and smash it.
  bool attractAI = false;
  /// The attack prompt is shown when a human hero faces it.
  bool showHint = true;
  /// Raised with the push when the item breaks (scene data binds stacks to it).
  BreakEvent OnBreak;
  /// Scene listeners of the break (parameterless).
  engine::CallbackList onBreakCallbacks;

  // IBreakableItem / IDamageableItem
  void ApplyDamage(float damage, const engine::Vector3& pushVector) override;
  /// ApplyDamage with `val` pushed up; for scene events.
  void ApplySingleDamage(int val);
  void ApplyOneDamage() { ApplySingleDamage(1); }
  virtual void Break(const engine::Vector3& pushVector);
  virtual void Hit(float, const engine::Vector3&) {}
  /// The attack position nearest `source` (the item's own position when there are none).
  [[nodiscard]] engine::Vector3 GetNearestAttackPosition(const engine::Vector3& source) const;

  [[nodiscard]] bool broken() const { return _broken; }
  [[nodiscard]] bool shaking() const { return _shaking; }
  [[nodiscard]] int whiteFlashStarts() const { return _flashStarts; }
  [[nodiscard]] const std::vector<ActivatorByHP>& gameObjectsToToggleToRemove() const {
    return _gameObjectsToToggleToRemove;
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Initialize() override;
  void UpdateActivators(const engine::Vector3& pushVector);

  engine::Vector3 _originalPosition{0.0f};

 private:
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::NavMeshObstacle> _nmobstacle;
  std::vector<ActivatorByHP> _gameObjectsToToggleToRemove;
  bool _registered = false;
  bool _broken = false;
  bool _shaking = false;
  bool _shakeWait = false;  // the shake starts at the end of the hit's frame
  float _shakeTime = 0.0f;
  float _flashTime = -1.0f;
  int _flashStarts = 0;
};

/// Glass: breakable, told apart by scene data.
class BreakableItem_Glass : public BreakableItem {
 public:
  static void Register(engine::TypeRegistry& reg);
};

/// A stack of sprites that scatters when told (a breakable's OnBreak, or the developer key H).
class StackOfItems : public engine::Component {
 public:
  std::string boomSfx;

  void Start() override;
  void Update() override;
  /// Every collected piece gets a body, a push of 100 x `pushVector` and blinks away.
  void Boom(const engine::Vector3& pushVector);
  void BoomUp() { Boom(engine::Vector3(0.0f, 1.0f, 0.0f)); }
  [[nodiscard]] std::size_t pieceCount() const { return _gos.size(); }
  [[nodiscard]] int booms() const { return _booms; }

  static void Register(engine::TypeRegistry& reg);

 private:
  std::vector<engine::Ref<engine::Object>> _gos;
  int _booms = 0;
};

}  // namespace qor
