/*
 * Collects the scene's fighters once, arranges them by position, and moves them all through their
 * clips together. Update does the collecting on its first step and afterwards calls Show for each
 * entry whenever the timer reaches `clipSeconds`. The one `_step` counter drives every row, and
 * fighters that appear after the first step are not picked up.
 */
#include "game/tools/FighterGallery.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"

namespace qor {

void FighterGallery::Collect() {
  std::vector<Character*> fighters = engine::Object::FindObjectsOfType<Character>(false);
  // Rows by height (top row first), columns by x.
  std::map<int, std::vector<Character*>, std::greater<>> rows;
  // Heights are rounded to tenths, so 1.18 and 1.24 both give key 12 and share a row despite small
  // differences in placement.
  for (Character* c : fighters) rows[static_cast<int>(std::lround(c->GetPosition().y * 10.0f))].push_back(c);
  for (auto& [y, row] : rows) {
    std::sort(row.begin(), row.end(),
              [](Character* a, Character* b) { return a->GetPosition().x < b->GetPosition().x; });
    for (std::size_t i = 0; i < row.size(); ++i) {
      Entry e;
      e.fighter = row[i];
      e.column = static_cast<int>(i);
      e.columns = static_cast<int>(row.size());
      // A fighter without a usable drawer or library keeps an empty clip list: Show skips it, but
      // it still takes up a column.
      auto* drawer = dynamic_cast<CharacterDrawer_DEFAULT*>(row[i]->drawer());
      const std::vector<engine::SpriteAnimator*> animators =
          drawer ? drawer->animators() : std::vector<engine::SpriteAnimator*>{};
      if (!animators.empty() && animators.front()->library()) e.clips = animators.front()->library()->ClipNames();
      _entries.push_back(std::move(e));
    }
  }
}

void FighterGallery::Start() { _started = false; }

void FighterGallery::Update() {
  // The first step, not the start: the animators start their default clips in their own starts.
  if (!_started) {
    _started = true;
    Collect();
    for (Entry& e : _entries) Show(e);
    return;
  }
  _time += engine::Time::deltaTime();
  // A `clipSeconds` of 0 or less holds the first clips for good.
  if (clipSeconds <= 0.0f || _time < clipSeconds) return;
  _time = 0.0f;
  ++_step;
  for (Entry& e : _entries) Show(e);
}

void FighterGallery::Show(Entry& e) {
  Character* c = e.fighter.Get();
  if (!c || e.clips.empty() || !c->drawer()) return;
  // Each step moves on by a whole row's width and the remainder wraps round. In a row of 3, column
  // 1 at step 2 gives 1 + 2 * 3 = 7, which with 5 clips is index 2.
  const std::string& clip = e.clips[static_cast<std::size_t>(e.column + _step * e.columns) % e.clips.size()];
  c->drawer()->PlayCutsceneAnimation(clip);
  if (engine::Transform* label = c->transform().Find("Label"))
    if (auto* text = label->gameObject()->GetComponent<engine::TextMesh>()) text->SetText(clip);
}

void FighterGallery::Register(engine::TypeRegistry& reg) {
  reg.Class<FighterGallery>("FighterGallery")
      .Base<engine::Component>()
      .Field("clipSeconds", &FighterGallery::clipSeconds);
}

}  // namespace qor
