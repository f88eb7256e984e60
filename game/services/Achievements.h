#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

enum class ACHIEVEMENTS {
  TO_BE_CONTINUED,
  TO_BE_CONTINUED_HARD,
  FLASH,
  ONE_TRICK,
  PING_PONG,
  HORSE,
  PITCHER,
  SCIENTIST,
  STEAMROLLER,
  CHATTERBOX,
  SECRET_STAR,
  IM_STILL_HUNGRY,
  BEER,
  CHOW_DOWN,
  CRAYFISH_TWIRLY,
  SAFETY_FIRST,
  METAL_ZADUZ_SOLID,
  TRUE_FRIEND,
  ITS_MINE,
  GORMMAN,
  BANANA_RUSH,
  QUICK_DRAW,
  LET_HER_PLAY,
  SAD_STORY,
  CHOO_CHOO,
  EASY_RIDER,
  MIB,
  BACK_TO_ZADUZ,
  SPAGHETTI_SNIPER,
  PUNCHING_BALL,
  FRUIT,
  ARE_YOU_HURT,
  WARNING,
  THE_LAST_VALZER
};
/// The name of an achievement value.
[[nodiscard]] std::string AchievementName(ACHIEVEMENTS a);
/// An achievement named in scene data (exact names only).
[[nodiscard]] std::optional<ACHIEVEMENTS> ParseAchievement(const std::string& name);

/// The platform back-end of achievements; the base awards nothing.
class AchievementsService {
 public:
  virtual ~AchievementsService() = default;
  virtual void Initialize() {}
  virtual void UnlockAchievement(ACHIEVEMENTS) {}
  virtual void Update() {}
};

/// The single entry by which any code awards an achievement (object "_ACHIEVEMENTS", kept across loads).
class Achievements : public engine::Component {
 public:
  static Achievements& instance();
  void UnlockAchievement(ACHIEVEMENTS value);
  [[nodiscard]] AchievementsService& service() { return *_service; }
  void SetService(std::unique_ptr<AchievementsService> s);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<Achievements> _instance;
  std::unique_ptr<AchievementsService> _service;
};

/// Scores to the board "GLOBAL" and one board per level id.
class Leaderboards {
 public:
  static inline const std::string GLOBAL_NAME = "GLOBAL";

  class Leaderboard {
   public:
    struct Score {
      int rank = 0;
      std::string playerName;
      int score = 0;
      Score(int r, std::string n, int s) : rank(r), playerName(std::move(n)), score(s) {}
    };
    using LEADERBOARDDOWNLOADED = std::function<void(const std::vector<Score>&)>;
    virtual ~Leaderboard() = default;
    virtual void Initialize() {}
    virtual void AddScore(const std::string& leaderboardName, int score);
    virtual void GetLeaderboard(const std::string&, LEADERBOARDDOWNLOADED, int, int) {}
  };

  static Leaderboards& instance();
  void AddScore(const std::string& leaderboardName, int score) { _leaderboard->AddScore(leaderboardName, score); }
  virtual void GetLeaderboard(const std::string& name, Leaderboard::LEADERBOARDDOWNLOADED callback, int start,
                              int limit) {
    _leaderboard->GetLeaderboard(name, std::move(callback), start, limit);
  }
  /// Puts another back end in place (tests; this build ships one that never answers).
  void SetBackEnd(std::unique_ptr<Leaderboard> backEnd) {
    if (backEnd) _leaderboard = std::move(backEnd);
  }
  virtual ~Leaderboards() = default;

 private:
  Leaderboards();
  std::unique_ptr<Leaderboard> _leaderboard;
};

void RegisterAchievements(engine::TypeRegistry& reg);

}  // namespace qor
