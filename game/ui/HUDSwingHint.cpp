/*
 * Chooses the prompt's picture once, from the controller the player used last, and then moves the
 * prompt every frame to follow the hero. The hero's world position goes through the game camera
 * into viewport coordinates and from there into screen units. Initialize has to run first, because
 * LateUpdate does nothing without a character.
 */
#include "game/ui/HUDSwingHint.h"

#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/core/CameraManager.h"
#include "game/ui/ButtonIcons.h"

namespace qor {

using engine::Vector3;

void HUDSwingHint::Initialize(int pID, engine::Transform* target, Character* character) {
  _character = character;
  _playerID = pID;
  engine::InputManager* input = engine::InputManager::Current();
  const engine::InputPlayer* p = input ? input->GetPlayer(pID) : nullptr;
  // A missing input manager, player or last controller leaves this null, and the prompt then falls
  // back to the `mobile` picture.
  const engine::Controller* last = p ? p->lastActiveController().Get() : nullptr;
  const bool keys = last && last->type() == engine::ControllerType::Keyboard;
  if (engine::Object* m = mobile.Get()) m->SetActive(!keys);
  if (engine::Object* k = keyboard.Get()) {
    k->SetActive(keys);
    if (keys)
      if (KeyboardAxisIcon* icon = k->GetComponentInChildren<KeyboardAxisIcon>(true)) icon->Initialize(pID);
  }
  _target = target ? target->gameObject() : nullptr;
  if (!transform().parent())
    if (engine::Object* screen = engine::Object::FindWithTag("MainCamera"))
      transform().SetParent(&screen->transform(), false);
}

void HUDSwingHint::LateUpdate() {
  const Character* c = _character.Get();
  const CameraManager* cm = CameraManager::Current();
  const engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  // Without a hero or a game camera the prompt keeps its last position.
  if (!c || !cam) return;
  const Vector3 v = cam->WorldToViewportPoint(c->GetPosition());
  // Subtracting half the resolution puts the origin at the screen's centre: with a width of 1000,
  // a viewport x of 0.75 gives 250 and 0.5 gives 0.
  const Vector3 res = CameraManager::SCREEN_RESOLUTION;
  // 100 screen units above the hero, in front of the screen camera.
  transform().SetLocalPosition(Vector3(v.x * res.x - res.x * 0.5f, v.y * res.y - res.y * 0.5f + 100.0f, 1.0f));
}

void HUDSwingHint::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDSwingHint>("HUDSwingHint")
      .Base<engine::Component>()
      .Field("gamePad", &HUDSwingHint::gamePad)
      .Field("keyboard", &HUDSwingHint::keyboard)
      .Field("mobile", &HUDSwingHint::mobile);
}

}  // namespace qor
