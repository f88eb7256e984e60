#include "game/characters/QorGFXS.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/HitAndGroundFX.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/PoolManager.h"
#include "game/core/QorCONSTS.h"

namespace qor {

namespace {

void RemoveAll(std::string& s, const std::string& what) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}

/// The copy of `source` that becomes its shadow, under a new parent hanging under `source`; the
/// copy is awake and stripped of fighter parts. None when the copy cannot be made.
engine::Object* MakeShadowCopy(engine::Object* source) {
  engine::Object* parent = engine::Object::Create(source->name + "_ShadowParent");
  // Kept asleep until the copy is stripped, so that nothing copied wakes up.
  parent->SetActive(false);
  engine::Object* copy = engine::Object::Instantiate(source, &parent->transform(), false);
  if (!copy) {
    engine::Object::DestroyImmediate(parent);
    return nullptr;
  }
  copy->name = source->name + "_Shadow";
  // A shadow is the sprite and its animator, nothing more: a copied drawer would make a shadow of
  // the shadow, a copied colour decorator would dress it (and award as a hero), and copied child
  // sprites (layers, held things) would be drawn undarkened and taken for the fighter's own parts.
  for (engine::Component* c : copy->GetComponents<engine::Component>())
    if (!dynamic_cast<engine::BaseSprite*>(c) && !dynamic_cast<engine::SpriteAnimator*>(c))
      engine::Object::DestroyImmediate(c);
  const std::vector<engine::Transform*> children = copy->transform().children();
  for (engine::Transform* child : children) engine::Object::DestroyImmediate(child->gameObject());

  parent->transform().SetParent(&source->transform(), false);
  parent->transform().SetLocalPosition(engine::Vector3(0.0f));
  parent->transform().SetLocalScale(QorCONSTS::SHADOW_PARENT_SCALE);
  copy->transform().SetLocalPosition(engine::Vector3(0.0f));
  copy->transform().SetLocalRotation(QorCONSTS::SHADOW_LOCAL_ROTATION());
  copy->transform().SetLocalScale(engine::Vector3(1.0f));  // the source's own scale already applies above
  parent->SetActive(true);
  return copy;
}

/// Mirrored, dark, drawn with the shadow shader over the source's sheet as it is now.
void LookLikeAShadow(engine::BaseSprite* sprite, const engine::BaseSprite* source) {
  // Set once the copy is awake: waking loads its collection, which would bring the collection's
  // material back.
  sprite->SetFlipY(true);
  sprite->SetColor(QorCONSTS::SHADOW_COLOR);
  std::shared_ptr<engine::Material> m = engine::Material::FromShaderName("Qor/ShadowShader");
  if (!m) m = std::make_shared<engine::Material>();  // missing shader (logged): a plain dark copy still shows
  if (source && source->sharedMaterial()) m->SetMainTexture(source->sharedMaterial()->mainTexture());
  sprite->SetMaterial(std::move(m));
}

engine::Routine ShowAttackHitFx(engine::Ref<engine::Component> attack, engine::Ref<CharacterDrawer> drawer, int limb) {
  co_await QorCONSTS::WAIT_FOR_END_OF_FRAME;  // every animator shows this frame's sprite by now
  CharacterDrawer* d = drawer.Get();
  if (!attack.Get() || !d) co_return;
  engine::Vector3 at(0.0f);
  d->GetHandPosition(QorGFXS::HandIdOfLimb(limb), at);
  QorGFXS::CreateHitFX(at);
}

}  // namespace

engine::Vector3 QorGFXS::PutOnFront(const engine::Vector3& position) { return position + SAFE_FRONT_OFFSET; }

engine::Vector3 QorGFXS::GameWorldToScreenCamera(const engine::Vector3& p, float bx, float by) {
  const CameraManager* cm = CameraManager::Current();
  const engine::Camera* game = cm ? cm->gameCamera.Get() : nullptr;
  const engine::Camera* screen = cm ? cm->screenCamera.Get() : nullptr;
  if (!game || !screen) {
    _tempVector = {p.x, p.y, -5.0f};
    return _tempVector;
  }
  _tempVector = game->WorldToViewportPoint(p);
  if (bx != 0.0f || by != 0.0f) {
    // Both axes, even when one border is 0 (that axis then stays on screen).
    _tempVector.x = std::clamp(_tempVector.x, bx, 1.0f - bx);
    _tempVector.y = std::clamp(_tempVector.y, by, 1.0f - by);
  }
  _tempVector = screen->ViewportToWorldPoint(_tempVector);
  _tempVector.z = -5.0f;
  return _tempVector;
}

void QorGFXS::PutUnderScreenCamera(engine::Object* gameObject) {
  if (!gameObject) return;
  const CameraManager* cm = CameraManager::instance();
  engine::Camera* screen = cm ? cm->screenCamera.Get() : nullptr;
  if (!screen) {
    engine::Log::Errorf("No screen camera to put '{}' under", gameObject->name);
    return;
  }
  gameObject->transform().SetParent(&screen->transform(), true);
}

std::string QorGFXS::GetButtonAnimationName(const std::string& elementIdentifierName) {
  return QorCONSTS::BUTTON_ICON_PREFIX + FilterButtonName(elementIdentifierName);
}

std::string QorGFXS::FilterButtonName(const std::string& elementIdentifierName) {
  std::string s = elementIdentifierName;
  RemoveAll(s, " button");
  RemoveAll(s, " Button");
  return s;
}

engine::SpriteAnimator* QorGFXS::CreateShadowFromSprite(engine::SpriteAnimator* animator) {
  if (!animator || !animator->gameObject()) return nullptr;
  engine::Object* source = animator->gameObject();
  engine::Object* copy = MakeShadowCopy(source);
  if (!copy) return nullptr;
  if (auto* sprite = copy->GetComponent<engine::BaseSprite>()) {
    LookLikeAShadow(sprite, source->GetComponent<engine::BaseSprite>());
    sprite->SetSortingOrder(-1);
  }
  return copy->GetComponent<engine::SpriteAnimator>();
}

engine::BaseSprite* QorGFXS::CreateShadowFromSprite(engine::BaseSprite* sprite) {
  if (!sprite || !sprite->gameObject()) return nullptr;
  engine::Object* copy = MakeShadowCopy(sprite->gameObject());
  auto* shadow = copy ? copy->GetComponent<engine::BaseSprite>() : nullptr;
  if (shadow) LookLikeAShadow(shadow, sprite);
  return shadow;
}

void QorGFXS::CreateHitFX(const engine::Vector3& position) {
  TimePoolable* fx = PoolManager::instance()->Get<TimePoolable>("HitFX");
  if (!fx) return;  // the pool said why
  fx->maxTime = 0.1f;
  fx->transform().SetPosition(PutOnFront(position));
}

int QorGFXS::HandIdOfLimb(int limb) {
  switch (limb) {
    case 3:
      return 2;  // FOOT_L: "Foot1"
    case 1:
      return 1;  // HAND_L: "Hand1"
    default:
      return 0;  // HAND_R, HAND_BOTH: "Hand0"
  }
}

void QorGFXS::CreateAttackHitFX(engine::Component* attack, CharacterDrawer* attackerDrawer, int limb) {
  if (!attack || !attackerDrawer || !Game::exists()) return;
  Game* g = Game::instance();
  if (!g || !g->gameObject() || !g->gameObject()->activeInHierarchy()) return;
  g->StartRoutine(
      ShowAttackHitFx(engine::Ref<engine::Component>(attack), engine::Ref<CharacterDrawer>(attackerDrawer), limb));
}

}  // namespace qor
