/*
 * Drifts one cloud left each frame and puts it back at the right edge once it passes the left one.
 * Init draws the random speed, look and height; Start runs it once, and Update runs it again on a
 * wrap when the sprite is randomised. The reflection is a separate sprite that gets the same
 * picture, and its height is set against the cloud's.
 */
#include "game/levels/miami/LVL_MIAMI_Nuvolette.h"

#include <string>

#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/time/Time.h"

namespace qor {

void LVL_MIAMI_Nuvolette::Init() {
  randomSpeed = engine::Random::Range(0.05f, 0.35f);
  const std::string name = "nuvola_00" + std::to_string(engine::Random::Range(1, 9));
  if (RandomizeSprite)
    if (auto* s = GetComponent<engine::Sprite>()) (void)s->SetSprite(name);
  if (engine::Sprite* r = reflex.Get()) (void)r->SetSprite(name);
  if (randomizeHeight) {
    engine::Vector3 p = transform().localPosition();
    p.y = engine::Random::Range(0.0f, 4.0f);
    transform().SetLocalPosition(p);
    // A higher cloud gets a lower reflection, as over water: with p.y = 2 it lands between -3.5
    // and -4.5.
    if (engine::Sprite* r = reflex.Get())
      r->transform().SetLocalPosition({0.0f, -1.5f - p.y - engine::Random::Range(0.0f, 1.0f), 0.0f});
  }
}

void LVL_MIAMI_Nuvolette::Start() { Init(); }

void LVL_MIAMI_Nuvolette::Update() {
  transform().SetLocalPosition(transform().localPosition() +
                               engine::Vector3(-1.0f, 0.0f, 0.0f) * randomSpeed * engine::Time::deltaTime());
  if (engine::Sprite* r = reflex.Get()) {
    // Local x and z are held at zero, so only the height chosen in Init survives from frame to
    // frame.
    reflexPos = {0.0f, r->transform().localPosition().y, 0.0f};
    r->transform().SetLocalPosition(reflexPos);
  }
  engine::Vector3 p = transform().localPosition();
  if (p.x < leftOffset) {
    p.x = rightOffset;
    transform().SetLocalPosition(p);
    // Without RandomizeSprite the cloud comes round again with its old speed and height.
    if (RandomizeSprite) Init();
  }
}

void LVL_MIAMI_Nuvolette::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_MIAMI_Nuvolette>("LVL_MIAMI_Nuvolette")
      .Base<engine::Component>()
      .Field("randomSpeed", &LVL_MIAMI_Nuvolette::randomSpeed)
      .Field("RandomizeSprite", &LVL_MIAMI_Nuvolette::RandomizeSprite)
      .Field("reflex", &LVL_MIAMI_Nuvolette::reflex)
      .Field("randomizeHeight", &LVL_MIAMI_Nuvolette::randomizeHeight)
      .Field("leftOffset", &LVL_MIAMI_Nuvolette::leftOffset)
      .Field("rightOffset", &LVL_MIAMI_Nuvolette::rightOffset)
      .Field("reflexPos", &LVL_MIAMI_Nuvolette::reflexPos);
}

}  // namespace qor
