#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/ui/HUDHpBar.h"
#include "game/ui/HUDSpecialChargeBar.h"

namespace engine {
class TypeRegistry;
class Object;
class TextMeshBase;
class BaseSprite;
}  // namespace engine

namespace qor {

class Character;
class CharacterPoint;

/// A hero's panel: name, portrait, commander icon, health, special charge, score and pending
/// points, and a blinking insert-coin object while the computer drives the hero.
class HUDCharacter : public engine::Component {
 public:
  /// The bound hero (scene data, rebound by HUDPlayer).
  engine::Ref<Character> character;
  engine::Ref<engine::TextMeshBase> textCharacterName;
  engine::Ref<engine::TextMeshBase> textCharacterNameShadow;
  engine::Ref<engine::BaseSprite> portrait;
  engine::Ref<engine::BaseSprite> commanderIcon;
  engine::Ref<engine::BaseSprite> bg;
  engine::Ref<HUDHpBar> hpBar;
  engine::Ref<HUDSpecialChargeBar> specialChargeBar;
  engine::Ref<engine::TextMeshBase> textCurrentPoints;
  engine::Ref<engine::TextMeshBase> textCurrentPointsShadow;
  engine::Ref<engine::TextMeshBase> textAddingsPoints;
  engine::Ref<engine::TextMeshBase> textAddingsPointsShadow;
  /// Shown blinking while the hero is computer-driven (may be absent).
  engine::Ref<engine::Object> insertCoin;

  /// Displayed and target score and pending points; the pending points' multiplier.
  float currentPointsLerp = 0.0f;
  float currentPointsTarget = 0.0f;
  float addingsPointsLerp = 0.0f;
  float addingsPointsTarget = 0.0f;
  float mulFactor = 1.0f;

  /// The normal colours of the score and pending texts, shared by every panel; opaque black
  /// means not taken yet.
  static inline engine::Color _originalTextCurrentPointsColor{0.0f, 0.0f, 0.0f, 1.0f};
  static inline engine::Color _originalTextAddingsPointsColor{0.0f, 0.0f, 0.0f, 1.0f};

  /// Binds the panel to a hero; null only drops the old hero's subscriptions.
  void Initialize(Character* newCharacter);

  /// The pending-points text for a displayed amount and multiplier ("+13  X2").
  [[nodiscard]] static std::string AddingsText(float addings, float mul);

  [[nodiscard]] bool isCPU() const { return _isCPU; }
  [[nodiscard]] float helpTime() const { return _helpTime; }
  [[nodiscard]] bool flashAddingPoints() const { return _flashAddingPoints; }

  // Handlers of the hero's events.
  void hOnNotEnoughSpecialCharge();
  void hOnAskFriendHelp();
  void hOnAddingsPointsChanged(CharacterPoint& points, float delta);
  void hOnCurrentPointsChanges(CharacterPoint& points, float delta);
  void hOnPreDumpToCurrentPoints(CharacterPoint& points, float delta);
  void hOnPostDumpToCurrentPoints(CharacterPoint& points, float delta);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Unsubscribe();
  void SetSpriteIfPresent(engine::BaseSprite* r, const std::string& spriteName) const;
  engine::Routine AddingPointsFX();
  engine::Routine DumpAddingPointsFX();

  engine::Connection _subs[6];
  engine::Vector3 _originalpos{0.0f};
  engine::Vector3 _addingsRestScale{1.0f};
  engine::Vector3 _currentRestScale{1.0f};
  float _helpTime = 0.0f;
  bool _shaking = false;
  bool _flashAddingPoints = false;
  bool _isCPU = false;
  bool _initialized = false;
};

}  // namespace qor
