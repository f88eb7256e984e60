/*
 * Turns an input source into actions of a fighter's current state, and keeps the commander listed
 * with the level hub while it is enabled. Initialize registers first, then the player and CPU
 * kinds adopt a source, either newly made or kept from before. ProcessInput lends the source's
 * InputState to the state and clears it, while blows go straight to the state without touching the
 * input. Each call into a state runs through Guarded, so a thrown exception ends that call and not
 * the frame. The state machine is asked again on each call, so no state is remembered here between
 * calls.
 */
#include "game/characters/CharacterCommander.h"

#include <exception>
#include <iterator>
#include <memory>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/characters/Director.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

namespace {
/// The fighter's current state, held for the length of one call (a change inside may drop it).
std::shared_ptr<CharacterState> CurrentState(const CharacterCommander& comm) {
  // A missing fighter, a missing state machine and a machine without a state all give an empty
  // pointer, so callers need just one test.
  Character* c = comm.character();
  CharacterStateMachine* sm = c ? c->stateMachine() : nullptr;
  return sm ? sm->currentStateShared() : nullptr;
}

/// States are game code of many authors: a fault in one is logged, the frame goes on.
template <typename F>
void Guarded(const char* what, F&& f) {
  try {
    // The callable runs at once and is not stored, which is why callers may capture their locals
    // by reference.
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(what) + ": " + e.what());
  } catch (...) {
    // Catches thrown values that do not derive from std::exception; without it they would pass
    // through to the caller.
    engine::Log::Error(std::string(what) + ": unknown error");
  }
}
}  // namespace

// The handle decides whether the source still exists, and the raw pointer merely spares a repeated
// cast. Read _inputRaw through here, since it is not cleared when the source goes away.
IInput* CharacterCommander::input() const { return _input.Get() ? _inputRaw : nullptr; }

void CharacterCommander::AdoptInput(engine::Component* source) {
  auto* in = dynamic_cast<IInput*>(source);
  // Both members change together. A component that is not an IInput, or null, clears the pair, so
  // the commander then has no input at all.
  _input = in ? source : nullptr;
  _inputRaw = in;
  if (!in) return;
  source->transform().SetParent(&transform(), false);
  source->transform().SetLocalPosition(engine::Vector3(0.0f));
}

// Does not call CharacterComponent::Initialize, which looks at the direct parent alone;
// character() searches up the parents. It runs again after a disable and enable, so overrides must
// cope with a source that already exists.
void CharacterCommander::Initialize() {
  (void)character();  // binds to the parent fighter
  if (LevelManager* lm = LevelManager::instance()) lm->AddCommander(this);
  // Registered input reaches the states only through the director: make sure the level has one
  // (a hub found before a scene load may have outlived the director made with it).
  (void)Director::instance();
}

void CharacterCommander::ProcessInput() {
  IInput* in = input();
  if (!in) return;
  InputState& state = in->state();
  if (auto current = CurrentState(*this)) Guarded("ProcessInput", [&] { current->ProcessInput(state); });
  // Runs even when there is no current state or the state threw, so input gathered for this call
  // cannot be acted on again in the next one.
  state.Reset();
}

void CharacterCommander::PlugAI(const AIPlugger&, const std::string&) {
  // The base kind has no input source to drive: a programming error, reported and survived.
  engine::Log::Error("IMPLEMENT HERE");
}

void CharacterCommander::RemoveAI() { engine::Log::Error("IMPLEMENT HERE"); }

void CharacterCommander::ProcessAttacked(CharacterAttack* attack) {
  if (auto current = CurrentState(*this)) Guarded("ProcessAttacked", [&] { current->ProcessAttacked(attack); });
  // Guarded separately from the state's reaction: a fault there does not cancel the rumble, and
  // the rumble does not need a current state. A CPU source fails the cast and skips it.
  if (auto* human = dynamic_cast<Input_PLAYER*>(input()))
    Guarded("ProcessAttacked rumble", [&] { human->VibrateGamepad(1.0f, 1.0f, 0.1f); });
}

void CharacterCommander::ProcessHit(IDamagerItem* item, const engine::Vector3& pushForce, DamagerHitType hitType) {
  if (auto current = CurrentState(*this))
    Guarded("ProcessHit", [&] { current->ProcessHit(item, pushForce, hitType); });
}

void CharacterCommander::Start() {
  // Lets OnEnable tell a return from a first activation. An enable that comes before Start does no
  // setup, because Start will do it.
  _started = true;
  Initialize();
}

