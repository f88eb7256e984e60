/*
 * Gives an enemy a random look and can run a timed tint over its renderers. Initialize runs once
 * and picks a weighted skin and hair entry, then a clothes entry. Each pick draws its colours
 * first, then shuffles, filters and switches the entry's optional layers. Both picks can also run
 * with an UnusedLook set, which makes the draws but writes nothing to the fighter, so the order
 * and number of random calls matter in every step. The tint runs as a coroutine that looks the
 * drawer up again through a handle.
 */
#include "game/characters/CharacterDrawer_ENEMYBASE.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/QorCONSTS.h"

namespace qor {

namespace {

// Gives null when the layer has no living sprite. AddLayer and RemoveLayer then do nothing, while
// ChooseLayers still makes the chance draw for that layer.
engine::Object* LayerObject(const SpriteLayer& layer) {
  engine::BaseSprite* s = layer.sprite.Get();
  return s ? s->gameObject() : nullptr;
}

}  // namespace

void SpriteLayer::Initialize() {
  if (engine::BaseSprite* s = sprite.Get())
    if (const std::optional<engine::Color> c = DrawColor()) s->SetColor(*c);
}

std::optional<engine::Color> SpriteLayerRandomColors::DrawColor() const {
  return CharacterDrawer_ENEMYBASE::RandomColor(colors);
}

engine::Color CharacterDrawer_ENEMYBASE::RandomColor(const std::vector<engine::Color>& inColors) {
  // An empty list returns before the random call, so it uses up no draw. That holds for a worn
  // look and an unused one alike.
  if (inColors.empty()) return engine::Color(1.0f);
  return inColors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(inColors.size())))];
}

const PhotoType* CharacterDrawer_ENEMYBASE::phototype() const {
  // The range test covers -1, the value before a choice, and an index past the end of a shortened
  // list. The pointer goes into the vector, so it lasts only until that list is resized or
  // replaced.
  return _phototype >= 0 && _phototype < static_cast<int>(phototypes.size()) ? &phototypes[_phototype] : nullptr;
}

const ClothColor* CharacterDrawer_ENEMYBASE::clothColor() const {
  return _clothColor >= 0 && _clothColor < static_cast<int>(clothesColors.size()) ? &clothesColors[_clothColor]
                                                                                  : nullptr;
}

void CharacterDrawer_ENEMYBASE::Initialize() {
  if (_alreadyInitialized) return;
  CharacterDrawer_DEFAULT::Initialize();
  // One set serves both picks, so a layer object switched on by the phototype still counts as on
  // when the clothes are drawn and draws no second colour there.
  UnusedLook unused;
  ChoosePhototype(ownLook ? &unused : nullptr);
  ChooseClothColor(ownLook ? &unused : nullptr);
  _alreadyInitialized = true;  // an enemy switched off and on again keeps its look
}

void CharacterDrawer_ENEMYBASE::SetMainColor(const std::string& property, const engine::Color& c) {
  // Only the first renderer's material is written. Renderers later in the list, such as those of
  // added layers, keep their values.
  const std::vector<engine::MeshRenderer*> list = renderers();
  if (list.empty()) return;
  if (engine::Material* m = list.front()->material()) m->SetColor(property, c);
}

void CharacterDrawer_ENEMYBASE::AddLayer(SpriteLayer& layer) {
  engine::Object* o = LayerObject(layer);
  if (!o) return;
  auto* r = o->GetComponent<engine::MeshRenderer>();
  // A renderer already held ends the call before Initialize, so adding a layer twice neither
  // registers it again nor draws another colour.
  if (!r || HoldsRenderer(r)) return;
  AddPart(r, o->GetComponent<engine::SpriteAnimator>());
  layer.Initialize();
  o->SetActive(true);
}

void CharacterDrawer_ENEMYBASE::RemoveLayer(SpriteLayer& layer) {
  engine::Object* o = LayerObject(layer);
  if (!o) return;
  auto* r = o->GetComponent<engine::MeshRenderer>();
  // The mirror of AddLayer: an object whose renderer is not held keeps its active state.
  if (!r || !HoldsRenderer(r)) return;
  RemovePart(r, o->GetComponent<engine::SpriteAnimator>());
  o->SetActive(false);
}

