/*
 * Takes achievement unlocks and scores from the game and hands them to replaceable back ends.
 * `Achievements` is a component created on first use that starts with the base service, which
 * awards nothing, and forwards its frame updates to whichever service is set; `Leaderboards` is a
 * plain static object whose default board just logs. One table of names serves logging, parsing
 * and type registration.
 */
#include "game/services/Achievements.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace qor {

namespace {
// A name's position is its enum value, so this list and ACHIEVEMENTS must keep the same order and
// length: FLASH is 2 in both.
const char* const kNames[] = {
    "TO_BE_CONTINUED", "TO_BE_CONTINUED_HARD", "FLASH", "ONE_TRICK", "PING_PONG", "HORSE", "PITCHER", "SCIENTIST",
    "STEAMROLLER", "CHATTERBOX", "SECRET_STAR", "IM_STILL_HUNGRY", "BEER", "CHOW_DOWN", "CRAYFISH_TWIRLY",
    "SAFETY_FIRST", "METAL_ZADUZ_SOLID", "TRUE_FRIEND", "ITS_MINE", "GORMMAN", "BANANA_RUSH", "QUICK_DRAW",
    "LET_HER_PLAY", "SAD_STORY", "CHOO_CHOO", "EASY_RIDER", "MIB", "BACK_TO_ZADUZ", "SPAGHETTI_SNIPER",
    "PUNCHING_BALL", "FRUIT", "ARE_YOU_HURT", "WARNING", "THE_LAST_VALZER"};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
}  // namespace

// A value outside the table gives its number as text, such as "99", which ParseAchievement does
// not read back.
std::string AchievementName(ACHIEVEMENTS a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < kCount ? kNames[i] : std::to_string(i);
}

std::optional<ACHIEVEMENTS> ParseAchievement(const std::string& name) {
  for (int i = 0; i < kCount; ++i)
    if (name == kNames[i]) return static_cast<ACHIEVEMENTS>(i);
  return std::nullopt;
}

// Makes the object when none is alive. OnDestroy clears the reference, so a later call builds a
// new one, again with the default service.
Achievements& Achievements::instance() {
  if (Achievements* a = _instance.Get()) return *a;
  Achievements* made = engine::Object::Create("_ACHIEVEMENTS")->AddComponent<Achievements>();
  _instance = made;
  return *made;
}

void Achievements::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  SetService(std::make_unique<AchievementsService>());
}

// Takes ownership and ends the previous service before the new one is initialized. The pointer
// must not be null, as it is used at once.
void Achievements::SetService(std::unique_ptr<AchievementsService> s) {
  _service = std::move(s);
  _service->Initialize();
}

void Achievements::Update() {
  if (_service) _service->Update();
}

void Achievements::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

// Repeated unlocks are not filtered: each call reaches the service.
void Achievements::UnlockAchievement(ACHIEVEMENTS value) {
  engine::Log::Info("TRY TO UNLOCK " + AchievementName(value));
  if (_service) _service->UnlockAchievement(value);
}

void Leaderboards::Leaderboard::AddScore(const std::string&, int score) {
  engine::Log::Info("SCORE " + std::to_string(score));
}

Leaderboards::Leaderboards() : _leaderboard(std::make_unique<Leaderboard>()) { _leaderboard->Initialize(); }

Leaderboards& Leaderboards::instance() {
  static Leaderboards boards;
  return boards;
}

void RegisterAchievements(engine::TypeRegistry& reg) {
  reg.Class<Achievements>("Achievements").Base<engine::Component>();
  // The enumeration by name, for scene data that names an achievement.
  auto& info = reg.Add(typeid(ACHIEVEMENTS), "ACHIEVEMENTS");
  info.isEnum = true;
  // Cleared first, so that registering twice does not list the values twice.
  info.enumValues.clear();
  for (int i = 0; i < kCount; ++i) info.enumValues.push_back({kNames[i], i});
}

}  // namespace qor
