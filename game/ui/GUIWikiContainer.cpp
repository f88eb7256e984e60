/*
 * Runs the heroes' guide: switching pages, playing an attack on the chosen hero's figure and
 * showing its description. Selecting a page sets the current figure, the current text and the
 * background target together; the attack handler and Update then work from those three. A
 * confirmed button's object name is the key that ties it to both an attack entry and a localized
 * sentence. The figure plays the attack's clips in a routine spread over many frames.
 */
#include "game/ui/GUIWikiContainer.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/services/Localization.h"
#include "game/services/LocalizationFonts.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUIManager.h"

namespace qor {

// Each layer is checked on its own: one without the clip carries on with whatever it was showing.
void GUICharacterAttackView::PlayAnimation(const std::string& animName) {
  for (const engine::Ref<engine::SpriteAnimator>& r : animators)
    if (engine::SpriteAnimator* a = r.Get(); a && a->HasClip(animName)) a->Play(animName);
}

// The match is exact, and the first of two attacks with the same name wins.
void GUICharacterAttackView::Play(const std::string& attackName) {
  const auto it = std::find_if(attacks.begin(), attacks.end(), [&](const Attack& a) { return a.name == attackName; });
  if (it != attacks.end()) StartRoutine(PlayRoutine(*it));
}

// The attack is taken by value because the routine suspends between frames: its own copy stays
// valid even if the attacks list changes meanwhile.
engine::Routine GUICharacterAttackView::PlayRoutine(Attack attack) {
  for (const std::string& clip : attack.animations) {
    PlayAnimation(clip);
    float time = 0.0f;
    while (true) {
      engine::SpriteAnimator* first = animators.empty() ? nullptr : animators.front().Get();
      // Only the first layer is timed, and the others are taken to run alongside it. The 1.5 s cap
      // gets past a looping clip; at 60 frames a second that is about 90 passes. The count
      // restarts for each clip.
      if (!first || !first->Playing() || time >= 1.5f) break;
      time += engine::Time::deltaTime();
      co_await engine::WaitForEndOfFrame{};
    }
    // This wait runs even when the loop above ended at once, so successive clips are started at
    // least one wait apart.
    co_await engine::WaitForEndOfFrame{};
  }
  PlayAnimation("idle");
  co_await engine::NextFrame();
}

void GUIWikiContainer::Open() {
  GUIVerticalMenu::Open();
  // Each opening starts on Gorm's page, even if Valix's was the last one shown.
  hSelectGorm();
  if (_hooked) return;
  // Once: a second open must not make one confirm play twice.
  _hooked = true;
  // The handler is attached to the press going down, whatever its name says, and one handler
  // serves both heroes' buttons.
  for (auto* list : {&gormAttackButtons, &valixAttackButtons})
    for (const engine::Ref<GUIButton>& r : *list)
      if (GUIButton* b = r.Get()) b->OnConfirmDown.Subscribe(this, &GUIWikiContainer::hOnAttackBTConfirmUp);
}

void GUIWikiContainer::Close(bool disable) {
  GUIVerticalMenu::Close(disable);
  for (GUICharacterAttackView* v : {gorm.Get(), valix.Get()})
    if (v) v->PlayAnimation("idle");
}

// The page is switched on before its button is selected, as selectable elements are registered
// with the menu service only while enabled. The background does not jump here: only its target
// changes, and Update moves it.
void GUIWikiContainer::hSelectGorm() {
  _currentCharacter = gorm;
  _currentText = gormText;
  if (engine::Object* v = valixWiki.Get()) v->SetActive(false);
  if (engine::Object* g = gormWiki.Get()) g->SetActive(true);
  if (GUIButton* b = gormBioBT.Get(); b && GUIManager::exists()) GUIManager::instance()->SelectElement(b);
  _backgroundTarget = gormBackground;
}

void GUIWikiContainer::hSelectValix() {
  _currentCharacter = valix;
  _currentText = valixText;
  if (engine::Object* g = gormWiki.Get()) g->SetActive(false);
  if (engine::Object* v = valixWiki.Get()) v->SetActive(true);
  if (GUIButton* b = valixBioBT.Get(); b && GUIManager::exists()) GUIManager::instance()->SelectElement(b);
  _backgroundTarget = valixBackground;
}

// The button's object must be named exactly like the attack. A button named "Foo" on Gorm's page
// plays the attack "Foo" and shows the sentence WIKI_GORM_Foo_TEXT. Any current figure other than
// Gorm's gives the VALIX_ key.
void GUIWikiContainer::hOnAttackBTConfirmUp(GUISelectableElement& element) {
  const std::string& name = element.gameObject()->name;
  GUICharacterAttackView* current = _currentCharacter.Get();
  if (current) current->Play(name);
  if (engine::TextMeshBase* t = _currentText.Get()) {
    const bool isGorm = current && current == gorm.Get();
    t->SetText(Localization::GetSentence("WIKI_" + std::string(isGorm ? "GORM_" : "VALIX_") + name + "_TEXT"));
    if (LocalizationFontsManager* fonts = LocalizationFontsManager::instance()) fonts->Process(t);
  }
}

void GUIWikiContainer::Update() {
  GUIVerticalMenu::Update();
  if (engine::Object* bg = background.Get()) {
    // The share of the remaining distance covered this frame. At 60 frames a second it is about
    // 0.17, so the slide slows as it nears the target; a frame of 0.1 s or longer gives 1 and
    // lands exactly, never past it.
    const float f = std::clamp(10.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
    const engine::Vector3 p = bg->transform().localPosition();
    bg->transform().SetLocalPosition(p + (_backgroundTarget - p) * f);
  }
}

void GUICharacterAttackView::Register(engine::TypeRegistry& reg) {
  // The nested Attack type is described before the class whose attacks field holds a list of it.
  reg.Class<Attack>("GUICharacterAttackView.Attack")
      .Field("name", &Attack::name)
      .Field("animations", &Attack::animations);
  reg.Class<GUICharacterAttackView>("GUICharacterAttackView")
      .Base<engine::Component>()
      .Field("animators", &GUICharacterAttackView::animators)
      .Field("attacks", &GUICharacterAttackView::attacks);
}

void GUIWikiContainer::Register(engine::TypeRegistry& reg) {
  // Registers the figure's types too, so one call covers the whole guide.
  GUICharacterAttackView::Register(reg);
  reg.Class<GUIWikiContainer>("GUIWikiContainer")
      .Base<GUIVerticalMenu>()
      .Field("gorm", &GUIWikiContainer::gorm)
      .Field("valix", &GUIWikiContainer::valix)
      .Field("gormAttackButtons", &GUIWikiContainer::gormAttackButtons)
      .Field("valixAttackButtons", &GUIWikiContainer::valixAttackButtons)
      .Field("gormWiki", &GUIWikiContainer::gormWiki)
      .Field("valixWiki", &GUIWikiContainer::valixWiki)
      .Field("gormBioBT", &GUIWikiContainer::gormBioBT)
      .Field("valixBioBT", &GUIWikiContainer::valixBioBT)
      .Field("gormText", &GUIWikiContainer::gormText)
      .Field("valixText", &GUIWikiContainer::valixText)
      .Field("background", &GUIWikiContainer::background)
      .Field("gormBackground", &GUIWikiContainer::gormBackground)
      .Field("valixBackground", &GUIWikiContainer::valixBackground)
      .Method("hSelectGorm", &GUIWikiContainer::hSelectGorm)
      .Method("hSelectValix", &GUIWikiContainer::hSelectValix);
}

}  // namespace qor
