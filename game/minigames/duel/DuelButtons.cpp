// The duel's buttons beyond the keys: the button to press shown on the sights (the gamepad icon with
// touch controls, the cabinet's coloured key and label) and the touch fire button the aim takes over.
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/CabConfig.h"
#include "game/core/Game.h"
#include "game/core/HintManager.h"
#include "game/core/Input_PLAYER.h"
#include "game/core/MobileInputManager.h"
#include "game/minigames/duel/Minigame_Duel.h"

namespace qor {

namespace {
// Linking and unlinking must use the same name, or the touch button would stay tied to the scene
// object.
constexpr const char* kFireButton = "Fire1";

// Switches the component's whole object, and accepts null so callers can pass optional parts
// unchecked.
void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

// Null when the hero, its commander or its input is missing, or when the input is not an
// Input_PLAYER; callers must test the result.
const Input_PLAYER* PlayerOf(const Character* c) {
  return c && c->commander() ? dynamic_cast<const Input_PLAYER*>(c->commander()->input()) : nullptr;
}
}  // namespace

// ---- the sight's button ------------------------------------------------------------------------

void DuelCrossSight::Start() {
  if (engine::TextMesh* t = text.Get()) t->SetSortingOrder(10000);
}

void DuelCrossSight::ShowPadIcon(bool shown) {
  engine::SpriteAnimator* b = btn.Get();
  Show(b, shown);
  if (!shown) return;
  // Icon and key exclude each other: showing the icon hides the key, as ShowCabKey() does the
  // other way round. Hiding the icon returns earlier and leaves the key as it is.
  Show(key.Get(), false);
  if (b) b->Play("xbONE_X_up");
}

void DuelCrossSight::ShowCabKey(const engine::Color& color, const std::string& label) {
  Show(btn.Get(), false);
  if (engine::SpriteAnimator* k = key.Get()) {
    // The colour goes to the sprite on the animator's own object, so a key without a sprite is
    // still shown, only untinted.
    if (auto* s = k->gameObject()->GetComponent<engine::BaseSprite>()) s->SetColor(color);
    Show(k, true);
    k->Play("keybSmall_up");
  }
  if (engine::TextMesh* t = text.Get()) {
    t->SetText(label);
    Show(t, true);
  }
}

void Minigame_Duel::SetCrossAnimationAccordingToActionButton(const Character* player,
                                                             engine::ControllerType /*controllerType*/,
                                                             const std::string& buttonName,
                                                             const std::string& actionName) {
  if (!ShowInputButtons || !Game::IS_CAB || !player) return;
  // A character that is neither hero has no sight, and nothing is drawn for it.
  DuelCrossSight* cross = player == Gorm() ? gormCross.Get() : player == Valix() ? valixCross.Get() : nullptr;
  if (!cross) return;
  const Input_PLAYER* input = PlayerOf(player);
  engine::Color color{1.0f};
  std::string label;
  // White and an empty label are the starting values handed in. A hero without player input is
  // looked up as player 0.
  CabConfig::GetActionCabBtn(actionName, color, label, buttonName, input ? input->playerId() : 0);
  cross->ShowCabKey(color, label);
}

void Minigame_Duel::LabelSight(const Character* hero) {
  const Input_PLAYER* input = PlayerOf(hero);
  if (!input || !HintManager::toggle) return;
  // Every shot action other than Attack1 is labelled as Attack0.
  const std::string action = actionShot == Action::Attack1 ? "Attack1" : "Attack0";
  engine::ControllerType type = engine::ControllerType::Keyboard;
  const std::string button = input->GetActionButton(action, type);
  SetCrossAnimationAccordingToActionButton(hero, type, button, action);
}

void Minigame_Duel::ShowTouchIcons() {
  // Filled by RememberFireButton(); until that has found touch controls, no icon changes.
  if (!_mobileInputManager.Get()) return;
  DuelCrossSight* gorm = gormCrossOnTarget ? gormCross.Get() : nullptr;
  DuelCrossSight* valix = valixCrossOnTarget ? valixCross.Get() : nullptr;
  // One icon at most: on Gorm's sight when both are on a target.
  DuelCrossSight* shown = gorm ? gorm : valix;
  // Both sights are visited so that the icon leaves the old one. With only Valix on a target his
  // is shown and Gorm's hidden; with neither, shown is null and both are hidden.
  for (DuelCrossSight* c : {gormCross.Get(), valixCross.Get()})
    if (c) c->ShowPadIcon(c == shown);
}

// ---- the touch fire button ---------------------------------------------------------------------

void Minigame_Duel::RememberFireButton() {
  // Must run before TakeOverFireButton(), which overwrites the look saved here. The other touch
  // methods do nothing when no manager is found.
  _mobileInputManager = MobileInputManager::Find();
  if (!_mobileInputManager.Get()) return;
  // The btnFire fields hold button A's own look, to be put back later. The size is read from the
  // up face only and serves both faces.
  if (const engine::BaseSprite* up = btnAUpRenderer.Get()) {
    btnFireUpColor = up->color();
    btnFireUp = up->CurrentSpriteName();
    _btnFireUpCollection = up->collection();
    btnAsize = up->transform().localScale();
  }
  if (const engine::BaseSprite* down = btnADownRenderer.Get()) {
    btnFireDownColor = down->color();
    btnFireDown = down->CurrentSpriteName();
    _btnFireDownCollection = down->collection();
  }
}

void Minigame_Duel::TakeOverFireButton() {
  MobileInputManager* touch = _mobileInputManager.Get();
  if (!touch) return;
  // Button A takes the fire button's pictures (its up face the fire button's down one, as drawn).
  const std::pair<engine::BaseSprite*, engine::BaseSprite*> faces[] = {{btnAUpRenderer.Get(), btnFireDownRenderer.Get()},
                                                                       {btnADownRenderer.Get(), btnFireUpRenderer.Get()}};
  // A missing fire face leaves A's picture in place, but A is still whitened and enlarged.
  for (const auto& [a, fire] : faces) {
    if (!a) continue;
    a->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    if (fire) a->SetSprite(fire->collection(), fire->CurrentSpriteName());
    // Scaled from the saved size and not the current one, so repeated calls do not add up: a saved
    // 1 gives 3 each time.
    a->transform().SetLocalScale(btnAsize * 3.0f);
  }
  if (engine::Object* at = mobileBtnFireRef.Get())
    touch->LinkButtonToSceneObject(kFireButton, at->transform(), engine::Vector3(0.0f));
}

// Undoes TakeOverFireButton() from the saved look, and unlinks the button even if there was no
// scene object to link it to.
void Minigame_Duel::GiveBackFireButton() {
  MobileInputManager* touch = _mobileInputManager.Get();
  if (!touch) return;
  if (engine::BaseSprite* up = btnAUpRenderer.Get()) {
    up->SetColor(btnFireUpColor);
    // An empty name means no picture was recorded, so the present one stays while colour and size
    // are still restored.
    if (!btnFireUp.empty()) up->SetSprite(_btnFireUpCollection, btnFireUp);
    up->transform().SetLocalScale(btnAsize);
  }
  if (engine::BaseSprite* down = btnADownRenderer.Get()) {
    down->SetColor(btnFireDownColor);
    if (!btnFireDown.empty()) down->SetSprite(_btnFireDownCollection, btnFireDown);
    down->transform().SetLocalScale(btnAsize);
  }
  touch->UnlinkButton(kFireButton);
}

}  // namespace qor
