#include "game/core/Utils.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"

namespace qor {

void Utils::LogAssert(std::string_view msg) { engine::Log::Error(msg); }

std::string Utils::FloatToTimerString(float toConvert) {
  const double t = toConvert;
  const long minutes = static_cast<long>(std::floor(t / 60.0));
  const long seconds = static_cast<long>(std::floor(t)) % 60;
  const long hundredths = static_cast<long>(std::floor(std::fmod(t * 100.0, 100.0)));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%ld:%02ld.%02ld", minutes, seconds, hundredths);
  return buf;
}

std::string VersionUtils::GetVersion() {
  auto text = engine::Resources::Load<engine::TextAsset>("version");
  return text ? text->text : "no_version";
}

}  // namespace qor
