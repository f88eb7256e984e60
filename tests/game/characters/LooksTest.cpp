// Fighters' looks: the enemies' random phototypes, clothes and layers with the timed tint, the
// heroes' colour sets and their achievement, the drawing helpers (screen mapping, button names, hit
// sparks) and the hit and ground effects with their templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/SpriteCollection.h"
#include "game/characters/CharacterDrawerUserDefinedSkinDecorator.h"
#include "game/characters/CharacterDrawer_ENEMYBASE.h"
#include "game/characters/FootStepFX.h"
#include "game/characters/HitAndGroundFX.h"
#include "game/characters/QorGFXS.h"
#include "game/core/CameraManager.h"
#include "game/core/PoolManager.h"
#include "game/core/QorCONSTS.h"
#include "game/services/Achievements.h"
#include "game/services/CharacterSkinSetsLibrary.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterDrawer_ENEMYBASE;
using qor::QorGFXS;
using V3 = engine::Vector3;
using Anim = qor::CharacterAnimation::Animation;

namespace {

// Builds the game scene before each test body and seeds the random generator with a fixed value,
// so the tests that count random picks give the same result on each run.
struct LooksTest : FighterTest {
  LooksTest() {
    nlohmann::json doc;
    engine::SceneLoader::Parse(kGameScene, "game.json", doc);
    engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "game.json", false));
    engine::Random::InitState(1234);
  }

  /// A sleeping object with a demo sprite and animator under `parent` (woken by the caller).
  static engine::Object* SpriteObject(engine::Object* parent, const std::string& name) {
    engine::Object* o = Child(parent, name);
    // Put to sleep before the parts are added, so the sheet, sprite and library paths are in place
    // by the time the object wakes.
    o->SetActive(false);
    auto* s = o->AddComponent<engine::Sprite>();
    s->collectionPath = "sprites/demo";
    s->spriteName = "walk_0";
    o->AddComponent<engine::SpriteAnimator>()->libraryPath = "sprites/demo";
    return o;
  }
  /// An enemy with the random-look drawer, still asleep so that its looks can be set.
  struct Enemy {
    // The body is a child of the fighter's object, so destroying that object removes the drawer
    // and its layers too, and leaves these pointers unusable.
    Fighter f;
    engine::Object* body = nullptr;
    CharacterDrawer_ENEMYBASE* d = nullptr;
  };
  // Only the body sleeps; the fighter itself is active. A test fills in phototypes, clothes and
  // layers, then wakes the body and steps a frame for the drawer to choose.
  Enemy MakeEnemy(const std::string& name) {
    Enemy e;
    e.f = MakeBareFighter(name, Character::Faction::EVIL, {0, 0, 0});
    e.body = SpriteObject(e.f.c->gameObject(), "Body");
    e.d = e.body->AddComponent<CharacterDrawer_ENEMYBASE>();
    e.d->animations = {{Anim::IDLE, "idle"}, {Anim::WALK, "walk"}};
    return e;
  }
  /// A layer on its own sleeping child of the enemy's body.
  static qor::SpriteLayer Layer(Enemy& e, const std::string& name, float probability) {
    qor::SpriteLayer l;
    l.sprite = SpriteObject(e.body, name)->GetComponent<engine::Sprite>();
    l.probability = probability;
    return l;
  }
  // Reads the first entry of the renderers list, so the drawer must have started; the list may not
  // be empty.
  static engine::Material* MainMaterial(qor::CharacterDrawer_DEFAULT* d) { return d->renderers().front()->material(); }
};

// ---- enemy looks -------------------------------------------------------------------------------

TEST_F(LooksTest, PhototypesAreChosenByWeightAndWriteSkinAndClothesIntoTheEnemysOwnMaterial) {
  std::map<std::string, int> picks;
  const engine::Color pale(0.9f, 0.8f, 0.7f, 1), dark(0.4f, 0.25f, 0.2f, 1), blue(0, 0, 1, 1);
  engine::Material* first = nullptr;
  for (int i = 0; i < 400; ++i) {
    Enemy e = MakeEnemy("E" + std::to_string(i));
    // PALE weighs 3 and DARK 1, so PALE is expected in 3 / (3 + 1) = 0.75 of the picks. OFF is
    // disabled: if its weight of 50 counted, PALE would fall to 3 / 54, about 0.06.
    e.d->phototypes = {
        {"PALE", true, 3, {pale}, {}, {}}, {"DARK", true, 1, {dark}, {}, {}}, {"OFF", false, 50, {blue}, {}, {}}};
    qor::ClothColor clothes;
    clothes.trousers = {blue};
    // An empty colour list is a valid choice and gives white, which the _MetalColor check relies
    // on.
    clothes.metal = {};
    e.d->clothesColors = {clothes};
    e.body->SetActive(true);
    runner.Step(1);
    ASSERT_NE(e.d->phototype(), nullptr);
    const std::string& chosen = e.d->phototype()->name;
    ++picks[chosen];
    engine::Material* m = MainMaterial(e.d);
    EXPECT_EQ(m->GetColor("_SkinColor"), chosen == "PALE" ? pale : dark);
    EXPECT_EQ(m->GetColor("_TrousersColor"), blue);
    EXPECT_EQ(m->GetColor("_MetalColor"), engine::Color(1.0f)) << "no colours: white";
    if (!first) first = m;
    // The enemy goes before the next is made, so 400 rounds do not pile up fighters in the scene.
    engine::Object::DestroyImmediate(e.f.c->gameObject());
  }
  EXPECT_EQ(picks.count("OFF"), 0u);
  // With 400 picks the standard deviation of the share is about 0.022, so 0.07 leaves a little
  // over three of them.
  EXPECT_NEAR(picks["PALE"] / 400.0, 0.75, 0.07);
}

