#include "game/ui/ScreenNotice.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/services/LocalizationFonts.h"

namespace qor {

namespace {

// The notice's own layer: its camera sees nothing of the scenes' objects, and no scene camera sees it.
int NoticeLayer() {
  const int layer = engine::Layers::NameToLayer("Notice");
  return layer >= 0 ? layer : 14;
}

// Takes its object down once its time is up (unscaled: a paused or slowed game still ends it).
class NoticeTimeout : public engine::Component {
 public:
  double until = 0;
  void Update() override {
    if (engine::Time::unscaledTimeAsDouble() >= until) engine::Object::Destroy(gameObject());
  }
};

// Keeps the shadow copy's text and font on its line's (the line's text follows the language).
class NoticeShadow : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> source;
  void LateUpdate() override {
    auto* mine = gameObject()->GetComponent<engine::TextMesh>();
    engine::TextMesh* src = source.Get();
    if (!mine || !src) return;
    if (mine->text() != src->text()) mine->SetText(src->text());
    if (mine->font() != src->font()) mine->SetFont(src->font());
  }
};

engine::TextMesh* AddText(engine::Object& notice, const std::string& name, const engine::Vector3& at, float size,
                          const engine::Color& color) {
  engine::Object* line = engine::Object::Create(name);
  line->layer = notice.layer;
  line->transform().SetParent(&notice.transform(), false);
  line->transform().SetLocalPosition(at);
  auto* text = line->AddComponent<engine::TextMesh>();
  text->SetCharacterSize(size);
  text->SetAnchor(engine::SpriteAnchor::MiddleCenter);
  text->SetAlignment(engine::TextAlignment::Center);
  text->SetColor(color);
  return text;
}

}  // namespace

engine::Object* ScreenNotice::Create(const std::string& name, bool opaque, float seconds) {
  engine::Object* notice = engine::Object::Create(name);
  engine::Object::DontDestroyOnLoad(notice);
  notice->layer = NoticeLayer();
  notice->transform().SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
  auto* cam = notice->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(360.0f);
  cam->SetDepth(1000.0f);
  cam->SetClearFlags(opaque ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::Depth);
  cam->SetBackgroundColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  cam->SetCullingMask(engine::Layers::MaskOf(notice->layer));
  if (seconds > 0.0f)
    notice->AddComponent<NoticeTimeout>()->until = engine::Time::unscaledTimeAsDouble() + seconds;
  return notice;
}

namespace {
// Black copies around the line, one in each of eight directions: an outline that reads over any picture.
void AddShadow(engine::Object& notice, engine::TextMesh& line, float y, float size) {
  const float off = std::max(2.0f, size / 14.0f);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      engine::TextMesh* shadow =
          AddText(notice, line.gameObject()->name + " outline", engine::Vector3(off * dx, y + off * dy, 11.0f), size,
                  engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
      shadow->SetText(line.text());
      shadow->gameObject()->AddComponent<NoticeShadow>()->source = &line;
    }
}
}  // namespace

engine::Object* ScreenNotice::Say(const std::string& name, const std::string& sentenceID, float seconds) {
  if (engine::Object* old = engine::Object::Find(name)) engine::Object::Destroy(old);
  engine::Object* notice = Create(name, false, seconds);
  AddLine(*notice, sentenceID, 0.0f, 30.0f, engine::Color(1.0f, 0.85f, 0.3f, 1.0f), true);
  return notice;
}

// In front of its shadow: the camera looks down +z from -10.
void ScreenNotice::AddLine(engine::Object& notice, const std::string& sentenceID, float y, float size,
                           const engine::Color& color, bool shadowed) {
  engine::TextMesh* text = AddText(notice, sentenceID, engine::Vector3(0.0f, y, 10.0f), size, color);
  text->gameObject()->AddComponent<LocalizeTextMesh>()->sentenceID = sentenceID;
  if (shadowed) AddShadow(notice, *text, y, size);
}

void ScreenNotice::AddPlainLine(engine::Object& notice, const std::string& line, float y, float size,
                                const engine::Color& color, bool shadowed) {
  engine::TextMesh* text = AddText(notice, line, engine::Vector3(0.0f, y, 10.0f), size, color);
  text->SetText(line);
  if (shadowed) AddShadow(notice, *text, y, size);
}

}  // namespace qor
