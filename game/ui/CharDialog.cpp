/*
 * Runs a pooled speech balloon from opening to closing. Show fills in text, colour, size and
 * arrow, activates the object and starts the opening tween; activation also adds the balloon to
 * the DialogManager. From then on MyLateUpdate moves it towards a point above the speaker and
 * counts its time. Hide shrinks it, and the end of that tween puts it back in the pool, which
 * deactivates it and so takes it off the manager's list. Because the object is reused, Show must
 * reset whatever an earlier line left behind.
 */
#include "game/ui/CharDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/ui/DialogManager.h"

namespace qor {

using engine::Vector2;
using engine::Vector3;

namespace {
// Reduces the drawer's orientation to -1 or 1. Zero and a missing character or drawer count as 1,
// so the arrow's scale is never multiplied by zero.
float DrawerOrientation(const Character* c) {
  const CharacterDrawer* d = c ? c->drawer() : nullptr;
  if (!d) return 1.0f;
  return d->Orientation() < 0.0f ? -1.0f : 1.0f;
}
}  // namespace

void CharDialog::Awake() {
  if (engine::Object* cam = engine::Object::FindWithTag(CameraManager::GAME_CAMERA_TAG))
    renderCam = cam->GetComponent<engine::Camera>();
  screenCamera = engine::Object::FindWithTag("MainCamera");
  screenQuadScale = CameraManager::SCREEN_RESOLUTION;
  // References set in the editor win; the search only fills empty ones.
  if (!txt) txt = gameObject()->GetComponentInChildren<engine::TextMeshBase>(true);
  if (!baloon) baloon = gameObject()->GetComponent<engine::SlicedSprite>();
  const int screen = engine::Layers::NameToLayer("Screen");
  // A negative index means there is no such layer, and the objects then keep their own.
  if (screen >= 0) {
    gameObject()->layer = screen;
    if (txt) txt->gameObject()->layer = screen;
  }
}

void CharDialog::OnEnable() {
  if (DialogManager* m = DialogManager::instance()) m->Add(this);
}

void CharDialog::OnDisable() {
  // Never makes a service while the scene is being torn down.
  if (DialogManager* m = DialogManager::Current()) m->Remove(this);
}

void CharDialog::OnDestroy() {
  // Killed here because the blink repeats without end and would not finish by itself.
  tween.Kill();
  twSkip.Kill();
}

Vector2 CharDialog::dimensions() const {
  const engine::SlicedSprite* b = baloon.Get();
  return b ? b->dimensions() : Vector2(0.0f);
}

Vector2 CharDialog::GetBaloonDimensions() const { return dimensions() / kPixelsPerUnit; }

// Takes the text size in balloon units and sets the body in pixels. With the default margins ty is
// 0.1 * 16 + 0.4 = 2, so a text of 4 by 1 gives a width of 64 + 8 = 72 and a height of 16 + 1.6 +
// 64 = 81.6 pixels.
void CharDialog::SizeFrom(const Vector2& textSize) {
  const float ty = BaloonMarginPercent.y * kPixelsPerUnit + 0.4f;
  if (engine::TextMeshBase* t = txt.Get()) t->transform().SetLocalPosition(Vector3(0.0f, ty, -0.01f));
  if (engine::SlicedSprite* b = baloon.Get())
    b->SetDimensions(
        Vector2(textSize.x * kPixelsPerUnit + BaloonMarginPercent.x * kPixelsPerUnit,
                textSize.y * kPixelsPerUnit + BaloonMarginPercent.y * kPixelsPerUnit + ty * 2.0f * kPixelsPerUnit));
}

void CharDialog::FixBaloonSize() {
  engine::TextMeshBase* t = txt.Get();
  if (!t) return;
  // The renderer's bounds are in world units; back to the text's own units.
  const Vector3 size = t->bounds().size();
  // At a scale of 10, bounds 40 wide stand for a text 4 wide. The sign is dropped because a
  // mirrored text still has a positive size, and a zero scale yields size 0 instead of a division
  // by zero.
  const Vector3 scale = t->transform().lossyScale();
  SizeFrom(Vector2(scale.x != 0.0f ? size.x / std::abs(scale.x) : 0.0f,
                   scale.y != 0.0f ? size.y / std::abs(scale.y) : 0.0f));
}

void CharDialog::PointArrow(float orientation) {
  engine::BaseSprite* arrow = baloonToCharArrow.Get();
  if (!arrow) return;
  engine::Transform& t = arrow->transform();
  Vector3 s = t.localScale();
  // Starting from the absolute value lets this run every frame without flipping the arrow back and
  // forth. Orientation 1 gives a negative x scale and an offset of +2, orientation -1 the reverse.
  s.x = -(orientation * std::abs(s.x));
  t.SetLocalScale(s);
  baloonToCharArrowOffset = Vector3(2.0f * orientation, 0.0f, 0.0f);
  t.SetLocalPosition(baloonToCharArrowOffset);
}

// Measured from the offset stored by PointArrow, so repeated calls do not add up. The division by
// 10 undoes the open balloon's scale: 30 screen units become 3 local ones. MyLateUpdate calls
// PointArrow again while there is a speaker, so the shift has to be applied after it in each
// frame.
void CharDialog::SetHorizzontalOffset(float offset) {
  if (engine::BaseSprite* arrow = baloonToCharArrow.Get())
    arrow->transform().SetLocalPosition(baloonToCharArrowOffset + Vector3(offset / 10.0f, 0.0f, 0.0f));
}

void CharDialog::Show(const std::string& textToShow, Character* character, float time, const std::string& id,
                      bool isSkippable) {
  ID = id;
  talkingCharacter = character;
  _time = 0.0f;
  timeout = time;

  if (engine::Object* cam = screenCamera.Get()) transform().SetParent(&cam->transform(), false);
  isHiding = false;

  const CharacterDrawer* drawer = character ? character->drawer() : nullptr;
  const engine::Color textColor = drawer ? drawer->dialogueTextColor : engine::Color(1.0f);
  if (engine::TextMeshBase* t = txt.Get()) {
    t->SetText(textToShow);
    t->SetColor(textColor);
  }
  myCharacter = character;

  // Set before the lookup, so a speaker without a renderer does not inherit the height of the
  // previous one.
  heightCharacter = 100.0f;
  if (drawer)
    if (const auto* r = drawer->gameObject()->GetComponentInChildren<engine::Renderer>(true))
      heightCharacter = r->bounds().size().y;

  Vector2 textSize(0.0f);
  if (engine::TextMeshBase* t = txt.Get()) {
    const Vector3 s = t->GetEstimatedMeshBoundsForString(textToShow).size();
    textSize = Vector2(s.x, s.y);
  }
  SizeFrom(textSize);

  PointArrow(DrawerOrientation(character));

  twSkip.Kill();
  if (engine::BaseSprite* next = baloonNextSprite.Get()) {
    next->gameObject()->SetActive(isSkippable);
    if (isSkippable) {
      next->transform().SetLocalPosition(Vector3(textSize.x * 0.5f - 1.5f, 0.75f, 0.0f));
      // Also replaces the faded colour that a killed blink may have left on the reused sprite.
      next->SetColor(textColor);
      // Fades out in half a second and back in, for as long as the balloon is open.
      twSkip = engine::Tweens::FadeOf(*next, 0.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
  }

  transform().SetPosition(OUT_OF_SCREEN_POS);
  gameObject()->SetActive(true);
  StartRoutine(ShowAfterFirstRendering());

  // Opening always grows from scale 1, wherever an interrupted tween left it.
  transform().SetLocalScale(Vector3(1.0f));
  UpdateMove();
  tween.Kill();
  tween = engine::Tweens::Scale(transform(), Vector3(kOpenScale, kOpenScale, 1.0f), 0.2f)
              .SetLink(engine::LifeToken(this))
              .OnComplete([this] { UpdateMove(); });
}

// Holds back both move functions until the end of the frame, as they return at once while
// canBeMoved is false.
engine::Routine CharDialog::ShowAfterFirstRendering() {
  canBeMoved = false;
  co_await engine::WaitForEndOfFrame();
  canBeMoved = true;
}

// The flag keeps repeated calls from restarting the shrink. It is cleared once the balloon is in
// the pool, or by Show if the balloon is reused earlier.
void CharDialog::Hide() {
  if (isHiding) return;
  isHiding = true;
  tween.Kill();
  tween = engine::Tweens::Scale(transform(), Vector3(1.0f), 0.15f).SetLink(engine::LifeToken(this)).OnComplete([this] {
    PushInPool();
    isHiding = false;
  });
  twSkip.Kill();
}

IPoolable* CharDialog::PushInPool() {
  _time = 0.0f;
  timeout = 0.0f;
  tween.Kill();
  gameObject()->SetActive(false);
  return this;
}

// Turns the viewport point above the speaker's head into coordinates centred on the screen. On a
// 1280 by 720 screen the viewport point (0.75, 0.5) gives x = 960 - 640 = 320 and y = 360 - 360 +
// 14 = 14. Depth follows the speaker's z, so balloons of speakers at different depths do not share
// one plane: z = 10 gives 0.55.
bool CharDialog::GoalPosition(Vector3& goal, Vector3& viewport) const {
  const engine::Camera* cam = renderCam.Get();
  const Character* speaker = talkingCharacter.Get();
  if (!cam || !speaker) return false;
  const Vector3 p = speaker->transform().position();
  viewport = cam->WorldToViewportPoint(p + Vector3(0.0f, heightCharacter, 0.0f));
  goal = Vector3(viewport.x * screenQuadScale.x - screenQuadScale.x * 0.5f,
                 viewport.y * screenQuadScale.y - screenQuadScale.y * 0.5f + 14.0f, 0.56f - 0.001f * p.z);
  return true;
}

// Jumps straight to the goal; without a speaker or game camera the balloon stays where it is.
void CharDialog::UpdateMove() {
  if (!canBeMoved) return;
  Vector3 goal, v;
  if (!GoalPosition(goal, v)) return;
  updateLocalPos = v;
  transform().SetLocalPosition(goal);
  updateLocalPosLerped = goal;
}

// Covers a share of the remaining way each frame: 0.02 seconds give k = 0.1, a tenth. The clamp
// stops frames longer than 0.2 seconds from overshooting, and within 0.1 units the balloon snaps
// to the goal.
void CharDialog::UpdateMoveLerped() {
  if (!canBeMoved) return;
  Vector3 goal, v;
  if (!GoalPosition(goal, v)) return;
  updateLocalPos = v;
  goalLocalPosLerped = goal;
  if (glm::distance(goal, updateLocalPosLerped) > 0.1f) {
    const float k = std::clamp(5.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
    const Vector3 now = transform().localPosition();
    const Vector3 moved = now + (goal - now) * k;
    transform().SetLocalPosition(moved);
    // Stores the goal's z, so the next distance test is not held up by depth still being blended.
    updateLocalPosLerped = Vector3(moved.x, moved.y, goal.z);
  } else {
    transform().SetLocalPosition(goal);
    updateLocalPosLerped = goal;
  }
}

void CharDialog::MyLateUpdate() {
  Character* speaker = talkingCharacter.Get();
  if (speaker && speaker->isActiveAndEnabled())
    UpdateMoveLerped();
  else
    UpdateMove();
  if (speaker) PointArrow(DrawerOrientation(speaker));

  // Leaving here stops only the clock: during a pause, or with no timeout, the balloon has already
  // been moved and its arrow turned.
  if ((Game::exists() && Game::instance()->isPaused()) || timeout <= 0.0f) return;
  _time += engine::Time::deltaTime();
  if (_time > timeout) Hide();
}

void CharDialog::Register(engine::TypeRegistry& reg) {
  reg.Class<CharDialog>("CharDialog")
      .Base<engine::Component>()
      .Field("BaloonMarginPercent", &CharDialog::BaloonMarginPercent)
      .Field("baloon", &CharDialog::baloon)
      .Field("txt", &CharDialog::txt)
      .Field("baloonNextSprite", &CharDialog::baloonNextSprite)
      .Field("baloonToCharArrow", &CharDialog::baloonToCharArrow)
      .Method("Hide", &CharDialog::Hide);
}

}  // namespace qor
