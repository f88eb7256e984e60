/*
 * Steers the game camera by moving its parent, the handler, once per LateUpdate. SetArea and
 * FollowObjects choose the targets and start an ease; LateUpdate averages the targets and passes
 * the point to SnapHandler, which applies area, grid and offset. The handler stands
 * VERTICAL_OFFSET above the followed point, so code that feeds its position back must first take
 * the offset off or ask for none to be added. Fades and shakes run as tweens beside this, and the
 * shake also decides which view matrix update LateUpdate requests.
 */
#include "game/core/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/Scroller.h"
#include "game/core/CameraArea.h"
#include "game/core/GameCamera.h"
#include "game/core/IGameElement.h"
#include "game/core/LevelManager.h"

namespace qor {

namespace {
// Down to the grid in double precision, with a hair of slack so that a value stored a rounding
// error below a grid line (1.05 as 1.0499999) still lands on it instead of one pixel lower.
float SnapDown(float c, double cellsPerUnit) {
  return static_cast<float>(std::floor(static_cast<double>(c) * cellsPerUnit + 1e-4) / cellsPerUnit);
}
}  // namespace

CameraManager* CameraManager::Current() { return _instance.Get(); }

CameraManager* CameraManager::instance() {
  CameraManager* c = Current();
  if (!c) engine::Log::Error("You must add a CameraManager in your scene to use this 'singleton'");
  return c;
}

engine::Vector3 CameraManager::SnapToPixel(const engine::Vector3& v) {
  return {SnapDown(v.x, PIXELS_PER_METERS), SnapDown(v.y, PIXELS_PER_METERS), SnapDown(v.z, PIXELS_PER_METERS)};
}

engine::Transform* CameraManager::gameCameraHandler() const {
  engine::Camera* cam = gameCamera.Get();
  return cam ? cam->transform().parent() : nullptr;
}

// Resolves the stored references on each call, so a destroyed target simply drops out of the mean.
// The status does not change when the last one goes; LateUpdate then holds still.
std::vector<engine::Transform*> CameraManager::followTargets() const {
  std::vector<engine::Transform*> out;
  for (const auto& o : _followTargets)
    if (engine::Object* obj = o.Get()) out.push_back(&obj->transform());
  return out;
}

void CameraManager::SnapHandler(const engine::Vector3& target, bool withVerticalOffset) {
  engine::Transform* handler = gameCameraHandler();
  if (!handler) return;
  engine::Vector3 p = target;
  // The clamp comes before the snap, so the result can lie up to one cell below the area's lower
  // bound: minX 1.07 gives 1.05. Snapping first could leave the handler off the grid at a border.
  if (CameraArea* area = _currentArea.Get()) p = area->Clamp(false, p);
  p = SnapToPixel(p);
  // Added after the clamp, so the area limits the followed point and not the raised handler. Four
  // units are 80 whole cells, which keeps y on the grid.
  if (withVerticalOffset) p.y += static_cast<float>(VERTICAL_OFFSET);
  handler->SetPosition(p);
}

// Lasts only while nothing else steers: in FOLLOWING or FREE_TO_FOLLOW the next LateUpdate moves
// the handler again unless `disable` is set.
void CameraManager::SetCameraPosition(const engine::Vector3& pos) { SnapHandler(pos, true); }

engine::Vector3 CameraManager::SetCameraPositionCutscene(const engine::Vector3& target) const {
  engine::Vector3 p = target;
  if (CameraArea* area = _currentArea.Get()) p = area->Clamp(false, p);
  return SnapToPixel(p);
}

void CameraManager::ResetChildCameraPosition() {
  if (engine::Camera* cam = gameCamera.Get()) cam->transform().SetLocalPosition(childCameraPos);
}

void CameraManager::FollowObjects(const std::vector<engine::Transform*>& targets, float time) {
  linkStep = 0.0f;
  // The lower limit also keeps LateUpdate from dividing by zero when a caller passes 0.
  linkTime = std::clamp(time, 0.01f, 10.0f);
  if (engine::Transform* handler = gameCameraHandler()) {
    const engine::Vector3 h = handler->position();
    // SnapHandler adds the offset again at every step; without this subtraction the ease would
    // start four units too high.
    startPoint = SnapToPixel({h.x, h.y - static_cast<float>(VERTICAL_OFFSET), h.z});
  }
  _followTargets.clear();
  for (engine::Transform* t : targets)
    if (t) _followTargets.emplace_back(t->gameObject());
  // Null entries were skipped above, so a list holding nothing but nulls also ends in FREE.
  status = _followTargets.empty() ? CameraStatus::FREE : CameraStatus::FREE_TO_FOLLOW;
}

void CameraManager::SetArea(CameraArea* area) {
  // The new bounds apply from the next snap, also during the ease: from x = 0 into an area with
  // minX 10, the handler goes straight to 10 and not gradually. A null area lifts the clamp.
  _currentArea = area;
  // A scene may lack a hero: follow the heroes that are there (none: stand still).
  std::vector<engine::Transform*> targets;
  if (LevelManager* lm = LevelManager::instance())
    for (bool second : {false, true})
      if (Character* hero = lm->Hero(second, "CameraManager::SetArea"))
        if (CharacterInteractions* inter = hero->interactions())
          if (engine::Transform* mid = inter->midPoint()) targets.push_back(mid);
  FollowObjects(targets, 2.0f);
  engine::Log::Info("New Area:" + (area && area->gameObject() ? area->gameObject()->name : std::string()));
}

// The order matters: SetArea starts following the heroes again, and the empty FollowObjects then
// clears those targets and sets FREE. Swapped, the camera would go on following.
void CameraManager::SetFree() {
  SetArea(nullptr);
  FollowObjects({}, 1.0f);
}

bool CameraManager::IsInViewPort(const IGameElement& element, float extraBorder) const {
  return IsInViewPort(element.GetPosition(), extraBorder);
}

// The border is a fraction of the view, not world units: 0.1 accepts -0.1..1.1 on both axes. Depth
// is not tested, and without a game camera nothing counts as visible.
bool CameraManager::IsInViewPort(const engine::Vector3& worldPosition, float extraBorder) const {
  const engine::Camera* cam = gameCamera.Get();
  if (!cam) return false;
  const engine::Vector3 v = cam->WorldToViewportPoint(worldPosition);
  return v.x >= -extraBorder && v.x <= 1.0f + extraBorder && v.y >= -extraBorder && v.y <= 1.0f + extraBorder;
}

// Moves by a fixed unit per call, so a point far outside needs several calls to get in. View
// height is corrected through world z, leaving y alone. With a margin above 0.5 both tests of an
// axis can hold, and their shifts cancel.
engine::Vector3 CameraManager::ClampInCamera(const engine::Vector3& position, float margin) const {
  const engine::Camera* cam = gameCamera.Get();
  if (!cam) return position;
  const engine::Vector3 v = cam->WorldToViewportPoint(position);
  engine::Vector3 p = position;
  if (v.x < margin) p.x += 1.0f;
  if (v.x > 1.0f - margin) p.x -= 1.0f;
  if (v.y < margin) p.z += 1.0f;
  if (v.y > 1.0f - margin) p.z -= 1.0f;
  return p;
}

// Goes to viewport space and back, taking only x from the result, so height and depth stay exactly
// as given.
engine::Vector3 CameraManager::ClampInCamera2(const engine::Vector3& position, float) const {
  const engine::Camera* cam = gameCamera.Get();
  if (!cam) return position;
  engine::Vector3 v = cam->WorldToViewportPoint(position);
  v.x = std::clamp(v.x, 0.0f, 1.0f);
  v.y = std::clamp(v.y, 0.0f, 1.0f);
  return {cam->ViewportToWorldPoint(v).x, position.y, position.z};
}

float CameraManager::GetLowestVisibileX() const {
  const engine::Camera* cam = gameCamera.Get();
  return cam ? cam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).x : 0.0f;
}

