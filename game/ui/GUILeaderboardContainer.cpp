/*
 * Shows one leaderboard at a time, filled by answers that arrive through a callback. Open offers
 * the boards in the switcher and requests the global one; each switch requests another.
 * RequestLeaderboard empties the list, locks the switcher and notes the board in `_requested` and
 * `_waiting`. OnScores compares an answer with those two before it builds the rows and unlocks the
 * switcher.
 */
#include "game/ui/GUILeaderboardContainer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/tween/Tweens.h"
#include "game/services/GameConfig.h"
#include "game/ui/GUIButton.h"

namespace qor {

// A null mesh is skipped, so an entry may leave out any of its texts. Only the first child is
// looked at for the shadow.
void GUILeaderboardEntry::SetText(engine::TextMeshBase* mesh, const std::string& text) {
  if (!mesh) return;
  mesh->SetText(text);
  if (mesh->transform().childCount() > 0)
    if (auto* shadow = mesh->transform().GetChild(0)->gameObject()->GetComponent<engine::TextMeshBase>())
      shadow->SetText(text);
}

void GUILeaderboardEntry::SetEntryScore(const Leaderboards::Leaderboard::Score& s) {
  SetText(rank.Get(), std::to_string(s.rank));
  SetText(playerName.Get(), s.playerName);
  // Race boards count hundredths of a second. Whole numbers throughout: 12345 / 100 as a float is
  // 123.449997, whose hundredths would read 44.
  if (scoreType == TYPE::TIME) {
    // Negative scores count as 0 and show 0:00.00. For 12345: 12345 / 6000 = 2 minutes, 123 % 60 =
    // 3 seconds and 45 hundredths, shown as 2:03.45. Minutes do not roll over into hours.
    const int h = std::max(0, s.score);
    SetText(score.Get(), fmt::format("{}:{:02}.{:02}", h / 6000, (h / 100) % 60, h % 100));
  } else {
    SetText(score.Get(), std::to_string(s.score));
  }
}

void GUILeaderboardContainer::Open() {
  GUIVerticalMenu::Open();
  // The global board comes first, so the list is never empty and the entry shown by Set matches
  // the request at the end of Open.
  std::vector<GUIEnumButton::KeyValue> boards{{Leaderboards::GLOBAL_NAME, Leaderboards::GLOBAL_NAME}};
  for (const GameConfig::Level& level : GameConfig::instance().levels)
    if (level.unlocked && level.leaderboard) boards.push_back({level.ID, level.ID});
  if (GUIEnumButton* sw = leaderboardSwitcher.Get()) {
    sw->Set(std::move(boards));
    // Dropping the earlier connection keeps a repeated Open from handling one switch twice.
    _switchListener.Remove();
    _switchListener = sw->OnChange.Subscribe(this, &GUILeaderboardContainer::hLeaderboardSwitch);
  }
  RequestLeaderboard(Leaderboards::GLOBAL_NAME);
}

// A request under way is not cancelled: its answer can still fill the hidden list, which the next
// Open empties again through RequestLeaderboard.
void GUILeaderboardContainer::Close(bool disable) {
  GUIVerticalMenu::Close(disable);
  _switchListener.Remove();
}

void GUILeaderboardContainer::hLeaderboardSwitch(GUISelectableElement&) {
  if (GUIEnumButton* sw = leaderboardSwitcher.Get()) RequestLeaderboard(sw->currentValue().key);
}

// The switcher stays locked and the loading button visible until OnScores accepts an answer.
void GUILeaderboardContainer::RequestLeaderboard(const std::string& leaderboardName) {
  if (GUIEnumButton* sw = leaderboardSwitcher.Get()) sw->Lock();
  if (GUIButton* l = loading.Get()) l->gameObject()->SetActive(true);
  if (engine::Object* f = flags.Get()) f->SetActive(false);
  if (engine::Object* root = listRoot.Get()) {
    engine::Transform& t = root->transform();
    // Counting down keeps the remaining indices valid whether a destroyed child leaves its parent
    // at once or later.
    for (int i = t.childCount() - 1; i >= 0; --i) engine::Object::Destroy(t.GetChild(i)->gameObject());
  }
  // Both are set before the call below, so that an answer delivered from inside GetLeaderboard
  // would already pass the check in OnScores.
  _requested = leaderboardName;
  _waiting = true;
  // The answer may come after the window is gone, or after another board was asked for.
  engine::Ref<GUILeaderboardContainer> self(this);
  Leaderboards::instance().GetLeaderboard(
      leaderboardName,
      [self, leaderboardName](const std::vector<Leaderboards::Leaderboard::Score>& scores) {
        if (GUILeaderboardContainer* w = self.Get()) w->OnScores(leaderboardName, scores);
      },
      0, 10);
}

void GUILeaderboardContainer::OnScores(const std::string& board,
                                       const std::vector<Leaderboards::Leaderboard::Score>& scores) {
  // `_waiting` falls with the first accepted answer, so a second answer for the same board is
  // dropped too and cannot add its rows twice.
  if (!_waiting || board != _requested) {
    engine::Log::Infof("Leaderboard: a late answer for {} is dropped", board);
    return;
  }
  engine::Log::Info("SCORES:" + std::to_string(scores.size()));
  engine::Object* tpl = entryTemplate.Get();
  engine::Object* root = listRoot.Get();
  // At most ten rows are built. Without a template or list root there are none, but the steps
  // after the loop still end the waiting state.
  for (std::size_t i = 0; i < scores.size() && i < 10 && tpl && root; ++i) {
    engine::Object* row = engine::Object::Instantiate(tpl, &root->transform());
    if (auto* entry = row->GetComponent<GUILeaderboardEntry>()) {
      // Must be set before SetEntryScore, which picks the number format from it.
      entry->scoreType = board == "LVL_DUNEBUGGY" ? GUILeaderboardEntry::TYPE::TIME : GUILeaderboardEntry::TYPE::POINTS;
      entry->SetEntryScore(scores[i]);
    }
    // The row's own scale is set to zero next, so the size to grow to is read from the template.
    const engine::Vector3 scale = tpl->transform().localScale();
    row->transform().SetLocalScale(engine::Vector3(0.0f));
    // With the default spacing of 0.3, row 3 sits at y = -0.9 and starts growing after 0.3 s; a
    // tenth row starts after 0.9 s and is full size at 1.1 s.
    row->transform().SetLocalPosition(engine::Vector3(0.0f, -rowSpacing * static_cast<float>(i), 0.0f));
    engine::Tweens::Scale(row->transform(), scale, 0.2f).SetDelay(0.1f * static_cast<float>(i));
    row->SetActive(true);
  }
  // Reached for an empty board as well, so a board without scores also unlocks the switcher.
  _waiting = false;
  if (GUIEnumButton* sw = leaderboardSwitcher.Get()) sw->Unlock();
  if (GUIButton* l = loading.Get()) l->gameObject()->SetActive(false);
  if (engine::Object* f = flags.Get()) f->SetActive(true);
}

void GUILeaderboardEntry::Register(engine::TypeRegistry& reg) {
  reg.Enum<TYPE>("GUILeaderboardEntry.TYPE", {{"POINTS", TYPE::POINTS}, {"TIME", TYPE::TIME}});
  reg.Class<GUILeaderboardEntry>("GUILeaderboardEntry")
      .Base<engine::Component>()
      .Field("scoreType", &GUILeaderboardEntry::scoreType)
      .Field("rank", &GUILeaderboardEntry::rank)
      .Field("playerName", &GUILeaderboardEntry::playerName)
      .Field("score", &GUILeaderboardEntry::score);
}

// Registers the row type too, so GUIContainer::Register needs a single call for both.
void GUILeaderboardContainer::Register(engine::TypeRegistry& reg) {
  GUILeaderboardEntry::Register(reg);
  reg.Class<GUILeaderboardContainer>("GUILeaderboardContainer")
      .Base<GUIVerticalMenu>()
      .Field("leaderboardSwitcher", &GUILeaderboardContainer::leaderboardSwitcher)
      .Field("loading", &GUILeaderboardContainer::loading)
      .Field("entryTemplate", &GUILeaderboardContainer::entryTemplate)
      .Field("listRoot", &GUILeaderboardContainer::listRoot)
      .Field("flags", &GUILeaderboardContainer::flags)
      .Field("rowSpacing", &GUILeaderboardContainer::rowSpacing);
}

}  // namespace qor
