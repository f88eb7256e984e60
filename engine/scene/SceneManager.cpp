/*
 * Loads scenes by name, holding one pending request at a time and swapping the world over when
 * that request is applied. The static load calls find the file and store a request in the current
 * manager; ApplyPending later takes the parsed document, unloads the old scene, then builds and
 * activates the new one. A file that is missing or does not parse leaves the running scene
 * untouched. LoadNow goes through the same path, but applies its request at once.
 */
#include "engine/scene/SceneManager.h"

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Set by the newest manager. The static load calls dereference it, so a manager must exist before
// they are used.
SceneManager* g_scenes = nullptr;

struct Parsed {
  bool ok = false;
  nlohmann::json doc;
};

// Runs on a worker thread for async requests and on the applying thread otherwise, so it must stay
// clear of the world and its objects.
Parsed ParseFile(const std::filesystem::path& file, const std::string& display) {
  Parsed p;
  auto text = Resources::ReadText(file);
  if (!text) {
    Log::Errorf("Scene file '{}' cannot be read", display);
    return p;
  }
  p.ok = SceneLoader::Parse(*text, display, p.doc);
  return p;
}
}  // namespace

struct SceneManager::Impl {
  std::string active;
  struct Request {
    std::string name;
    std::filesystem::path file;
    std::shared_ptr<AsyncOperation> op;
    std::optional<std::future<Parsed>> parsing;
    bool reportFailure = true;  // LoadNow answers with its result instead
  };
  std::optional<Request> pending;
  bool lastLoadOk = false;
};

SceneManager::SceneManager() : impl_(std::make_unique<Impl>()) { g_scenes = this; }
SceneManager::~SceneManager() {
  // A worker may still be parsing; its result is dropped, but the thread has to finish first.
  if (impl_->pending && impl_->pending->parsing) impl_->pending->parsing->wait();
  if (g_scenes == this) g_scenes = nullptr;
}

SceneManager& SceneManager::Current() { return *g_scenes; }

bool SceneManager::SceneExists(const std::string& name) {
  return Resources::FindFile("scenes/" + name, {".json"}).has_value();
}

Event<const std::string&>& SceneManager::onLoading() {
  static Event<const std::string&> event;
  return event;
}

Event<const std::string&>& SceneManager::onLoadFailed() {
  static Event<const std::string&> e;
  return e;
}

void SceneManager::LoadScene(const std::string& name) {
  auto file = Resources::FindFile("scenes/" + name, {".json"});
  if (!file) {
    Log::Errorf("Scene '{}' couldn't be loaded: no scene file holds it", name);
    onLoadFailed().Raise(name);
    return;
  }
  Impl& impl = *Current().impl_;
  // Overwrites a request still waiting, so the last load asked for in a frame wins.
  impl.pending = Impl::Request{name, *file, std::make_shared<AsyncOperation>(), std::nullopt};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  auto file = Resources::FindFile("scenes/" + name, {".json"});
  if (!file) {
    Log::Errorf("Scene '{}' couldn't be loaded: no scene file holds it", name);
    // Completed on failure too, so code waiting on the operation does not hang; done does not mean
    // loaded.
    op->Complete();
    onLoadFailed().Raise(name);
    return op;
  }
  Impl& impl = *Current().impl_;
  std::string display = "scenes/" + name + ".json";
  std::filesystem::path path = *file;
  // The lambda copies path and display because it outlives this call.
  impl.pending = Impl::Request{name, path, op, std::async(std::launch::async, [path, display] { return ParseFile(path, display); })};
  op->SetProgress(0.1f);
  return op;
}

std::string SceneManager::activeSceneName() { return g_scenes ? g_scenes->impl_->active : std::string(); }

void SceneManager::ApplyPending(bool joinAsync) {
  if (!impl_->pending) return;
  Impl::Request& req = *impl_->pending;
  Parsed parsed;
  const std::string display = "scenes/" + req.name + ".json";
  if (req.parsing) {
    // A zero wait only polls: an unfinished parse leaves the request pending for a later call.
    if (!joinAsync && req.parsing->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    parsed = req.parsing->get();
  } else {
    parsed = ParseFile(req.file, display);
  }
  // These are copied out because req dangles after the reset. Resetting before any event is raised
  // lets a handler queue another load without it being wiped here.
  auto op = req.op;
  std::string name = req.name;
  const bool report = req.reportFailure;
  impl_->pending.reset();
  impl_->lastLoadOk = parsed.ok;
  if (!parsed.ok) {
    Log::Errorf("Scene '{}' was not loaded; the current scene stays", name);
    op->Complete();
    if (report) onLoadFailed().Raise(name);
    return;
  }
  onLoading().Raise(name);
  World& w = World::Current();
  w.UnloadScene();
  if (Engine* engine = Engine::Current()) engine->SceneStarting();
  // Set before building, so an Awake that asks for the active scene gets the new name.
  impl_->active = name;
  // All roots exist before the first is activated, so an Awake can already find objects of later
  // roots.
  auto roots = SceneLoader::Build(parsed.doc, display, false);
  SceneLoader::Activate(roots);
  if (Engine* engine = Engine::Current()) engine->SceneBuilt();
  op->Complete();
  Log::Infof("Scene '{}' loaded", name);
}

bool SceneManager::LoadNow(const std::string& name) {
  auto file = Resources::FindFile("scenes/" + name, {".json"});
  if (!file) {
    Log::Errorf("Scene '{}' couldn't be loaded: no scene file holds it", name);
    return false;
  }
  // Replaces any queued request; the final false keeps a parse failure off onLoadFailed.
  impl_->pending = Impl::Request{name, *file, std::make_shared<AsyncOperation>(), std::nullopt, false};
  ApplyPending(true);
  return impl_->lastLoadOk;
}

}  // namespace engine