engine::ColorBlend* CameraManager::FindBlend() const {
  engine::Camera* cam = screenCamera.Get();
  if (!cam) return nullptr;
  return cam->gameObject()->GetComponentInChildren<engine::ColorBlend>(true);
}

void CameraManager::FadeIn(float duration) {
  engine::ColorBlend* blend = FindBlend();
  if (!blend) {
    engine::Log::Error("CameraManager: FadeIn needs a ColorBlend effect on the screen camera");
    return;
  }
  blendinoBlendoso = blend;
  // Set before enabling, so the effect never shows with a leftover amount.
  blend->amount = 1.0f;
  blend->SetEnabled(true);
  // The lambdas hold a raw pointer, so the tween is tied to the effect's lifetime. In-cubic starts
  // slowly: halfway through, 0.5^3 = 0.125 of the way is done and the amount is still 0.875.
  engine::Tweens::To([blend] { return blend->amount; }, [blend](float a) { blend->amount = a; }, 0.0f, duration,
                     engine::LifeToken(static_cast<const engine::Trackable*>(blend)))
      .SetEase(engine::Ease::InCubic);
}

void CameraManager::FadeOut(float duration) {
  engine::ColorBlend* blend = FindBlend();
  if (!blend) {
    engine::Log::Error("CameraManager: FadeOut needs a ColorBlend effect on the screen camera");
    return;
  }
  blend->amount = 0.0f;
  // Same lifetime tie as in FadeIn; halfway through the amount is only 0.125.
  engine::Tweens::To([blend] { return blend->amount; }, [blend](float a) { blend->amount = a; }, 1.0f, duration,
                     engine::LifeToken(static_cast<const engine::Trackable*>(blend)))
      .SetEase(engine::Ease::InCubic);
}

