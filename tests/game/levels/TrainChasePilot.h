#pragma once
// The train chase's riders as its play-through tests ride it (and the whole-game run, when it comes to
// the chase): they read the track and time the jumps and swerves a person would.
#include <cmath>
#include <string>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/testing/Runner.h"
#include "game/levels/trainchase/Horse.h"
#include "game/levels/trainchase/Minigame_TRAINCHASE.h"
#include "game/services/Options.h"

namespace qortest {

// The riders' eyes, on EASY: a human's horse jumps (J, keypad 1 for the second player) as a barrel or crate
// in its lane comes within four and a half units, as a player times it.
struct Riders {
  int humans = 1;
  int held[2] = {0, 0};
  std::string swerve[2];
  bool easy = false;
  void operator()(engine::testing::Runner& runner) {
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    auto* chase = engine::Object::FindObjectOfType<qor::Minigame_TRAINCHASE>();
    if (!chase) return;
    qor::Horse* horses[2] = {chase->valixHorse.Get(), chase->gormHorse.Get()};  // player 1 rides Valix
    if (!easy) {  // the ride on EASY, chosen in the first frame, before the chase begins
      easy = true;
      qor::Options::instance().difficultyLevel.valueInt = 0;
      for (qor::Horse* h : horses) {
        h->hp = 5.0f;
        h->SetDifficulty();
      }
    }
    const char* jump[2] = {"J", "Keypad1"};
    for (int i = 0; i < humans; ++i) {
      if (held[i] > 0 && --held[i] == 0) {
        keys->Next(std::string("release ") + jump[i]);
        if (!swerve[i].empty()) keys->Next("release " + swerve[i]);
        swerve[i].clear();
      }
      const qor::Horse* h = horses[i];
      if (!h || held[i] > 0) continue;
      const engine::Vector3 p = h->transform().position();
      for (const auto& r : chase->_barrels)
        if (const qor::RollingBarrel* b = r.Get()) {
          const engine::Vector3 q = b->transform().position();
          if (std::abs(q.z - p.z) >= 2.5f) continue;
          if (h->state == qor::Horse::STATE::RUNNING && q.x - p.x > 2.2f && q.x - p.x < 4.5f) {
            keys->Next(std::string("press ") + jump[i]);
            held[i] = 2;
            break;
          }
          // Coming down onto one: a swerve out of its lane (toward the side with room).
          if (h->state == qor::Horse::STATE::JUMPING && h->_jumpTime > 0.5f && q.x - p.x > -2.5f && q.x - p.x < 5.0f) {
            const bool up = q.z < p.z ? p.z + 2.5f < chase->trackMax.z : p.z - 2.5f < chase->trackMin.z;
            swerve[i] = i == 0 ? (up ? "W" : "S") : (up ? "UpArrow" : "DownArrow");
            keys->Next("press " + swerve[i]);
            held[i] = 12;
            break;
          }
        }
    }
  }
};

}  // namespace qortest
