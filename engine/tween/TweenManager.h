#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

/// Runs every tween in Engine::Phase::Tweens, in creation order (overlapping tweens are not killed
/// for each other: the later one writes last). A tween made from a callback while tweens update
/// starts with the next update. The engine owns it as a service.
class TweenManager {
 public:
  explicit TweenManager(std::uint32_t seed = 0);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The current engine's manager, or nullptr when the tween module is not installed.
  [[nodiscard]] static TweenManager* Current();

  /// Takes a new tween and returns its handle.
  Tween Add(std::unique_ptr<detail::TweenCore> core);

  /// One update with the frame's deltas (what the phase hook calls with Time's values).
  void Update(float scaledDelta, float unscaledDelta);

  /// Kills every tween whose target is `target`; with `complete`, each writes its end and completes.
  /// Returns how many were killed.
  int Kill(LifeToken target, bool complete = false);
  /// Kills every tween.
  int KillAll(bool complete = false);
  /// True when a live tween has this target.
  [[nodiscard]] bool IsTweening(LifeToken target) const;
  /// Live tweens.
  [[nodiscard]] std::size_t ActiveCount() const;

  /// The tween behind a handle id (nullptr when it is gone).
  [[nodiscard]] detail::TweenCore* Find(std::uint64_t id) const;
  /// Ends one tween now (Tween::Kill calls this).
  void KillTween(detail::TweenCore& t, bool complete);
  /// The random source shakes draw from (seeded by the engine's seed).
  [[nodiscard]] std::mt19937& random() { return random_; }
  /// Restarts the shakes' random source from the seed (a new scene shakes as it would in a fresh
  /// engine, whatever the scenes before shook; seed 0 draws a new one).
  void RestartRandom();

 private:
  void Step(detail::TweenCore& t, double delta);
  void StartIfNeeded(detail::TweenCore& t);
  void ApplyAt(detail::TweenCore& t, int cycle, double position);
  void ApplyFinal(detail::TweenCore& t);
  void Finish(detail::TweenCore& t, bool stepComplete);
  void Call(detail::TweenCore& t, const std::function<void()>& fn, const char* what);
  [[nodiscard]] bool OwnersAlive(const detail::TweenCore& t) const;
  void Sweep();

  std::vector<std::unique_ptr<detail::TweenCore>> tweens_;
  std::vector<std::unique_ptr<detail::TweenCore>> pending_;
  std::unordered_map<std::uint64_t, detail::TweenCore*> byId_;
  std::uint64_t nextId_ = 1;
  bool updating_ = false;
  std::uint32_t seed_ = 0;
  std::mt19937 random_;
};

}  // namespace engine
