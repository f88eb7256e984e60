#pragma once
// A keyboard player (or two) who plays the western town as a person would, reading the screen: walks
// right while the level waits for the heroes, fights the street's outlaws (then the kill-all chord),
// hammers both slap keys in the saloon brawl, fires in the duel when his sight turns red, presses the
// arrow that falls into the hit area of his contest track (or, to lose it, the wrong one), and
// presses through the level-complete panels.
#include <fstream>
#include <set>
#include <string>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Transform.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicNodes.h"
#include "game/minigames/beersausages/MGBeerSausages.h"
#include "game/minigames/beersausages/MGBeerSausagesTrack.h"
#include "game/minigames/duel/Minigame_Duel.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_SALOON.h"
#include "tests/game/levels/LevelPlay.h"

namespace qortest {

struct WesternPilot {
  enum class Contest { WIN, LOSE };
  struct Keys {
    const char *right, *up, *down, *left, *attack0, *attack1;
  };
  static constexpr Keys kOne{"D", "W", "S", "A", "J", "K"};
  static constexpr Keys kTwo{"RightArrow", "UpArrow", "DownArrow", "LeftArrow", "Keypad1", "Keypad2"};

  int humans = 1;
  Contest contest = Contest::WIN;
  long frame = 0;
  bool completeSeen = false;
  std::set<std::string> held;
  /// Every press and release as input-script lines ("frame N press D"), for a demo to replay.
  std::string script;

  void Set(engine::ScriptedDevice& keys, const std::string& key, bool down) {
    if (down == (held.count(key) > 0)) return;
    keys.Next((down ? "press " : "release ") + key);
    script += "frame " + std::to_string(frame + 1) + (down ? " press " : " release ") + key + "\n";
    if (down)
      held.insert(key);
    else
      held.erase(key);
  }
  /// Writes the recorded presses to `path` under a comment.
  void Save(const std::string& path, const std::string& comment) const {
    std::ofstream out(path);
    out << comment << script;
  }
  void ReleaseAll(engine::ScriptedDevice& keys) {
    for (const std::string& k : std::set<std::string>(held)) Set(keys, k, false);
  }

  /// The direction key that answers the lowest symbol of `track` when it is inside the hit area.
  static const char* Answer(const qor::MGBeerSausagesTrack& track, const Keys& k, bool wrong) {
    const qor::MGBeerSausagesSymbol* s = track.currentSymbol.Get();
    if (!s || !track.startOkArea || !track.endOkArea) return nullptr;
    const float y = s->transform().position().y;
    if (!(y < track.startOkArea->transform().position().y - 0.2f &&
          y > track.endOkArea->transform().position().y + 0.2f))
      return nullptr;
    using I = qor::MGBeerSausagesSymbol::Input;
    I in = s->input;
    if (wrong) in = in == I::Left ? I::Right : I::Left;
    switch (in) {
      case I::Left:
        return k.left;
      case I::Right:
        return k.right;
      case I::Up:
        return k.up;
      default:
        return k.down;
    }
  }

  void Step(engine::testing::Runner& runner) {
    ++frame;
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    for (const auto& l : runner.log().Lines())
      if (!completeSeen && l.text.find("Level complete: LVL_WESTERN") != std::string::npos) completeSeen = true;
    if (completeSeen) {  // through the panels
      ReleaseAll(*keys);
      if (frame % 90 == 0) Set(*keys, "Space", true);
      return;
    }
    qor::LMinigame* mg = qor::LMinigame::current.Get();
    if (auto* contestNode = dynamic_cast<qor::MGBeerSausages*>(mg)) {
      for (int p = 0; p < humans; ++p) {
        const Keys& k = p == 0 ? kOne : kTwo;
        const qor::MGBeerSausagesTrack* t = (p == 0 ? contestNode->ValixTrack : contestNode->GormTrack).Get();
        const char* answer = t && frame % 2 == 0 ? Answer(*t, k, contest == Contest::LOSE) : nullptr;
        for (const char* key : {k.left, k.right, k.up, k.down}) Set(*keys, key, answer && std::string(key) == answer);
      }
      return;
    }
    if (auto* duel = dynamic_cast<qor::Minigame_Duel*>(mg)) {
      Set(*keys, kOne.attack0, duel->valixCrossOnTarget && frame % 2 == 0);
      if (humans > 1) Set(*keys, kTwo.attack0, duel->gormCrossOnTarget && frame % 2 == 0);
      return;
    }
    if (dynamic_cast<qor::Minigame_SLAPSBURST_SALOON*>(mg)) {
      const bool down = frame % 6 < 2;
      for (int p = 0; p < humans; ++p) {
        const Keys& k = p == 0 ? kOne : kTwo;
        Set(*keys, k.attack0, down);
        Set(*keys, k.attack1, down);
      }
      return;
    }
    qor::LevelLogic* logic = qor::LevelLogic::Instance.Get();
    qor::LogicItem* node = logic ? logic->currentLogicItem.Get() : nullptr;
    if (dynamic_cast<qor::LEnemyGroup*>(node)) {
      for (int p = 0; p < humans; ++p) Set(*keys, (p == 0 ? kOne : kTwo).right, false);
      Set(*keys, kOne.attack0, frame % 14 < 2);
      const long beat = frame % 60;  // the kill-all chord: Z held, M tapped
      Set(*keys, "Z", beat >= 20 && beat < 28);
      Set(*keys, "M", beat >= 23 && beat < 25);
      return;
    }
    auto* trigger = dynamic_cast<qor::LTrigger*>(node);
    const bool walk = trigger && !trigger->GoOnEnter.empty();
    Set(*keys, kOne.attack0, false);
    Set(*keys, "Z", false);
    Set(*keys, "M", false);
    for (int p = 0; p < humans; ++p) Set(*keys, (p == 0 ? kOne : kTwo).right, walk);
    Set(*keys, "Space", false);
  }
};

}  // namespace qortest
