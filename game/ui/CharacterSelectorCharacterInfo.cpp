/*
 * Slides a control help panel in and out and adds a glow to its background on confirm. Show picks
 * one help root to fit the player's device, readies its icons and then moves it into place; Hide
 * moves the roots away again. Both remember the visible flag and the player index, which lets a
 * caller repeat them every frame at no cost. Pulse and UnPulse form a second pair that changes the
 * background material and owns a detached copy of the background, and Hide ends that accent too.
 */
#include "game/ui/CharacterSelectorCharacterInfo.h"

#include <memory>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/MobileInputManager.h"
#include "game/ui/ButtonIcons.h"
#include "game/ui/ControlsHelpText.h"
#include "game/ui/GUIFX.h"

namespace qor {

namespace {

// Each child takes one step longer than the one before, so they arrive in sequence: with 0.2 and a
// step of 0.1 the times are 0.2, 0.3 and 0.4. The duration is passed by reference and keeps its
// end value, so the caller must reset it to start a new sequence. Height is kept and z becomes 0.
void SlideChildren(engine::Object* root, float x, float& duration, float step) {
  if (!root) return;
  engine::Transform& t = root->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform* c = t.GetChild(i);
    engine::Tweens::LocalMove(*c, engine::Vector3(x, c->localPosition().y, 0.0f), duration);
    duration += step;
  }
}

void Slide(engine::Object* o, const engine::Vector3& to, float duration) {
  if (o) engine::Tweens::LocalMove(o->transform(), to, duration);
}

}  // namespace

// Puts the roots at the hidden place so the first Show has somewhere to slide in from. With
// animate off they stay where the scene put them, since Show and Hide do not move them either.
void CharacterSelectorCharacterInfo::Awake() {
  if (!animate) return;
  for (engine::Object* o : {bgRoot.Get(), gamePadRoot.Get(), keyboardRoot.Get(), mobileRoot.Get()})
    if (o) o->transform().SetLocalPosition(hidePosition);
}

void CharacterSelectorCharacterInfo::OnDestroy() { DestroyPulseCopy(); }

void CharacterSelectorCharacterInfo::Show(int playerIndex, bool forceRefresh) {
  // A change of player passes this test even while the panel is visible, because icons, texts and
  // tint all depend on the player.
  if (!forceRefresh && _visibile && _playerIndex == playerIndex) return;
  if (animate) Slide(bgRoot.Get(), engine::Vector3(0.0f), 0.25f);
  // The help of the device the player uses: touch help on a desktop would name controls that do
  // not exist there.
  engine::Object* shown = MobileInputManager::touchControlsRequested ? mobileRoot.Get()
                          : ControlsHelpText::UsesPad(playerIndex)   ? gamePadRoot.Get()
                                                                     : keyboardRoot.Get();
  // At most one root stays active. If the chosen reference is empty, shown is null and all of them
  // are switched off.
  for (engine::Object* o : {gamePadRoot.Get(), keyboardRoot.Get(), joyconRoot.Get(), mobileRoot.Get()})
    if (o) o->SetActive(o == shown);
  // The icons name this player's own buttons and keys. Only the shown root's: a pad icon removes
  // itself for a player without a pad, and the panel must still have it when the pad is picked up.
  if (engine::Object* pad = gamePadRoot.Get(); pad && pad == shown)
    for (GamepadButtonIcon* icon : pad->GetComponentsInChildren<GamepadButtonIcon>(true)) {
      // Must be set before Initialize, which takes no argument here and so cannot be told the
      // player otherwise.
      icon->playerIndex = playerIndex;
      icon->Initialize();
    }
  if (engine::Object* keys = keyboardRoot.Get(); keys && keys == shown) {
    for (KeyboardButtonIcon* icon : keys->GetComponentsInChildren<KeyboardButtonIcon>(true))
      icon->Initialize(playerIndex);
    for (KeyboardAxisIcon* axis : keys->GetComponentsInChildren<KeyboardAxisIcon>(true)) axis->Initialize(playerIndex);
  }
  if (engine::Object* pad = gamePadRoot.Get(); pad && pad == shown) {
    // The pad's buttons light up one after the other in orange.
    const engine::Color orange(1.0f, 0.5f, 0.0f, 1.0f);
    int k = 0;
    // k counts the effects to stagger them: for k = 0, 1, 2 the flash gets 0, 0.2 and 0.4, and the
    // pulse gets 0.1, 0.2 and 0.3.
    for (GUIFX* fx : pad->GetComponentsInChildren<GUIFX>(true)) {
      fx->FX_Enter_FLASH(orange, 0.2f * static_cast<float>(k), 1.0f);
      fx->FX_Enter_PULSE(orange, 0.1f * static_cast<float>(k + 1), 1.0f);
      ++k;
    }
  }
  // Every text learns the new player, but only those in an active branch refresh now. The test
  // depends on the roots having been switched above, so this loop must stay after that.
  for (ControlsHelpText* help : gameObject()->GetComponentsInChildren<ControlsHelpText>(true)) {
    help->playerIndex = playerIndex;
    if (help->gameObject()->activeInHierarchy()) help->Refresh();
  }
  if (animate) {
    // Only the chosen root moves in; the others are inactive and can stay where they are.
    Slide(shown, engine::Vector3(0.0f), 0.5f);
    float d = 0.2f;
    SlideChildren(gamePadRoot.Get(), 0.0f, d, 0.1f);
    d = 0.2f;
    SlideChildren(keyboardRoot.Get(), 0.0f, d, 0.1f);
    SlideChildren(mobileRoot.Get(), 0.0f, d, 0.1f);
  }
  _visibile = true;
  _playerIndex = playerIndex;
  // Any index other than 0 gets the second tint.
  if (engine::MeshRenderer* bg = bgSprite.Get(); bg && changeBGColor)
    bg->SetColor(playerIndex == 0 ? P1COLOR : P2COLOR);
}

