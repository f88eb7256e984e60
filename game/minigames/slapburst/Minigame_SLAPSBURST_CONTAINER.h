#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/minigames/slapburst/SlapBurstBrawl.h"

namespace engine {
class Object;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The slap burst at a harbour container: the heroes stay in view, enemies fly out of its windows,
/// each try has a countdown that loses the brawl when it runs out, the slap sound's stage follows the
/// rhythm of the presses, and the camera travels towards the exit view as the bar fills. On easy the
/// enemy count is halved after repeated starts.
class Minigame_SLAPSBURST_CONTAINER : public SlapBurstBrawl {
 public:
  std::string soundVeror;
  engine::EventInstance eventInstance;
  engine::Ref<engine::Object> exitPos, exitCamPos, startCharacterPos;
  engine::Vector3 _startCamPos{0.0f};
  float _tPress = 0.0f;
  float _lastTime = 0.0f;
  int enemyCount = 16;
  int enemyCountEASY = 10, enemyCountMID = 16, enemyCountHARD = 24;
  engine::Ref<engine::TextMeshBase> countdownTextMesh, countdownShadowTextMesh;
  float timeout = 0.0f;
  float _t_countdown = 0.0f;
  int numTry = 4;
  int currentTry = 0;
  int sec = 0;
  int lastSec = 0;

  void OnStart(Character* hero) override;
  void OnEnd(Character* hero) override;
  void GormInputEvent(InputState& inputState) override;
  void ValixInputEvent(InputState& inputState) override;
  void Update() override;

  void SetDifficulty();
  void InitCountdown();
  /// Counts the try's seconds down on real time; below zero the brawl is lost.
  void UpdateCountdown();
  /// The slap sound's "Stage" for the interval between the last two slaps (logged); returns it.
  static int SetVerorStage(float deltaTime, const engine::EventInstance& instance);
  /// The brawl lost: the countdown is reset and hidden, then the family's loss.
  void LoseBrawl();

  static void Register(engine::TypeRegistry& reg);

 protected:
  [[nodiscard]] bool SetsDestroyParameter() const override { return false; }
  engine::Vector3 AtThrowPlace(std::size_t place) override;
  engine::Routine OnStartAnimation(engine::Ref<Character> hero) override;
  engine::Routine OnEndAnimation(engine::Ref<Character> hero) override;
  engine::Routine OnFailAnimation(engine::Ref<Character> hero) override;

 private:
  void Veror(InputState& in, int& hits, float& points, bool gorm);
  void ShowCountdown(const std::string& text);
  engine::Routine PopCountdown();
};

}  // namespace qor
