#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/characters/CharacterDrawer.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST.h"

namespace engine {
class AudioEventEmitter;
class Object;
class ParticleSystem;
class TypeRegistry;
}  // namespace engine

namespace qor {

class HUDButtonMG;
class MinigameVerorBurstSlider;

/// The fight sound of one brawl: its "Stage" follows the tug bar, and it plays its closing part at
/// the end.
class Minigame_SLAPSBURST_SoundFX {
 public:
  engine::EventInstance eventInstance;
  engine::Ref<MinigameVerorBurstSlider> minigameSlider;

  Minigame_SLAPSBURST_SoundFX(const std::string& eventPath, MinigameVerorBurstSlider* slider);
  ~Minigame_SLAPSBURST_SoundFX();
  Minigame_SLAPSBURST_SoundFX(const Minigame_SLAPSBURST_SoundFX&) = delete;
  Minigame_SLAPSBURST_SoundFX& operator=(const Minigame_SLAPSBURST_SoundFX&) = delete;

  /// "Stage" 1 to 5 by the bar's percentage (below 20, 40, 60, 80, and above).
  void SetVerorStage();
  void UpdateVerorFx() { SetVerorStage(); }
  /// "Stage" 6, then released unstopped so that the closing part plays out.
  void End();
  [[nodiscard]] static int StageOf(float percentage);
};

/// What the slap bursts with a tug bar share: slaps from both attack buttons, an enemy thrown out
/// every few slaps, the bar watched each frame, a win that pays the slaps as points and blinks the
/// thrown enemies out, and a loss that throws the heroes out, beats them and starts the brawl over.
/// Each kind says where enemies come out and how the heroes go in and out.
class SlapBurstBrawl : public Minigame {
 public:
  /// Copies of the thrown enemies, for the final blinking.
  std::vector<engine::Ref<engine::Object>> throwedEnemies;
  /// Inactive template of a thrown enemy: a fighter drawer or a sprite animator, and a rigid body.
  engine::Ref<engine::Object> minigameEnemy;
  engine::Ref<engine::ParticleSystem> windowParticle;
  std::vector<Minigame_SLAPSBURST_ThrowEnemyPoint> ThrowPoints;
  std::vector<engine::Ref<engine::Object>> WindowsList;
  engine::Ref<MinigameVerorBurstSlider> verorSlider;
  std::vector<std::string> EnemiesFallAnimations{"angelFall", "backFlip", "doubleFlipFall", "flipFall", "pigeonFall"};
  engine::Ref<HUDButtonMG> btnAplayer1, btnBplayer1, btnAplayer2, btnBplayer2;
  engine::Ref<engine::Object> btnMobile;
  engine::Ref<engine::Object> btnMobileGreen, btnMobileBlue;
  std::unique_ptr<Minigame_SLAPSBURST_SoundFX> slapburstSound;
  /// The emitter among the minigame's children, found at the start: its "Destroy" parameter follows
  /// the thrown count (kinds that set it).
  engine::Ref<engine::AudioEventEmitter> audio_event_emitter;
  float pointsGorm = 0.0f;
  float pointsValix = 0.0f;
  bool canProcessInput = false;
  int hitToKillAnEnemy = 6;
  int iGormHit = 0;
  int iValixHit = 0;
  int enemyThrowed = 0;
  int difficulty = 0;
  float difficultyMultiplier = 1.0f;

  void OnStart(Character* hero) override;
  void OnEnd(Character* hero) override;
  void ProcessInput(engine::Component* sender, InputState& inputState) override;
  void GormInputEvent(InputState& inputState) override;
  void ValixInputEvent(InputState& inputState) override;
  void Update() override;

  void Win();
  void Fail();
  virtual void ThrowEnemy();
  virtual void HitEnemy();
  void ShowButtons();
  void HideButtons();
  void VisibilityToggle(bool on);

  static void Register(engine::TypeRegistry& reg);

 protected:
  /// The kind's fight sound event.
  [[nodiscard]] virtual std::string FightSound() const { return ""; }
  /// Whether the kind drives its emitter's "Destroy" parameter as enemies fly out.
  [[nodiscard]] virtual bool SetsDestroyParameter() const { return true; }
  /// What happens at the drawn place as an enemy comes out; returns the enemy's push.
  virtual engine::Vector3 AtThrowPlace(std::size_t place);
  virtual engine::Routine OnStartAnimation(engine::Ref<Character> hero);
  virtual engine::Routine OnEndAnimation(engine::Ref<Character> hero);
  virtual engine::Routine OnFailAnimation(engine::Ref<Character> hero);
  engine::Routine Flash();
  /// Shows the hero again playing `clip` and moves him a step out of the building, toward the viewer,
  /// over half a second.
  static void StepHeroOut(Character* hero, CharacterAnimation::Animation clip);
  /// The beating after a lost try: three punches a tenth of a second apart, then a double one that
  /// takes a quarter of the hero's health, and three seconds to feel it (all held while paused).
  engine::Routine BeatUp(engine::Ref<Character> hero);
  /// The hero back into the brawl: standing, in the minigame's state, the bar refilled for
  /// `barCount`, the HUD hidden and the prompts on.
  void ReenterBrawl(Character* hero, int barCount);
  /// Bar, sound and prompts on: the brawl starts.
  void SwitchBrawlOn();
  /// The minigame ends once, by the first end routine to get there.
  void EndOnce();
  void StartOnGame(engine::Routine r);
  void PlayAtMinigame(const char* sfx);
  /// One slap and, past the threshold, a thrown enemy, for one hero's counter and points.
  void Slaps(InputState& inputState, int& hits, float& points, bool gorm);
};

}  // namespace qor
