/*
 * Plays one hero's side of the contest: symbols slide along a track, presses or the AI are judged
 * against a target area, and drinking slows the track down. Update drives everything by status,
 * spawning and moving symbols while EATING and lowering speed and granting points while DRINKING.
 * Successes raise currentSpeed, which shortens both the travel time and the gap between symbols.
 * Hits, misses and expiries all pass through NextKey, which removes the current symbol and
 * promotes the next. Drinking is spread over routines that recheck status after their waits,
 * because the contest may have ended meanwhile.
 */
#include "game/minigames/beersausages/MGBeerSausagesTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/core/Input_PLAYER.h"
#include "game/minigames/beersausages/MGBeerAnim.h"
#include "game/services/Achievements.h"
#include "game/services/Localization.h"

namespace qor {

namespace {
bool Paused() { return Game::exists() && Game::instance() && Game::instance()->isPaused(); }
auto PauseWait() { return engine::WaitFor(Game::stopOnPause()); }
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }
// A missing marker counts as height 0, so the area tests still run without one.
float Height(const engine::Ref<engine::Object>& o) { return o ? o->transform().position().y : 0.0f; }
void SetText(const engine::Ref<engine::TextMesh>& t, const std::string& s) {
  if (engine::TextMesh* m = t.Get()) m->SetText(s);
}
void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
bool Down(InputState::ButtonState b) { return b == InputState::ButtonState::DOWN; }
}  // namespace

// ---- symbol ---------------------------------------------------------------------------------------

const char* MGBeerSausagesSymbol::Name(Input in) {
  switch (in) {
    case Input::Left:
      return "left";
    case Input::Right:
      return "right";
    case Input::Up:
      return "up";
    case Input::Down:
      return "down";
    case Input::Attack0:
      return "Attack0";
    case Input::Attack1:
      return "Attack1";
    case Input::Block:
      return "Block";
    default:
      return "RANDOM";
  }
}

// Dresses a symbol for its input. For a hero without a player commander it stops after storing the
// input and hiding the texts, so the sprites keep the look of the model.
void MGBeerSausagesSymbol::SetInput(Input in, Character* hero) {
  // Alpha is set to exactly 0 because Highlight lights the glow on that value alone.
  if (engine::SpriteAnimator* h = highlight.Get())
    if (engine::BaseSprite* s = h->sprite()) s->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  input = in;
  const bool human = hero && dynamic_cast<CharacterCommander_PLAYER*>(hero->commander());
  const bool button = in == Input::Attack0 || in == Input::Attack1 || in == Input::Block;
  for (engine::TextMesh* t : {textMesh.Get(), textMeshShadow.Get()}) Show(t, false);
  if (!human) return;
  Show(background.Get(), button);
  // The three buttons share one clip and are told apart by the colour set in CreateNewSymbol.
  // Directions have their own: Left plays "btn_left" and, for the glow, "btn_leftH".
  const std::string clip = button ? std::string("btn_A") : std::string("btn_") + Name(in);
  if (engine::SpriteAnimator* s = symbol.Get()) s->Play(clip);
  if (engine::SpriteAnimator* h = highlight.Get()) h->Play(button ? std::string("btnH") : clip + "H");
}

void MGBeerSausagesSymbol::SetInputDrink(Character* hero, bool animated) {
  const bool human = hero && dynamic_cast<CharacterCommander_PLAYER*>(hero->commander());
  if (!human) return;
  if (engine::SpriteAnimator* s = symbol.Get()) s->Play(animated ? "key_up" : "key");
}

void MGBeerSausagesSymbol::SetColorButton(const engine::Color& c) {
  for (engine::SpriteAnimator* a : {background.Get(), symbol.Get()})
    if (engine::BaseSprite* s = a ? a->sprite() : nullptr) s->SetColor(c);
}

