/*
 * Offers stateless text helpers next to navigation queries that leave results behind in shared
 * statics. GetFirstPathNode fills one path object that GetLastPathLen reads back, and the sampling
 * overload of GetNavMeshPoint sets lastSamplePointResult. Read either one right after its query,
 * since the next call overwrites it.
 */
#include "game/core/Utils.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/nav/NavMesh.h"

namespace qor {

void Utils::LogAssert(std::string_view msg) { engine::Log::Error(msg); }

std::string Utils::FloatToTimerString(float toConvert) {
  const double t = toConvert;
  // Minutes are not carried into hours, so 3600 gives "60:00.00". For 125.25 the parts are 2, 125
  // % 60 = 5 and fmod(12525, 100) = 25, giving "2:05.25".
  const long minutes = static_cast<long>(std::floor(t / 60.0));
  const long seconds = static_cast<long>(std::floor(t)) % 60;
  // In single precision, as the times are kept: 0.29f * 100 is 29 there but 28.99... in double,
  // which would show a time a hundredth short.
  const float scaled = toConvert * 100.0f;
  const long hundredths = static_cast<long>(std::floor(std::fmod(scaled, 100.0f)));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%ld:%02ld.%02ld", minutes, seconds, hundredths);
  return buf;
}

namespace {
// Shared by every caller, as the last path's length is read back after the query.
engine::NavMeshPath& LastPath() {
  static engine::NavMeshPath path;
  return path;
}
}  // namespace

engine::Vector3 Utils::GetNavMeshPoint(const engine::Vector3& position, float dist) {
  engine::NavMeshHit hit;
  lastSamplePointResult = engine::NavMesh::SamplePosition(position, hit, dist, engine::NavAreas::AllAreas);
  return lastSamplePointResult ? hit.position : position;
}

// The distance is ignored here; it serves to match the call shape of the overload above.
engine::Vector3 Utils::GetNavMeshPoint(const engine::Vector3& position, const engine::Vector3& source, float) {
  engine::NavMeshHit hit;
  return engine::NavMesh::Raycast(source, position, hit, engine::NavAreas::AllAreas) ? hit.position : position;
}

engine::Vector3 Utils::GetFirstPathNode(const engine::Vector3& startPosition, const engine::Vector3& endPosition,
                                        bool& result) {
  engine::Vector3 start = startPosition;
  engine::NavMeshHit hit;
  // Snaps a start slightly off the mesh onto it, and keeps the raw position when no mesh lies
  // within 1 unit.
  if (engine::NavMesh::SamplePosition(startPosition, hit, 1.0f, engine::NavAreas::AllAreas)) start = hit.position;
  engine::NavMeshPath& path = LastPath();
  result = engine::NavMesh::CalculatePath(start, endPosition, engine::NavAreas::AllAreas, path);
  // Corner 0 is the start itself, so corner 1 is the next place to walk to. A partial path counts
  // as a failure.
  if (result && path.status == engine::NavMeshPathStatus::PathComplete && path.corners.size() > 1)
    return path.corners[1];
  result = false;
  return endPosition;
}

int Utils::GetLastPathLen() { return static_cast<int>(LastPath().corners.size()); }

std::string VersionUtils::GetVersion() {
  auto text = engine::Resources::Load<engine::TextAsset>("version");
  return text ? text->text : "no_version";
}

}  // namespace qor