void CameraManager::Shake(float duration, float strength, bool snapStep) {
  engine::Camera* cam = gameCamera.Get();
  GameCamera* gc = _gameCameraComponent.Get();
  if (!cam) return;
  if (gc) gc->UpdateMatrixWithSnap();
  const float start = engine::Time::time();
  // The callbacks go through a reference and check it, so they do nothing once the manager is
  // gone.
  engine::Ref<CameraManager> self(this);
  engine::Tweens::ShakePosition(cam->transform(), duration, strength, 0, 0.0f, false, true)
      .SetLink(engine::LifeToken(static_cast<const engine::Trackable*>(this)))
      .OnStepComplete([self, snapStep, start] {
        CameraManager* m = self.Get();
        if (!m) return;
        if (GameCamera* g = m->_gameCameraComponent.Get()) g->UpdateMatrixWithSnap();
        // No offset is added here because the handler's own position already contains it; adding
        // it would raise the camera by four units at each step.
        if (snapStep)
          if (engine::Transform* h = m->gameCameraHandler()) m->SnapHandler(h->position(), false);
        // The elapsed time becomes the countdown LateUpdate runs down: a step completing 0.5 s
        // after the start keeps the snapped view for about another 0.5 s.
        m->_shaking = engine::Time::time() - start;
      })
      .OnComplete([self, snapStep] {
        CameraManager* m = self.Get();
        if (!m) return;
        if (GameCamera* g = m->_gameCameraComponent.Get()) g->UpdateMatrixWithSnap();
        // Puts the camera back at its fixed place under the handler, so no remainder of the shake
        // stays in the local position.
        if (snapStep) m->ResetChildCameraPosition();
      });
}

void CameraManager::Awake() { _instance.Set(this); }

void CameraManager::Start() {
  // References that are already set win; the searches fill only empty ones. The game camera must
  // be found before its GameCamera component can be looked up.
  if (!screenCamera.Get()) screenCamera = engine::Camera::main();
  if (!gameCamera.Get())
    if (engine::Object* o = engine::Object::FindWithTag(GAME_CAMERA_TAG)) gameCamera = o->GetComponent<engine::Camera>();
  if (!_gameCameraComponent.Get())
    if (engine::Camera* cam = gameCamera.Get()) _gameCameraComponent = cam->gameObject()->GetComponent<GameCamera>();
  // Targets given before Start are kept, but their ease is dropped and they are followed at once.
  // Without targets this status just holds the handler where it is.
  status = CameraStatus::FOLLOWING;
  linkStep = 0.0f;
  scroller = engine::Object::FindObjectOfType<Scroller>(false);
  if (engine::Object* quad = engine::Object::Find("ScreenQuad")) screenQuad = quad->GetComponent<engine::Renderer>();
  // The game picture reaches the window through the screen quad.
  if (screenQuad.Get() && !ShowGameView(screenQuad.Get()))
    engine::Log::Warning("CameraManager: the game camera has no target texture for \"ScreenQuad\" to show");
}

bool CameraManager::ShowGameView(engine::Renderer* r) const {
  engine::Camera* cam = gameCamera.Get();
  const std::shared_ptr<engine::RenderTexture> target = cam ? cam->targetTexture() : nullptr;
  engine::Material* m = r ? r->material() : nullptr;
  if (!target || !m) return false;
  // Whole pixels of the small picture, scaled up without blur.
  target->SetFilterMode(engine::FilterMode::Point);
  m->SetMainTexture(target);
  return true;
}