TEST_F(LooksTest, LayersShowByTheirChanceAndAnIncompatibleLayerChosenFirstExcludesTheOther) {
  int capShown = 0, hatOnly = 0, hoodOnly = 0;
  for (int i = 0; i < 300; ++i) {
    Enemy e = MakeEnemy("E" + std::to_string(i));
    qor::PhotoType p{"ANY", true, 1, {}, {engine::Color(1, 0, 0, 1)}, {}};
    // Hat and Hood both have a chance of 1, so the exclusion alone can keep one of them hidden.
    // Cap has no exclusions and shows in about half of the rounds.
    p.hairLayers = {Layer(e, "Cap", 0.5f), Layer(e, "Hat", 1.0f), Layer(e, "Hood", 1.0f)};
    // The exclusion is entered on both sides, so it holds whichever of the two is chosen first.
    p.hairLayers[1].incompatibilities = {p.hairLayers[2].sprite->gameObject()};
    p.hairLayers[2].incompatibilities = {p.hairLayers[1].sprite->gameObject()};
    engine::Object* cap = p.hairLayers[0].sprite->gameObject();
    engine::Object* hat = p.hairLayers[1].sprite->gameObject();
    engine::Object* hood = p.hairLayers[2].sprite->gameObject();
    e.d->phototypes = {p};
    e.body->SetActive(true);
    runner.Step(1);
    capShown += cap->activeSelf();
    EXPECT_NE(hat->activeSelf(), hood->activeSelf()) << "exactly one of two mutually exclusive layers";
    hatOnly += hat->activeSelf();
    hoodOnly += hood->activeSelf();
    // A shown layer is drawn with the fighter: in its renderers, in step, in the hair colour.
    engine::Object* shown = hat->activeSelf() ? hat : hood;
    const auto rs = e.d->renderers();
    EXPECT_NE(std::find(rs.begin(), rs.end(), shown->GetComponent<engine::Sprite>()), rs.end());
    EXPECT_EQ(shown->GetComponent<engine::Sprite>()->color(), engine::Color(1, 0, 0, 1));
    // The body has one shadow, and it must have no children: a layer copied along with it would
    // keep its own colour instead of the shadow's dark one.
    ASSERT_EQ(e.d->shadows().size(), 1u);
    EXPECT_TRUE(e.d->shadows().front()->transform().children().empty()) << "no undarkened layers in the shadow";
    // The animation is asked of the drawer, not of the layer, so a playing layer animator shows
    // that the drawer passes clips on to its layers.
    e.d->PlayAnimation(Anim::WALK);
    EXPECT_TRUE(shown->GetComponent<engine::SpriteAnimator>()->IsPlaying("walk"));
    engine::Object::DestroyImmediate(e.f.c->gameObject());
  }
  EXPECT_NEAR(capShown / 300.0, 0.5, 0.09);
  // Each round adds to exactly one of the two counters, so an even split would be 150 each. A
  // fixed order of choice would leave one of them near 0.
  EXPECT_GT(hatOnly, 90);
  EXPECT_GT(hoodOnly, 90);
}

