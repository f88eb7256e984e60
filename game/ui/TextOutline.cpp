/*
 * Builds eight text copies once in Start, then in LateUpdate keeps them matched to the source text
 * and spread around it. The spread is measured in screen pixels through the main camera, so it
 * stays the same whatever the zoom. Without a source text or a main camera, the update does
 * nothing.
 */
#include "game/ui/TextOutline.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMesh.h"
#include "engine/sprite/TextMeshBase.h"

namespace qor {

engine::Vector2 TextOutline::Direction(int i) {
  static constexpr float kDirs[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  // The remainder keeps the sign of i: 9 gives 1, the diagonal (1, 1), while -1 stays -1 and gives
  // no offset.
  const int r = i % 8;
  if (r < 0) return engine::Vector2(0.0f);
  return engine::Vector2(kDirs[r][0], kDirs[r][1]);
}

float TextOutline::Thickness(int width, int height) const {
  // Strictly larger: at a limit of 480, a 480-pixel side keeps the single thickness and 481
  // doubles it.
  const bool big = width > doubleResolution || height > doubleResolution;
  return resolutionDependant && big ? pixelSize * 2.0f : pixelSize;
}

void TextOutline::Start() {
  if (!textMesh) textMesh = gameObject()->GetComponent<engine::TextMeshBase>();
  engine::TextMeshBase* src = textMesh.Get();
  if (!src) return;
  const int screen = engine::Layers::NameToLayer("Screen");
  for (auto& slot : _copies) {
    engine::Object* o = engine::Object::Create("outline");
    o->transform().SetParent(&transform(), false);
    o->transform().SetLocalScale(engine::Vector3(1.0f));
    if (screen >= 0) o->layer = screen;
    auto* t = o->AddComponent<engine::TextMesh>();
    if (const auto* plain = dynamic_cast<const engine::TextMesh*>(src)) t->SetCharacterSize(plain->characterSize());
    t->SetSharedMaterial(src->sharedMaterial());
    t->SetSortingLayerID(src->sortingLayerID());
    // One below the source, so the copies draw behind it. The order is read only here, while the
    // sorting layer is refreshed in LateUpdate.
    t->SetSortingOrder(src->sortingOrder() - 1);
    slot = t;
  }
}

void TextOutline::LateUpdate() {
  engine::TextMeshBase* src = textMesh.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!src || !cam) return;
  const engine::Vector3 p = cam->WorldToScreenPoint(src->transform().position());
  const engine::Color c = src->color();
  engine::Color oc = outlineColor;
  // Squaring makes the outline fade ahead of the text: at text alpha 0.5 it has 0.25.
  oc.a = c.a * c.a;
  outlineColor.a = oc.a;
  const float k = Thickness(cam->pixelWidth(), cam->pixelHeight());
  for (int i = 0; i < 8; ++i) {
    engine::TextMesh* t = _copies[static_cast<std::size_t>(i)].Get();
    if (!t) continue;
    t->SetColor(oc);
    if (t->text() != src->text()) t->SetText(src->text());
    if (t->anchor() != src->anchor()) t->SetAnchor(src->anchor());
    if (t->font() != src->font()) t->SetFont(src->font());
    const engine::Vector2 o = Direction(i) * k;
    // Adding the offset to p keeps its depth, so the copy returns to the source's distance from
    // the camera.
    t->transform().SetPosition(cam->ScreenToWorldPoint(p + engine::Vector3(o.x, o.y, 0.0f)));
    t->SetSortingLayerID(src->sortingLayerID());
  }
}

void TextOutline::Register(engine::TypeRegistry& reg) {
  reg.Class<TextOutline>("TextOutline")
      .Base<engine::Component>()
      .Field("pixelSize", &TextOutline::pixelSize)
      .Field("outlineColor", &TextOutline::outlineColor)
      .Field("resolutionDependant", &TextOutline::resolutionDependant)
      .Field("doubleResolution", &TextOutline::doubleResolution);
}

}  // namespace qor
