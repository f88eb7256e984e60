// The menus' fade darkens the menu it leaves, never the character selection it leads into: the
// selection shows at once over the fading menu and keeps its brightness when the menu root (and its
// fade quad) goes away. Read from the frame's draw calls, in order (null renderer with draw lists).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ScriptedDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuTemp.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

engine::EngineConfig WithDrawLists() {
  engine::EngineConfig cfg = qortest::GameConfig();
  cfg.nullRendererDrawLists = true;
  return cfg;
}

// Renderers drawn before and after the fade quad by the menu's camera in the last frame; -1 before
// when the quad was not drawn.
struct AroundTheFade {
  int before = -1;
  int after = 0;
};

AroundTheFade DrawsAroundTheFade() {
  AroundTheFade out;
  int seen = 0;
  bool fadeDrawn = false;
  for (const engine::DrawRecord& d : engine::Graphics::lastFrameDraws()) {
    if (d.blit || d.camera != "Main Camera") continue;
    if (d.material.rfind("MenuFade", 0) == 0) {  // the quad's own instance of the material
      fadeDrawn = true;
      out.before = seen;
      continue;
    }
    if (fadeDrawn)
      out.after += d.renderers;
    else
      seen += d.renderers;
  }
  return out;
}

// Renderers under the object that are on this frame (the fade quad excluded).
int ActiveRenderers(engine::Object* root, const engine::Renderer* except) {
  int n = 0;
  for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(false))
    if (r != except && r->isActiveAndEnabled()) ++n;
  return n;
}

struct Case {
  const char* scene;
};

class MenuFadeOrder : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(MenuFadeOrder, TheFadeCoversTheMenuAndLeavesTheSelectionLit) {
  qortest::Services services(WithDrawLists());
  engine::testing::Runner& runner = services.runner;
  ASSERT_TRUE(runner.engine().scenes().LoadNow(GetParam().scene));
  runner.Step(3);
  engine::Object* root = nullptr;
  engine::Object* selection = nullptr;
  engine::Renderer* quad = nullptr;
  if (qor::MainMenu* m = qor::MainMenu::instance()) {
    root = m->gameObject();
    selection = m->characterSelector.Get();
    quad = m->screenQuad.Get();
  } else if (auto* t = engine::Object::FindObjectOfType<qor::MenuTemp>()) {
    root = t->gameObject();
    selection = t->characterSelector.Get();
    quad = t->screenQuad.Get();
  }
  ASSERT_TRUE(root && selection && quad);

  auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
  keys->PressKey(engine::KeyCode::Return);  // the first entry: into the character selection
  runner.Step();
  keys->ReleaseKey(engine::KeyCode::Return);
  runner.Step(10);
  ASSERT_TRUE(selection->activeSelf());
  ASSERT_TRUE(root->activeSelf()) << "still fading";
  const AroundTheFade mid = DrawsAroundTheFade();
  ASSERT_GE(mid.before, 0) << "the fade quad is drawn while it fades";
  EXPECT_LE(mid.before, ActiveRenderers(root, quad)) << "only the menu's own pictures are under the fade";
  EXPECT_GT(mid.after, 0) << "the character selection is drawn over the fade";

  runner.StepSeconds(1.5);
  ASSERT_FALSE(root->activeSelf()) << "the selection runs alone";
  const AroundTheFade done = DrawsAroundTheFade();
  EXPECT_EQ(done.before, -1) << "the fade went with the menu root";
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuFadeOrder, ::testing::Values(Case{"MENU"}, Case{"MENUTEMP"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.scene); });
