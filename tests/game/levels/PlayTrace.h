#pragma once
// Per-frame state lines, to find where a level's run in the whole game departs from its own run:
// with QOR_TRACE_DIR set, LevelPlay writes own_<scene>.txt and the whole-game run chain_<scene>.txt
// (the log lines, then each frame's clock, random draws since the seed and the fighters' positions);
// diff the two.
#include <cstdio>
#include <string>

#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"

namespace qortest {
inline void TraceFrame(std::FILE* f, long k) {
  if (!f) return;
  std::fprintf(f, "F %ld t=%.6f dt=%.6f scale=%.3f draws=%llu\n", k, engine::Time::timeAsDouble(), engine::Time::deltaTime(),
               engine::Time::timeScale(), static_cast<unsigned long long>(engine::Random::DebugDraws()));
  engine::World::Current().ForEachObject(false, [&](engine::Object* o) {
    if (o->keptAcrossLoads()) return true;
    if (!o->GetComponent<qor::Character>() && o->name.find("Buggy") == std::string::npos && o->name.find("Car") == std::string::npos) return true;
    const auto p = o->transform().position();
    std::fprintf(f, "  %s %.5f %.5f %.5f\n", o->name.c_str(), p.x, p.y, p.z);
    return true;
  });
}
}  // namespace qortest
