#pragma once
// The shipped fighter templates in a small arena: a flat floor, the level hub knowing the heroes, and
// each fighter made from its template under content/templates/Fighters as a scene would make it.
#include <string>

#include "engine/base/Resources.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/DirectorRules.h"
#include "game/states/CharacterStateMachine.h"
#include "tests/game/characters/FighterFixture.h"

namespace qortest {

struct ShippedFighters : FighterTest {
  Character* gorm = nullptr;
  Character* valix = nullptr;

  void SetUp() override {
    SetDifficulty(2);
    MakeGround(60.0f);
  }

  /// A fighter from `templ` ("Fighters/Gorm" ...) at `pos`, named `name`; none (and a failure) when
  /// the template does not load.
  Character* Spawn(const std::string& templ, const std::string& name, const engine::Vector3& pos) {
    const engine::Object* t = engine::Resources::LoadTemplate(templ);
    EXPECT_NE(t, nullptr) << templ;
    if (!t) return nullptr;
    engine::Object* o = engine::Object::Instantiate(t);
    o->name = name;
    o->transform().SetPosition(pos);
    return o->GetComponent<Character>();
  }

  /// Both heroes, known to the hub, Gorm at `gormAt` and Valix 3 units to his right. Each is played
  /// by a player who presses nothing (the player slots put a human's commander in place as in a
  /// game), so that only the test moves them.
  void SpawnHeroes(const engine::Vector3& gormAt = {0, 0, 0}) {
    gorm = Spawn("Fighters/Gorm", "Gorm", gormAt);
    valix = Spawn("Fighters/Valix", "Valix", gormAt + engine::Vector3(3, 0, 0));
    for (Character* hero : {gorm, valix})
      if (hero) hero->SetCommander<qor::CharacterCommander_PLAYER>();
    hub()->gorm = gorm;
    hub()->valix = valix;
    runner.Step(2);
  }

  /// A named attack of a fighter, found as the director finds the attacks it forces.
  static qor::CharacterAttack* Attack(Character* c, const std::string& name) {
    qor::CharacterAttackManager* m = c ? c->attacks() : nullptr;
    qor::CharacterAttack* a = m ? qor::FindAttack(*m, name) : nullptr;
    return a && a->gameObject() && a->gameObject()->name == name ? a : nullptr;
  }

  template <typename S>
  static S* StateOf(Character* c) {
    return c && c->stateMachine() ? dynamic_cast<S*>(c->stateMachine()->currentState()) : nullptr;
  }

  /// Frames stepped until `done()` holds, at most `maxFrames`; true when it held.
  template <typename F>
  bool StepUntil(F done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      runner.Step(1);
    }
    return done();
  }
};

}  // namespace qortest
