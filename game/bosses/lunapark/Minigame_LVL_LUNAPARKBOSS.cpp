/*
 * Holds the arena of the fun-park boss fight and does the chores around it, while the boss's
 * states decide its course. Awake publishes the instance that those states and the partner AI
 * nodes look up, Enter opens the fight, and Exit closes it. In between, Update moves the computer
 * heroes' chart machines by at most one step a frame and then looks after the rocket. Henchmen
 * gather in one list, batch after batch, which the knock-out walks through.
 */
#include "game/bosses/lunapark/Minigame_LVL_LUNAPARKBOSS.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/PickableItemsSpawner.h"
#include "game/characters/QorGFXS.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/items/PickableItem.h"
#include "game/levels/lunapark/LVL_LUNAPARK_MiniRocketRail.h"
#include "game/tools/Cheats.h"
#include "game/ui/HUDCharacter.h"
#include "game/ui/HUDManager.h"

namespace qor {

namespace {
// The kind of commander tells a player's hero from a computer one, so the answer can change when
// control changes hands.
bool IsPlayer(const Character* c) { return c && dynamic_cast<CharacterCommander_PLAYER*>(c->commander()); }

// Does nothing for a missing hero or one without a commander.
void Plug(Character* hero, const char* chart) {
  if (!hero || !hero->commander()) return;
  hero->commander()->PlugAI<AI_FC>(chart);
  engine::Log::Infof("Minigame_LVL_LUNAPARKBOSS: {} on {}", hero->name(), chart);
}
}  // namespace

void Minigame_LVL_LUNAPARKBOSS::Awake() {
  instance = this;
  LMinigame::Awake();
  SpawnedEnemies.clear();
}

// Clearing the exit flag here lets Exit work again should the fight be entered anew.
void Minigame_LVL_LUNAPARKBOSS::Enter() {
  LMinigame::Enter();
  _enabled = true;
  _exited = false;
  if (Character* b = boss.Get()) b->gameObject()->SetActive(true);
  if (HUDCharacter* hud = HUDboss.Get()) {
    hud->gameObject()->SetActive(true);
    engine::Tweens::LocalMoveY(hud->transform(), -256.0f, 0.5f, true);
  }
  engine::Log::Info("Minigame_LVL_LUNAPARKBOSS: the fight begins");
}

void Minigame_LVL_LUNAPARKBOSS::Exit() {
  if (_exited || !_enabled) return;  // the escape reports once; a second call follows nothing
  _exited = true;
  _enabled = false;
  engine::Log::Info("Minigame_LVL_LUNAPARKBOSS: the boss has run away");
  // The computer heroes go back to their own chart for the rest of the level.
  if (LevelManager* hub = LevelManager::exists() ? LevelManager::instance() : nullptr)
    for (Character* hero : {hub->valix.Get(), hub->gorm.Get()})
      if (hero && !IsPlayer(hero)) Plug(hero, kNormalChart);
  // The base exit comes last, once the flags are down and the charts are back.
  LMinigame::Exit();
}

void Minigame_LVL_LUNAPARKBOSS::OnDestroy() {
  // Only its own entry is cleared, so a newer fight that has already put itself there stays
  // reachable.
  if (instance.Get() == this) instance.Reset();
  LMinigame::OnDestroy();
}

void Minigame_LVL_LUNAPARKBOSS::hPlayersChanged(std::string_view newMode) {
  LMinigame::hPlayersChanged(newMode);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->ShowPlayerIndicatorsOnCharacters();
}

// Without a level manager the answer is no, which the chart machines read as the coast being
// clear.
bool Minigame_LVL_LUNAPARKBOSS::HenchmanNear(const Character& hero) const {
  if (!LevelManager::exists()) return false;
  return !LevelManager::instance()->GetOppositeCharacters(hero, 10.0f, CharacterStats::BOSS).empty();
}

// Goes round from IDLE to DOG to DEFAULT and back. The fight chart is plugged on leaving IDLE; a
// henchman nearby brings the normal chart. When he is gone, one call returns to IDLE and the next
// plugs the fight chart again. Plugging happens only on a change of state, so a running chart
// isn't restarted every frame.
void Minigame_LVL_LUNAPARKBOSS::ValixChart(Character* valix) {
  if (!valix || IsPlayer(valix)) return;
  switch (_valixState) {
    case VALIX_STATE::IDLE:
      Plug(valix, kValixChart);
      _valixState = VALIX_STATE::DOG;
      break;
    case VALIX_STATE::DOG:
      if (HenchmanNear(*valix)) {
        Plug(valix, kNormalChart);
        _valixState = VALIX_STATE::DEFAULT;
      }
      break;
    case VALIX_STATE::DEFAULT:
      if (!HenchmanNear(*valix)) _valixState = VALIX_STATE::IDLE;
      break;
  }
}

// The same round as Valix's, except that IDLE lasts until the rail has been used once; before that
// Gorm keeps the chart he came with.
void Minigame_LVL_LUNAPARKBOSS::GormChart(Character* gorm) {
  if (!gorm || IsPlayer(gorm)) return;
  switch (_gormState) {
    case GORM_STATE::IDLE: {
      const LVL_LUNAPARK_MiniRocketRail* rail = rocketRail.Get();
      if (rail && rail->someoneAlreadyUsedMe) {
        Plug(gorm, kGormChart);
        _gormState = GORM_STATE::RAIL;
      }
      break;
    }
    case GORM_STATE::RAIL:
      if (HenchmanNear(*gorm)) {
        Plug(gorm, kNormalChart);
        _gormState = GORM_STATE::DEFAULT;
      }
      break;
    case GORM_STATE::DEFAULT:
      if (!HenchmanNear(*gorm)) _gormState = GORM_STATE::IDLE;
      break;
  }
}

// Only depth is corrected: a rocket at z -9 is put back to -7.6 with x and y unchanged.
void Minigame_LVL_LUNAPARKBOSS::KeepRocketInArena() {
  PickableItem* rocket = pickableRocket.Get();
  if (!rocket) return;
  engine::Transform& t = rocket->transform();
  engine::Vector3 p = t.position();
  if (p.z < kRocketMinZ) {
    p.z = kRocketMinZ;
    t.SetPosition(p);
  }
}

void Minigame_LVL_LUNAPARKBOSS::RocketHand() {
  PickableItem* rocket = pickableRocket.Get();
  engine::Object* hand = handHint.Get();
  if (!rocket || !hand || !rocket->gameObject()->activeInHierarchy()) return;
  // The hand shows only in the rocket's DEFAULT state; any other state hides it. The activeSelf
  // tests keep SetActive to real changes.
  if (rocket->state() == PickableItem::STATE::DEFAULT) {
    if (!hand->activeSelf()) hand->SetActive(true);
    engine::Vector3 at = QorGFXS::PutOnFront(rocket->transform().position());
    // The absolute cosine makes it bounce between 2 and 3 units above the rocket, about three
    // times a second.
    at.y += 2.0f + std::fabs(std::cos(engine::Time::time() * 10.0f));
    hand->transform().SetPosition(at);
  } else if (hand->activeSelf()) {
    hand->SetActive(false);
  }
}

// Idle until Enter and again after Exit. The rocket is put back into the arena before the hand is
// placed, so the hand points at the corrected spot.
void Minigame_LVL_LUNAPARKBOSS::Update() {
  if (!_enabled) return;
  if (!LevelManager::exists()) return;
  LevelManager* hub = LevelManager::instance();
  hub->SetCanSwitchCharacters(true);
  ValixChart(hub->valix.Get());
  GormChart(hub->gorm.Get());
  KeepRocketInArena();
  RocketHand();
  if (Cheats::OnKillAllEnemies()) KnockOutHenchmen();
}

void Minigame_LVL_LUNAPARKBOSS::KnockOutHenchmen() {
  Character* gorm = LevelManager::exists() ? LevelManager::instance()->gorm.Get() : nullptr;
  CharacterStats* gs = gorm ? gorm->stats() : nullptr;
  const float strength = gs ? gs->strength : 0.0f;
  // Raised for the loop only and put back after it. An early return in between would leave Gorm
  // with this strength for good.
  if (gs) gs->strength = 10000.0f;
  for (const auto& ref : SpawnedEnemies) {
    Character* e = ref.Get();
    // Henchmen already gone or disabled are skipped. Since each one is disabled before his blow, a
    // second call doesn't strike him again unless he was enabled in the meantime.
    if (!e || !e->enabled()) continue;
    e->SetEnabled(false);
    // Set before the blow, so the hit is processed with this count already in place.
    if (CharacterStats* s = e->stats()) s->stunnedCount = 10;
    if (CharacterCommander* comm = e->commander()) comm->ProcessHit(gorm, {0.0f, -10.0f, 0.0f}, DamagerHitType::STANDARD);
  }
  if (gs) gs->strength = strength;
}

void Minigame_LVL_LUNAPARKBOSS::SpawnEnemies() {
  const engine::Object* tmpl = enemiesTemplate.Get();
  // Without a template or a single spawn point nobody comes.
  if (!tmpl || enemiesSpawnerPositions.empty()) return;
  const int count = engine::Random::Range(4, 8);
  for (int i = 0; i < count; ++i) {
    engine::Object* copy = engine::Object::Instantiate(tmpl, nullptr);
    if (Game* g = Game::instance()) g->AddToBeatEmUp(copy->transform());
    // Chart, place and drops are all set before SetActive(true) below, so the henchman starts with
    // them.
    if (auto* comm = copy->GetComponentInChildren<CharacterCommander_CPU>(true)) comm->AI_FC_TemplateName = kHenchmanChart;
    // The upper bound is left out: with 3 points the pick is 0, 1 or 2. Picks are independent, so
    // two henchmen may share a point.
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemiesSpawnerPositions.size())));
    if (const engine::Object* at = enemiesSpawnerPositions[pick].Get()) copy->transform().SetPosition(at->transform().position());
    if (i > 0)
      if (auto* spawner = copy->GetComponentInChildren<PickableItemsSpawner>(true)) spawner->templates.clear();
    // Numbering restarts with each batch, so names aren't unique across batches.
    copy->name = "BossNanoScagnozzo" + std::to_string(i);
    copy->SetActive(true);
    // Only a copy with a Character on its root object is listed; the list grows with each batch
    // and is emptied in Awake.
    if (auto* c = copy->GetComponent<Character>()) SpawnedEnemies.emplace_back(c);
  }
  engine::Log::Infof("Minigame_LVL_LUNAPARKBOSS: {} henchmen called", count);
}