std::shared_ptr<engine::RenderTexture> CameraManager::FreezeGameView() {
  engine::Camera* cam = gameCamera.Get();
  const std::shared_ptr<engine::RenderTexture> target = cam ? cam->targetTexture() : nullptr;
  if (!target) return nullptr;
  // A new texture is made only when the size changes. Otherwise the next call overwrites the same
  // one, so every holder of an earlier still sees the new picture.
  if (!_still || _still->width() != target->width() || _still->height() != target->height()) {
    _still = std::make_shared<engine::RenderTexture>(target->width(), target->height(), "Game View Still");
    _still->SetFilterMode(engine::FilterMode::Point);
  }
  engine::Graphics::Blit(target.get(), _still.get());
  return _still;
}

void CameraManager::LateUpdate() {
  if (engine::Camera* screen = screenCamera.Get()) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // A window without area would make the aspect zero or a division by zero.
    if (w > 0 && h > 0) {
      const float aspect = static_cast<float>(w) / static_cast<float>(h);
      // Narrow windows get a larger size so that the full width still fits: 1280 by 1024 has
      // aspect 1.25, and 640 / 1.25 = 512. Wide windows stop at 360.
      screen->SetOrthographicSize(std::max(360.0f, std::ceil(640.0f / aspect)));
    }
  }
  // Only the handler and scroller stand still when disabled; the screen size above and the shake
  // countdown below go on.
  if (!disable) {
    engine::Transform* handler = gameCameraHandler();
    std::vector<engine::Transform*> targets = followTargets();
    if (!targets.empty()) {
      engine::Vector3 sum{0.0f};
      for (engine::Transform* t : targets) sum += t->position();
      midPoint = sum / static_cast<float>(targets.size());
    } else if (handler) {
      // No (living) targets: hold still. The handler already carries the vertical offset, so
      // following its raw position would lift the camera by the offset every frame.
      midPoint = handler->position() - engine::Vector3(0.0f, static_cast<float>(VERTICAL_OFFSET), 0.0f);
    }
    bool moved = true;
    switch (status) {
      case CameraStatus::FREE_TO_FOLLOW:
        linkStep += engine::Time::deltaTime() / linkTime;
        // The frame that passes 1 only switches the status; FOLLOWING places the handler from the
        // next frame on.
        if (linkStep > 1.0f) {
          status = CameraStatus::FOLLOWING;
          linkStep = 0.0f;
        } else {
          // Interpolates towards the current mean, so targets that move during the ease are still
          // met at its end.
          SnapHandler(startPoint + (midPoint - startPoint) * std::clamp(linkStep, 0.0f, 1.0f), true);
        }
        break;
      case CameraStatus::FOLLOWING: SnapHandler(midPoint, true); break;
      case CameraStatus::FREE: moved = false; break;
    }
    // Reads the handler after the switch, so the scroller gets the clamped and snapped x of this
    // frame. In FREE it keeps its last value.
    if (moved)
      if (Scroller* s = scroller.Get(); s && handler) s->x = handler->position().x;
  }
  _shaking -= engine::Time::deltaTime();
  if (GameCamera* gc = _gameCameraComponent.Get()) {
    if (_shaking > 0.0f)
      gc->UpdateMatrixWithSnap();
    else
      gc->UpdateMatrixWithoutSnap();
  }
}

void CameraManager::OnDestroy() {
  // Another manager may have registered in the meantime, and destroying this one must not clear
  // that entry.
  if (_instance.held() == this) _instance.Reset();
}

// Working state such as linkStep, startPoint and the targets is not registered; FollowObjects sets
// it up at run time.
void CameraManager::Register(engine::TypeRegistry& reg) {
  reg.Enum<CameraStatus>("CameraManager.CameraStatus", {{"FREE_TO_FOLLOW", CameraStatus::FREE_TO_FOLLOW},
                                                        {"FOLLOWING", CameraStatus::FOLLOWING},
                                                        {"FREE", CameraStatus::FREE}});
  reg.Class<CameraManager>("CameraManager")
      .Base<engine::Component>()
      .Field("screenCamera", &CameraManager::screenCamera)
      .Field("gameCamera", &CameraManager::gameCamera)
      .Field("status", &CameraManager::status)
      .Field("linkTime", &CameraManager::linkTime)
      .Field("childCameraPos", &CameraManager::childCameraPos)
      .Field("disable", &CameraManager::disable)
      .Method("SetFree", &CameraManager::SetFree);
}

}  // namespace qor
