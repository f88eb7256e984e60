#pragma once
#include <string>
#include <vector>

namespace qor::contentlookups {

/// The sentence ids the code shows by name (balloons, the chase's texts, captions): each must be in
/// every language file. A new id in code adds itself here; a test checks them (the fighters' own
/// names are in game/characters/FighterLookups).
struct Sentence {
  std::string id;
  /// The one language the code reads it in; empty: every language.
  std::string onlyIn;
};
[[nodiscard]] const std::vector<Sentence>& Sentences();

/// The flow charts (under AI/) the code plugs by name: each must load cleanly.
[[nodiscard]] const std::vector<std::string>& Charts();

/// The chart an enemy group sends a fighter to fight with: "<family>/SearchTarget" of the family of
/// the chart the fighter stands with ("EnemyBase/Idle" -> "EnemyBase/SearchTarget").
[[nodiscard]] std::string SearchChartOf(const std::string& chart);

}  // namespace qor::contentlookups