void CharacterCommander::OnEnable() {
  // Registers again what OnDisable removed from the hub. The call is virtual, so the player and
  // CPU kinds also go through their own source setup.
  if (_disabled && _started) Initialize();
  _disabled = false;
}

void CharacterCommander::OnDisable() {
  _disabled = true;
  if (LevelManager::exists()) LevelManager::instance()->RemoveCommander(this);
}

void CharacterCommander::OnDestroy() {
  // A commander that was disabled first has already been removed, so the hub can be asked twice to
  // remove the same one.
  if (LevelManager::exists()) LevelManager::instance()->RemoveCommander(this);
}

void CharacterCommander_PLAYER::Initialize() {
  CharacterCommander::Initialize();
  engine::Log::Info("Setup CharacterCommander for Player:" + std::to_string(playerID));
  // A source left from an earlier Initialize is adopted again, which puts it back under this
  // commander at local position zero and creates no second one.
  if (!input()) {
    // Must come before players is indexed. With playerID -1 the error is logged and the commander
    // stays registered but without input, so ProcessInput returns early.
    if (playerID < 0 || playerID >= static_cast<int>(std::size(PlayerManager::players))) {
      engine::Log::Error("CharacterCommander_PLAYER: no player slot " + std::to_string(playerID));
      return;
    }
    AdoptInput(Input_PLAYER::Create(PlayerManager::players[playerID]));
  } else if (auto* c = dynamic_cast<engine::Component*>(input())) {
    AdoptInput(c);
  }
}

void CharacterCommander_PLAYER::PlugAI(const AIPlugger& plugger, const std::string& flowChartTemplateName) {
  if (auto* human = dynamic_cast<Input_PLAYER*>(input())) plugger.plugPlayer(*human, *this, flowChartTemplateName);
}

void CharacterCommander_PLAYER::RemoveAI() {
  if (auto* human = dynamic_cast<Input_PLAYER*>(input())) human->RemoveAI();
}

void CharacterCommander_CPU::Initialize() {
  CharacterCommander::Initialize();
  CreateInputIfNotExists();
}

void CharacterCommander_CPU::CreateInputIfNotExists() {
  // The configured chart is used only when a source has to be created; an existing source is just
  // adopted again.
  if (!input()) AdoptInput(AIPlugger::For<AI_FC>().createCpu(this, AI_FC_TemplateName));
  else if (auto* c = dynamic_cast<engine::Component*>(input())) AdoptInput(c);
  _lastFlowchartTemplatePlugged = AI_FC_TemplateName;
}

void CharacterCommander_CPU::PlugAI(const AIPlugger& plugger, const std::string& flowChartTemplateName) {
  // Without a source, one is created with the chart; an existing CPU source is kept and handed the
  // new chart.
  if (!input()) AdoptInput(plugger.createCpu(this, flowChartTemplateName));
  else if (auto* cpu = dynamic_cast<Input_CPU*>(input())) plugger.plugCpu(*cpu, this, flowChartTemplateName);
  _lastFlowchartTemplatePlugged = flowChartTemplateName;
}

void CharacterCommander_CPU::RemoveAI() {
  // The commander does not let go of the source here, so while that source lives a later PlugAI
  // reuses it.
  if (auto* cpu = dynamic_cast<Input_CPU*>(input())) cpu->RemoveAI();
}

std::string CharacterCommander_CPU::ToString() const {
  auto* cpu = dynamic_cast<Input_CPU*>(input());
  return cpu ? cpu->ToString() : std::string("CharacterCommander_CPU");
}

void CharacterCommander::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterCommander>("CharacterCommander").Base<engine::Component>();
  // The quoted names are what the registry sees, so renaming a C++ member does not rename its
  // field. The range covers the two player slots, 0 and 1.
  reg.Class<CharacterCommander_PLAYER>("CharacterCommander_PLAYER")
      .Base<CharacterCommander>()
      .Field("playerID", &CharacterCommander_PLAYER::playerID, {.range = engine::IntRange{0, 1}});
  reg.Class<CharacterCommander_CPU>("CharacterCommander_CPU")
      .Base<CharacterCommander>()
      .Field("AI_FC_TemplateName", &CharacterCommander_CPU::AI_FC_TemplateName);
  reg.Class<CharacterCommander_CPU_EMPTY>("CharacterCommander_CPU_EMPTY").Base<CharacterCommander_CPU>();
}

}  // namespace qor
