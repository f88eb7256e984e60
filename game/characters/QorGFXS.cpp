#include "game/characters/QorGFXS.h"

#include <memory>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterComponent.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/Game.h"
#include "game/core/PoolManager.h"
#include "game/core/QorCONSTS.h"

namespace qor {

engine::SpriteAnimator* QorGFXS::CreateShadowFromSprite(engine::SpriteAnimator* animator) {
  if (!animator || !animator->gameObject()) return nullptr;
  engine::Object* source = animator->gameObject();
  engine::Object* parent = engine::Object::Create(source->name + "_ShadowParent");
  // Kept asleep until the copy has lost its fighter parts: a copied drawer would make a shadow of
  // the shadow, and a copied fighter part would be found as the fighter's own.
  parent->SetActive(false);
  engine::Object* copy = engine::Object::Instantiate(source, &parent->transform(), false);
  if (!copy) {
    engine::Object::DestroyImmediate(parent);
    return nullptr;
  }
  copy->name = source->name + "_Shadow";
  for (CharacterComponent* part : copy->GetComponentsInChildren<CharacterComponent>(true))
    engine::Object::DestroyImmediate(part);
  for (Character* fighter : copy->GetComponentsInChildren<Character>(true)) engine::Object::DestroyImmediate(fighter);

  parent->transform().SetParent(&source->transform(), false);
  parent->transform().SetLocalPosition(engine::Vector3(0.0f));
  parent->transform().SetLocalScale(QorCONSTS::SHADOW_PARENT_SCALE);
  copy->transform().SetLocalPosition(engine::Vector3(0.0f));
  copy->transform().SetLocalRotation(QorCONSTS::SHADOW_LOCAL_ROTATION());
  copy->transform().SetLocalScale(engine::Vector3(1.0f));  // the source's own scale already applies above
  parent->SetActive(true);

  // The look is set once the copy is awake: waking loads its collection, which would bring the
  // collection's material back.
  auto* sprite = copy->GetComponent<engine::BaseSprite>();
  const auto* sourceSprite = source->GetComponent<engine::BaseSprite>();
  if (sprite) {
    sprite->SetFlipY(true);
    sprite->SetColor(QorCONSTS::SHADOW_COLOR);
    std::shared_ptr<engine::Material> m = engine::Material::FromShaderName("Qor/ShadowShader");
    if (!m) m = std::make_shared<engine::Material>();  // missing shader (logged): a plain dark copy still shows
    if (sourceSprite && sourceSprite->sharedMaterial())
      m->SetMainTexture(sourceSprite->sharedMaterial()->mainTexture());
    sprite->SetMaterial(std::move(m));
    sprite->SetSortingOrder(-1);
  }
  return copy->GetComponent<engine::SpriteAnimator>();
}

engine::Vector3 QorGFXS::PutOnFront(const engine::Vector3& position) {
  // (up + back) normalised, ten units long.
  static const engine::Vector3 kSafeFrontOffset = glm::normalize(engine::Vector3(0.0f, 1.0f, -1.0f)) * 10.0f;
  return position + kSafeFrontOffset;
}

void QorGFXS::CreateHitFX(const engine::Vector3& position) {
  PoolManager* pools = PoolManager::instance();
  auto* fx = pools ? pools->Get<TimePoolable>("HitFX") : nullptr;
  if (!fx) return;  // the pool has logged the missing template
  fx->maxTime = 0.1f;
  fx->transform().SetPosition(PutOnFront(position));
}

namespace {
/// Waits for the end of the frame, so that the attacker's sprite shows this frame's pose.
engine::Routine ShowAttackHitFx(engine::Ref<CharacterAttack> attack) {
  co_await QorCONSTS::WAIT_FOR_END_OF_FRAME;
  CharacterAttack* a = attack.Get();
  Character* attacker = a ? a->character() : nullptr;
  CharacterDrawer* drawer = attacker ? attacker->drawer() : nullptr;
  if (!drawer) co_return;
  const int hand = a->limb == CharacterAttack::LIMB::FOOT_L ? 2 : a->limb == CharacterAttack::LIMB::HAND_L ? 1 : 0;
  engine::Vector3 at(0.0f);
  if (!drawer->GetHandPosition(hand, at)) at = attacker->GetPosition();  // a frame without the point
  QorGFXS::CreateHitFX(at);
}
}  // namespace

void QorGFXS::CreateAttackHitFX(CharacterAttack* attack) {
  if (!attack || !Game::exists()) return;
  Game* game = Game::instance();
  if (!game || !game->gameObject() || !game->gameObject()->activeInHierarchy()) return;
  game->StartRoutine(ShowAttackHitFx(engine::Ref<CharacterAttack>(attack)));
}

}  // namespace qor