// Either part may be missing without stopping the other. The boss's panel starts slowly and
// gathers speed over one second.
void Minigame_LVL_LUNAPARKBOSS::HideHUD() {
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  if (HUDCharacter* panel = HUDboss.Get())
    engine::Tweens::MoveY(panel->transform(), -400.0f, 1.0f).SetEase(engine::Ease::InSine);
}

void Minigame_LVL_LUNAPARKBOSS::Register(engine::TypeRegistry& reg) {
  using M = Minigame_LVL_LUNAPARKBOSS;
  reg.Enum<M::STATE>("Minigame_LVL_LUNAPARKBOSS.STATE", {{"INTRO", M::STATE::INTRO},
                                                          {"PHASE_A", M::STATE::PHASE_A},
                                                          {"PHASE_B", M::STATE::PHASE_B},
                                                          {"PHASE_C", M::STATE::PHASE_C}});
  // Lists what the registry knows of the node. Running values such as the timers, the chart states
  // and the henchmen list are left out; a new field stays unknown to the registry until it is
  // added here.
  reg.Class<M>("Minigame_LVL_LUNAPARKBOSS")
      .Base<LMinigame>()
      .Field("state", &M::state)
      .Field("boss", &M::boss)
      .Field("rocketTargets", &M::rocketTargets)
      .Field("pickableRocket", &M::pickableRocket)
      .Field("rocketRail", &M::rocketRail)
      .Field("bossStartPosition", &M::bossStartPosition)
      .Field("bossEndPositionMin", &M::bossEndPositionMin)
      .Field("bossEndPositionMax", &M::bossEndPositionMax)
      .Field("enemiesSpawnerPositions", &M::enemiesSpawnerPositions)
      .Field("enemiesTemplate", &M::enemiesTemplate)
      .Field("dwarf", &M::dwarf)
      .Field("footstepsParticle", &M::footstepsParticle)
      .Field("HUDboss", &M::HUDboss)
      .Field("handHint", &M::handHint);
}

}  // namespace qor