void CharacterDrawer_ENEMYBASE::ChooseLayers(std::vector<SpriteLayer*>& layers, const engine::Color* hairTint,
                                             UnusedLook* unused) {
  // Each entry swaps with one before it: the order left behind is where the next pick starts.
  for (std::size_t k = layers.size(); k-- > 1;)
    std::swap(layers[k], layers[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(k)))]);
  // A layer left out is hidden (a look without effect only notes it as off again).
  const auto leave = [&](SpriteLayer& layer, const engine::Object* o) {
    if (unused)
      unused->erase(o);
    else
      RemoveLayer(layer);
  };
  std::vector<const engine::Object*> chosen;
  for (SpriteLayer* layer : layers) {
    engine::Object* o = LayerObject(*layer);
    // Drawn for each layer before the exclusion test, so an excluded layer still uses up its
    // chance draw. With probability 0.25 the limit is 25: a draw of 10 goes on, a draw of 60
    // leaves the layer out.
    if (engine::Random::Range(0.0f, 100.0f) >= layer->probability * 100.0f) {
      leave(*layer, o);
      continue;
    }
    // The test looks one way, from this layer's list to those chosen earlier. If a cap lists the
    // hair and the hair came first, the cap is left out; if the cap came first, the hair stays
    // unless it lists the cap too.
    const bool excluded = std::any_of(
        layer->incompatibilities.begin(), layer->incompatibilities.end(), [&](const engine::Ref<engine::Object>& x) {
          return x.Get() && std::find(chosen.begin(), chosen.end(), x.Get()) != chosen.end();
        });
    if (excluded) {
      leave(*layer, o);
      continue;
    }
    if (!o) continue;
    // Noted before the active test, so a layer that was already showing also excludes later ones.
    chosen.push_back(o);
    if (unused) {
      if (unused->insert(o).second) static_cast<void>(layer->DrawColor());  // what switching it on draws
    } else if (!o->activeSelf()) {
      AddLayer(*layer);
      // A layer already shown by the scene keeps its own tint.
      if (hairTint)
        if (engine::BaseSprite* s = layer->sprite.Get()) s->SetColor(*hairTint);
    }
  }
}

template <typename T>
static void ShuffleInPlace(std::vector<T>& list, const std::vector<SpriteLayer*>& order) {
  // The pointers in the order lead into the list itself, so the entries are copied out before the
  // list is replaced. After the move those pointers dangle and must not be used. The cast holds
  // because callers build the order from this same list.
  std::vector<T> sorted;
  sorted.reserve(list.size());
  for (SpriteLayer* p : order) sorted.push_back(static_cast<T&>(*p));
  list = std::move(sorted);
}

void CharacterDrawer_ENEMYBASE::ChoosePhototype(UnusedLook* unused) {
  // Each enabled entry is put in as many times as its weight. Weights 3 and 1 give 0, 0, 0, 1, so
  // the first is picked three times in four; a weight of zero or less adds nothing.
  std::vector<int> pool;
  for (std::size_t i = 0; i < phototypes.size(); ++i)
    if (phototypes[i].toggle)
      for (int n = 0; n < phototypes[i].probability; ++n) pool.push_back(static_cast<int>(i));
  if (pool.empty()) return;  // the materials keep their own colours
  const int chosen = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
  PhotoType& p = phototypes[static_cast<std::size_t>(chosen)];
  // Both colours are drawn before the test for an unused look, which keeps the random sequence the
  // same in either case.
  const engine::Color skin = RandomColor(p.skin);
  const engine::Color hair = RandomColor(p.hair);
  if (!unused) {
    _phototype = chosen;
    SetMainColor("_SkinColor", skin);
  }
  std::vector<SpriteLayer*> order;
  for (SpriteLayer& l : p.hairLayers) order.push_back(&l);
  ChooseLayers(order, &hair, unused);
  if (!unused) ShuffleInPlace(p.hairLayers, order);
}

void CharacterDrawer_ENEMYBASE::ChooseClothColor(UnusedLook* unused) {
  // Unlike the phototypes, clothes sets have no weight: each enabled one is in the pool once.
  std::vector<int> pool;
  for (std::size_t i = 0; i < clothesColors.size(); ++i)
    if (clothesColors[i].toggle) pool.push_back(static_cast<int>(i));
  if (pool.empty()) return;
  const int chosen = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
  ClothColor& c = clothesColors[static_cast<std::size_t>(chosen)];
  // Drawn in this order: trousers, shoes, waist, metal.
  const engine::Color trousers = RandomColor(c.trousers);
  const engine::Color shoes = RandomColor(c.shoes);
  const engine::Color waist = RandomColor(c.waist);
  const engine::Color metal = RandomColor(c.metal);
  if (!unused) {
    _clothColor = chosen;
    SetMainColor("_TrousersColor", trousers);
    SetMainColor("_ShoesColor", shoes);
    SetMainColor("_WaistColor", waist);
    SetMainColor("_MetalColor", metal);
  }
  std::vector<SpriteLayer*> order;
  for (SpriteLayerRandomColors& l : c.layers) order.push_back(&l);
  // No tint is passed, so a layer switched on here keeps the colour its own DrawColor gave it.
  ChooseLayers(order, nullptr, unused);
  if (!unused) ShuffleInPlace(c.layers, order);
}

