#include "game/core/ContentLookups.h"

namespace qor::contentlookups {

const std::vector<Sentence>& Sentences() {
  static const std::vector<Sentence> s = [] {
    std::vector<Sentence> out;
    auto add = [&out](std::initializer_list<const char*> ids, const char* onlyIn = "") {
      for (const char* id : ids) out.push_back({id, onlyIn});
    };
    // Balloons: the thrown body's complaint (also the bumper cars' driver), the tutorial's bosses,
    // the bumper cars' crash.
    add({"CS_AIRPORT02_06", "CS_TUTORIAL01_V_09", "CS_TUTORIAL01_G_12", "CS_WESTERN01_SC_16"});
    // The chase's driver and passenger lines.
    add({"CS_CHASE01_V_01", "CS_CHASE02_06", "CS_CHASE03_V_06", "CS_CHASE03_V_07", "CS_CHASE05_G_02",
         "CS_CHASE05_V_03", "CS_CHASE05_G04", "CS_CHASE04_06", "CS_CHASE03_V_05", "CS_CHASE04_01",
         "CS_CHASE03_G_03", "CS_CHASE03_G_01", "CS_CHASE04_02", "CS_CHASE04_04", "CS_CHASE03_04", "CS_CHASE04_03",
         "CS_CHASE03_02", "CS_CHASE04_05"});
    // Captions and titles.
    add({"READY", "OPTION_RESOLUTION", "LEVEL COMPLETE!", "CONTROLS_MOVE", "ACTION_RUN"});
    // The inscription is always read in the old tongue.
    add({"INSCRIPTION_VELBRIC"}, "ita");
    return out;
  }();
  return s;
}

const std::vector<std::string>& Charts() {
  static const std::vector<std::string> c = {
      "SearchTarget",        // a computer commander's chart when its data names none
      "Valix/Main",          // a hero the computer takes over; the minigames' partner
      "Valix/Idle",          // the duel's and the fruit fight's onlookers
      "EnemyBase/Idle",      // an enemy group's fighters before it fights; the fruit fight's shopkeepers
      "Valix/MG_BumperAI",   // the bumper cars' drivers
      "EnemyBase/SearchTarget", "EnemyFat/SearchTarget", "EnemyMuscled/SearchTarget", "EnemyItems/SearchTarget",
  };
  return c;
}

std::string SearchChartOf(const std::string& chart) { return chart.substr(0, chart.find('/')) + "/SearchTarget"; }

}  // namespace qor::contentlookups
