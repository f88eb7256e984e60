/*
 * Runs the bridge puzzle between Enter and Exit. Enter publishes the node in `instance`, hides the
 * HUD, turns the director's rules off, plugs the puzzle charts and follows changes of the player
 * mode; Exit brings HUD and rules back and drops the subscription. The chart nodes ask this node
 * where the barrel and the heroes are, measured from its own position.
 */
#include "game/minigames/westernbridge/Minigame_WESTERNBRIDGE.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/Director.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/items/ClimbableElement.h"
#include "game/items/InteractiveItems.h"
#include "game/ui/HUDManager.h"

namespace qor {

namespace {
bool IsCpu(const Character* c) { return c && dynamic_cast<const CharacterCommander_CPU*>(c->commander()); }
void Plug(Character* c, const char* chart) {
  if (CharacterCommander* cm = c ? c->commander() : nullptr) cm->PlugAI<AI_FC>(chart);
}
}  // namespace

void Minigame_WESTERNBRIDGE::Enter() {
  // Set before the charts are plugged, because their nodes reach the puzzle through it.
  instance = this;
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  if (Director::exists()) Director::instance()->ToggleRules(false);
  if (LevelManager* lm = LevelManager::instance()) {
    _gorm = lm->gorm.Get();
    _valix = lm->valix.Get();
  }
  // Needs the two heroes fetched just above; a null one is passed over.
  SyncAIs();
  // An earlier subscription is dropped first, so entering twice does not leave two handlers.
  _playersChanged.Remove();
  _playersChanged = PlayerManager::gameInstance().OnChanged.Subscribe(
      [this](PlayerManager::MODE) { hOnPlayersChanged(); }, engine::LifeToken(this));
  _subscribed = true;
  LMinigame::Enter();
  _running = true;
  engine::Log::Info(name() + ": the bridge puzzle begins");
}

void Minigame_WESTERNBRIDGE::Update() {
  // With the node at x 100 and crossedX 64, Valix has crossed beyond x 164. Exit clears
  // `_running`, so this does not fire again until the next Enter.
  if (_running && _valix && LocalX(_valix.Get()) > crossedX) Exit();
}

void Minigame_WESTERNBRIDGE::Exit() {
  _running = false;
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  if (Director::exists()) Director::instance()->ToggleRules(true);
  // The flag lets this part run once per Enter, even if Exit is called again.
  if (_subscribed) {
    _subscribed = false;
    _playersChanged.Remove();
    if (PlayerManager::IsGormCPU()) Plug(_gorm.Get(), "Valix/Main");
    if (PlayerManager::IsValixCPU()) Plug(_valix.Get(), "Valix/Main");
  }
  engine::Log::Info(name() + ": Valix is across, " + GoOnSuccess);
  LMinigame::Exit();
}

void Minigame_WESTERNBRIDGE::OnDestroy() {
  _playersChanged.Remove();
  // Another node may have been entered since; its claim on `instance` must stay.
  if (instance.Get() == this) instance.Reset();
  LMinigame::OnDestroy();
}

void Minigame_WESTERNBRIDGE::SyncAIs() {
  InitAI(_gorm.Get());
  InitAI(_valix.Get());
}

// Runs again at each change of player mode, so a hero who becomes computer-driven midway gets the
// chart. Human heroes are left alone.
void Minigame_WESTERNBRIDGE::InitAI(Character* character) {
  if (!IsCpu(character)) return;
  Plug(character, character == _valix.Get() ? "Valix/MG_WesternBridgeAI" : "Gorm/MG_WesternBridgeAI");
}

void Minigame_WESTERNBRIDGE::hOnPlayersChanged() { SyncAIs(); }

float Minigame_WESTERNBRIDGE::LocalX(const Character* c) const {
  return c ? c->transform().position().x - transform().position().x : 0.0f;
}

// The object is looked up on first need and then kept, hence the write from a const method. Null
// as long as no draggable item was found.
engine::Object* Minigame_WESTERNBRIDGE::barrel() const {
  if (!_barrel)
    if (DraggableItem* d = draggableItem.Get()) const_cast<Minigame_WESTERNBRIDGE*>(this)->_barrel = d->gameObject();
  return _barrel.Get();
}

// Height is ignored. The offset (3.45, 0, -0.9) at which Valix's chart node sets the barrel down
// passes both tests.
bool Minigame_WESTERNBRIDGE::BarrelInPlace() const {
  const engine::Object* b = barrel();
  if (!b) return false;
  const engine::Vector3 p = b->transform().position() - transform().position();
  return p.x > 3.0f && p.z > -1.2f;
}

void Minigame_WESTERNBRIDGE::Register(engine::TypeRegistry& reg) {
  using M = Minigame_WESTERNBRIDGE;
  reg.Class<M>("Minigame_WESTERNBRIDGE")
      .Base<LMinigame>()
      .Field("draggableItem", &M::draggableItem)
      .Field("climbableBarrel", &M::climbableBarrel)
      .Field("crossedX", &M::crossedX);
}

}  // namespace qor
