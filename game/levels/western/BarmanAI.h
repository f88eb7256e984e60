#pragma once
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class SpriteAnimator;
class SpriteAnimationClip;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// The saloon's barman behind his counter: outside a fight he idles and now and then takes a glass
/// out and puts it away; once the western script switches him to fight mode he walks to his place,
/// watches the nearer hero, is scared by the heroes' blows and slides out of the way of a hero who
/// bumps into him.
class BarmanAI : public engine::Component {
 public:
  engine::Vector2 minMaxTimeIdle{5.0f, 10.0f};
  engine::Vector2 minMaxTimeGlasses{2.0f, 4.0f};
  float frontViewAngle = 1.0f;
  /// 0, 1 and 2: his places during the fight; 3: the point he passes on the way to place 0.
  std::vector<engine::Ref<engine::Object>> positions;
  engine::Ref<engine::Object> manine;

  bool FightMode = false;
  bool _moving = false;
  bool _sliding = false;
  bool _glasses = false;
  bool _pickTrop = true;
  int _currentPos = 0;
  float _t = 0.0f;
  float _timeoutNormalPause = 6.0f;
  float _timeoutNormalPauseGlasses = 3.0f;

  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnDestroy() override;
  void SwitchToFightMode(bool enable);
  /// A hero landed a blow: two times in three he is scared.
  void hOnAttack();

  static void Register(engine::TypeRegistry& reg);

 private:
  void Clip(const char* name);
  void hClipCompleted(engine::SpriteAnimator& animator, const engine::SpriteAnimationClip& clip);
  [[nodiscard]] engine::Vector3 At(std::size_t i) const;
  engine::Routine GlassRoutine();
  engine::Routine WalkToFight();
  engine::Routine Slide(engine::Vector3 to);

  engine::Ref<engine::SpriteAnimator> animator;
  engine::Ref<Character> gorm, valix;
  engine::Connection _gormAttack, _valixAttack;
};

}  // namespace qor
