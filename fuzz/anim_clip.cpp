// Keyframe animation clips (content/animations/): read, then sampled over and past their length on
// a small object tree (the root, a child, a child of it with a sprite renderer for the tints).
#include <array>

#include "engine/Modules.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"
#include "fuzz/FuzzSupport.h"

namespace {

engine::Object* Rig() {
  using engine::Object;
  Object* root = Object::Create("Door");
  Object* light = Object::Create("Light");
  Object* glow = Object::Create("Glow");
  light->transform().SetParent(&root->transform());
  glow->transform().SetParent(&light->transform());
  glow->AddComponent<engine::SpriteRenderer>();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::testing::Runner* runner = [] {
    auto cfg = engine::testing::Runner::DefaultConfig();
    cfg.install = &engine::anim::Install;
    cfg.registerTypes = &engine::anim::RegisterTypes;
    return new engine::testing::Runner(cfg);
  }();
  static engine::Object* root = Rig();
  (void)runner;
  qor_fuzz::Quiet();
  auto clip = engine::AnimationClip::FromJson(std::string(qor_fuzz::Text(data, size)), "fuzz/clip.json");
  if (!clip) return 0;
  const float length = clip->length;
  for (float t : std::array<float, 6>{-1.0f, 0.0f, 0.37f, length * 0.5f, length, length * 2.5f + 0.1f})
    clip->Sample(*root, clip->WrapTime(t));
  return 0;
}