// ---- timed tint --------------------------------------------------------------------------------

engine::Routine CharacterDrawer_ENEMYBASE::SpecialFXRoutine(engine::Ref<CharacterDrawer_ENEMYBASE> self,
                                                            engine::Color color, float duration) {
  co_await QorCONSTS::WAIT_FOR_SECONDS_005;
  // Looks up the drawer and its renderers anew for each write, because either may have changed
  // while the routine was waiting. A drawer that is gone makes the write do nothing.
  auto writeAll = [&](auto&& write) {
    if (CharacterDrawer_ENEMYBASE* d = self.Get())
      for (engine::MeshRenderer* r : d->renderers())
        if (engine::Material* m = r->material()) write(*m);
  };
  writeAll([&](engine::Material& m) { m.SetColor("_SpecialFXColor", color); });
  float t = 0.0f;
  // The progress written stays below 1: with a duration of 2, a time of 0.5 writes 0.25. A
  // duration of zero or less skips the loop, so nothing is divided by it and the tint is cleared
  // at once.
  while (t < duration) {
    if (!self.Get()) co_return;
    writeAll([&](engine::Material& m) { m.SetFloat("_SpecialFXTime", t / duration); });
    t += engine::Time::deltaTime();
    co_await engine::WaitFor(Game::stopOnPause());
    co_await QorCONSTS::WAIT_FOR_END_OF_FRAME;
  }
  writeAll([&](engine::Material& m) { m.SetColor("_SpecialFXColor", engine::Color(0.0f)); });
}

void CharacterDrawer_ENEMYBASE::SpecialFX(const engine::Color& color, float duration) {
  EnsureInitialized();
  // The routine takes the colour by value and the drawer as a handle, since it goes on after this
  // call has returned and the caller's reference may be gone.
  StartOnGame(SpecialFXRoutine(engine::Ref<CharacterDrawer_ENEMYBASE>(this), color, duration));
}

// ---- registration ------------------------------------------------------------------------------

void CharacterDrawer_ENEMYBASE::Register(engine::TypeRegistry& reg) {
  reg.Class<SpriteLayer>("SpriteLayer")
      .Field("sprite", &SpriteLayer::sprite)
      .Field("probability", &SpriteLayer::probability)
      .Field("incompatibilities", &SpriteLayer::incompatibilities);
  reg.Class<SpriteLayerRandomColors>("SpriteLayerRandomColors")
      .Base<SpriteLayer>()
      .Field("colors", &SpriteLayerRandomColors::colors);
  reg.Class<PhotoType>("PhotoType")
      .Field("name", &PhotoType::name)
      .Field("toggle", &PhotoType::toggle)
      .Field("probability", &PhotoType::probability)
      .Field("skin", &PhotoType::skin)
      .Field("hair", &PhotoType::hair)
      .Field("hairLayers", &PhotoType::hairLayers);
  reg.Class<ClothColor>("ClothColor")
      .Field("name", &ClothColor::name)
      .Field("toggle", &ClothColor::toggle)
      .Field("trousers", &ClothColor::trousers)
      .Field("shoes", &ClothColor::shoes)
      .Field("waist", &ClothColor::waist)
      .Field("metal", &ClothColor::metal)
      .Field("layers", &ClothColor::layers);
  // The chosen indexes and the once-only flag are not registered; they belong to the running enemy
  // and are set by Initialize and the two picks.
  reg.Class<CharacterDrawer_ENEMYBASE>("CharacterDrawer_ENEMYBASE")
      .Base<CharacterDrawer_DEFAULT>()
      .Field("phototypes", &CharacterDrawer_ENEMYBASE::phototypes)
      .Field("clothesColors", &CharacterDrawer_ENEMYBASE::clothesColors)
      .Field("ownLook", &CharacterDrawer_ENEMYBASE::ownLook);
}

}  // namespace qor
