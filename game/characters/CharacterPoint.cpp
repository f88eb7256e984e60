/*
 * Earned points gather in a pending pot, and Update pays the pot into the score once the timer,
 * restarted by each addition, drops below zero.
 */
#include "game/characters/CharacterPoint.h"

#include "engine/time/Time.h"

namespace qor {

void CharacterPoint::AddPoint(float pointsToAdd) {
  const float amount = pointsToAdd * 100.0f;
  _addingPoints += amount;
  OnAddingPointsChanged.Raise(*this, amount);
  _addingTimer = DUMP_ADDINGS_TO_CURRENT_POINT_TIME;
}

void CharacterPoint::Update() {
  _addingTimer -= engine::Time::deltaTime();
  if (_addingPoints <= 0.0f) return;
  if (_addingTimer < 1.0f) OnPreDumpToCurrentPoints.Raise(*this, _addingPoints);
  if (_addingTimer < 0.0f) {
    DumpAddingPointsToCurrentPoint();
    OnPostDumpToCurrentPoints.Raise(*this, _addingPoints);
  }
}

void CharacterPoint::DumpAddingPointsToCurrentPoint() {
  const float pending = _addingPoints;
  // With 200 pending and a factor of 1.5 the score grows by 300, while listeners are told 200.
  _currentPoints += pending * _mulFactor;
  OnCurrentPointsChanged.Raise(*this, pending);
  _addingPoints = 0.0f;
  _mulFactor = 1.0f;
}

}  // namespace qor
