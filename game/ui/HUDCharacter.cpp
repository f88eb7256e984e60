/*
 * Keeps a hero's panel current by two routes. Initialize binds the hero, fills in name, portrait
 * and commander icon once, and subscribes to his events. Those events set targets and flags or
 * start short effects, while Update polls health and charge and eases the displayed numbers toward
 * the targets. The effect routines bring their texts back to rest colours and scales, which
 * Initialize and Start record; the colours are static and so shared between panels.
 */
#include "game/ui/HUDCharacter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteCollection.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterPoint.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelManager.h"

namespace qor {

namespace {

// Update calls this for four texts every frame, so an unchanged string is skipped.
void SetText(const engine::Ref<engine::TextMeshBase>& t, const std::string& s) {
  if (t && t->text() != s) t->SetText(s);
}

// Rounds up, so an amount easing up to 13 already reads 13 at 12.01.
std::string CeilText(float v) { return std::to_string(static_cast<long long>(std::ceil(v))); }

// Compares the squared distance over all four channels with a small tolerance. Alpha takes part,
// so a half-transparent black counts as set.
bool IsUnsetColor(const engine::Color& c) {
  const engine::Color d = c - engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace

// The amount is tested after truncation but printed rounded up: 0.9 gives no number, 12.3 gives
// +13. The multiplier is truncated, so 2.7 prints X2, and it can appear alone when no amount is
// pending.
std::string HUDCharacter::AddingsText(float addings, float mul) {
  std::string s = static_cast<long long>(addings) >= 1 ? "+" + CeilText(addings) : std::string();
  if (mul > 1.0f) s += "  X" + std::to_string(static_cast<long long>(mul));
  return s;
}

void HUDCharacter::SetSpriteIfPresent(engine::BaseSprite* r, const std::string& spriteName) const {
  // A missing icon leaves the renderer as it was, quietly: placeholder sheets need not carry all.
  if (r && r->collection() && r->collection()->Find(spriteName)) r->SetSprite(spriteName);
}

// Runs over all six slots, including 2 to 5, which stay unfilled for a hero without stats.
void HUDCharacter::Unsubscribe() {
  for (auto& c : _subs) c.Remove();
}

// Drops the previous hero's subscriptions before binding, so the panel answers to one hero at a
// time.
void HUDCharacter::Initialize(Character* newCharacter) {
  if (character) Unsubscribe();
  // With null, character keeps its old value, and Update goes on showing that hero's health and
  // charge.
  if (!newCharacter) return;
  character = newCharacter;
  _initialized = true;

  std::string name = newCharacter->gameObject()->name;
  // toupper is undefined for negative values other than EOF, hence the unsigned char parameter: a
  // plain char may be negative for bytes above 127.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  SetText(textCharacterName, name);
  SetText(textCharacterNameShadow, name);

  // Any hero other than LevelManager::Gorm() gets the VALIX portrait.
  const bool isGorm = LevelManager::Gorm() == newCharacter;
  SetSpriteIfPresent(portrait.Get(), std::string("HUDportrait_") + (isGorm ? "GORM" : "VALIX"));

  auto* cmd = newCharacter->commander();
  if (cmd && !dynamic_cast<CharacterCommander_CPU*>(cmd)) {
    // playerID counts from 0 and the icons from 1, so playerID 1 gives commander_P2. A commander
    // that is neither CPU nor PLAYER gets P1.
    const auto* p = dynamic_cast<CharacterCommander_PLAYER*>(cmd);
    SetSpriteIfPresent(commanderIcon.Get(), "commander_P" + std::to_string((p ? p->playerID : 0) + 1));
    if (insertCoin) insertCoin->SetActive(false);
    _isCPU = false;
  } else {
    // No commander at all counts as the computer's: nobody is at the controls.
    SetSpriteIfPresent(commanderIcon.Get(), "commander_CPU");
    if (insertCoin) insertCoin->SetActive(true);
    _isCPU = true;
  }

  _originalpos = transform().localPosition();
  // Taken only while unset: a rebind or a second panel could otherwise store a flash or pop tint
  // as the normal colour.
  if (textCurrentPoints && IsUnsetColor(_originalTextCurrentPointsColor))
    _originalTextCurrentPointsColor = textCurrentPoints->color();
  if (textAddingsPoints && IsUnsetColor(_originalTextAddingsPointsColor))
    _originalTextAddingsPointsColor = textAddingsPoints->color();

  auto& ev = newCharacter->events();
  _subs[0] = ev.OnNotEnoughSpecialCharge.Subscribe([this] { hOnNotEnoughSpecialCharge(); }, this);
  _subs[1] = ev.OnAskFriendHelp.Subscribe([this] { hOnAskFriendHelp(); }, this);
  // Without stats there are no points to follow, and only the two events above are hooked.
  if (auto* st = newCharacter->stats()) {
    auto& pts = st->points;
    _subs[2] = pts.OnAddingPointsChanged.Subscribe(this, &HUDCharacter::hOnAddingsPointsChanged);
    _subs[3] = pts.OnCurrentPointsChanged.Subscribe(this, &HUDCharacter::hOnCurrentPointsChanges);
    _subs[4] = pts.OnPreDumpToCurrentPoints.Subscribe(this, &HUDCharacter::hOnPreDumpToCurrentPoints);
    _subs[5] = pts.OnPostDumpToCurrentPoints.Subscribe(this, &HUDCharacter::hOnPostDumpToCurrentPoints);
  }
}

void HUDCharacter::Start() {
  // Our texts are sized by their character size at scale 1, so the pops scale from the rest scale.
  if (textAddingsPoints) _addingsRestScale = textAddingsPoints->transform().localScale();
  if (textCurrentPoints) _currentRestScale = textCurrentPoints->transform().localScale();
  // Binding comes last because it subscribes to events whose pops multiply the rest scales read
  // above.
  if (character) Initialize(character.Get());
}

void HUDCharacter::OnDestroy() { Unsubscribe(); }

void HUDCharacter::Update() {
  if (!_initialized) return;
  const float dt = engine::Time::deltaTime();
  const float t = engine::Time::time();
  if (character) {
    if (auto* st = character->stats()) {
      // A maxHealth of 0 shows an empty bar instead of dividing by zero.
      if (hpBar) hpBar->SetValue(st->maxHealth > 0.0f ? st->health / st->maxHealth : 0.0f);
      if (specialChargeBar) specialChargeBar->value = st->specialAttackCharge * 0.01f;
    }
  }
  // The panel is put back only after a shake of its own: a panel its owner slides (the boss's) stays
  // where the slide took it.
  if (_helpTime > 0.0f) {
    // The rest position is taken on the first shaking frame only; reading it again later would
    // pick up the displaced panel and make it drift. Offsets shrink with the time left: a draw of
    // 3 moves the panel 9 units at 1 s and 4.5 at 0.5 s.
    if (!_shaking) _originalpos = transform().localPosition();
    _shaking = true;
    const float rx = static_cast<float>(engine::Random::Range(-3, 3));
    const float ry = static_cast<float>(engine::Random::Range(-3, 3));
    transform().SetLocalPosition(_originalpos + engine::Vector3(rx * _helpTime * 3.0f, ry * _helpTime * 3.0f, 0.0f));
    // Pulses the background between red and white, and nears white as the time runs out because
    // cos(0) is 1.
    const float c = std::abs(std::cos(10.0f * _helpTime));
    if (bg) bg->SetColor({1.0f, c, c, 1.0f});
    _helpTime -= dt;
  } else if (_shaking) {
    _shaking = false;
    transform().SetLocalPosition(_originalpos);
  }

  // Closes a share of the gap that grows with the frame time. At 1/60 s the share is 1/6, so a gap
  // of 60 becomes 50; the clamp keeps a frame longer than 0.1 s from overshooting.
  addingsPointsLerp += (addingsPointsTarget - addingsPointsLerp) * std::clamp(10.0f * dt, 0.0f, 1.0f);
  const std::string adding = AddingsText(addingsPointsLerp, mulFactor);
  SetText(textAddingsPointsShadow, adding);
  SetText(textAddingsPoints, adding);

  currentPointsLerp += (currentPointsTarget - currentPointsLerp) * std::clamp(10.0f * dt, 0.0f, 1.0f);
  const std::string score = CeilText(currentPointsLerp);
  SetText(textCurrentPoints, score);
  SetText(textCurrentPointsShadow, score);

  // Swings between the normal colour and white from the pre-dump event until
  // hOnAddingsPointsChanged clears the flag.
  if (_flashAddingPoints && textAddingsPoints) {
    const float k = std::min(std::abs(std::cos(10.0f * t)), 1.0f);
    textAddingsPoints->SetColor(glm::mix(_originalTextAddingsPointsColor, engine::Color(1.0f), k));
  }
  // Time is cut into half seconds and the even ones show the object: on from 0 to 0.5 s, off until
  // 1 s.
  if (_isCPU && insertCoin) insertCoin->SetActive(static_cast<long long>(2.0f * t) % 2 == 0);
}

// Ends a running flash and restores the colour. A negative delta changes the number without a pop;
// a delta of 0 still pops.
void HUDCharacter::hOnAddingsPointsChanged(CharacterPoint& points, float delta) {
  addingsPointsTarget = points.addingPoints();
  if (textAddingsPoints) textAddingsPoints->SetColor(_originalTextAddingsPointsColor);
  _flashAddingPoints = false;
  if (delta >= 0.0f) StartHUDRoutine(*this, AddingPointsFX());
  mulFactor = points.mulFactor();
}

// The pending amount eases down to 0, while the multiplier is not eased and leaves the text on the
// next update.
void HUDCharacter::hOnCurrentPointsChanges(CharacterPoint& points, float) {
  currentPointsTarget = points.currentPoints();
  addingsPointsTarget = 0.0f;
  mulFactor = 1.0f;
}

void HUDCharacter::hOnPreDumpToCurrentPoints(CharacterPoint&, float) { _flashAddingPoints = true; }

void HUDCharacter::hOnPostDumpToCurrentPoints(CharacterPoint&, float) { StartHUDRoutine(*this, DumpAddingPointsFX()); }

// Only the bar's first piece plays the error effect; a bar without pieces is skipped.
void HUDCharacter::hOnNotEnoughSpecialCharge() {
  if (specialChargeBar && !specialChargeBar->pieces.empty() && specialChargeBar->pieces.front())
    specialChargeBar->pieces.front()->ErrorFX();
}

// Update counts this down as seconds. A second call during a shake restarts it at full strength
// and keeps the saved rest position, since _shaking is still set.
void HUDCharacter::hOnAskFriendHelp() { _helpTime = 1.0f; }

// Pops the pending text from 4/3 of its rest scale back to rest in about a quarter of a second, as
// s falls from 40 to 30 at 40 per second. The panel may be destroyed while the routine waits, so
// self is tested before members are used again.
engine::Routine HUDCharacter::AddingPointsFX() {
  engine::Ref<HUDCharacter> self = this;
  if (textAddingsPointsShadow) textAddingsPointsShadow->SetColor(_originalTextAddingsPointsColor);
  if (textAddingsPoints) textAddingsPoints->SetColor({1.0f, 0.92156863f, 0.015686275f, 1.0f});
  for (float s = 40.0f; s > 30.0f; s -= 40.0f * engine::Time::deltaTime()) {
    if (!self) co_return;
    if (textAddingsPoints) textAddingsPoints->transform().SetLocalScale(_addingsRestScale * (s / 30.0f));
    co_await engine::WaitForEndOfFrame();
  }
  // The loop can end right after a wait without reaching the test inside it, so self is tested
  // once more.
  if (!self) co_return;
  if (textAddingsPointsShadow) textAddingsPointsShadow->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
  if (textAddingsPoints) {
    textAddingsPoints->SetColor(_originalTextAddingsPointsColor);
    textAddingsPoints->transform().SetLocalScale(_addingsRestScale);
  }
}

// Same pattern for the score: white at 1.25 times the rest scale, then back to rest as s falls
// from 50 to 40.
engine::Routine HUDCharacter::DumpAddingPointsFX() {
  engine::Ref<HUDCharacter> self = this;
  if (textCurrentPoints) textCurrentPoints->SetColor(engine::Color(1.0f));
  for (float s = 50.0f; s > 40.0f; s -= 40.0f * engine::Time::deltaTime()) {
    if (!self) co_return;
    if (textCurrentPoints) textCurrentPoints->transform().SetLocalScale(_currentRestScale * (s / 40.0f));
    co_await engine::WaitForEndOfFrame();
  }
  if (!self) co_return;
  if (textCurrentPoints) {
    textCurrentPoints->SetColor(_originalTextCurrentPointsColor);
    textCurrentPoints->transform().SetLocalScale(_currentRestScale);
  }
}

// Displayed and target points are not registered; the hero's events and Update fill them at run
// time.
void HUDCharacter::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDCharacter>("HUDCharacter")
      .Base<engine::Component>()
      .Field("character", &HUDCharacter::character)
      .Field("textCharacterName", &HUDCharacter::textCharacterName)
      .Field("textCharacterNameShadow", &HUDCharacter::textCharacterNameShadow)
      .Field("portrait", &HUDCharacter::portrait)
      .Field("commanderIcon", &HUDCharacter::commanderIcon)
      .Field("bg", &HUDCharacter::bg)
      .Field("hpBar", &HUDCharacter::hpBar)
      .Field("specialChargeBar", &HUDCharacter::specialChargeBar)
      .Field("textCurrentPoints", &HUDCharacter::textCurrentPoints)
      .Field("textCurrentPointsShadow", &HUDCharacter::textCurrentPointsShadow)
      .Field("textAddingsPoints", &HUDCharacter::textAddingsPoints)
      .Field("textAddingsPointsShadow", &HUDCharacter::textAddingsPointsShadow)
      .Field("insertCoin", &HUDCharacter::insertCoin);
}

}  // namespace qor
