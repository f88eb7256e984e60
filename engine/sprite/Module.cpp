#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/Font.h"
#include "engine/sprite/SpriteCollection.h"
#include "engine/sprite/SpriteJson.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"

namespace engine {
void RegisterSpriteKinds(TypeRegistry& reg);
void RegisterTextKinds(TypeRegistry& reg);
}

namespace engine::sprite {

namespace {
// The sprite files of a freshly loaded scene, sleeping objects included (an enemy group wakes its
// thugs later), are read now, behind the loading screen, rather than in the frame that wakes them.
// A file that is not there is left to the component's own load, which says so once.
void WarmUp() {
  for (auto* a : Object::FindObjectsOfType<SpriteAnimator>(true))
    if (!a->libraryPath.empty() && Resources::FindFile(a->libraryPath, {".json"}))
      Resources::Load<SpriteAnimationLibrary>(a->libraryPath);
  // A sprite decodes its collection's sheet when it wakes, unless that is done now.
  for (auto* s : Object::FindObjectsOfType<BaseSprite>(true))
    if (!s->collectionPath.empty() && Resources::FindFile(s->collectionPath, {".json"}))
      if (auto c = SpriteCollection::Load(s->collectionPath)) (void)c->material();
}
}  // namespace

void RegisterTypes(TypeRegistry& reg) {
  RegisterSpriteKinds(reg);
  SpriteAnimator::Register(reg);
  RegisterTextKinds(reg);
}

void Install(Engine& engine) {
  Resources::RegisterLoader<SpriteCollection>(
      [](const std::string& path) { return SpriteCollection::LoadFromResources(path); });
  Resources::RegisterLoader<SpriteAnimationLibrary>(
      [](const std::string& path) { return SpriteAnimationLibrary::LoadFromResources(path); });
  Resources::RegisterLoader<Font>([](const std::string& path) { return Font::LoadFromResources(path); });
  spritejson::LoadersRegistered() = true;
  // Animators advance after Update and the routines, before LateUpdate.
  engine.AddHook(Engine::Phase::Animation, [] { SpriteAnimator::AdvanceAll(Time::deltaTime()); });
  // Texts whose font atlas grew get their UVs again before anything draws.
  engine.AddHook(Engine::Phase::Render, [] { TextMeshBase::RefreshAll(); }, -100);
  engine.AddHook(Engine::Phase::SceneLoaded, &WarmUp);
}

}  // namespace engine::sprite