// The test for zero alpha makes repeated calls cheap and keeps the glow from overwriting the green
// or red that DestroyRoutine gives it.
void MGBeerSausagesSymbol::Highlight() {
  engine::BaseSprite* s = highlight ? highlight->sprite() : nullptr;
  if (s && s->color().a == 0.0f) s->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

// Shows urgency by priority: 1 is a half glow, 2 a full one, and from 3 up the glow takes
// priorityColor and the symbol pulses. At 0 or below nothing is touched, which leaves scale and
// glow to other methods.
void MGBeerSausagesSymbol::Update() {
  engine::BaseSprite* glow = highlight ? highlight->sprite() : nullptr;
  if (priority == 1 || priority == 2) {
    if (glow) glow->SetColor({1.0f, 1.0f, 1.0f, priority == 1 ? 0.5f : 1.0f});
    transform().SetLocalScale(engine::Vector3(1.0f));
  } else if (priority > 2) {
    if (glow) glow->SetColor(priorityColor);
    // Since the sine lies between -1 and 1, the scale moves between 0.8 and 1.0. Priority
    // multiplies the time, so 6 pulses twice as fast as 3.
    const float s = 0.8f + 0.1f * (1.0f - std::sin(engine::Time::time() * static_cast<float>(priority)));
    transform().SetLocalScale(engine::Vector3(s));
  }
}

// Starts the closing animation and returns at once; the object lives on for about 0.2 s. NextKey
// has taken it off the list by then, so it can no longer be judged.
void MGBeerSausagesSymbol::Destroy(bool success) {
  engine::Component* host =
      Game::exists() && Game::instance() ? static_cast<engine::Component*>(Game::instance()) : this;
  host->StartRoutine(DestroyRoutine(success), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

engine::Routine MGBeerSausagesSymbol::DestroyRoutine(bool success) {
  if (engine::BaseSprite* glow = highlight ? highlight->sprite() : nullptr)
    glow->SetColor(success ? engine::Color(0.0f, 1.0f, 0.0f, 1.0f) : engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  // Grows from the present scale, so a symbol at 1.0 swells to 1.5 before it shrinks to nothing.
  engine::Tweens::Scale(transform(), transform().localScale().x * 1.5f, 0.1f).SetEase(engine::Ease::Flash);
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  engine::Tweens::Scale(transform(), 0.0f, 0.1f).SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  engine::Object::Destroy(gameObject());
}

void MGBeerSausagesSymbol::Register(engine::TypeRegistry& reg) {
  using I = MGBeerSausagesSymbol::Input;
  reg.Enum<I>("MGBeerSausagesSymbol.Input", {{"Left", I::Left},
                                             {"Right", I::Right},
                                             {"Up", I::Up},
                                             {"Down", I::Down},
                                             {"Attack0", I::Attack0},
                                             {"Attack1", I::Attack1},
                                             {"Block", I::Block},
                                             {"RANDOM", I::RANDOM}});
  reg.Class<MGBeerSausagesSymbol>("MGBeerSausagesSymbol")
      .Field("textMesh", &MGBeerSausagesSymbol::textMesh)
      .Field("textMeshShadow", &MGBeerSausagesSymbol::textMeshShadow)
      .Field("symbol", &MGBeerSausagesSymbol::symbol)
      .Field("background", &MGBeerSausagesSymbol::background)
      .Field("highlight", &MGBeerSausagesSymbol::highlight)
      .Field("input", &MGBeerSausagesSymbol::input)
      .Field("priorityColor", &MGBeerSausagesSymbol::priorityColor);
}

// ---- track ----------------------------------------------------------------------------------------

void MGBeerSausagesTrack::StartOnGame(engine::Routine r) {
  engine::Component* host =
      Game::exists() && Game::instance() ? static_cast<engine::Component*>(Game::instance()) : this;
  host->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

bool MGBeerSausagesTrack::IsComputer() const { return IsCpu(player.Get()); }

// Hooks the drink button's frame events and records where the score text stands. The guard matters
// for the position: Initialize moves the text down 10 units, and recording it again would make the
// next start lower.
void MGBeerSausagesTrack::Start() {
  if (_started) return;
  _started = true;
  symbols.clear();
  if (MGBeerSausagesSymbol* d = symbolDrinkDynamic.Get())
    if (engine::SpriteAnimator* a = d->symbol.Get())
      a->SetFrameEventCallback(
          [this](engine::SpriteAnimator& an, const engine::SpriteAnimationClip& c, int f) { PressBtnEvent(an, c, f); });
  if (engine::TextMesh* t = scoreTextMesh.Get()) posScoreText = t->transform().position();
}

// Keeps the speed bar in step with the speed. The value is stored as given, without a clamp.
void MGBeerSausagesTrack::SetSpeed(float s) {
  currentSpeed = s;
  if (MGBeerSpeedBar* b = speedBar.Get()) b->currentValue = currentSpeed;
}

// Resets the track for a contest and leaves status at IDLE; the caller switches it to EATING
// afterwards. Symbols left from an earlier run are destroyed outright, without the closing
// animation.
void MGBeerSausagesTrack::Initialize() {
  if (!_started) Start();
  currentSpeed = minSpeed;
  if (MGBeerSpeedBar* b = speedBar.Get()) {
    b->currentValue = currentSpeed;
    b->maxValueSpeed = maxSpeed;
  }
  for (const auto& s : symbols)
    if (MGBeerSausagesSymbol* sym = s.Get()) engine::Object::Destroy(sym->gameObject());
  symbols.clear();
  currentSymbol.Reset();
  if (MGBeerSausagesSymbol* p = symbolDrinkStatic.Get()) {
    p->SetInputDrink(player.Get(), false);
    Show(p, false);
  }
  if (MGBeerSausagesSymbol* p = symbolDrinkDynamic.Get()) {
    p->SetInputDrink(player.Get(), true);
    Show(p, false);
  }
  SetText(scoreTextMesh, "0");
  SetText(scoreShadowTextMesh, "0");
  if (MGBeerAnimDirector* d = animDirector.Get()) d->Initialize();
  if (MGBeerBoccale* m = boccale.Get()) m->Initialize();
  if (engine::TextMesh* t = scoreTextMesh.Get()) {
    // Back to the recorded place first, so the 2 s slide covers the same 10 units whenever it
    // runs.
    t->transform().SetPosition(posScoreText);
    engine::Tweens::MoveY(t->transform(), posScoreText.y - 10.0f, 2.0f).SetEase(engine::Ease::Linear);
  }
  currentSpeed = startSpeed;
  status = STATUS::IDLE;
  numSuccess = numFail = numExpired = points = 0;
  _t = 0.0f;
  extraTime = 0.0f;
  SetText(drinkText, Localization::GetSentence("MG_HINT_05"));
  SetText(drinkTextShadow, Localization::GetSentence("MG_HINT_05"));
  HideDrinkText();
}

// Places symbols between the start and end markers by their progress from 0 to 1, then advances it
// by dt * currentSpeed. At speed 0.5 a symbol needs 2 s for the track, at 1.0 one second. A speed
// change acts at once on all symbols under way.
void MGBeerSausagesTrack::MoveSymbols() {
  const engine::Vector3 a = startPosition ? startPosition->transform().position() : transform().position();
  const engine::Vector3 b = endPosition ? endPosition->transform().position() : transform().position();
  const float dt = engine::Time::deltaTime();
  for (std::size_t i = 0; i < symbols.size();) {
    MGBeerSausagesSymbol* s = symbols[i].Get();
    if (!s) {
      // The index stays put after an erase because the next symbol has moved into this slot.
      symbols.erase(symbols.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    s->transform().SetPosition(a + (b - a) * std::clamp(s->progress, 0.0f, 1.0f));
    s->progress += dt * currentSpeed;
    // Only the oldest symbol can leave the track first: it is the one that falls off.
    if (s->progress > 1.0f && s == currentSymbol.Get()) {
      // This reaches NextKey, which erases the symbol from the vector being walked; s must not be
      // used afterwards, and i must not advance.
      ExpiredSymbol();
      continue;
    }
    ++i;
  }
}

void MGBeerSausagesTrack::Update() {
  if (Paused()) return;
  const float dt = engine::Time::deltaTime();
  switch (status) {
    case STATUS::EATING:
      _t += dt;
      // The gap shrinks as speed grows. With timeNewSymbol 2 and extraTime 4 at speed 0.5 it is 6
      // / 2.5 = 2.4 s; at speed 1.0 it is 1.2 s.
      if (_t > (timeNewSymbol + extraTime) / (currentSpeed * 5.0f)) CreateNewSymbol(Input::RANDOM);
      MoveSymbols();
      if (status == STATUS::EATING && IsComputer()) ProcessAI();
      (void)SymbolInSuccessArea();
      // Two counted misses at a speed above 0.5 raise the fatigue flag, and the count starts again
      // from 0.
      if (currentSpeed > 0.5f && consecutiveFails >= 2) {
        consecutiveFails = 0;
        if (MGBeerAnimDirector* d = animDirector.Get()) d->D_fatigue = true;
      }
      break;
    case STATUS::DRINKING:
      if (currentSpeed > minSpeed) {
        // Time alone slows the track for the computer; a human slows it by pressing grab in
        // ProcessInput. With incSpeed 0.01 and a multiplier of 3 the computer loses 0.03 per
        // second.
        if (IsComputer()) SetSpeed(currentSpeed - dt * incSpeed * drinkRecupMultiplier);
      } else {
        EndDrinkNow();
      }
      // Symbols keep sliding during a drink, but none are created, and ExpiredSymbol charges
      // nothing for those that run off.
      MoveSymbols();
      if (MGBeerSpeedBar* b = speedBar.Get()) b->currentValue = currentSpeed;
      _tDrinkScore += dt;
      // A drink pays one success for each drinkTimePoints seconds, counted from the reset at its
      // start.
      if (_tDrinkScore > drinkTimePoints) {
        _tDrinkScore = 0.0f;
        ++numSuccess;
        StartOnGame(Flash(false, true));
        UpdatePoints();
      }
      break;
    case STATUS::END:
      // END lasts a single pass: it closes a drink still in progress, ends the animation and falls
      // back to IDLE, where the remaining symbols slide on without being judged.
      Show(symbolDrinkStatic.Get(), false);
      if (isDrinking) StartOnGame(OutroDrink());
      if (MGBeerAnimDirector* d = animDirector.Get()) d->EndAnimation();
      status = STATUS::IDLE;
      break;
    case STATUS::IDLE:
      MoveSymbols();
      break;
  }
  UpdateDrinkLogic();
  UpdateDrinkTextAnim();
}

// Ends a drink in the same frame once the speed has reached its floor. Clearing isDrinking keeps
// the tail of IntroDrink from starting OutroDrink as well, and SetSpeed lifts a value that fell
// below minSpeed back to it.
void MGBeerSausagesTrack::EndDrinkNow() {
  if (MGBeerAnimDirector* d = animDirector.Get()) d->D_stopDrink = true;
  isDrinking = EnableInputDrinking = false;
  Show(symbolDrinkDynamic.Get(), false);
  status = STATUS::EATING;
  SetSpeed(minSpeed);
}

// Clones the model, which must carry a MGBeerSausagesSymbol, under the same parent and appends it,
// so the vector runs from oldest to newest. Without a model nothing happens, and _t is not reset.
void MGBeerSausagesTrack::CreateNewSymbol(Input kind) {
  const MGBeerSausagesSymbol* model = symbolModel.Get();
  if (!model) return;
  _t = 0.0f;
  engine::Object* copy = engine::Object::Instantiate(model->gameObject(), model->transform().parent());
  copy->SetActive(true);
  // RANDOM is resolved below before SetInput is called, because there is no judging rule for it.
  auto* s = copy->GetComponent<MGBeerSausagesSymbol>();
  // The computer is judged by position, not direction, so one fixed direction is enough for its
  // symbols. The flag is refreshed at the end of this method and therefore takes effect with the
  // next symbol.
  if (enableAI)
    kind = Input::Down;
  else if (kind == Input::RANDOM)
    kind = static_cast<Input>(engine::Random::Range(0, 4));
  if (kind == Input::Block) s->SetColorButton({1.0f, 0.0f, 0.0f, 1.0f});
  if (kind == Input::Attack1) s->SetColorButton({0.0f, 0.0f, 1.0f, 1.0f});
  if (kind == Input::Attack0) s->SetColorButton({0.0f, 1.0f, 0.0f, 1.0f});
  s->progress = 0.0f;
  s->SetInput(kind, player.Get());
  if (startPosition) copy->transform().SetPosition(startPosition->transform().position());
  symbols.emplace_back(s);
  if (!currentSymbol) currentSymbol = s;
  // A whole multiple of timeNewSymbol, drawn anew for each symbol, which makes the rhythm uneven.
  // The max keeps the range valid when maxNumSequence is 0 or less.
  extraTime = timeNewSymbol * static_cast<float>(engine::Random::Range(0, std::max(1, maxNumSequence)));
  if (IsComputer()) {
    enableAI = true;
    // Draws the height at which the AI will press. For an area from 4 down to 0 and a margin of
    // 2.4, speed 0.5 gives the bounds 0.6 and 3.4, both inside the area. At speed 1.0 they are
    // -0.4 and 4.4, so a draw can fall outside and cost a miss.
    AIhitPosition = engine::Random::Range(Height(startOkArea) - AI_ErrorMargin - 2.0f * currentSpeed,
                                          Height(endOkArea) + AI_ErrorMargin + 2.0f * currentSpeed);
  } else {
    enableAI = false;
  }
}

// The area runs downwards: the start marker is the upper edge, the end marker the lower, and both
// edges are excluded. A hit also lights the symbol, and Update calls this for that effect alone.
bool MGBeerSausagesTrack::SymbolInSuccessArea() {
  MGBeerSausagesSymbol* s = currentSymbol.Get();
  if (!s) return false;
  const float y = s->transform().position().y;
  if (!(y < Height(startOkArea) && y > Height(endOkArea))) return false;
  s->Highlight();
  return true;
}

void MGBeerSausagesTrack::PlayAt(const std::string& path, const engine::Object* at) {
  if (path.empty()) return;
  if (AudioManager* a = AudioManager::instance())
    a->PlayEvent(path, at ? at->transform().position() : transform().position(), 1.0f);
}

// Costs a point while EATING only. The sound is played before NextKey because it takes its
// position from the current symbol.
void MGBeerSausagesTrack::ExpiredSymbol() {
  if (status == STATUS::EATING) {
    PlayAt(soundExpired, currentSymbol ? currentSymbol->gameObject() : nullptr);
    ++numExpired;
    StartOnGame(Flash(false, false));
    ++consecutiveFails;
    ++errorCounterDrinkText;
    UpdatePoints();
  }
  NextKey(false);
}

// Takes the current symbol off the track and makes the oldest remaining one current, or none if
// the track is empty. References whose object has gone are swept out in the same pass.
void MGBeerSausagesTrack::NextKey(bool success) {
  MGBeerSausagesSymbol* s = currentSymbol.Get();
  if (s) {
    symbols.erase(std::remove_if(symbols.begin(), symbols.end(),
                                 [s](const engine::Ref<MGBeerSausagesSymbol>& r) { return r.Get() == s || !r; }),
                  symbols.end());
    s->Destroy(success);
  }
  currentSymbol.Reset();
  if (!symbols.empty()) currentSymbol = symbols.front();
}

// Counts a hit and speeds the track up by incSpeed, for example from 0.35 to 0.36. A hit also
// takes back one of the mistakes that lead to the drink hint, never below zero.
void MGBeerSausagesTrack::PressOK() {
  PlayAt(soundSuccess, currentSymbol ? currentSymbol->gameObject() : nullptr);
  ++numSuccess;
  StartOnGame(Flash(true, false));
  UpdatePoints();
  errorCounterDrinkText = std::max(0, errorCounterDrinkText - 1);
  SetSpeed(currentSpeed + incSpeed);
  NextKey(true);
  if (MGBeerAnimDirector* d = animDirector.Get()) {
    // The bite plays on the first hit and then once per numKeysOkForBite hits: with 3, on hits 1,
    // 4 and 7.
    if (numKeyOk == 0) d->D_eatOk = true;
    numKeyOk = numKeyOk + 1 >= numKeysOkForBite ? 0 : numKeyOk + 1;
  }
}

// A wrong or badly timed press costs a point and the symbol, but leaves the speed alone. The
// rumble is skipped for the computer and for any input that is not an Input_PLAYER.
void MGBeerSausagesTrack::PressKO() {
  PlayAt(soundFailed, currentSymbol ? currentSymbol->gameObject() : nullptr);
  ++numFail;
  StartOnGame(Flash(false, false));
  ++consecutiveFails;
  ++errorCounterDrinkText;
  UpdatePoints();
  NextKey(false);
  if (!IsComputer())
    if (CharacterCommander* c = player ? player->commander() : nullptr)
      if (auto* pad = dynamic_cast<Input_PLAYER*>(c->input())) pad->VibrateGamepad(1.0f, 1.0f, 0.2f);
}

// The score is derived from the three counters, so callers change a counter first and then call
// this.
void MGBeerSausagesTrack::UpdatePoints() {
  points = numSuccess - numFail - numExpired;
  // Below zero the counters are cleared as well, not just the score. With 1 hit and 2 misses the
  // sum is -1, all become 0, and the next hit shows 1 at once.
  if (points < 0) numSuccess = numFail = numExpired = points = 0;
  SetText(scoreTextMesh, std::to_string(points));
  SetText(scoreShadowTextMesh, std::to_string(points));
}

engine::Routine MGBeerSausagesTrack::Flash(bool success, bool drink) {
  engine::TextMesh* t = scoreTextMesh.Get();
  if (!t) co_return;
  engine::Tweens::Scale(t->transform(), {0.4f, 0.5f, 0.25f}, 0.15f).SetEase(engine::Ease::Linear);
  if (engine::TextMesh* sh = scoreShadowTextMesh.Get()) {
    if (!success) sh->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    // Tested after the red case on purpose: a drink point calls Flash(false, true), and green has
    // to win over red.
    if (drink) sh->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  }
  co_await engine::WaitForSeconds(0.15f);
  co_await PauseWait();
  if (engine::TextMesh* again = scoreTextMesh.Get())
    engine::Tweens::Scale(again->transform(), {0.2f, 0.25f, 0.25f}, 0.15f).SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(0.15f);
  co_await PauseWait();
  if (engine::TextMesh* sh = scoreShadowTextMesh.Get()) sh->SetColor(textColor);
}

// A hit needs both the right input and a symbol inside the area; the right input too early counts
// as a miss.
void MGBeerSausagesTrack::Judge(Input asked, bool click) {
  if (!currentSymbol) return;  // an earlier press of this frame took the last symbol
  if (currentSymbol->input == asked && click)
    PressOK();
  else
    PressKO();
}

// Handles one frame of the hero's input. While EATING with no symbol on the track nothing is read,
// so grab cannot start a drink then either.
void MGBeerSausagesTrack::ProcessInput(Character* sender, InputState& input) {
  if (status == STATUS::DRINKING) {
    if (!EnableInputDrinking) return;
    _tInputDrink += engine::Time::deltaTime();
    if (Down(input.grab)) {
      SetSpeed(currentSpeed - incSpeed);
      // The timer starts at 0 when IntroDrink opens the input, which allows 1.8 s for the first
      // press. A press sets it to 1.0, leaving 0.8 s for the next before the drink ends.
      _tInputDrink = 1.0f;
    } else if (_tInputDrink > 1.8f) {
      // Closed here so that later frames do not start OutroDrink again while it is running.
      EnableInputDrinking = false;
      StartOnGame(OutroDrink());
    }
    return;
  }
  if (status != STATUS::EATING || !currentSymbol) return;
  const bool click = SymbolInSuccessArea();
  if (sender != player.Get()) return;
  // A direction counts once per push: after a judged move the stick must return to exactly zero
  // before it is read again. Without this, holding it would judge a new symbol in each frame.
  if (moveInputReady) moveVector = input.moveVector;
  if (input.moveVector == engine::Vector3(0.0f)) moveInputReady = true;
  Input dir = Input::RANDOM;
  // The vertical axis is tested first, so a diagonal with z = 0.7 and x = 0.6 counts as Up.
  if (moveVector.z > 0.5f)
    dir = Input::Up;
  else if (moveVector.z < -0.5f)
    dir = Input::Down;
  else if (moveVector.x > 0.5f)
    dir = Input::Right;
  else if (moveVector.x < -0.5f)
    dir = Input::Left;
  if (dir != Input::RANDOM) {
    moveInputReady = false;
    moveVector = engine::Vector3(0.0f);
    Judge(dir, click);
  }
  if (Down(input.attack0)) Judge(Input::Attack0, click);
  if (Down(input.attack1)) Judge(Input::Attack1, click);
  if (Down(input.block)) Judge(Input::Block, click);
  if (Down(input.grab)) StartDrink();
}

// Gates both the human's drink and the prompt that advertises it. The computer is turned away here
// and drinks through AIDrink instead.
bool MGBeerSausagesTrack::CanDrink() const {
  if (enableAI || status != STATUS::EATING) return false;
  if (const MGBeerBoccale* m = boccale.Get(); m && m->SPILLANDO) return false;
  const MGBeerAnimDirector* d = animDirector.Get();
  if (d && d->status == MGBeerAnimDirector::MGAnimation::IDLE) return false;
  if (currentSpeed <= minimumSpeedDrink) return false;
  return !(d && d->Playing("birraPosa_"));
}

void MGBeerSausagesTrack::StartDrink() {
  if (!CanDrink()) return;
  // Set before the routines start, so that from here on CanDrink refuses a second drink.
  status = STATUS::DRINKING;
  HideDrinkText();
  engine::Log::Info(gameObject()->name + ": drinks");
  StartOnGame(IntroDrink());
  StartOnGame(DrinkSoundLater());
}

engine::Routine MGBeerSausagesTrack::DrinkSoundLater() {
  co_await engine::WaitForSeconds(1.5f);
  PlayDrinkSound();
}

// Opens a human's drink: it swaps the static prompt for the animated one, then enables the presses
// that slow the track.
engine::Routine MGBeerSausagesTrack::IntroDrink() {
  if (MGBeerAnimDirector* d = animDirector.Get()) d->D_drink = true;
  EnableInputDrinking = false;
  Show(symbolDrinkStatic.Get(), true);
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  if (MGBeerSausagesSymbol* p = symbolDrinkDynamic.Get()) {
    Show(p, true);
    if (MGBeerSausagesSymbol* st = symbolDrinkStatic.Get()) st->SetInputDrink(player.Get(), false);
    co_await engine::WaitForSeconds(0.01f);
    // The clip is requested again after a short wait, once the object has been active for a
    // moment.
    if (MGBeerSausagesSymbol* again = symbolDrinkDynamic.Get()) again->SetInputDrink(player.Get(), true);
    Show(symbolDrinkStatic.Get(), false);
  }
  // The contest may have reached END during the waits, and then the drink must not open. Otherwise
  // it starts with a bonus of two steps, such as 0.60 down to 0.58 with incSpeed 0.01.
  if (status == STATUS::DRINKING) {
    SetSpeed(currentSpeed - 2.0f * incSpeed);
    _tInputDrink = 0.0f;
    _tDrinkScore = 0.0f;
    EnableInputDrinking = true;
    isDrinking = true;
  }
  co_await engine::WaitForSeconds(2.0f);
  // Cleans up a drink whose status has changed while isDrinking was still set.
  if (status != STATUS::DRINKING && isDrinking) StartOnGame(OutroDrink());
}

engine::Routine MGBeerSausagesTrack::OutroDrink() {
  if (drinkingEvent.IsValid()) drinkingEvent.Stop(engine::StopMode::Immediate);
  if (MGBeerAnimDirector* d = animDirector.Get()) d->D_stopDrink = true;
  isDrinking = EnableInputDrinking = false;
  Show(symbolDrinkDynamic.Get(), false);
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  // Conditional so that a track stopped by END is not sent back to EATING.
  if (status == STATUS::DRINKING) status = STATUS::EATING;
  co_await engine::WaitForSeconds(2.0f);
  co_await PauseWait();
  if (const MGBeerBoccale* m = boccale.Get(); m && !IsComputer() && m->numeroBoccali > 2)
    Achievements::instance().UnlockAchievement(ACHIEVEMENTS::BEER);
}

// Restarts the stored event while it is valid and asks AudioManager for a new one otherwise.
void MGBeerSausagesTrack::PlayDrinkSound() {
  if (soundDrinking.empty()) return;
  if (drinkingEvent.IsValid()) {
    drinkingEvent.Start();
    return;
  }
  if (AudioManager* a = AudioManager::instance())
    drinkingEvent = a->PlayEvent(soundDrinking, transform().position(), 1.0f);
}

void MGBeerSausagesTrack::ProcessAI() {
  MGBeerSausagesSymbol* s = currentSymbol.Get();
  // Waits until the symbol has sunk past the drawn height, then lets the area decide between hit
  // and miss. The height is held once per track, so the latest draw applies to whichever symbol is
  // current.
  if (s && s->transform().position().y < AIhitPosition) {
    if (SymbolInSuccessArea())
      PressOK();
    else
      PressKO();
  }
  if (currentSpeed > AI_MaxSpeedBeforeDrink) StartOnGame(AIDrink());
}

engine::Routine MGBeerSausagesTrack::AIDrink() {
  if (MGBeerAnimDirector* d = animDirector.Get()) d->D_drink = true;
  status = STATUS::DRINKING;
  _tDrinkScore = 0.0f;
  const float t = engine::Random::Range(AI_MinTimeDrink, AI_MaxTimeDrink);
  StartOnGame(DrinkSoundLater());
  engine::Log::Debug("timedrink: " + std::to_string(t));
  co_await engine::WaitForSeconds(t);
  co_await PauseWait();
  if (drinkingEvent.IsValid()) drinkingEvent.Stop(engine::StopMode::Immediate);
  // If Update has already ended the drink at minSpeed, or the contest is over, the closing flags
  // are skipped.
  if (status == STATUS::DRINKING) {
    status = STATUS::EATING;
    if (MGBeerAnimDirector* d = animDirector.Get()) d->D_stopDrink = true;
    if (MGBeerBoccale* m = boccale.Get()) m->D_bevuta = true;
  }
}

// Clears the mistake count too, so the hint needs three fresh mistakes before it can return.
void MGBeerSausagesTrack::HideDrinkText() {
  if (engine::TextMesh* t = drinkText.Get()) t->gameObject()->SetActive(false);
  _showingDrinkText = false;
  errorCounterDrinkText = 0;
}

void MGBeerSausagesTrack::UpdateDrinkLogic() {
  if (status != STATUS::EATING || IsComputer()) return;
  MGBeerSausagesSymbol* prompt = symbolDrinkStatic.Get();
  if (!prompt) return;
  if (!CanDrink()) {
    Show(prompt, false);
    return;
  }
  if (prompt->gameObject()->activeSelf()) {
    // Speed becomes urgency in steps of 0.1: 0.65 gives 6, which the symbol's Update turns into a
    // coloured pulse. This starts the frame after the prompt is shown.
    prompt->priority = static_cast<int>(std::floor(currentSpeed / 0.1f));
    prompt->priorityColor = speedBar ? speedBar->ColorFor(currentSpeed) : engine::Color(1.0f);
  } else {
    Show(prompt, true);
  }
}

void MGBeerSausagesTrack::UpdateDrinkTextAnim() {
  engine::TextMesh* t = drinkText.Get();
  if (!t) return;
  // The hint asks for more than two open mistakes, a speed above 0.5 and a visible prompt. Once
  // shown it stays until HideDrinkText, even if the speed falls.
  if (!_showingDrinkText && currentSpeed > 0.5f && errorCounterDrinkText > 2 && !IsComputer() && symbolDrinkStatic &&
      symbolDrinkStatic->gameObject()->activeSelf()) {
    _showingDrinkText = true;
    t->gameObject()->SetActive(true);
  }
  _tanimDrinkText += engine::Time::deltaTime() * 10.0f;
  // Swings the scale between 0.1 and 0.3.
  t->transform().SetLocalScale(engine::Vector3(0.2f + 0.1f * std::sin(_tanimDrinkText)));
}

void MGBeerSausagesTrack::PressBtnEvent(engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip, int frame) {
  const std::size_t f = static_cast<std::size_t>(frame);
  // A frame outside the clip yields an empty event; a negative one becomes a huge unsigned index
  // and is caught by the same test.
  const std::string ev = f < clip.frames.size() ? clip.frames[f].eventInfo : std::string();
  MGBeerSausagesSymbol* d = symbolDrinkDynamic.Get();
  engine::TextMesh* label = d ? d->textMesh.Get() : nullptr;
  if (!label) return;
  // Moves the label with the drawn key, so it sits higher while the key is up and lower while it
  // is down.
  if (ev == "key_up") label->transform().SetLocalPosition({0.18f, -0.05f, 0.0f});
  if (ev == "key_down") label->transform().SetLocalPosition({0.18f, -0.34f, 0.0f});
}

void MGBeerSausagesTrack::Register(engine::TypeRegistry& reg) {
  using S = MGBeerSausagesTrack::STATUS;
  reg.Enum<S>("MGBeerSausagesTrack.STATUS",
              {{"IDLE", S::IDLE}, {"EATING", S::EATING}, {"DRINKING", S::DRINKING}, {"END", S::END}});
  // Tuning values and scene references are exposed here; running state such as status, points and
  // the counters is left out.
  reg.Class<MGBeerSausagesTrack>("MGBeerSausagesTrack")
      .Field("player", &MGBeerSausagesTrack::player)
      .Field("symbolModel", &MGBeerSausagesTrack::symbolModel)
      .Field("symbolDrinkStatic", &MGBeerSausagesTrack::symbolDrinkStatic)
      .Field("symbolDrinkDynamic", &MGBeerSausagesTrack::symbolDrinkDynamic)
      .Field("startSpeed", &MGBeerSausagesTrack::startSpeed)
      .Field("minSpeed", &MGBeerSausagesTrack::minSpeed)
      .Field("maxSpeed", &MGBeerSausagesTrack::maxSpeed)
      .Field("incSpeed", &MGBeerSausagesTrack::incSpeed)
      .Field("minimumSpeedDrink", &MGBeerSausagesTrack::minimumSpeedDrink)
      .Field("drinkRecupMultiplier", &MGBeerSausagesTrack::drinkRecupMultiplier)
      .Field("timeNewSymbol", &MGBeerSausagesTrack::timeNewSymbol)
      .Field("maxNumSequence", &MGBeerSausagesTrack::maxNumSequence)
      .Field("startPosition", &MGBeerSausagesTrack::startPosition)
      .Field("endPosition", &MGBeerSausagesTrack::endPosition)
      .Field("startOkArea", &MGBeerSausagesTrack::startOkArea)
      .Field("endOkArea", &MGBeerSausagesTrack::endOkArea)
      .Field("soundSuccess", &MGBeerSausagesTrack::soundSuccess)
      .Field("soundFailed", &MGBeerSausagesTrack::soundFailed)
      .Field("soundExpired", &MGBeerSausagesTrack::soundExpired)
      .Field("soundDrinking", &MGBeerSausagesTrack::soundDrinking)
      .Field("AI_ErrorMargin", &MGBeerSausagesTrack::AI_ErrorMargin)
      .Field("AI_MaxSpeedBeforeDrink", &MGBeerSausagesTrack::AI_MaxSpeedBeforeDrink)
      .Field("AI_MinTimeDrink", &MGBeerSausagesTrack::AI_MinTimeDrink)
      .Field("AI_MaxTimeDrink", &MGBeerSausagesTrack::AI_MaxTimeDrink)
      .Field("scoreTextMesh", &MGBeerSausagesTrack::scoreTextMesh)
      .Field("scoreShadowTextMesh", &MGBeerSausagesTrack::scoreShadowTextMesh)
      .Field("speedBar", &MGBeerSausagesTrack::speedBar)
      .Field("animDirector", &MGBeerSausagesTrack::animDirector)
      .Field("numKeysOkForBite", &MGBeerSausagesTrack::numKeysOkForBite)
      .Field("boccale", &MGBeerSausagesTrack::boccale)
      .Field("drinkTimePoints", &MGBeerSausagesTrack::drinkTimePoints)
      .Field("drinkText", &MGBeerSausagesTrack::drinkText)
      .Field("drinkTextShadow", &MGBeerSausagesTrack::drinkTextShadow)
      .Field("textColor", &MGBeerSausagesTrack::textColor);
}

}  // namespace qor
