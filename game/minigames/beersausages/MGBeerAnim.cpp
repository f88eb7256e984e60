/*
 * Animates a contestant of the beer and sausage contest with three components: a speed bar, a mug
 * and the body at the table. The body's Update is a state machine over status: D_ flags ask for
 * the next action, and other states wait for a clip to stop. Moves with fixed timings, such as
 * lifting the mug, run as routines that set status themselves. Body and mug meet in the frame
 * events, which hide or show the mug and raise its D_bevuta for a sip. Initialize must run before
 * a contest, as it resets the counters and hooks up those events.
 */
#include "game/minigames/beersausages/MGBeerAnim.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/services/Localization.h"

namespace qor {

namespace {
bool Paused() { return Game::exists() && Game::instance() && Game::instance()->isPaused(); }
// Follows the timed waits in the routines below, so that a wait that runs out during a pause does
// not move the animation on.
auto PauseWait() { return engine::WaitFor(Game::stopOnPause()); }
void Show(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* p = o.Get()) p->SetActive(on);
}
void OneShot(const std::string& path) {
  if (path.empty()) return;
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(path);
}
}  // namespace

// ---- speed bar ------------------------------------------------------------------------------------

void MGBeerSpeedBar::Awake() {
  if (auto* own = gameObject()->GetComponent<engine::SlicedSprite>()) sprite = own;
  Draw();
}

void MGBeerSpeedBar::Update() {
  // Draw leaves the clamped value in both fields, so the bar is redrawn once per change, even
  // after a value above the scale.
  if (currentValue != _lastvalue) Draw();
}

engine::Color MGBeerSpeedBar::ColorFor(float speed) const {
  if (speed < 0.3f) return color1;
  if (speed < 0.5f) return color2;
  if (speed < 0.7f) return color3;
  return color4;
}

void MGBeerSpeedBar::Draw() {
  currentValue = std::min(currentValue, maxValueSpeed);
  if (engine::SlicedSprite* s = sprite.Get()) {
    // With the default scale of 0.9 and a bar of 200, a speed of 0.45 gives a height of 100. The
    // test keeps a scale of zero out of the division.
    const float h = maxValueSpeed > 0.0f ? currentValue / maxValueSpeed * maxValueBar : 0.0f;
    if (h > 0.0f) s->SetDimensions({6.6f, h});
    s->SetColor(ColorFor(currentValue));
  }
  _lastvalue = currentValue;
}

void MGBeerSpeedBar::Register(engine::TypeRegistry& reg) {
  reg.Class<MGBeerSpeedBar>("MGBeerSpeedBar")
      .Field("sprite", &MGBeerSpeedBar::sprite)
      .Field("currentValue", &MGBeerSpeedBar::currentValue)
      .Field("maxValueSpeed", &MGBeerSpeedBar::maxValueSpeed)
      .Field("color1", &MGBeerSpeedBar::color1)
      .Field("color2", &MGBeerSpeedBar::color2)
      .Field("color3", &MGBeerSpeedBar::color3)
      .Field("color4", &MGBeerSpeedBar::color4)
      .Field("maxValueBar", &MGBeerSpeedBar::maxValueBar);
}

// ---- mug ------------------------------------------------------------------------------------------

void MGBeerBoccale::Awake() {
  // Zero means the scene left the value unset; the height as placed then counts as a full mug. It
  // has to be read before the first SetLivello, which overwrites the sprite's height.
  if (startYbirra == 0.0f)
    if (engine::SlicedSprite* s = livelloBirra.Get()) startYbirra = s->dimensions().y;
  if (startSchiuma == engine::Vector3(0.0f))
    if (engine::Object* f = schiuma.Get()) startSchiuma = f->transform().localPosition();
}

void MGBeerBoccale::StartPouring() {
  livelloSpillatura = 0.0f;
  if (engine::SpriteAnimator* a = spillata.Get()) {
    a->gameObject()->SetActive(true);
    a->Play("spillatura_" + player);
  }
  SPILLANDO = true;
}

