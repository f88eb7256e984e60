/*
 * Moves the credits text upward every frame, adds the pointer's drag, and derives the dawn value
 * from the height reached. Awake deals out the shuffled names and enables the menu inputs that
 * Update polls for leaving.
 */
#include "game/ui/Credits.h"

#include <algorithm>
#include <utility>

#include "engine/base/Application.h"
#include "engine/base/SeededRandom.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/services/StoryBoard.h"
#include "game/ui/GUIManager.h"

namespace qor {

void Credits::Swizzle() {
  const engine::DateTime now = engine::Application::Now();
  // A generator of its own: seeding the game's shared random source from the clock would make every
  // later draw of the run follow from a number below 120.
  engine::SeededRandom random(now.second + now.minute);
  // Each step swaps the last unshuffled name with one at or before it, so j may equal i. The seed
  // is a plain sum: 10 min 5 s and 5 min 10 s both give 15 and thus the same order.
  for (int i = static_cast<int>(codersNames.size()) - 1; i >= 1; --i) {
    const int j = random.Next(0, i + 1);
    std::swap(codersNames[static_cast<std::size_t>(i)], codersNames[static_cast<std::size_t>(j)]);
  }
  // Stops at the shorter list: spare texts keep their content and spare names aren't shown.
  for (std::size_t k = 0; k < codersTexts.size() && k < codersNames.size(); ++k)
    if (engine::TextMeshBase* t = codersTexts[k].Get()) t->SetText(codersNames[k]);
}

void Credits::Awake() {
  Swizzle();
  GUIManager::EnableMenuInputs();
}

void Credits::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Object* t = text.Get();
  if (t) t->transform().Translate(engine::Vector3(0.0f, scrollSpeed * dt, 0.0f));
  float d = 0.0f;
  // The press frame just records the position and leaves d at 0, otherwise the text would jump by
  // the distance from the previous drag's end.
  if (engine::Input::GetMouseButtonDown(0)) {
    _lastPointerPos = engine::Input::mousePosition();
    _scrolling = true;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    _scrolling = false;
  } else if (_scrolling) {
    const engine::Vector2 p = engine::Input::mousePosition();
    d = (p.y - _lastPointerPos.y) * mobileScrollSensitivity;
    _lastPointerPos = p;
  }
  if (t) t->transform().Translate(engine::Vector3(0.0f, d * dt * 100.0f, 0.0f));
  _time += dt;
  // Presses in the first second are ignored, and so is one in a frame where a drag moves the text.
  if ((GUIManager::GetConfirmDown() || GUIManager::GetAbortDown()) && _time > 1.0f && d == 0.0f) {
    StoryBoard::BackToMainMenu();
    return;
  }
  if (engine::Renderer* r = dawn.Get(); r && t) {
    // With the default fields the value is 0 at a local y of -282, 0.5 at 2050.5 and 1 at 4383.
    // Beyond these the clamp holds it.
    _val = std::clamp((t->transform().localPosition().y + dawn_offset) / dawn_speed, dawn_minValue, dawn_maxValue);
    if (engine::Material* m = r->material()) m->SetFloat("_Dawn", _val);
  }
}

void Credits::Register(engine::TypeRegistry& reg) {
  reg.Class<Credits>("Credits")
      .Base<engine::Component>()
      .Field("text", &Credits::text)
      .Field("codersTexts", &Credits::codersTexts)
      .Field("codersNames", &Credits::codersNames)
      .Field("dawn", &Credits::dawn)
      .Field("dawn_offset", &Credits::dawn_offset)
      .Field("dawn_speed", &Credits::dawn_speed)
      .Field("dawn_minValue", &Credits::dawn_minValue)
      .Field("dawn_maxValue", &Credits::dawn_maxValue)
      .Field("mobileScrollSensitivity", &Credits::mobileScrollSensitivity)
      .Field("scrollSpeed", &Credits::scrollSpeed);
}

}  // namespace qor
