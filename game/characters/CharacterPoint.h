#pragma once
#include <functional>

#include "engine/base/Event.h"

namespace qor {

/// A fighter's score, owned and advanced by its stats. Points earned by blows wait as pending points
/// and join the score, times the combo multiplier, once no more have come for a while.
class CharacterPoint {
 public:
  /// Seconds after the last addition at which pending points join the score.
  static constexpr float DUMP_ADDINGS_TO_CURRENT_POINT_TIME = 3.0f;

  /// A score listener: the sender and an amount of points.
  using POINTEVENT = std::function<void(CharacterPoint&, float)>;
  /// The events listeners subscribe POINTEVENTs to (Subscribe adds, Remove or the connection removes).
  using PointEvent = engine::Event<CharacterPoint&, float>;

  /// Raised by AddPoint with the amount added.
  PointEvent OnAddingPointsChanged;
  /// Raised at the join with the pending amount before the multiplier.
  PointEvent OnCurrentPointsChanged;
  /// Raised in every frame of the last second before the join, with the pending amount.
  PointEvent OnPreDumpToCurrentPoints;
  /// Raised right after the join with the (then empty) pending amount.
  PointEvent OnPostDumpToCurrentPoints;

  CharacterPoint() = default;
  CharacterPoint(const CharacterPoint&) = delete;
  CharacterPoint& operator=(const CharacterPoint&) = delete;

  /// The score.
  [[nodiscard]] float currentPoints() const { return _currentPoints; }
  /// Points waiting to join the score.
  [[nodiscard]] float addingPoints() const { return _addingPoints; }
  /// The combo multiplier the next join applies.
  [[nodiscard]] float mulFactor() const { return _mulFactor; }
  /// Seconds left until the join (runs on below 0 while nothing is pending).
  [[nodiscard]] float addingTimer() const { return _addingTimer; }

  /// Adds `pointsToAdd` x 100 pending points and restarts the wait for the join.
  void AddPoint(float pointsToAdd);
  /// Raises the combo multiplier of the next join.
  void AddMulFactor(float mulToAdd) { _mulFactor += mulToAdd; }
  /// The per-frame step: runs the timer down, warns in the last second and joins when it runs out.
  void Update();
  /// Moves the pending points, times the multiplier, into the score; resets pending and multiplier.
  void DumpAddingPointsToCurrentPoint();

 private:
  float _currentPoints = 0.0f;
  float _addingPoints = 0.0f;
  float _mulFactor = 1.0f;
  float _addingTimer = 0.0f;
};

}  // namespace qor
