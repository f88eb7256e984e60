/*
 * Gives each item a handle on its view and draws the default view: a sprite, its highlight and a
 * ground shadow. The item looks up its drawer on Awake, while a drawer finds its item through its
 * parent on Start, so the two links are made at different times. From then on Exec places, turns
 * and fades the shadow each frame from the item's height above the ground. The shadow's container
 * is taken out of the item's hierarchy, so destroying an item has to go through its drawer as
 * well.
 */
#include "game/items/Item.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/QorGFXS.h"
#include "game/core/LevelManager.h"
#include "game/core/RayCastManager.h"
#include "game/core/Utils.h"

namespace qor {

// ---- Item ---------------------------------------------------------------------------------------

engine::Vector3 Item::GetPosition() const { return transform().position(); }

void Item::Awake() { Initialize(); }

void Item::Initialize() { CheckSubComponents(); }

// Stores the result even when it is null; the assertion reports the missing child, and later users
// of the drawer test for null.
void Item::CheckSubComponents() {
  ItemDrawer* d = gameObject()->GetComponentInChildren<ItemDrawer>(true);
  _drawer = d;
  Utils::Assert(d, "Please add a child to Item gameObject with a ItemDrawer attached");
}

// The flag is set before anything is torn down, so a repeated or nested call returns at once. The
// drawer goes first because its shadow container has no parent and would outlive the item's
// object.
void Item::Destroy() {
  if (_itemDestroyed || !gameObject()) return;
  _itemDestroyed = true;
  if (ItemDrawer* d = drawer()) d->Destroy();
  engine::Object::Destroy(gameObject());
}

void Item::Register(engine::TypeRegistry& reg) { reg.Class<Item>("Item").Base<engine::Component>(); }

// ---- ItemComponent ------------------------------------------------------------------------------

void ItemComponent::Initialize() {
  // Only the direct parent is searched, so a drawer nested deeper gets no item, and neither does
  // one without a parent.
  engine::Transform* p = transform().parent();
  _item = p ? p->gameObject()->GetComponent<Item>() : nullptr;
}

// ---- ItemDrawer_DEFAULT -------------------------------------------------------------------------

float ItemDrawer_DEFAULT::ShadowAlpha(float height) { return std::clamp(1.0f - 1.5f * 0.3f * height, 0.0f, 0.15f); }

// The shadow slides toward negative x and z by a share of the height. An item 2 units up gives h =
// 0.6, so the shadow lands at ground + (-0.6, 0, -0.18).
engine::Vector3 ItemDrawer_DEFAULT::ShadowPosition(const engine::Vector3& ground, const engine::Vector3& itemPos) {
  const float h = 0.3f * (itemPos.y - ground.y);
  return ground + h * engine::Vector3(-1.0f, 0.0f, -0.3f);
}

void ItemDrawer_DEFAULT::Initialize() {
  ItemDrawer::Initialize();
  _sprite = gameObject()->GetComponentInChildren<engine::BaseSprite>(true);
  _animator = gameObject()->GetComponentInChildren<engine::SpriteAnimator>(true);
  // A swapped material arrives without the highlight shader, so each change runs the setup again.
  // The life token ties the subscription to this drawer, since the callback captures it.
  if (engine::BaseSprite* s = _sprite.Get())
    s->materialChanged.Subscribe([this](const std::shared_ptr<engine::Material>&) { UsePickableShader(); },
                                 engine::LifeToken(this));
  // The sprite's material is still prepared for the highlight here; only the making of a shadow is
  // skipped.
  if (engine::Object* over = overrideAutomaticShadow.Get()) {
    _shadowObject = over;
    _shadowRenderer = over->GetComponent<engine::BaseSprite>();
    UsePickableShader();
    return;
  }
  engine::BaseSprite* shadow = nullptr;
  // With an animator the shadow is made from it rather than from the plain sprite; with neither,
  // the drawer has no shadow.
  if (_animator) {
    if (engine::SpriteAnimator* a = QorGFXS::CreateShadowFromSprite(_animator.Get()))
      shadow = a->gameObject()->GetComponent<engine::BaseSprite>();
  } else if (_sprite) {
    shadow = QorGFXS::CreateShadowFromSprite(_sprite.Get());
  }
  UsePickableShader();
  if (!shadow) return;
  _shadowObject = shadow->gameObject();
  if (engine::Transform* container = shadow->transform().parent()) {
    const Item* it = item();
    container->gameObject()->name = (it ? it->gameObject()->name : gameObject()->name) + "_SHADOW";
    container->SetParent(nullptr);  // stays on the ground while the item moves
  }
  _shadowRenderer = shadow;
  // Scale and offset go on the sprite inside the container. Exec writes only the container's
  // position and angles, so these local values persist.
  shadow->transform().SetLocalScale(engine::Vector3(1.5f));
  _shadowColor = shadow->color();
  shadow->transform().SetLocalPosition(shadowOffset);
}

// Does nothing when the shader is already in place, which also ends the chain if setting it up
// leads back here. After a swap the highlight value is written again from _flashing, so an item
// that was flashing goes on flashing.
void ItemDrawer_DEFAULT::UsePickableShader() {
  engine::BaseSprite* s = _sprite.Get();
  engine::Material* m = s ? s->material() : nullptr;  // the renderer's own copy
  if (!m) return;
  static const std::string kShader = "Qor/PickableItem";
  if (m->shader() && m->shader()->name() == kShader) return;
  if (auto shader = engine::Shader::Find(kShader)) m->SetShader(shader);
  m->SetFloat("_Pickable", _flashing ? 1.0f : 0.0f);
}

// Without a level manager the ground point is the item's own position, so the height is 0 and the
// shadow sits right at the item with full alpha.
void ItemDrawer_DEFAULT::Exec() {
  const engine::Vector3 pos = transform().position();
  engine::Vector3 g = pos;
  if (LevelManager::exists()) g = LevelManager::instance()->rayCastManager().GetGroundPointFromPosition(pos);
  if (overrideAutomaticShadow) return;
  engine::Object* so = _shadowObject.Get();
  if (!so) return;
  engine::Transform* container = so->transform().parent() ? so->transform().parent() : &so->transform();
  container->SetPosition(ShadowPosition(g, pos));
  float z = transform().eulerAngles().z;
  // fmod keeps the sign of its input, so negative angles are lifted into 0 to 360: -30 becomes
  // 330. The sprite's roll then serves as the yaw of a shadow tilted 90 degrees to lie flat.
  z = std::fmod(z, 360.0f);
  if (z < 0.0f) z += 360.0f;
  container->SetEulerAngles(engine::Vector3(90.0f, z, 0.0f));
  if (engine::BaseSprite* s = _shadowRenderer.Get()) {
    engine::Color c = _shadowColor;
    // Alpha is 1 - 0.45 * height, capped at 0.15. It holds at 0.15 up to about 1.89 units, is 0.1
    // at 2 units and reaches 0 at about 2.22.
    c.a = ShadowAlpha(pos.y - g.y);
    s->SetColor(c);
  }
}

void ItemDrawer_DEFAULT::SetFlipped(bool v) {
  if (v == _flipped) return;
  if (engine::BaseSprite* s = _sprite.Get()) s->SetFlipX(v);
  _flipped = v;
}

std::string ItemDrawer_DEFAULT::GetCurrentSpriteName() const {
  // With an animator the sprite shows the current frame's definition.
  const engine::BaseSprite* s = _sprite.Get();
  return s ? s->CurrentSpriteName() : std::string();
}

engine::Bounds ItemDrawer_DEFAULT::GetRendererBounds() const {
  const engine::BaseSprite* s = _sprite.Get();
  return s ? s->bounds() : engine::Bounds();
}

// Clearing the reference makes a second call harmless and stops Exec from placing the shadow.
void ItemDrawer_DEFAULT::Hide() {
  engine::Object* so = _shadowObject.Get();
  if (!so) return;
  engine::Transform* container = so->transform().parent() ? so->transform().parent() : &so->transform();
  engine::Object::Destroy(container->gameObject());
  _shadowObject.Reset();
}

void ItemDrawer_DEFAULT::PlayAnimation(const std::string& animName) {
  if (engine::SpriteAnimator* a = _animator.Get()) a->Play(animName);
}

bool ItemDrawer_DEFAULT::IsAnimationPlaying(const std::string& animName) const {
  const engine::SpriteAnimator* a = _animator.Get();
  return a && a->IsPlaying(animName);
}

// The state is kept even if the current material lacks the property, so UsePickableShader can
// apply it later. Without a sprite the request is dropped.
void ItemDrawer_DEFAULT::Flash(bool toggle) {
  engine::BaseSprite* s = _sprite.Get();
  if (!s) return;
  _flashing = toggle;
  if (engine::Material* m = s->material(); m && m->HasProperty("_Pickable"))
    m->SetFloat("_Pickable", toggle ? 1.0f : 0.0f);
}

// ItemDrawer is registered here too, ahead of the class that names it as its base.
void ItemDrawer_DEFAULT::Register(engine::TypeRegistry& reg) {
  reg.Class<ItemDrawer>("ItemDrawer").Base<engine::Component>();
  reg.Class<ItemDrawer_DEFAULT>("ItemDrawer_DEFAULT")
      .Base<ItemDrawer>()
      .Field("shadowOffset", &ItemDrawer_DEFAULT::shadowOffset)
      .Field("overrideAutomaticShadow", &ItemDrawer_DEFAULT::overrideAutomaticShadow);
}

// ---- ColorSelector ------------------------------------------------------------------------------

void ColorSelector::Start() {
  // The colour is written once at start, so later changes to the field don't reach the material.
  if (auto* r = GetComponent<engine::Renderer>())
    if (engine::Material* m = r->material()) m->SetColor(shaderParamName, color);
}

void ColorSelector::Register(engine::TypeRegistry& reg) {
  reg.Class<ColorSelector>("ColorSelector")
      .Base<engine::Component>()
      .Field("color", &ColorSelector::color)
      .Field("shaderParamName", &ColorSelector::shaderParamName);
}

}  // namespace qor