void MGBeerBoccale::Initialize() {
  D_bevuta = false;
  sorsiRimanenti = sorsiTotali;
  StartPouring();
  numeroBoccali = 0;
}

void MGBeerBoccale::Update() {
  if (Paused()) return;
  // The flag holds one sip until the next update outside a pause; a sip that arrives during
  // pouring is dropped by Bevi, not kept for later.
  if (D_bevuta) {
    D_bevuta = false;
    Bevi();
  }
  if (!SPILLANDO) return;
  // At the default 0.4 a second, a pour takes 2.5 seconds. The step that goes past 1 is replaced
  // below by exactly full, whatever the frame time overshot.
  livelloSpillatura += engine::Time::deltaTime() * velocitaSpillatura;
  if (livelloSpillatura <= 1.0f) {
    SetLivello(livelloSpillatura);
    return;
  }
  livelloSpillatura = 0.0f;
  SetLivello(1.0f);
  SPILLANDO = false;
  if (engine::SpriteAnimator* a = spillata.Get()) {
    a->Stop();
    a->gameObject()->SetActive(false);
  }
}

// With four sips the level goes to 0.75, 0.5 and 0.25; the fourth sip restores the count, starts a
// new pour and adds one to numeroBoccali. The casts keep 3 / 4 from becoming integer zero.
void MGBeerBoccale::Bevi() {
  if (SPILLANDO) return;
  --sorsiRimanenti;
  if (sorsiRimanenti > 0) {
    SetLivello(static_cast<float>(sorsiRimanenti) / static_cast<float>(sorsiTotali));
    return;
  }
  sorsiRimanenti = sorsiTotali;
  StartPouring();
  ++numeroBoccali;
  OneShot(soundSpillatrice);
}

// Both parts are worked out from the full-mug values, not from the current ones, so repeated calls
// do not add up. At 0.75 the beer has three quarters of its height and the foam sits 0.55 lower;
// at 0 it sits 2.2 lower.
void MGBeerBoccale::SetLivello(float l) {
  if (engine::SlicedSprite* s = livelloBirra.Get()) s->SetDimensions({s->dimensions().x, startYbirra * l});
  if (engine::Object* f = schiuma.Get())
    f->transform().SetLocalPosition(startSchiuma + engine::Vector3(0.0f, -2.2f * (1.0f - l), 0.0f));
}

void MGBeerBoccale::Register(engine::TypeRegistry& reg) {
  reg.Class<MGBeerBoccale>("MGBeerBoccale")
      .Field("livelloBirra", &MGBeerBoccale::livelloBirra)
      .Field("schiuma", &MGBeerBoccale::schiuma)
      .Field("spillata", &MGBeerBoccale::spillata)
      .Field("player", &MGBeerBoccale::player)
      .Field("sorsiTotali", &MGBeerBoccale::sorsiTotali)
      .Field("startYbirra", &MGBeerBoccale::startYbirra)
      .Field("startSchiuma", &MGBeerBoccale::startSchiuma)
      .Field("velocitaSpillatura", &MGBeerBoccale::velocitaSpillatura)
      .Field("soundSpillatrice", &MGBeerBoccale::soundSpillatrice);
}

// ---- the body at the table ------------------------------------------------------------------------