TEST_F(LooksTest, AnEnemysLookIsChosenOnceAndALayerShownByTheSceneKeepsItsTint) {
  Enemy e = MakeEnemy("E");
  qor::ClothColor clothes;
  qor::SpriteLayerRandomColors vest;
  // Layer returns the base struct, so it is assigned to the base part of the derived one and the
  // colours are filled in separately.
  static_cast<qor::SpriteLayer&>(vest) = Layer(e, "Vest", 1.0f);
  vest.colors = {engine::Color(0, 1, 0, 1)};
  qor::SpriteLayerRandomColors scarf;
  static_cast<qor::SpriteLayer&>(scarf) = Layer(e, "Scarf", 1.0f);
  scarf.colors = {engine::Color(0, 0, 1, 1)};
  scarf.sprite->gameObject()->SetActive(true);  // the scene shows it already
  scarf.sprite->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
  // The list takes copies of vest and scarf, but the copies point at the same sprites, so the
  // colours can be read through the local variables afterwards.
  clothes.layers = {vest, scarf};
  e.d->clothesColors = {clothes};
  e.body->SetActive(true);
  runner.Step(1);
  EXPECT_EQ(vest.sprite->color(), engine::Color(0, 1, 0, 1)) << "a layer switched on takes one of its colours";
  EXPECT_EQ(scarf.sprite->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  // The number of renderers is the trace of a choice. Switching the fighter off and on and
  // initializing again would raise it if the layers were picked and added a second time.
  const std::size_t parts = e.d->renderers().size();
  e.f.c->gameObject()->SetActive(false);
  e.f.c->gameObject()->SetActive(true);
  e.d->Initialize();
  runner.Step(1);
  EXPECT_EQ(e.d->renderers().size(), parts) << "nothing chosen again";
  // An empty list gives white, the same rule that colours clothes without entries.
  EXPECT_EQ(CharacterDrawer_ENEMYBASE::RandomColor({}), engine::Color(1.0f));
}

TEST_F(LooksTest, TheTimedTintRisesWithPlayTimeOnEveryRendererAndIsClearedAtTheEnd) {
  Enemy e = MakeEnemy("Boss");
  e.body->SetActive(true);
  runner.Step(1);
  const engine::Color red(1, 0, 0, 1);
  e.d->SpecialFX(red, 1.0f);
  // Half of the one-second tint has passed. The bound of 0.2 is loose on purpose of timing: it
  // asks that the progress has clearly risen, not for an exact value.
  runner.StepSeconds(0.5);
  for (engine::MeshRenderer* r : e.d->renderers()) {
    EXPECT_EQ(r->material()->GetColor("_SpecialFXColor"), red);
    EXPECT_GT(r->material()->GetFloat("_SpecialFXTime"), 0.2f);
  }
  // 1.5 s have now passed since a tint of 1 s began, so it is over. The cleared colour is the sign
  // of that; the progress value stays near its end and cannot be used to tell.
  runner.StepSeconds(1.0);
  for (engine::MeshRenderer* r : e.d->renderers()) {
    EXPECT_EQ(r->material()->GetColor("_SpecialFXColor"), engine::Color(0.0f));
    EXPECT_GT(r->material()->GetFloat("_SpecialFXTime"), 0.9f) << "the progress keeps its last value";
  }
}

// ---- hero colour sets --------------------------------------------------------------------------

struct ColourSets : LooksTest {
  // Awards counted by achievement. The service installed in the constructor writes here through a
  // pointer, and each test starts with an empty map.
  std::map<qor::ACHIEVEMENTS, int> awarded;
  ColourSets() { qor::Achievements::instance().SetService(std::make_unique<CountingAchievements>(&awarded)); }
  /// A hero of the hub with a drawer and a decorator of `setID`.
  qor::CharacterDrawerUserDefinedSkinDecorator* Hero(bool second, const std::string& setID) {
    Fighter h = MakeBareFighter(second ? "Valix" : "Gorm", Character::Faction::GOOD, {0, 0, 0});
    engine::Object* body = SpriteObject(h.c->gameObject(), "Body");
    body->AddComponent<qor::CharacterDrawer_DEFAULT>();
    auto* deco = body->AddComponent<qor::CharacterDrawerUserDefinedSkinDecorator>();
    deco->colorSetID = setID;
    (second ? hub()->valix : hub()->gorm) = h.c;
    // The set's ID and the hub's reference to the hero are both in place before the body wakes, so
    // the decorator can read them from its first frame.
    body->SetActive(true);
    return deco;
  }
  // Returns the library's own element, so a change through it is seen by all decorators using that
  // set. The set must exist, as the lookup is dereferenced without a check.
  static qor::CharacterSkinSetElement* Part(const std::string& set, const std::string& part) {
    return qor::CharacterSkinSetsLibrary::instance().GetSetByID(set)->GetElementByID(part, true);
  }
  // Needs a decorator that has found its main sprite, which happens after waking; call it once
  // frames have been stepped.
  static engine::Material* Of(qor::CharacterDrawerUserDefinedSkinDecorator* d) { return d->mainSprite()->material(); }
};

TEST_F(ColourSets, TheChosenColoursGoIntoTheMainMaterialAndFollowTheLibrary) {
  auto* gorm = Hero(false, "GORM");
  auto* valix = Hero(true, "VALIX");
  runner.Step(2);
  ASSERT_NE(gorm->mainSprite(), nullptr);
  engine::Material* m = Of(gorm);
  EXPECT_EQ(m->GetColor("_ShirtColor"), engine::Color(0.8f, 0.15f, 0.15f, 1));     // SHIRT index 0
  EXPECT_EQ(m->GetColor("_TrousersColor"), engine::Color(0.15f, 0.35f, 0.8f, 1));  // TROUSERS index 1
  EXPECT_EQ(m->GetColor("_WaistColor"), engine::Color(0.9f, 0.8f, 0.2f, 1));
  // A part that the set does not have is not written at all, so the property stays absent instead
  // of receiving a default colour.
  EXPECT_FALSE(m->HasProperty("_ItemColor")) << "the first hero's set has no item";
  EXPECT_FLOAT_EQ(m->GetFloat("_ShirtColorMul"), 1.0f);
  engine::Material* v = Of(valix);
  EXPECT_FALSE(v->HasProperty("_WaistColor")) << "a set without a waist leaves it as it was";
  EXPECT_EQ(v->GetColor("_ItemColor"), engine::Color(0.9f, 0.8f, 0.2f, 1));
  // The second hero's set is written with a multiplier of 2 and the first hero's with 1.
  EXPECT_FLOAT_EQ(v->GetFloat("_ShirtColorMul"), 2.0f);
  EXPECT_NE(v, m) << "each hero has its own material";

  // SetIndex announces the change itself, so the material is updated with no frame stepped in
  // between. Writing the INDEX field directly, as the next test does, needs FireChanged or a
  // decorator that has not yet started.
  Part("GORM", "SHIRT")->SetIndex("2");
  EXPECT_EQ(m->GetColor("_ShirtColor"), engine::Color(0.15f, 0.6f, 0.25f, 1)) << "a choice re-dresses at once";
}

TEST_F(ColourSets, BothHeroesInAllDarkSetsAwardTheAchievementOnceAndAShirtAt025DoesNot) {
  // Index 4 is (0.1, 0.1, 0.1) in every part.
  for (const char* part : {"SHIRT", "TROUSERS", "SHOES", "WAIST"}) Part("GORM", part)->INDEX = "4";
  // This set has no waist part, so three parts are enough to make it dark.
  for (const char* part : {"SHIRT", "TROUSERS", "SHOES"}) Part("VALIX", part)->INDEX = "4";
  // One channel of one part is raised to 0.25 while the rest stay at 0.1. That alone keeps the
  // second hero from counting as black, and the award waits although the first hero qualifies.
  Part("VALIX", "SHIRT")->colors[4].R = "0.25";
  auto* gorm = Hero(false, "GORM");
  auto* valix = Hero(true, "VALIX");
  runner.Step(2);
  EXPECT_TRUE(gorm->isBlack());
  EXPECT_FALSE(valix->isBlack());
  EXPECT_EQ(awarded[qor::ACHIEVEMENTS::MIB], 0);

  Part("VALIX", "SHIRT")->colors[4].R = "0.1";
  // The colour was edited in place, which tells no one. FireChanged makes the decorators read the
  // library again.
  qor::CharacterSkinSetsLibrary::instance().FireChanged();
  EXPECT_TRUE(valix->isBlack()) << "a set without a belt can still be all dark";
  EXPECT_EQ(awarded[qor::ACHIEVEMENTS::MIB], 1) << "awarded when the second hero syncs";
  qor::CharacterSkinSetsLibrary::instance().FireChanged();
  EXPECT_EQ(awarded[qor::ACHIEVEMENTS::MIB], 1) << "the check is made once per decorator";

  // Index 0 is the red shirt, so the colours no longer qualify, yet the flag stays set: it is
  // raised once and not recomputed downwards.
  Part("GORM", "SHIRT")->SetIndex("0");
  EXPECT_TRUE(gorm->isBlack()) << "once black, black for the decorator's life";
}

TEST_F(ColourSets, ASecondHerosSetNamedAfterTheFirstMultipliesByOneAndNoRendererRemovesTheDecorator) {
  auto& lib = qor::CharacterSkinSetsLibrary::instance();
  // Copied by value, so renaming the alias does not alter the VALIX set in the library.
  qor::CharacterSkinSet alias = *lib.GetSetByID("VALIX");
  alias.ID = "VALIX_AS_GORM";
  lib.sets.push_back(alias);
  auto* valix = Hero(true, "VALIX_AS_GORM");
  runner.Step(1);
  // The parts are those of VALIX, which gets a multiplier of 2 under its own ID. The new ID
  // contains the first hero's name, and that is enough to bring it down to 1.
  EXPECT_FLOAT_EQ(Of(valix)->GetFloat("_ShirtColorMul"), 1.0f);

  // The object has no sprite for the decorator to dress. The decorator removes itself within two
  // frames, while its object stays and can still be found by name.
  auto* bare = engine::Object::Create("Bare")->AddComponent<qor::CharacterDrawerUserDefinedSkinDecorator>();
  bare->colorSetID = "GORM";
  runner.Step(2);
  EXPECT_EQ(engine::Object::Find("Bare")->GetComponent<qor::CharacterDrawerUserDefinedSkinDecorator>(), nullptr);
  lib.FireChanged();  // the removed decorator no longer listens
}

// ---- drawing helpers ---------------------------------------------------------------------------

TEST_F(LooksTest, ButtonNamesLoseTheirButtonWordAndNameTheIconClip) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"Right Trigger Button", "Right Trigger"},
               {"A button and B Button", "A and B"},
               {"Start", "Start"},
               {"Buttonless", "Buttonless"},
               {" Button Button", ""}};
  // The word goes in either case and wherever it stands, with the spaces around it tidied: "A
  // button and B Button" becomes "A and B". It has to be a whole word, so "Buttonless" is kept.
  for (const Case& k : cases) EXPECT_EQ(QorGFXS::FilterButtonName(k.in), k.out) << k.in;
  // The clip name is the filtered name behind a fixed prefix, so the clips in the sheet must be
  // named without the button word.
  EXPECT_EQ(QorGFXS::GetButtonAnimationName("Left Shoulder Button"), "xbONE_Left Shoulder");
}

