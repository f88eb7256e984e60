#pragma once
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/services/Achievements.h"
#include "game/ui/GUIContainer.h"

namespace engine {
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

class GUIButton;
class GUIEnumButton;
class GUISelectableElement;

/// One row of a board: rank, name and score (points, or a race time).
class GUILeaderboardEntry : public engine::Component {
 public:
  enum class TYPE { POINTS = 0, TIME = 1 };
  TYPE scoreType = TYPE::POINTS;
  /// Each may have a shadow text mesh on its first child.
  engine::Ref<engine::TextMeshBase> rank, playerName, score;

  void SetEntryScore(const Leaderboards::Leaderboard::Score& s);
  static void SetText(engine::TextMeshBase* mesh, const std::string& text);

  static void Register(engine::TypeRegistry& reg);
};

/// The best scores of one board at a time, switched between the global board and each unlocked
/// level's board; rows pop in one after another when the board arrives.
class GUILeaderboardContainer : public GUIVerticalMenu {
 public:
  engine::Ref<GUIEnumButton> leaderboardSwitcher;
  engine::Ref<GUIButton> loading;
  /// An inactive row carrying a `GUILeaderboardEntry`.
  engine::Ref<engine::Object> entryTemplate;
  engine::Ref<engine::Object> listRoot;
  engine::Ref<engine::Object> flags;
  /// Distance between rows (in the list's units).
  float rowSpacing = 0.3f;

  void Open() override;
  void Close(bool disable = true) override;
  void RequestLeaderboard(const std::string& leaderboardName);
  void hLeaderboardSwitch(GUISelectableElement& element);
  /// The board the window waits for or shows.
  [[nodiscard]] const std::string& requested() const { return _requested; }
  [[nodiscard]] bool waiting() const { return _waiting; }

  static void Register(engine::TypeRegistry& reg);

 private:
  void OnScores(const std::string& board, const std::vector<Leaderboards::Leaderboard::Score>& scores);
  std::string _requested;
  bool _waiting = false;
  engine::Connection _switchListener;
};

}  // namespace qor
