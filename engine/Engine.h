#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class World;
class TypeRegistry;
class RoutineScheduler;
class SceneManager;

struct EngineConfig {
  /// Fixed frame time, null audio, scripted input, offscreen or null renderer.
  bool headless = true;
  /// A renderer that draws nothing (tests that do not draw); otherwise a GL context.
  bool nullRenderer = true;
  /// The null renderer still sorts, batches and records its draw calls as the GL one would, for
  /// tests of drawing that read them; without this it only marks what is in view, which is all a
  /// headless frame needs (building the lists was a third of such a frame).
  bool nullRendererDrawLists = false;
  /// Seconds per frame in headless runs.
  double fixedFrameTime = 1.0 / 60.0;
  std::filesystem::path contentDir = "content";
  /// What content/tools generated at build time (searched after contentDir).
  std::filesystem::path generatedDir = QOR_GENERATED_DIR;
  /// Seed of the global random source; 0 picks one from the clock.
  std::uint32_t seed = 0;
  /// Input script for the scripted device (headless runs that play).
  std::string inputScript;
  /// Writes the frame `screenshotFrame` as a PNG to this file (empty: none).
  std::string screenshotPath;
  int screenshotFrame = 1;
  /// Module set-up: registers the modules' types and installs their services and hooks.
  /// Tests of one module install only that module; WithAllModules (engine/Modules.h) sets both.
  std::function<void(TypeRegistry&)> registerTypes;
  std::function<void(class Engine&)> install;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
};

/// The frame loop and its parts. One engine exists at a time; modules hook into the loop's phases.
class Engine {
 public:
  enum class Phase {
    Input,            ///< poll devices
    PhysicsStep,      ///< once per fixed step, after FixedUpdate: step and contact dispatch
    Tweens,           ///< after routines and invokes
    Navigation,       ///< agents move and clamp to the mesh
    Animation,        ///< sprite animators advance and deliver frame events
    AfterLateUpdate,  ///< attached sounds take their objects' positions
    Render,           ///< every camera by depth, image effects, post-render passes
    Gui,              ///< the immediate-mode GUI
    Present,          ///< swap buffers
    EndOfFrame,       ///< after end-of-frame routines, before the scene load
    SceneLoaded,      ///< a loaded scene's objects are awake, before its first frame: load what it needs
    SceneStarting,    ///< the old scene is torn down, the new one not built yet: drop what the old one left
    Count
  };

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine* Current();

  /// One frame of `unscaledDelta` seconds (headless runs pass the fixed frame time).
  void Frame(double unscaledDelta);
  /// One frame at the configured fixed frame time.
  void Step() { Frame(config_.fixedFrameTime); }

  /// Called by the scene manager once a loaded scene's objects are awake: runs the SceneLoaded hooks,
  /// so that work a level needs is done behind the loading screen and no play frame pays for it.
  void SceneBuilt() { RunHooks(Phase::SceneLoaded); }
  /// Called by the scene manager between the old scene's teardown and the new one's build: a scene
  /// starts as it would in a fresh engine, whatever the scene before left. The clock runs at normal
  /// speed with the fixed steps counted from zero (no slow motion or sped-up chase carried over, no
  /// phase of the old scene's physics steps), then the SceneStarting hooks drop what the modules kept.
  void SceneStarting();

  /// Adds a phase hook; lower `order` runs first within a phase.
  void AddHook(Phase phase, std::function<void()> fn, int order = 0);

  template <typename T>
  T& AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    services_.push_back({std::type_index(typeid(T)), std::shared_ptr<void>(std::move(service))});
    serviceIndex_[std::type_index(typeid(T))] = services_.back().ptr.get();
    return ref;
  }
  template <typename T>
  [[nodiscard]] T* GetService() const {
    auto it = serviceIndex_.find(std::type_index(typeid(T)));
    return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  [[nodiscard]] const EngineConfig& config() const { return config_; }
  [[nodiscard]] World& world() { return *world_; }
  [[nodiscard]] RoutineScheduler& routines() { return *routines_; }
  [[nodiscard]] SceneManager& scenes() { return *scenes_; }
  [[nodiscard]] long frames() const { return frames_; }

 private:
  void RunHooks(Phase p);
  EngineConfig config_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  struct Hook {
    int order;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_[static_cast<int>(Phase::Count)];
  struct Service {
    std::type_index type;
    std::shared_ptr<void> ptr;
  };
  std::vector<Service> services_;
  std::unordered_map<std::type_index, void*> serviceIndex_;
  double fixedAccumulator_ = 0;
  long frames_ = 0;
};

}  // namespace engine
