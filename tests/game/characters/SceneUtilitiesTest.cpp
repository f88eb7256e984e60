/*
 * Builds small scenes in code or from JSON text, steps a simulated runner, and checks what the
 * scene helper components did to their objects. Most tests follow one path: create objects, set
 * the component's fields, advance frames or seconds, then compare transforms, speeds or active
 * flags. The objects and the fixture's runner share one scene, so whatever a test creates keeps
 * running while later steps advance. The last two tests cover the data side, first loading curves
 * from scene text and then looking the curve fields up by name in the type registry.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Transform.h"
#include "game/characters/SceneUtilities.h"
#include "game/characters/Scroller.h"
#include "tests/game/characters/FighterFixture.h"

using V3 = engine::Vector3;

namespace {

using SceneUtilities = qortest::FighterTest;

// The returned pointer is a plain handle that the tests never delete. The position is set before
// the caller adds a component, so a mover that works relative to its start already finds the right
// one.
engine::Object* Make(const std::string& name, const V3& pos = V3(0.0f)) {
  engine::Object* o = engine::Object::Create(name);
  o->transform().SetPosition(pos);
  return o;
}

// Runs a table of cases: each builder sets its scene up and returns a closure that is evaluated
// one simulated second later. Nothing is destroyed between cases, so objects of earlier cases are
// still there and names must stay distinct, above all the one looked up with Find.
TEST_F(SceneUtilities, EachMovesOrSwitchesItsObjects) {
  struct Case {
    const char* name;
    std::function<std::function<bool()>(engine::testing::Runner&)> build;  // set up, then the check after 1 s
  };
  const Case cases[] = {
      {"tile scroller wraps at the tile width and never shows more",
       [](engine::testing::Runner&) {
         auto* t = Make("Strip")->AddComponent<qor::TileScroller>();
         t->speed = 4;
         t->tileWidth = 10;
         return
             [t] { return t->offset <= 10.0f && t->offset >= 0.0f && t->transform().localPosition().x == t->offset; };
       }},
      {"sync position copies only the constrained axes",
       [](engine::testing::Runner&) {
         engine::Object* src = Make("Src", {3, 4, 5});
         engine::Object* dst = Make("Dst", {-1, -1, -1});
         auto* s = Make("Sync")->AddComponent<qor::SyncPosition>();
         s->source = src;
         s->target = dst;
         s->constraints = {1, 0, 1};
         s->offset = {1, 1, 1};
         // Source plus offset is (4, 5, 6); the zero y constraint leaves the target's own -1 in
         // place.
         return [dst] { return dst->transform().position() == V3(4, -1, 6); };
       }},
      {"scroller layers follow the camera x by their factor",
       [](engine::testing::Runner&) {
         auto* s = Make("Scroller")->AddComponent<qor::Scroller>();
         engine::Object* far = Make("Far", {2, 0, 0});
         engine::Object* near = Make("Near", {2, 0, 0});
         // Each layer shifts from its start by x times its factor: 2 + 10 * 0.5 = 7 for this one,
         // 2 + 10 * 1 = 12 for the next.
         s->layers.push_back({far, 0.5f, {}});
         s->layers.push_back({near, 1.0f, {}});
         s->x = 10;
         return
             [far, near] { return far->transform().position().x == 7.0f && near->transform().position().x == 12.0f; };
       }},
      {"circular mover stays on its ellipse",
       [](engine::testing::Runner&) {
         auto* c = Make("Ship", {1, 1, 0})->AddComponent<qor::CircularMover>();
         c->ampMul = {2, 1, 0};
         return [c] {
           const V3 o = c->offset();
           // With amplitudes 2 and 1 the ellipse is x²/4 + y² = 1, so the 4 is the x amplitude
           // squared and must change with ampMul. The second half checks that the offset is added
           // to the starting position (1, 1, 0).
           return std::abs(o.x * o.x / 4.0f + o.y * o.y - 1.0f) < 1e-3f &&
                  c->transform().localPosition() == V3(1, 1, 0) + o;
         };
       }},
      {"a platform toggle that is off for this platform removes its object",
       [](engine::testing::Runner&) {
         auto* p = Make("ConsoleOnly")->AddComponent<qor::PlatformToggle>();
         p->PC = false;
         p->callOn = qor::PlatformToggle::CALL_ON::START;
         return [] { return engine::Object::Find("ConsoleOnly") == nullptr; };
       }},
  };
  for (const Case& k : cases) {
    auto check = k.build(runner);
    runner.StepSeconds(1.0);
    EXPECT_TRUE(check()) << k.name;
  }
}

TEST_F(SceneUtilities, TileScrollerRampsItsSpeedAndStopsWithoutDuration) {
  auto* t = Make("Sky")->AddComponent<qor::TileScroller>();
  t->speed = 4;
  t->tileWidth = 100;
  runner.Step(1);
  t->ChangeSpeed(8, 2);
  runner.StepSeconds(1.0);
  // Halfway through a two-second ramp from 4 to 8 the speed is about 6; the tolerance absorbs
  // frame rounding.
  EXPECT_NEAR(t->speed, 6.0f, 0.1f);
  // Brings the total to 2.2 s, past the end of the ramp, so the speed must rest at exactly 8
  // without overshooting.
  runner.StepSeconds(1.2);
  EXPECT_FLOAT_EQ(t->speed, 8.0f);
  EXPECT_FALSE(t->changingSpeed());
  t->ChangeSpeed(3, 0);
  // A zero duration stops the scroller: the requested 3 is not taken over.
  EXPECT_EQ(t->speed, 0.0f);
}

TEST_F(SceneUtilities, TicTacShowsExactlyOneAtATime) {
  engine::Object* host = Make("Lights");
  // The host stays inactive until its lamps and delay are set, so the component first becomes
  // active with a complete list.
  host->SetActive(false);
  auto* tt = host->AddComponent<qor::TicTac>();
  std::vector<engine::Object*> lamps;
  for (int i = 0; i < 3; ++i) {
    lamps.push_back(Make("Lamp" + std::to_string(i)));
    tt->objs.emplace_back(lamps.back());
  }
  tt->delay = 0.25f;
  host->SetActive(true);
  int seen = 0;
  for (int f = 0; f < 60; ++f) {
    runner.Step(1);
    int on = 0;
    for (engine::Object* l : lamps) on += l->activeSelf() ? 1 : 0;
    EXPECT_EQ(on, 1) << "frame " << f;
    // Remembers whether the second lamp was ever lit. Without this, a component that stayed on the
    // first lamp for all 60 frames would still pass the count.
    seen |= lamps[1]->activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(seen, 1);
}

TEST_F(SceneUtilities, ScrollRecyclerJumpsARendererThatLeftTheView) {
  engine::Object* back = Make("Back", {0, 0, 10});
  engine::Object* front = Make("Front", {0, 0, 2});
  auto addTile = [](engine::Object* layer, float x) {
    engine::Object* tile = qortest::Child(layer, "Tile");
    tile->transform().SetPosition({x, 0, layer->transform().position().z});
    tile->AddComponent<engine::MeshRenderer>()->SetQuad({4, 4});  // half width 2
    return tile;
  };
  engine::Object* behind = addTile(back, -32.5f);  // left of 0 - 30 - 2: recycled
  engine::Object* inView = addTile(front, -31.5f);
  auto* r = Make("Recycler")->AddComponent<qor::ScrollRecycler>();
  r->layers = {back, front};
  // Zero speed and zero parallax leave the recycling jump as the only thing that can move a tile.
  r->speed = 0;
  r->parallaxFactor = 0;
  runner.Step(2);
  // The jump is the half width plus 92, which puts the tile at 61.5. The other tile, at -31.5, is
  // still right of the -32 limit and must not move.
  EXPECT_FLOAT_EQ(behind->transform().position().x, -32.5f + 2.0f + 92.0f);
  EXPECT_FLOAT_EQ(inView->transform().position().x, -31.5f);
}

}  // namespace

namespace {

// Returns the activated roots, or an empty list when the text doesn't parse, so callers must check
// the size before indexing. The file name is only a label here, since the text comes from the
// argument; the test below looks for it in the logged errors.
std::vector<engine::Object*> LoadScene(const std::string& text) {
  nlohmann::json doc;
  if (!engine::SceneLoader::Parse(text, "curves.json", doc)) return {};
  auto roots = engine::SceneLoader::Build(doc, "curves.json", false);
  engine::SceneLoader::Activate(roots);
  return roots;
}

// Feeds three curve notations through the loader: plain pairs, an object with keys and a wrap
// mode, and a list of key objects. The third object's second key has a time but no value, yet all
// three roots must still be built.
TEST_F(SceneUtilities, SceneDataSetsCurvesAndAMalformedOneKeepsTheDefault) {
  auto roots = LoadScene(R"({"objects": [
    {"name": "Pulse", "components": [{"type": "ScaleAnimationCurve", "mul": 2,
       "animCurve": [[0, 1], [1, 3]]}]},
    {"name": "Glow", "components": [{"type": "SpriteColorTremble",
       "trembleNoise": {"keys": [[0, 0], [1, 1]], "postWrap": "Loop"},
       "fadeOutCurve": [{"time": 0, "value": 0.25, "out": "step"}, {"time": 1, "value": 1}]}]},
    {"name": "Broken", "components": [{"type": "ScaleAnimationCurve", "animCurve": [[0, 1], [0.5]]}]}
  ]})");
  ASSERT_EQ(roots.size(), 3u);
  runner.StepSeconds(0.5);
  // The component evaluates the curve the file gave: scale = mul x curve at its time.
  auto* pulse = roots[0]->GetComponent<qor::ScaleAnimationCurve>();
  ASSERT_EQ(pulse->animCurve.length(), 2);
  const float scale = pulse->transform().localScale().x;
  // The curve runs from 1 to 3 and mul is 2, so a scale strictly between 2 and 6 proves that both
  // were applied, whatever the interpolation between the keys.
  EXPECT_GT(scale, 2.0f) << "halfway up the curve, times mul (without the curve it would be 0)";
  EXPECT_LT(scale, 6.0f);
  auto* glow = roots[1]->GetComponent<qor::SpriteColorTremble>();
  EXPECT_EQ(glow->trembleNoise.postWrapMode, engine::CurveWrapMode::Loop);
  // The first key leaves with a step, so its 0.25 holds until the key at time 1 instead of
  // blending towards 1.
  EXPECT_FLOAT_EQ(glow->fadeOutCurve.Evaluate(0.5f), 0.25f);
  // The broken curve is named with its place and the component keeps its default (empty) curve.
  EXPECT_TRUE(runner.log().Contains("curves.json", engine::LogLevel::Error));
  // Key numbers count from zero, so key 1 is the incomplete [0.5].
  EXPECT_TRUE(runner.log().Contains("(ScaleAnimationCurve).animCurve: key 1:", engine::LogLevel::Error));
  // One bad key rejects the whole curve: the valid first key is not kept either.
  EXPECT_EQ(roots[2]->GetComponent<qor::ScaleAnimationCurve>()->animCurve.length(), 0);
}

// Looks types and fields up by their string names, so renaming one without updating this table
// fails here. The ASSERTs end the test at the first missing entry, before a null pointer is used,
// while a wrong kind is reported and the loop goes on.
TEST_F(SceneUtilities, EveryCurveOfTheSceneComponentsIsAField) {
  const std::pair<const char*, const char*> fields[] = {
      {"ScaleAnimationCurve", "animCurve"}, {"SpriteColorTremble", "trembleNoise"},
      {"SpriteColorTremble", "fadeOutCurve"}, {"RTT2", "fadeCurve"},
      {"RTT2", "timeCurve"}, {"KSPowerupExplosion", "AlphaCurve"}};
  for (const auto& [type, field] : fields) {
    const engine::TypeInfo* t = engine::TypeRegistry::Get().Find(type);
    ASSERT_NE(t, nullptr) << type;
    const engine::FieldInfo* f = t->FindField(field);
    ASSERT_NE(f, nullptr) << type << "." << field;
    EXPECT_EQ(f->type.kind, engine::FieldKind::Curve) << type << "." << field;
  }
}

}  // namespace