void MGBeerAnimDirector::StartOnGame(engine::Routine r) {
  engine::Component* host =
      Game::exists() && Game::instance() ? static_cast<engine::Component*>(Game::instance()) : this;
  host->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

void MGBeerAnimDirector::Awake() {
  // If unset, the start lies 10 units below where the scene placed the board. A board placed at y
  // 3 starts at -7, and Initialize slides it back up to 3.
  if (tagliereStartPosition == engine::Vector3(0.0f))
    if (engine::Object* t = tagliere.Get())
      tagliereStartPosition = t->transform().position() - engine::Vector3(0.0f, 10.0f, 0.0f);
  if (engine::TextMesh* t = dialogueText.Get()) t->gameObject()->SetActive(false);
}

void MGBeerAnimDirector::PlayBody(const std::string& prefix) {
  if (engine::SpriteAnimator* a = animator.Get()) a->Play(prefix + player);
}

// False without an animator as well, so the states that wait for a clip to end then move on at
// once.
bool MGBeerAnimDirector::Playing(const std::string& prefix) const {
  const engine::SpriteAnimator* a = animator.Get();
  return a && a->IsPlaying(prefix + player);
}

void MGBeerAnimDirector::Refill() {
  for (const auto& o : spadiniSalsicce) Show(o, true);
  for (const auto& o : salsicce) Show(o, true);
  numSausages = 0;
}

void MGBeerAnimDirector::Initialize() {
  numSausages = numSpadini = currentBite = 0;
  lastBite = false;
  PlayBody("idle_");
  status = MGAnimation::IDLE;
  Refill();
  if (engine::Object* t = tagliere.Get()) {
    t->transform().SetPosition(tagliereStartPosition);
    engine::Tweens::MoveY(t->transform(), tagliereStartPosition.y + 10.0f, 2.0f);
  }
  for (const auto& o : spadini) Show(o, false);
  if (engine::TextMesh* t = dialogueText.Get()) t->gameObject()->SetActive(false);
  if (engine::SpriteAnimator* a = animator.Get())
    a->SetFrameEventCallback([this](engine::SpriteAnimator& an, const engine::SpriteAnimationClip& c, int f) {
      HideShowBeerEvent(an, c, f);
    });
}

void MGBeerAnimDirector::ClearSignals() { D_eatOk = D_drink = D_stopDrink = false; }

void MGBeerAnimDirector::Update() {
  if (Paused()) return;
  switch (status) {
    case MGAnimation::IDLE:
      // D_drink is tested first, so it wins when both are raised, and the eat signal is cleared
      // along with it.
      if (D_drink) {
        ClearSignals();
        StartOnGame(Drink());
      } else if (D_eatOk) {
        ClearSignals();
        Mangia();
      }
      break;
    case MGAnimation::TAKE_SAUSAGE:
      if (!Playing("prendeCorpo_")) {
        if (engine::SpriteAnimator* arm = animatorArm.Get()) arm->gameObject()->SetActive(false);
        PlayBody("mordeInit_");
        EatSausage();
        status = MGAnimation::FIRST_BITE;
      }
      break;
    case MGAnimation::FIRST_BITE:
    case MGAnimation::BITE:
      if (!Playing(status == MGAnimation::FIRST_BITE ? "mordeInit_" : "mordeMid_")) {
        PlayBody("masticaS_");
        status = MGAnimation::CHEW;
      }
      break;
    case MGAnimation::LAST_BITE:
      if (!Playing("mordeFinal_")) {
        PlayBody("mastica_");
        status = MGAnimation::LAST_CHEW;
      }
      break;
    case MGAnimation::CHEW:
    case MGAnimation::LAST_CHEW: {
      const bool last = status == MGAnimation::LAST_CHEW;
      if (D_fatigue) PlayBody(last ? "masticaFatica_" : "masticaFaticaS_");
      if (D_drink) {
        ClearSignals();
        // Remembered for Drink and PutDown, which choose their idle clip after status has changed.
        lastBite = last;
        StartOnGame(Drink());
      } else if (D_eatOk) {
        if (last)
          D_eatOk = false;
        else
          ClearSignals();
        Mangia();
      }
      break;
    }
    case MGAnimation::DRINK_BEER:
      if (D_stopDrink) {
        // PutDown leaves status at DRINK_BEER until it is done, so a flag still set would start it
        // again on the next update.
        ClearSignals();
        StartOnGame(PutDown());
      }
      break;
    case MGAnimation::SUCCESS:
    case MGAnimation::FAIL:
      // The outcome is passed on before status moves to EXIT, which has no case here, so the
      // ending starts once.
      StartOnGame(Final(status == MGAnimation::SUCCESS));
      status = MGAnimation::EXIT;
      break;
    default:
      break;
  }
  D_fatigue = false;
}

void MGBeerAnimDirector::Mangia() {
  // A new sausage begins after the last chew, or from an idle with no bites counted; an idle with
  // bites counted goes on with the current one. With numSausageBites at 4, the first bite is not
  // counted, the next three calls play mordeMid_, and the fourth plays mordeFinal_ and sets the
  // count back to 0.
  if (status == MGAnimation::LAST_CHEW || (status == MGAnimation::IDLE && currentBite == 0)) {
    TakeSausage();
    return;
  }
  ++currentBite;
  if (currentBite < numSausageBites) {
    PlayBody("mordeMid_");
    status = MGAnimation::BITE;
  } else {
    PlayBody("mordeFinal_");
    status = MGAnimation::LAST_BITE;
    currentBite = 0;
  }
}

void MGBeerAnimDirector::TakeSausage() {
  PlayBody("prendeCorpo_");
  if (engine::SpriteAnimator* arm = animatorArm.Get()) {
    arm->gameObject()->SetActive(true);
    arm->Play("prendeBraccio_" + player);
  }
  status = MGAnimation::TAKE_SAUSAGE;
}

void MGBeerAnimDirector::EatSausage() {
  OneShot(soundCounter);
  // With four sausages, calls one to four hide indices 0 to 3; the fifth finds nothing to hide,
  // makes the count 5 and sends for a new board.
  const auto i = static_cast<std::size_t>(numSausages);
  if (i < spadiniSalsicce.size()) Show(spadiniSalsicce[i], false);
  if (i < salsicce.size()) Show(salsicce[i], false);
  if (numSpadini > 0 && numSpadini < static_cast<int>(spadini.size()))
    Show(spadini[static_cast<std::size_t>(numSpadini - 1)], true);
  ++numSausages;
  ++numSpadini;
  if (numSausages > static_cast<int>(salsicce.size())) StartOnGame(SwapBoard());
}

// The board goes down 10 units in the second that the routine waits, is refilled there and comes
// back up 10. Both moves are relative to its current height, so the first must be over before the
// second begins, or the board would not return to its place.
engine::Routine MGBeerAnimDirector::SwapBoard() {
  if (engine::Object* t = tagliere.Get())
    engine::Tweens::MoveY(t->transform(), t->transform().position().y - 10.0f, 1.0f);
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  Refill();
  if (engine::Object* t = tagliere.Get())
    engine::Tweens::MoveY(t->transform(), t->transform().position().y + 10.0f, 1.0f);
}

// Update has no case for TAKE_BEER, so signals raised during the 1.333 seconds of waits stay
// pending until DRINK_BEER.
engine::Routine MGBeerAnimDirector::Drink() {
  status = MGAnimation::TAKE_BEER;
  PlayBody(lastBite ? "idle_" : "idleS_");
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  PlayBody("birraPrende_");
  co_await engine::WaitForSeconds(0.833f);
  co_await PauseWait();
  PlayBody("birraBeve_");
  status = MGAnimation::DRINK_BEER;
}

engine::Routine MGBeerAnimDirector::PutDown() {
  PlayBody("birraPosa_");
  co_await engine::WaitForSeconds(1.333f);
  co_await PauseWait();
  PlayBody(lastBite ? "idle_" : "idleS_");
  status = MGAnimation::IDLE;
}

void MGBeerAnimDirector::EndAnimation() {
  if (status == MGAnimation::DRINK_BEER) StartOnGame(PutDown());
}

void MGBeerAnimDirector::HideShowBeerEvent(engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip,
                                           int frame) {
  // A frame outside the clip gives an empty event and does nothing. That includes a negative
  // frame, which the cast turns into a huge index.
  const std::string& ev = clip.frames.size() > static_cast<std::size_t>(frame)
                              ? clip.frames[static_cast<std::size_t>(frame)].eventInfo
                              : std::string();
  MGBeerBoccale* mug = boccaleStatic.Get();
  if (ev == "hide_beer" && mug) {
    mug->gameObject()->SetActive(false);
  } else if (ev == "show_beer" && mug) {
    // Only raises the flag; the level drops in the mug's own update, once it is shown again.
    mug->D_bevuta = true;
    mug->gameObject()->SetActive(true);
  } else if (ev == "win_sentence") {
    StartOnGame(WinSentence());
  }
}

engine::Routine MGBeerAnimDirector::WinSentence() {
  engine::TextMesh* t = dialogueText.Get();
  if (!t || sentenceWinID.empty()) co_return;
  t->SetText(Localization::GetSentence(sentenceWinID));
  t->transform().SetLocalScale(engine::Vector3(0.0f));
  t->gameObject()->SetActive(true);
  engine::Tweens::Scale(t->transform(), 1.0f, 0.15f).SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(4.5f);
  co_await PauseWait();
  // Looked up again, as the text may be gone after the wait. It is shrunk, not deactivated;
  // Initialize switches it off for the next contest.
  if (engine::TextMesh* again = dialogueText.Get())
    engine::Tweens::Scale(again->transform(), 0.0f, 0.15f).SetEase(engine::Ease::Linear);
}

engine::Routine MGBeerAnimDirector::Final(bool success) {
  co_await engine::WaitForSeconds(1.5f);
  co_await PauseWait();
  if (engine::SpriteAnimator* arm = animatorArm.Get()) arm->gameObject()->SetActive(false);
  PlayBody(success ? "win_" : "lose_");
}

void MGBeerAnimDirector::Register(engine::TypeRegistry& reg) {
  using A = MGBeerAnimDirector::MGAnimation;
  reg.Enum<A>("MGBeerAnimDirector.MGAnimation", {{"IDLE", A::IDLE},
                                                 {"TAKE_SAUSAGE", A::TAKE_SAUSAGE},
                                                 {"FIRST_BITE", A::FIRST_BITE},
                                                 {"CHEW", A::CHEW},
                                                 {"LAST_CHEW", A::LAST_CHEW},
                                                 {"BITE", A::BITE},
                                                 {"LAST_BITE", A::LAST_BITE},
                                                 {"TAKE_BEER", A::TAKE_BEER},
                                                 {"DRINK_BEER", A::DRINK_BEER},
                                                 {"LEAVE_BEER", A::LEAVE_BEER},
                                                 {"SUCCESS", A::SUCCESS},
                                                 {"FAIL", A::FAIL},
                                                 {"EXIT", A::EXIT}});
  // Covers what the scene sets up; status, the counters and the D_ flags are run-time state and
  // are left out.
  reg.Class<MGBeerAnimDirector>("MGBeerAnimDirector")
      .Field("animator", &MGBeerAnimDirector::animator)
      .Field("animatorArm", &MGBeerAnimDirector::animatorArm)
      .Field("player", &MGBeerAnimDirector::player)
      .Field("numSausageBites", &MGBeerAnimDirector::numSausageBites)
      .Field("spadiniSalsicce", &MGBeerAnimDirector::spadiniSalsicce)
      .Field("spadini", &MGBeerAnimDirector::spadini)
      .Field("salsicce", &MGBeerAnimDirector::salsicce)
      .Field("tagliere", &MGBeerAnimDirector::tagliere)
      .Field("boccaleStatic", &MGBeerAnimDirector::boccaleStatic)
      .Field("dialogueText", &MGBeerAnimDirector::dialogueText)
      .Field("sentenceWinID", &MGBeerAnimDirector::sentenceWinID)
      .Field("soundCounter", &MGBeerAnimDirector::soundCounter)
      .Field("tagliereStartPosition", &MGBeerAnimDirector::tagliereStartPosition);
}

}  // namespace qor
