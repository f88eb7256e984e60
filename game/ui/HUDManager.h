#pragma once
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/core/PlayerManager.h"

namespace engine {
class TypeRegistry;
class Object;
}  // namespace engine

namespace qor {

class HUDComboCounter;

/// The heads-up display's root: the sliding bar group (with the hero panels), its visibility, the
/// combo counter, and the markers that show each player their hero when the player mode changes.
class HUDManager : public engine::Component {
 public:
  /// The scene's HUD root, set when it is made; none in a scene without a HUD.
  static inline engine::Ref<HUDManager> instance;

  /// The group that slides in and out.
  engine::Ref<engine::Object> bars;
  /// The heroes' ping-pong combo counter (may be absent).
  engine::Ref<HUDComboCounter> combo;
  /// True at creation and after Show, false after Hide.
  bool IsVisible = true;

  /// Slides the bars in (local y 0) over half a second.
  void Show();
  /// Slides the bars out (local y 300) over half a second.
  void Hide();

  /// The player mode changed: a running minigame or boss fight takes the call, else the markers show.
  void hPlayersChanged(PlayerManager::MODE newMode);
  /// A marker over each slot's hero: "HUD/HUDCPUIndicator" for a computer slot, else
  /// "HUD/HUDP1Indicator" or "HUD/HUDP2Indicator".
  void ShowPlayerIndicatorsOnCharacters();
  /// The marker template of slot `index` with controller `c`.
  [[nodiscard]] static std::string IndicatorTemplate(int index, Player::CONTROLLER c);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Connection _playersChanged;
};

}  // namespace qor