TEST_F(LooksTest, TheScreenCameraPointOfAWorldPointSticksToTheBorderAtZMinus5) {
  engine::Object* g = Child(engine::Object::Create("Handler"), "GameCamera", {0, 0, -100});
  auto* game = g->AddComponent<engine::Camera>();
  game->SetOrthographicSize(9.0f);
  game->SetAspect(qor::CameraManager::FIXED_ASPECTRATIO);
  engine::Object* screenObject = engine::Object::Create("Screen");
  screenObject->transform().SetPosition({1000, 0, -10});
  auto* screen = screenObject->AddComponent<engine::Camera>();
  // Both cameras have the same aspect ratio, so one game unit covers 360 / 9 = 40 units on the
  // screen camera.
  screen->SetOrthographicSize(360.0f);
  screen->SetAspect(qor::CameraManager::FIXED_ASPECTRATIO);
  auto* cm = engine::Object::Create("_CAMERA")->AddComponent<qor::CameraManager>();
  cm->gameCamera = game;
  cm->screenCamera = screen;

  const V3 farLeft(-100, 3, 0);
  const V3 v = game->WorldToViewportPoint(farLeft);
  // The expected point is rebuilt by hand: x is pinned to the 0.05 border because the point lies
  // far off to the left, y is merely held within 0 to 1 as its border is 0, and z is then replaced
  // by -5.
  V3 want = screen->ViewportToWorldPoint({0.05f, std::clamp(v.y, 0.0f, 1.0f), v.z});
  want.z = -5.0f;
  const V3 got = QorGFXS::GameWorldToScreenCamera(farLeft, 0.05f, 0.0f);
  EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-3f);
  // The last result is also kept for later readers, so each call overwrites what the one before
  // left.
  EXPECT_EQ(QorGFXS::lastScreenPoint(), got);
  // Without borders the point is not clamped.
  const V3 open = QorGFXS::GameWorldToScreenCamera(farLeft);
  EXPECT_LT(open.x, got.x - 100.0f);

  engine::Object* marker = engine::Object::Create("Marker");
  marker->transform().SetPosition({1, 2, 3});
  QorGFXS::PutUnderScreenCamera(marker);
  EXPECT_EQ(marker->transform().parent(), &screen->transform());
  // Moving the marker under the camera keeps its world position; its local position is what
  // changes.
  EXPECT_NEAR(glm::distance(marker->transform().position(), V3(1, 2, 3)), 0.0f, 1e-4f);
}

