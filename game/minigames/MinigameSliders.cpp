/*
 * Drives two bar gauges. The power gauge bounces between 0 and 1 until `CheckPower` stops it and
 * compares it with the goal. The tug bar computes each hero's part from enemies defeated, a
 * starting amount and a running loss, so its events change those counters and then redraw. `Init`
 * must set the share per enemy and the timers before `Update` drains the parts. Neither gauge
 * decides what follows: callers read `CheckPower` or `Percentage`.
 */
#include "game/minigames/MinigameSliders.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/AudioManager.h"
#include "game/core/HintManager.h"
#include "game/minigames/Minigame.h"

namespace qor {

namespace {
// Changes the width and keeps the bar's height; a missing bar is skipped.
void SetWidth(engine::SlicedSprite* bar, float width) {
  if (bar) bar->SetDimensions({width, bar->dimensions().y});
}
}  // namespace

// ---- power gauge ------------------------------------------------------------------------------

void MinigamePowerSlider::Redraw() { SetWidth(powerBar.Get(), powerBarScale.x * 100.0f + 7.0f); }

// Restarts the sweep from empty, rising. `Redraw` maps 0 to a width of 7 and 1 to 107, so an empty
// gauge still shows a sliver.
void MinigamePowerSlider::StartPowerBar(Character* character) {
  (void)character;
  powerBarScale.x = 0.0f;
  Redraw();
  increasing = true;
  Show(true);
}

// Visibility and motion go together here: a hidden gauge also stops sweeping.
void MinigamePowerSlider::Show(bool show) {
  gameObject()->SetActive(show);
  isUpdating = show;
}

bool MinigamePowerSlider::CheckPower() {
  isUpdating = false;
  // Strictly above: with a goal of 0.8, a stop at exactly 0.8 fails. After a success the gauge
  // stays stopped at its value.
  if (powerBarScale.x > goalPower) return true;
  Invoke(
      "EnableUpdate", [this] { EnableUpdate(); }, 1.0f);
  return false;
}

// The overshoot at an end is cut off, not reflected: 0.98 plus a step of 0.05 becomes 1, and the
// next such step gives 0.95. At speed 1 a sweep takes about a second each way.
void MinigamePowerSlider::Update() {
  if (!isUpdating) return;
  const float step = speed * engine::Time::deltaTime();
  float& v = powerBarScale.x;
  if (increasing) {
    v += step;
    if (v > 1.0f) {
      v = 1.0f;
      increasing = false;
    }
  } else {
    v -= step;
    if (v < 0.0f) {
      v = 0.0f;
      increasing = true;
    }
  }
  Redraw();
}

void MinigamePowerSlider::Register(engine::TypeRegistry& reg) {
  reg.Class<MinigamePowerSlider>("MinigamePowerSlider")
      .Base<engine::Component>()
      .Field("textMesh", &MinigamePowerSlider::textMesh)
      .Field("bgBar", &MinigamePowerSlider::bgBar)
      .Field("powerBar", &MinigamePowerSlider::powerBar)
      .Field("speed", &MinigamePowerSlider::speed)
      .Field("goalPower", &MinigamePowerSlider::goalPower);
}

// ---- slap-burst tug bar -----------------------------------------------------------------------

float MinigameVerorBurstSlider::Part(const Character* hero, float increment, int defeated, float start, float lost) {
  // A computer partner never moves the bar.
  if (!hero || !dynamic_cast<const CharacterCommander_PLAYER*>(hero->commander())) return 0.0f;
  // With a share of 2.5, 2 enemies defeated, a start of 2.5 and a loss of 1, the part is 5 + 2.5 -
  // 1 = 6.5. The clamp limits the result, not the loss, which can go on growing while the part
  // shows 0.
  return std::clamp(increment * static_cast<float>(defeated) + start - lost, 0.0f, kMaxPart);
}

float MinigameVerorBurstSlider::GormCurrentSlider() const {
  return Part(Minigame::Gorm(), barScaleIncrementForEnemy, enemiesDefeatedByGorm, startingHp, GormHpLost);
}

float MinigameVerorBurstSlider::ValixCurrentSlider() const {
  return Part(Minigame::Valix(), barScaleIncrementForEnemy, enemiesDefeatedByValix, startingHp, ValixHpLost);
}

// One full part of 10 already gives 100, so two humans at 6.5 and 1.5 stand at 80 together. Before
// `Init` it reports a neutral 50, neither won nor lost.
float MinigameVerorBurstSlider::Percentage() const {
  return isUpdating ? (GormCurrentSlider() + ValixCurrentSlider()) * 10.0f : 50.0f;
}

// A part of 6.5 becomes about 372 pixels; the widest bar is 573.
float MinigameVerorBurstSlider::ScaleToPixels(float part) {
  return std::clamp(part * kPixelsPerPart, 0.0f, kPixelsPerPart * kMaxPart);
}

void MinigameVerorBurstSlider::RedrawGorm() { SetWidth(powerBarGorm.Get(), ScaleToPixels(GormCurrentSlider())); }
void MinigameVerorBurstSlider::RedrawValix() { SetWidth(powerBarValix.Get(), ScaleToPixels(ValixCurrentSlider())); }

void MinigameVerorBurstSlider::Init(int count) {
  enemiesDefeatedByGorm = enemiesDefeatedByValix = 0;
  GormHpLost = ValixHpLost = 0.0f;
  // Fewer enemies than the count fill a part: a count of 5 gives 4 after truncation, so each is
  // worth 2.5.
  enemyCount = static_cast<int>(static_cast<float>(count) / 1.2f);
  // A count under 2 leaves no enemies to share the bar by (a division by zero that would stall
  // the contest on a bar of no value): one enemy thrown off then fills a part.
  barScaleIncrementForEnemy = enemyCount > 0 ? kMaxPart / static_cast<float>(enemyCount) : kMaxPart;
  RedrawGorm();
  RedrawValix();
  // The label's resting place, which `PunchLabel` returns to.
  if (engine::TextMeshBase* t = textMesh.Get()) textStartPosition = t->transform().position();
  Show(true);
  isUpdating = true;
  // Set three seconds ahead, so the idle penalty, due one second past the timer, first falls after
  // about four seconds unless a hit or kill resets the timer sooner.
  dangerForGormTimer = dangerForValixTimer = engine::Time::time() + 3.0f;
}

void MinigameVerorBurstSlider::Show(bool show) {
  if (engine::SlicedSprite* g = powerBarGorm.Get()) g->SetEnabled(show);
  if (engine::SlicedSprite* v = powerBarValix.Get()) v->SetEnabled(show);
  gameObject()->SetActive(show);
}

void MinigameVerorBurstSlider::PunchLabel(float x, float duration) {
  engine::TextMeshBase* t = textMesh.Get();
  if (!t) return;
  // Back to rest first, so punches in quick succession do not carry the label away.
  t->transform().SetPosition(textStartPosition);
  engine::Tweens::PunchPosition(t->transform(), {x, 0.0f, 0.0f}, duration, 10, 1.0f);
}

// Gives back loss at the rate `Update` drains it, so calling it every frame holds the bar level.
// The loss stops at 0: hits cannot lift a part above its start plus its defeats.
void MinigameVerorBurstSlider::GormHit() {
  dangerForGormTimer = engine::Time::time();
  GormHpLost = std::max(0.0f, GormHpLost - 0.5f * engine::Time::deltaTime());
  RedrawGorm();
}

void MinigameVerorBurstSlider::ValixHit() {
  dangerForValixTimer = engine::Time::time();
  ValixHpLost = std::max(0.0f, ValixHpLost - 0.5f * engine::Time::deltaTime());
  RedrawValix();
}

// Raises the part by one enemy's share and restarts the idle clock.
void MinigameVerorBurstSlider::GormKill() {
  dangerForGormTimer = engine::Time::time();
  ++enemiesDefeatedByGorm;
  RedrawGorm();
  PunchLabel(25.0f, 1.25f);
}

void MinigameVerorBurstSlider::ValixKill() {
  dangerForValixTimer = engine::Time::time();
  ++enemiesDefeatedByValix;
  RedrawValix();
  PunchLabel(-25.0f, 1.25f);
}

// Takes back one defeated enemy, never below 0. Resetting the timer makes an idle hero pay about
// once a second, not every frame.
void MinigameVerorBurstSlider::EnemyHitGorm() {
  dangerForGormTimer = engine::Time::time();
  enemiesDefeatedByGorm = std::max(0, enemiesDefeatedByGorm - 1);
  RedrawGorm();
  PunchLabel(-25.0f, 0.25f);
  if (AudioManager* a = AudioManager::instance())
    a->PlayOneShot("event:/ENEMIES/GENERAL GUYS/PUGNI/FistM", gameObject());
}

void MinigameVerorBurstSlider::EnemyHitValix() {
  dangerForValixTimer = engine::Time::time();
  enemiesDefeatedByValix = std::max(0, enemiesDefeatedByValix - 1);
  RedrawValix();
  PunchLabel(-25.0f, 0.25f);
  if (AudioManager* a = AudioManager::instance())
    a->PlayOneShot("event:/ENEMIES/GENERAL GUYS/PUGNI/FistM", gameObject());
}

void MinigameVerorBurstSlider::Update() {
  if (!HintManager::toggle) gameObject()->SetActive(false);
  if (!isUpdating) return;
  // Half a unit a second: a starting 2.5 with no defeats or hits lasts five seconds.
  const float drain = 0.5f * engine::Time::deltaTime();
  const float now = engine::Time::time();
  Character* g = Minigame::Gorm();
  // A computer hero neither drains nor pays for idleness.
  if (g && !dynamic_cast<CharacterCommander_CPU*>(g->commander())) {
    GormHpLost += drain;
    RedrawGorm();
    if (now - dangerForGormTimer > 1.0f) EnemyHitGorm();
  }
  Character* v = Minigame::Valix();
  if (v && !dynamic_cast<CharacterCommander_CPU*>(v->commander())) {
    ValixHpLost += drain;
    RedrawValix();
    if (now - dangerForValixTimer > 1.0f) EnemyHitValix();
  }
  // An empty part hides its bar. A computer partner's part is 0, so his goes at the first step.
  if (GormCurrentSlider() <= 0.0f)
    if (engine::SlicedSprite* b = powerBarGorm.Get()) b->SetEnabled(false);
  if (ValixCurrentSlider() <= 0.0f)
    if (engine::SlicedSprite* b = powerBarValix.Get()) b->SetEnabled(false);
}

// The share, the counters and the timers are not registered, as `Init` sets them.
void MinigameVerorBurstSlider::Register(engine::TypeRegistry& reg) {
  reg.Class<MinigameVerorBurstSlider>("MinigameVerorBurstSlider")
      .Base<engine::Component>()
      .Field("textMesh", &MinigameVerorBurstSlider::textMesh)
      .Field("powerBarGorm", &MinigameVerorBurstSlider::powerBarGorm)
      .Field("powerBarValix", &MinigameVerorBurstSlider::powerBarValix)
      .Field("startingHp", &MinigameVerorBurstSlider::startingHp);
}

}  // namespace qor