void CharacterSelectorCharacterInfo::Hide(int playerIndex) {
  // The stored index starts at -1, so the first Hide for a real player runs in full even though
  // the panel is already hidden. After that, calls with the same index return here.
  if (!_visibile && _playerIndex == playerIndex) return;
  if (animate) {
    // The roots are moved out of view but not deactivated, so the slide can be seen. The next Show
    // decides which of them is active.
    Slide(bgRoot.Get(), hidePosition, 0.25f);
    for (engine::Object* o : {gamePadRoot.Get(), keyboardRoot.Get(), mobileRoot.Get()}) {
      Slide(o, hidePosition, 0.5f);
      float d = 0.2f;
      SlideChildren(o, hidePosition.x, d, 0.1f);
    }
  }
  _visibile = false;
  _playerIndex = playerIndex;
  // Ends a running accent, since the detached copy would not move away with the panel.
  UnPulse();
}

// The reference is cleared as well, so this can be called repeatedly, or when no copy was ever
// made.
void CharacterSelectorCharacterInfo::DestroyPulseCopy() {
  if (engine::Object* copy = _pulseObject.Get()) engine::Object::Destroy(copy);
  _pulseObject = {};
}

// Starts by removing an earlier copy, so there is at most one at a time. The new copy is not
// removed when its fade ends; it stays, fully transparent, until the next Pulse, UnPulse or
// OnDestroy.
void CharacterSelectorCharacterInfo::Pulse() {
  DestroyPulseCopy();
  engine::MeshRenderer* bg = bgSprite.Get();
  if (!bg) return;
  const engine::Color color = bg->color();
  engine::Object* copy = engine::Object::Instantiate(bg->gameObject(), &bg->transform());
  copy->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 1.58f));
  copy->transform().SetLocalScale(engine::Vector3(1.0f));
  copy->transform().SetParent(nullptr, true);
  _pulseObject = copy;
  if (auto* r = copy->GetComponent<engine::MeshRenderer>()) {
    // The copy gets its own clone of the material, so it does not share one Material object with
    // the background, whose border values change below.
    if (const auto& shared = bg->sharedMaterial()) r->SetMaterial(std::make_shared<engine::Material>(*shared));
    // Brightens the current tint: a red of 0.3 becomes 0.6 here and 1.2 in the border colour
    // below.
    r->SetColor(color * 2.0f);
    // The fade takes 1.25 seconds, and a cancel can destroy the copy sooner, so the callbacks
    // check a Ref on each call.
    engine::Ref<engine::MeshRenderer> ref(r);
    engine::Tweens::To([ref] { return ref.Get() ? ref.Get()->color() : engine::Color(0.0f); },
                       [ref](const engine::Vector4& c) {
                         if (engine::MeshRenderer* m = ref.Get()) m->SetColor(c);
                       },
                       engine::Vector4(0.0f), 1.25f);
  }
  engine::Tweens::Scale(copy->transform(), 60.0f, 0.75f);
  if (engine::Material* m = bg->material()) {
    m->SetFloat("_OuterBorder", 1.0f);
    m->SetColor("_BorderColor", color * 4.0f);
    m->SetColor("_FlashColor", engine::Color(1.0f, 1.0f, 1.0f, 0.05f));
    m->SetColor("_FlashColor1", engine::Color(1.0f, 1.0f, 1.0f, 0.1f));
  }
  StartRoutine(Blink());
}

engine::Routine CharacterSelectorCharacterInfo::Blink() {
  // Six values of 0.05 seconds each give two short gaps within 0.3 seconds. The last value is 1,
  // so the border stays lit until UnPulse clears it.
  for (float v : {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f}) {
    if (engine::MeshRenderer* bg = bgSprite.Get())
      if (engine::Material* m = bg->material()) m->SetFloat("_OuterBorder", v);
    co_await engine::WaitForSeconds(0.05f);
  }
}

void CharacterSelectorCharacterInfo::UnPulse() {
  DestroyPulseCopy();
  // Blink must be stopped, or its next step could light the border again after it is cleared
  // below.
  StopAllRoutines();
  engine::MeshRenderer* bg = bgSprite.Get();
  engine::Material* m = bg ? bg->material() : nullptr;
  if (!m) return;
  m->SetFloat("_OuterBorder", 0.0f);
  m->SetFloat("_InnerBorder", 0.0f);
  for (const char* name : {"_BorderColor", "_FlashColor", "_FlashColor1"}) m->SetColor(name, engine::Color(0.0f));
}

// Only the fields set from outside are registered. The visible flag, player index and pulse copy
// are runtime state and stay out.
void CharacterSelectorCharacterInfo::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterSelectorCharacterInfo>("CharacterSelectorCharacterInfo")
      .Base<engine::Component>()
      .Field("bgRoot", &CharacterSelectorCharacterInfo::bgRoot)
      .Field("gamePadRoot", &CharacterSelectorCharacterInfo::gamePadRoot)
      .Field("keyboardRoot", &CharacterSelectorCharacterInfo::keyboardRoot)
      .Field("joyconRoot", &CharacterSelectorCharacterInfo::joyconRoot)
      .Field("mobileRoot", &CharacterSelectorCharacterInfo::mobileRoot)
      .Field("hidePosition", &CharacterSelectorCharacterInfo::hidePosition)
      .Field("bgSprite", &CharacterSelectorCharacterInfo::bgSprite)
      .Field("animate", &CharacterSelectorCharacterInfo::animate)
      .Field("changeBGColor", &CharacterSelectorCharacterInfo::changeBGColor);
}

}  // namespace qor