TEST_F(LooksTest, AStillSpritesShadowIsADarkCopyUnderItWithTheSpritesSheet) {
  engine::Object* crate = SpriteObject(engine::Object::Create("Props"), "Crate");
  crate->SetActive(true);
  runner.Step(1);
  auto* sprite = crate->GetComponent<engine::Sprite>();
  // The cast fixes the argument's type to BaseSprite and so selects the still form, which copies
  // one picture and leaves the sorting order alone.
  engine::BaseSprite* shadow = QorGFXS::CreateShadowFromSprite(static_cast<engine::BaseSprite*>(sprite));
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->gameObject()->name, "Crate_Shadow");
  // The shadow hangs two levels down, Crate, then Crate_ShadowParent, then Crate_Shadow, so code
  // that looks for it among the direct children of the crate will not find it.
  engine::Transform* parent = shadow->transform().parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->gameObject()->name, "Crate_ShadowParent");
  EXPECT_EQ(parent->parent(), &crate->transform());
  EXPECT_TRUE(shadow->flipY());
  EXPECT_EQ(shadow->color(), qor::QorCONSTS::SHADOW_COLOR);
  EXPECT_EQ(shadow->sharedMaterial()->shader()->name(), "Qor/ShadowShader");
  // The shadow has its own shader but must share the sprite's texture, or the flipped copy would
  // show a different picture.
  EXPECT_EQ(shadow->sharedMaterial()->mainTexture(), sprite->sharedMaterial()->mainTexture());
  EXPECT_EQ(shadow->sortingOrder(), sprite->sortingOrder()) << "the still form leaves the order alone";
}

