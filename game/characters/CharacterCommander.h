#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/characters/CharacterComponent.h"
#include "game/characters/DamagerHitType.h"
#include "game/core/IInput.h"
#include "game/core/Input_CPU.h"
#include "game/core/Input_PLAYER.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class CharacterAttack;
class IDamagerItem;

/// How to hand an AI of one type to either input source. PlugAI<T> cannot be virtual itself, so it
/// builds this for its T and passes it to the commander's virtual plug.
struct AIPlugger {
  Input_CPU* (*createCpu)(engine::Component* commander, const std::string& name);
  void (*plugCpu)(Input_CPU& source, engine::Component* commander, const std::string& name);
  void (*plugPlayer)(Input_PLAYER& source, engine::Component& commander, const std::string& name);

  /// The plugger for AI type T (one shared object per type).
  template <typename T>
  [[nodiscard]] static const AIPlugger& For() {
    static const AIPlugger p{
        [](engine::Component* c, const std::string& n) { return Input_CPU::Create<T>(c, n); },
        [](Input_CPU& s, engine::Component* c, const std::string& n) { s.PlugAI<T>(c, n); },
        [](Input_PLAYER& s, engine::Component& c, const std::string& n) { s.PlugAI<T>(c, n); },
    };
    return p;
  }
};

/// Decides what a fighter does: owns its input source, hands that input to the fighter's current
/// state when the director asks, passes blows on to the state, and registers with the level hub.
class CharacterCommander : public CharacterComponent {
 public:
  /// True for a human player's commander.
  [[nodiscard]] virtual bool isHuman() const { return false; }
  /// Binds to the fighter and registers with the level hub (which ignores a repeat).
  virtual void Initialize();

  /// The input source (none before Initialize, or when it was destroyed).
  [[nodiscard]] IInput* input() const;

  /// Hands the source's input state to the current state (when there is one), then resets it.
  virtual void ProcessInput();
  /// Runs an AI of type T (AI_FC) on the named chart.
  template <typename T>
  void PlugAI(const std::string& flowChartTemplateName) {
    PlugAI(AIPlugger::For<T>(), flowChartTemplateName);
  }
  /// The plug PlugAI<T> forwards to. The base kind has no AI: logged as an error, nothing done.
  virtual void PlugAI(const AIPlugger& plugger, const std::string& flowChartTemplateName);
  /// Drops the AI. The base kind has no AI: logged as an error, nothing done.
  virtual void RemoveAI();
  /// A melee attack landed on the fighter: passed to the current state; a human's pad rumbles.
  virtual void ProcessAttacked(CharacterAttack* attack);
  /// A non-melee blow: passed to the current state.
  virtual void ProcessHit(IDamagerItem* item, const engine::Vector3& pushForce, DamagerHitType hitType);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  /// Keeps `source` (a component) as the input and makes its object a child of this commander.
  void AdoptInput(engine::Component* source);

 private:
  engine::Ref<engine::Component> _input;
  IInput* _inputRaw = nullptr;
  bool _disabled = false;
  bool _started = false;
};

/// A human player's commander.
class CharacterCommander_PLAYER : public CharacterCommander {
 public:
  /// The player slot (0 or 1) that drives the fighter.
  int playerID = 0;
  [[nodiscard]] bool isHuman() const override { return true; }
  void Initialize() override;
  using CharacterCommander::PlugAI;
  void PlugAI(const AIPlugger& plugger, const std::string& flowChartTemplateName) override;
  void RemoveAI() override;
};

/// A flow-chart AI's commander.
class CharacterCommander_CPU : public CharacterCommander {
 public:
  /// The chart the AI runs (under "AI/").
  std::string AI_FC_TemplateName = "SearchTarget";
  void Initialize() override;
  using CharacterCommander::PlugAI;
  void PlugAI(const AIPlugger& plugger, const std::string& flowChartTemplateName) override;
  void RemoveAI() override;
  /// The chart given to the AI most recently.
  [[nodiscard]] const std::string& currentAIFlowchartName() const { return _lastFlowchartTemplatePlugged; }
  /// The input source's text form.
  [[nodiscard]] std::string ToString() const;

 private:
  void CreateInputIfNotExists();
  std::string _lastFlowchartTemplatePlugged;
};

/// A computer commander kind with no behaviour of its own (fighter templates may carry it).
class CharacterCommander_CPU_EMPTY : public CharacterCommander_CPU {};

}  // namespace qor
