#include "game/bosses/supermarket/BanknoteShower.h"

#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/FlashDestroyer.h"
#include "game/core/Game.h"

namespace qor {

namespace {

// On the floor: the note lies still, then blinks and is gone.
void Land(const engine::Ref<engine::Object>& note) {
  engine::Object* n = note.Get();
  if (!n) return;
  if (auto* a = n->GetComponent<engine::SpriteAnimator>()) a->Stop();
  if (!n->GetComponent<FlashDestroyer>()) n->AddComponent<FlashDestroyer>();
}

// Over the man's head: let go of him (he may walk off or be knocked away) and fall to the floor.
void Fall(const engine::Ref<engine::Object>& note) {
  engine::Object* n = note.Get();
  if (!n) return;
  n->transform().SetParent(nullptr, true);
  if (Game* g = Game::instance()) g->AddToBeatEmUp(n->transform());
  engine::Tweens::MoveY(n->transform(), 0.0f, engine::Random::Range(0.5f, 1.5f))
      .SetDelay(0.1f)
      .SetLink(engine::LifeToken(n))
      .OnComplete([note] { Land(note); });
}

}  // namespace

int ThrowBanknotes(const engine::Object* banknoteTemplate, Character* paid, int count) {
  if (!banknoteTemplate || !paid) return 0;
  const engine::Vector3 from = banknoteTemplate->transform().position();
  for (int i = 0; i < count; ++i) {
    engine::Object* n = engine::Object::Instantiate(banknoteTemplate, &paid->transform());
    if (!n) return i;
    n->transform().SetPosition(from);
    n->SetActive(true);
    const engine::Vector3 over = engine::Random::insideUnitSphere() + engine::Vector3(0.0f, 3.0f, 0.0f);
    const engine::Ref<engine::Object> note(n);
    engine::Tweens::LocalJump(n->transform(), over, 7.0f, 1, 0.65f)
        .SetLink(engine::LifeToken(n))
        .OnComplete([note] { Fall(note); });
  }
  return count;
}

}  // namespace qor