TEST_F(LooksTest, AHitSparkShowsInFrontOfThePointForATenthOfASecondWithEveryClipAboutAsOften) {
  QorGFXS::CreateHitFX(V3(0.0f));
  auto sparks = engine::Object::FindObjectsOfType<qor::HitFX>();
  ASSERT_EQ(sparks.size(), 1u);
  // The offset is 10 units long at 45 degrees: 10 / sqrt(2) = 7.0710678 up and the same amount
  // towards negative z.
  EXPECT_NEAR(glm::distance(sparks[0]->transform().position(), V3(0, 7.0710678f, -7.0710678f)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(sparks[0]->maxTime, 0.1f);
  // Longer than the 0.1 s lifetime, so the spark has already been switched off. Searches by type
  // list active objects only, which is why the pointer found earlier is used for the check.
  runner.StepSeconds(0.3);
  EXPECT_FALSE(sparks[0]->gameObject()->activeSelf()) << "back in its pool";

  std::map<std::string, int> clips;
  for (int i = 0; i < 400; ++i) {
    QorGFXS::CreateHitFX(V3(0.0f));
    auto* a =
        engine::Object::FindObjectsOfType<qor::HitFX>().front()->gameObject()->GetComponent<engine::SpriteAnimator>();
    ASSERT_NE(a->CurrentClip(), nullptr);
    ++clips[a->CurrentClip()->name];
    // Switching the spark off leaves the next one as the only active one, so front() in the
    // following round is the spark just made.
    a->gameObject()->SetActive(false);
  }
  ASSERT_EQ(clips.size(), 4u);
  // Four equally likely clips over 400 sparks give 100 each, with a standard deviation of about
  // 8.7, so 30 is more than three of them.
  for (const auto& [name, n] : clips) EXPECT_NEAR(n, 100, 30) << name;
}

TEST_F(LooksTest, AnAttacksSparkIsAtItsLimbAtTheEndOfTheFrameOrAtTheMidPointWithoutOne) {
  Fighter f = MakeBareFighter("F", Character::Faction::GOOD, {10, 0, 5});
  engine::Object* body = SpriteObject(f.c->gameObject(), "Body");
  auto* d = body->AddComponent<qor::CharacterDrawer_DEFAULT>();
  body->SetActive(true);
  runner.Step(1);
  const std::string frame = d->GetCurrentSpriteName();
  {
    // The frame's own points left out: the tracker's table alone places them here.
    body->GetComponent<engine::SpriteAnimator>()->Stop();
    auto* sprite = body->GetComponent<engine::Sprite>();
    // The sheet is copied before its attach points are cleared, so the loaded collection that
    // other sprites share keeps its points. The animator is stopped first, or the frame could
    // change away from the one named in the table.
    auto bare = std::make_shared<engine::SpriteCollection>(*sprite->collection());
    for (engine::SpriteDefinition& def : bare->sprites) def.attachPoints.clear();
    sprite->SetSprite(bare, frame);
  }
  auto* tracker = qor::SpriteAnimatorFrameTracker::instance();
  // Points are sheet pixels with y growing downwards, and (128, 200) falls on the fighter's
  // position at 20 pixels a unit. The foot at (148, 180) is thus 1 unit right and 1 up, giving
  // (11, 1, 5); the mid point at (128, 160) is 2 up, giving (10, 2, 5).
  tracker->GetPoint("Foot1", frame).point = {148, 180};
  tracker->GetPoint("midPoint", frame).point = {128, 160};
  // A point of (0, 0) counts as not set, so a spark for this limb has to fall back to the mid
  // point.
  tracker->GetPoint("Hand1", frame).point = {0, 0};  // this frame has no left hand

  auto* attack = Child(f.c->gameObject(), "Kick")->AddComponent<engine::Component>();
  // Requests a spark for one limb and returns where it appears without the front offset. Sparks
  // from earlier calls are switched off first, so what is found after the step belongs to this
  // request. If none appears, the far-off value makes the distance check fail instead of reading
  // an empty list.
  auto sparkAt = [&](int limb) {
    for (qor::HitFX* s : engine::Object::FindObjectsOfType<qor::HitFX>()) s->gameObject()->SetActive(false);
    QorGFXS::CreateAttackHitFX(attack, d, limb);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<qor::HitFX>().empty()) << "not before the frame's end";
    runner.Step(1);
    auto sparks = engine::Object::FindObjectsOfType<qor::HitFX>();
    return sparks.empty() ? V3(-999.0f) : sparks.front()->transform().position() - QorGFXS::SAFE_FRONT_OFFSET;
  };
  EXPECT_NEAR(glm::distance(sparkAt(3), V3(11, 1, 5)), 0.0f, 1e-3f) << "a kick at the foot";
  EXPECT_NEAR(glm::distance(sparkAt(1), V3(10, 2, 5)), 0.0f, 1e-3f) << "no left hand: the mid point";
  // With the mid point unset as well, the last fallback is the fighter's own position, (10, 0, 5).
  tracker->GetPoint("midPoint", frame).point = {0, 0};
  EXPECT_NEAR(glm::distance(sparkAt(0), V3(10, 0, 5)), 0.0f, 1e-3f) << "no point at all: the fighter";

  // The carried-body point falls back the same way.
  EXPECT_EQ(f.c->GetPickHandlePosition(), V3(128, 200, 0));
  // Here the result stays in sheet pixels, with no conversion to units. An unset mid point gave
  // (128, 200), and a set one is returned as it is.
  tracker->GetPoint("midPoint", frame).point = {130, 150};
  EXPECT_EQ(f.c->GetPickHandlePosition(), V3(130, 150, 0));

  for (qor::HitFX* s : engine::Object::FindObjectsOfType<qor::HitFX>()) s->gameObject()->SetActive(false);
  QorGFXS::CreateAttackHitFX(attack, d, 0);
  // The spark is placed at the end of the frame, so the attack can be destroyed between the
  // request and the placing. The request must then be dropped without using the attack.
  engine::Object::DestroyImmediate(attack);
  runner.Step(1);
  EXPECT_TRUE(engine::Object::FindObjectsOfType<qor::HitFX>().empty()) << "an attack gone by then shows nothing";
}

// ---- hit and ground effects --------------------------------------------------------------------

TEST_F(LooksTest, EveryEffectTemplateShowsASpriteAndHasTheClipsItPlays) {
  // An empty clip list is filled in later from the effect's own component, so the test follows the
  // names the template really plays.
  struct Case {
    const char* path;
    std::vector<std::string> clips;
  } cases[] = {{"HitFX", {"HitFX0", "HitFX1", "HitFX2", "HitFX3"}},
               {"FootStepFX_Sand", {}},
               {"FloorWindFX", {}},
               {"SmokeOnFloorFX_Small", {}},
               {"SmokeOnFloorFX_Big", {}},
               {"ExplosionFX", {}}};
  for (Case& k : cases) {
    engine::Object* tpl = engine::Resources::LoadTemplate(k.path);
    ASSERT_NE(tpl, nullptr) << k.path;
    engine::Object* o = engine::Object::Instantiate(tpl);
    runner.Step(1);
    // The puff draws on a child: FootStepPlayer scales the effect's root.
    auto* sprite = o->GetComponentInChildren<engine::Sprite>();
    auto* a = o->GetComponentInChildren<engine::SpriteAnimator>();
    ASSERT_TRUE(sprite && a) << k.path;
    EXPECT_NE(sprite->CurrentSprite(), nullptr) << k.path;
    EXPECT_EQ(sprite->collection()->path, "fighters/fx") << k.path << ": the generated effect sheet";
    if (auto* step = o->GetComponent<qor::FootStepFX>()) k.clips = step->animNames;
    if (auto* wind = o->GetComponent<qor::FloorWindFX>()) k.clips = {wind->animName};
    if (auto* boom = o->GetComponent<qor::ExplosionFX>()) k.clips = {boom->animName};
    // Without this check an effect that named no clip would pass, because the loop over its clips
    // would have nothing to test.
    ASSERT_FALSE(k.clips.empty()) << k.path;
    for (const std::string& clip : k.clips) EXPECT_TRUE(a->HasClip(clip)) << k.path << ": " << clip;
    if (o->GetComponent<qor::FootStepFX>()) {
      // A footstep scales the puff by 0.1 x (0.4 .. 1): its widest frame must still show as dust
      // at the feet (at 20 pixels a unit, at least ten screen pixels) and not a cloud.
      float widest = 0.0f;
      // Searching backwards from position 0 can match only at the start, so this takes the frames
      // whose names begin with the first clip's name and an underscore.
      for (const engine::SpriteDefinition& def : sprite->collection()->sprites)
        if (def.name.rfind(k.clips.front() + "_", 0) == 0) widest = std::max(widest, def.width());
      const float units = widest / sprite->collection()->pixelsPerUnit * sprite->transform().localScale().x;
      // The two bounds together limit the unscaled puff: units * 0.04 must reach 0.5 and units *
      // 0.1 may not pass 3, so its widest frame must measure between 12.5 and 30 units. At 20
      // pixels a unit the lower bound is the ten pixels named above.
      EXPECT_GE(units * 0.1f * 0.4f, 0.5f) << "smallest puff";
      EXPECT_LE(units * 0.1f * 1.0f, 3.0f) << "largest puff";
    }
  }
  // A missing sheet or sprite is reported as a warning and would not stop the loop, so the log is
  // checked as well.
  EXPECT_EQ(runner.log().Count("Sprite collection", engine::LogLevel::Warning), 0) << "sheets and sprites are there";
}

TEST_F(LooksTest, APuffPlaysOneOfItsClipsAndAnExplosionSwitchesOffUnlessItsClipLoops) {
  auto* puff = qor::PoolManager::instance()->Get<qor::FootStepFX>("FootStepFX_Sand");
  ASSERT_NE(puff, nullptr);
  // The pool hands the puff out already playing, so its clip can be read with no frame stepped.
  const auto* clip = puff->gameObject()->GetComponentInChildren<engine::SpriteAnimator>()->CurrentClip();
  ASSERT_NE(clip, nullptr);
  EXPECT_NE(std::find(puff->animNames.begin(), puff->animNames.end(), clip->name), puff->animNames.end());

  // Plays the named clip on a blast that starts out turned by one radian, and tells whether it is
  // still active a second later. The rotation must be back to identity, so the effect straightens
  // itself whatever it was spawned with.
  auto boom = [&](const char* clipName) {
    engine::Object* o = SpriteObject(engine::Object::Create("Boom"), "Blast");
    o->transform().SetRotation(glm::angleAxis(1.0f, V3(0, 0, 1)));
    o->AddComponent<qor::ExplosionFX>()->animName = clipName;
    o->SetActive(true);
    runner.StepSeconds(1.0);
    EXPECT_EQ(o->transform().rotation(), glm::identity<engine::Quaternion>());
    return o->activeSelf();
  };
  EXPECT_FALSE(boom("hit")) << "a clip played once switches it off";
  EXPECT_TRUE(boom("walk")) << "a looping clip never ends";
}

TEST_F(LooksTest, ASpawnerReleasesInsideItsBoxAtItsPaceAndNothingWithoutABox) {
  // This spawner has a template but no box, so it should release nothing. Anything it did release
  // would be counted in the total below and push it past 6.
  auto* none = engine::Object::Create("NoBox")->AddComponent<qor::SpawnerFX>();
  none->templates = {"FloorWindFX"};
  // Long-lived smoke for this count: none goes back to its pool to be placed again.
  engine::Resources::LoadTemplate("FloorWindFX")->GetComponent<qor::FloorWindFX>()->maxTime = 100.0f;
  engine::Object* o = engine::Object::Create("Spawner");
  o->transform().SetPosition({10, 0, 0});
  o->SetActive(false);
  auto* box = o->AddComponent<engine::BoxCollider>();
  // The bounds follow from the object at x = 10, the centre and half the size: x from 10 - 2 to 10
  // + 2, y from 1 - 1 to 1 + 1, z from -3 to 3.
  box->center = {0, 1, 0};
  box->size = {4, 2, 6};
  auto* s = o->AddComponent<qor::SpawnerFX>();
  s->templates = {"FloorWindFX", "NoSuchEffect"};
  // Equal limits take the randomness out of the pace, so the number of passes can be worked out
  // exactly.
  s->freq = {0.5f, 0.5f};
  o->SetActive(true);
  runner.Step(1);
  EXPECT_EQ(s->boxMin(), V3(8, 0, -3));
  EXPECT_EQ(s->boxMax(), V3(12, 2, 3));
  // Stops short of 3.0 s, where a seventh pass would fall due.
  runner.StepSeconds(2.9);
  // Six passes in 2.9 s (one at once, then every 0.5 s); those of the missing template place nothing.
  const int missing = runner.log().Count("NoSuchEffect", engine::LogLevel::Error) / 2;
  int placed = 0;
  for (qor::FloorWindFX* w : engine::Object::FindObjectsOfType<qor::FloorWindFX>()) {
    const V3 p = w->transform().position();
    EXPECT_TRUE(p.x >= 8 && p.x <= 12 && p.y >= 0 && p.y <= 2 && p.z >= -3 && p.z <= 3);
    ++placed;
  }
  EXPECT_GT(placed, 0);
  // Which template a pass picks is random, so only the sum is fixed. A pass with the missing name
  // logs two errors, hence the halving: 4 errors would mean 2 such passes and 4 effects placed.
  EXPECT_EQ(placed + missing, 6) << placed << " placed";
  o->SetActive(false);
  o->SetActive(true);
  // Counted after switching the spawner off and on. At the old pace 1.5 s would bring several more
  // passes, so an unchanged number shows that releasing does not resume.
  const std::size_t before = engine::Object::FindObjectsOfType<qor::FloorWindFX>().size();
  runner.StepSeconds(1.5);
  EXPECT_EQ(engine::Object::FindObjectsOfType<qor::FloorWindFX>().size(), before) << "not restarted";
  // The change was made on the loaded template itself, which later loads share, so the lifetime is
  // put back for the tests that follow.
  engine::Resources::LoadTemplate("FloorWindFX")->GetComponent<qor::FloorWindFX>()->maxTime = 1.0f;
}

}  // namespace
