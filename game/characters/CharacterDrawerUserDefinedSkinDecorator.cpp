/*
 * Colours a fighter's main renderer from a chosen skin set and grants an achievement when both
 * heroes wear dark clothes. Sync does the dressing: it finds the renderer, looks up the set by
 * colorSetID and writes the selected colours into the material. It runs at the start, again
 * shortly afterwards, and whenever the skin library reports a change, so it must stay repeatable.
 * The darkness check follows the colouring and reads the flags of both heroes' decorators, so
 * whichever hero passes last completes the pair.
 */
#include "game/characters/CharacterDrawerUserDefinedSkinDecorator.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/core/LevelManager.h"
#include "game/services/Achievements.h"
#include "game/services/CharacterSkinSetsLibrary.h"

namespace qor {

namespace {

/// The chosen colour of a part of the set, when the set has the part and the choice exists.
const CharacterSkinSetElementColor* Chosen(CharacterSkinSet& set, const std::string& part, bool onlyIfThere) {
  const CharacterSkinSetElement* e = set.GetElementByID(part, onlyIfThere);
  return e ? e->GetSelectedColor() : nullptr;
}

// The brightest channel decides: (0.2, 0.1, 0.1) is dark, while (0.1, 0.1, 0.3) is not. Exactly
// 0.22 is too bright, and a fully transparent colour does not count as dark.
bool Dark(const engine::Color& c) { return c.a > 0.0f && std::max({c.r, c.g, c.b}) < 0.22f; }

}  // namespace

void CharacterDrawerUserDefinedSkinDecorator::Start() {
  _onChanged = CharacterSkinSetsLibrary::instance().OnChanged.Subscribe([this] { Sync(); }, engine::LifeToken(this));
  // Once more just after the start: the drawer's own start may come after this one.
  Invoke(
      "Sync", [this] { Sync(); }, 0.01f);
  Sync();
}

// The handler captures this, so it must not stay subscribed once the component is gone.
void CharacterDrawerUserDefinedSkinDecorator::OnDestroy() { _onChanged.Remove(); }

void CharacterDrawerUserDefinedSkinDecorator::Sync() {
  engine::MeshRenderer* main = nullptr;
  // Looked up on each run, so a drawer that appears after the first call is still found.
  _drawer = gameObject()->GetComponent<CharacterDrawer_DEFAULT>();
  if (CharacterDrawer_DEFAULT* d = _drawer.Get()) {
    d->UpdateGeoms();
    const std::vector<engine::MeshRenderer*> list = d->renderers();
    if (list.empty()) return;  // not started yet: the later call dresses it
    // Only the first renderer's material is coloured here; the rest of the list is left alone.
    main = list.front();
  } else {
    main = gameObject()->GetComponent<engine::MeshRenderer>();
  }
  _mainSprite = main;
  // Without a drawer or a mesh renderer on the object there is nothing to colour, so the decorator
  // removes itself. A drawer whose list is still empty has returned above and keeps its decorator.
  if (!main) {
    engine::Object::Destroy(this);
    return;
  }
  CharacterSkinSet* set = CharacterSkinSetsLibrary::instance().GetSetByID(colorSetID);
  if (!set) {
    // Sync runs on every library change, so the flag limits the error to one per decorator.
    if (!_reportedMissingSet)
      engine::Log::Errorf("'{}': no colour set '{}' in {}", gameObject()->name, colorSetID,
                          CharacterSkinSetsLibrary::FILE_NAME);
    _reportedMissingSet = true;
    return;
  }
  engine::Material* m = main->material();
  if (!m) return;
  auto write = [&](const char* property, const char* part, bool onlyIfThere) {
    // A part without a chosen colour is skipped, which leaves that material property at its
    // present value.
    if (const CharacterSkinSetElementColor* c = Chosen(*set, part, onlyIfThere)) m->SetColor(property, c->GetColor());
  };
  write("_ShirtColor", "SHIRT", false);
  write("_TrousersColor", "TROUSERS", false);
  write("_ShoesColor", "SHOES", true);
  write("_WaistColor", "WAIST", true);
  write("_ItemColor", "ITEM", true);
  // The test finds the text anywhere in the ID and is case-sensitive: "GORM_A" gives 1.0, and an
  // ID without "GORM" gives 2.0.
  m->SetFloat("_ShirtColorMul", colorSetID.find("GORM") != std::string::npos ? 1.0f : 2.0f);
  // Only a passed check clears the flag, so a set that is not yet dark is tested again on each
  // Sync.
  if (_firstTime) CheckBlack();
}

void CharacterDrawerUserDefinedSkinDecorator::CheckBlack() {
  CharacterSkinSet* set = CharacterSkinSetsLibrary::instance().GetSetByID(colorSetID);
  if (!set) return;
  // Every clothing part the set has must be dark; a set without shoes or a belt can still be dark.
  static const std::array<const char*, 4> kParts{"SHIRT", "TROUSERS", "SHOES", "WAIST"};
  int counted = 0;
  for (const char* part : kParts) {
    if (!set->GetElementByID(part, true)) continue;
    const CharacterSkinSetElementColor* c = Chosen(*set, part, true);
    // One light part, or one part with no chosen colour, ends the check. With a shirt at 0.1,
    // trousers at 0.2 and neither shoes nor waist, the loop finishes with counted at 2.
    if (!c || !Dark(c->GetColor())) return;
    ++counted;
  }
  // A set with none of these parts would otherwise pass without a single colour having been
  // tested.
  if (counted == 0) return;
  // Must be set before the loop over the heroes, which also asks this decorator when it belongs to
  // one of them.
  _isBlack = true;
  _firstTime = false;
  if (!LevelManager::exists()) return;
  LevelManager* lm = LevelManager::instance();
  const Character* heroes[2] = {lm->gorm.Get(), lm->valix.Get()};
  // Both heroes must be present; a single dark hero does not earn the achievement.
  if (!heroes[0] || !heroes[1]) return;
  for (const Character* hero : heroes) {
    const CharacterDrawer* d = hero->drawer();
    const auto* decorator =
        d && d->gameObject() ? d->gameObject()->GetComponent<CharacterDrawerUserDefinedSkinDecorator>() : nullptr;
    if (!decorator || !decorator->isBlack()) return;
  }
  Achievements::instance().UnlockAchievement(ACHIEVEMENTS::MIB);
}

void CharacterDrawerUserDefinedSkinDecorator::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterDrawerUserDefinedSkinDecorator>("CharacterDrawerUserDefinedSkinDecorator")
      .Base<engine::Component>()
      .Field("colorSetID", &CharacterDrawerUserDefinedSkinDecorator::colorSetID);
}

}  // namespace qor
