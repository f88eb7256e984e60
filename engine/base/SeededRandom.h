#pragma once
#include <array>
#include <cstdint>

namespace engine {

/// A seeded generator reproducing the classic runtime's subtractive generator (Knuth's method in
/// the Numerical Recipes form) number for number, for game code whose results depend on the exact
/// sequence a seed gives (shuffles replayed on every play of a level). Independent of Random.
class SeededRandom {
 public:
  /// Seeds the table from seed; negative seeds use their absolute value (INT32_MIN as INT32_MAX).
  explicit SeededRandom(std::int32_t seed);

  /// A draw in 0..2147483646.
  [[nodiscard]] std::int32_t Next();
  /// A draw in 0..maxExclusive - 1 (0 when maxExclusive is 0; a negative bound logs an error and gives 0).
  [[nodiscard]] std::int32_t Next(std::int32_t maxExclusive);
  /// A draw in min..maxExclusive - 1 (min when they are equal; min > maxExclusive logs an error and
  /// gives min). Spans wider than INT32_MAX use two draws, as the classic generator does.
  [[nodiscard]] std::int32_t Next(std::int32_t min, std::int32_t maxExclusive);
  /// A double in 0..1, 1 excluded.
  [[nodiscard]] double NextDouble();
  /// The underlying uniform sample in 0..1, 1 excluded (what Next(n) scales).
  [[nodiscard]] double Sample();

 private:
  std::int32_t InternalSample();
  double SampleForLargeRange();

  std::array<std::int32_t, 56> seedArray_{};
  int inext_ = 0;
  int inextp_ = 21;
};

}  // namespace engine
