/*
 * Switches a monitor's static on or off as a pair: the noise effect, and the renderer on the same
 * object that draws the view. Without an effect nothing happens; without a renderer only the
 * effect is switched.
 */
#include "game/cutscenes/ViewStatic.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteCollection.h"

namespace qor {

void SetViewStatic(engine::Noise* noise, bool on) {
  if (!noise) return;
  noise->SetEnabled(on);
  engine::Renderer* overlay = noise->gameObject() ? noise->gameObject()->GetComponent<engine::Renderer>() : nullptr;
  if (!overlay) return;
  // The material is touched only when switching on; switching off just disables the renderer.
  if (engine::Material* m = on ? overlay->material() : nullptr) {
    m->SetFloat("_Intensity", noise->intensity);
    // The static's own material names no texture: it grains the sprite's sheet.
    auto* sprite = dynamic_cast<engine::BaseSprite*>(overlay);
    if (!m->mainTexture() && sprite && sprite->collection())
      if (const auto& sheet = sprite->collection()->material()) m->SetMainTexture(sheet->mainTexture());
  }
  overlay->SetEnabled(on);
}

}  // namespace qor
