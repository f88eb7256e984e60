/*
 * Keeps one recorded pool manager and gives pooled objects their timed on-off cycle. An inactive
 * object counts as free, so one that times out returns to its pool just by switching off. A
 * separate holder survives scene loads and maps child names to objects.
 */
#include "game/core/PoolManager.h"

#include <cxxabi.h>

#include "engine/time/Time.h"

namespace qor {

std::string detail::PoolTypeName(const std::type_info& t) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : t.name();
  std::free(demangled);
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

PoolManager* PoolManager::instance() {
  if (PoolManager* p = _instance.Get()) return p;
  PoolManager* found = nullptr;
  if (engine::Object* o = engine::Object::Find("_POOL")) found = o->GetComponent<PoolManager>();
  if (!found) found = engine::Object::Create("_POOL")->AddComponent<PoolManager>();
  _instance = found;
  return found;
}

void PoolManager::OnDestroy() {
  // Only the recorded manager clears the reference; destroying another one must leave it alone.
  if (_instance.Get() == this) _instance.Reset();
}

IPoolable* TimePoolable::PullFromPool() {
  gameObject()->SetActive(true);
  _time = 0;
  return this;
}

IPoolable* TimePoolable::PushInPool() {
  gameObject()->SetActive(false);
  return this;
}

void TimePoolable::Update() {
  // With maxTime 1 and frames of 0.5 s, the time reaches 1.5 in the third update and the fourth
  // switches off.
  if (_time > maxTime) PushInPool();
  else _time += engine::Time::deltaTime();
}

engine::Object* PoolPreloader::Load(const std::string& name) {
  auto it = preloadedSceneObjects.find(name);
  return it == preloadedSceneObjects.end() ? nullptr : it->second.Get();
}

void PoolPreloader::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  // Children sharing a name overwrite each other, so the last one wins.
  for (engine::Transform* child : transform().children())
    preloadedSceneObjects[child->gameObject()->name] = child->gameObject();
}

}  // namespace qor
