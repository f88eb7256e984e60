#pragma once
// A fighter with an attack manager and a drawer whose clip and frame events the test sets, and
// opponents whose state records the blows they receive.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterAttackSelector.h"
#include "game/characters/CharacterDrawer.h"
#include "game/items/BreakableItem.h"
#include "tests/game/core/LevelFixture.h"

namespace qortest {

using qor::CharacterAttack;
using qor::CharacterAttackManager;
using Anim = qor::CharacterAnimation::Animation;

/// A drawer without sprites: "playing" lasts until the test stops it; events fire when the test
/// says so and are consumed by the first ask.
class ScriptedDrawer : public qor::CharacterDrawer {
 public:
  bool playing = false;
  Anim playingSlot = Anim::IDLE;
  float lastFps = 0.0f;
  std::vector<Anim> played;
  std::set<std::string> events;

  bool PlayAnimation(Anim animation, float fps, float) override {
    playing = BoundClip(animation) != nullptr;
    playingSlot = animation;
    lastFps = fps;
    played.push_back(animation);
    events.clear();
    return playing;
  }
  void StopAnimation() override { playing = false; }
  void ResumeAnimation() override {}
  void PauseAnimation() override {}
  [[nodiscard]] bool IsAnimationPlaying(Anim animation) const override { return playing && playingSlot == animation; }
  bool HasEvent(const std::string& eventName) override { return events.erase(eventName) > 0; }
  void ClearEvents() override { events.clear(); }
  void PlayCutsceneAnimation(const std::string&) override {}
  int SetAnimationFrame(Anim, float, bool) override { return 0; }
  int SetAnimationFrame(Anim, const std::string&, float, bool) override { return 0; }
  void StillFrame(int) override {}
  void StillFrame(const engine::WaitForSeconds&) override {}
  void FadeOut() override {}
  void SetFade(float) override {}
  void FadeIn() override {}
  void WhiteFlash() override {}
  void StopWhiteFlash() override {}
  void Toggle(bool) override {}
  engine::BaseSprite* ToggleChangeMaterialByAnimator(bool) override { return nullptr; }
  void ToggleShadow(bool) override {}
};

/// Counts the melee blows each fighter's state receives.
inline std::map<const Character*, int>& BlowsTaken() {
  static std::map<const Character*, int> blows;
  return blows;
}

/// A state that only records blows.
class RecordingState : public qor::CharacterState {
 public:
  void ProcessAttacked(CharacterAttack*) override { ++BlowsTaken()[character()]; }
};

/// A prop that records the damage it takes.
class RecordingProp : public qor::BreakableItem {
 public:
  std::vector<float> hits;
  void ApplyDamage(float damage, const engine::Vector3&) override { hits.push_back(damage); }
};

struct AttackTest : LevelTest {
  Fighter hero;
  ScriptedDrawer* drawer = nullptr;
  CharacterAttackManager* manager = nullptr;

  void SetUp() override {
    LevelTest::SetUp();
    BlowsTaken().clear();
    hero = MakeOpponent("Hero", Character::Faction::GOOD, {0, 0, 0});
    drawer = Child(hero.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    manager = Child(hero.c->gameObject(), "Attacks")->AddComponent<CharacterAttackManager>();
  }
  void TearDown() override {
    CharacterAttack::isInHitState = nullptr;
    qor::CharacterAttackSelector_VALIX::isHeldState = nullptr;
    qor::CharacterAttackSelector_GORM::forceNextAttack.clear();
    qor::CharacterAttackSelector_VALIX::forceNextAttack.clear();
  }

  /// A fighter with a plain commander (no AI) that records blows once started.
  static Fighter MakeOpponent(const std::string& name, Character::Faction faction, const engine::Vector3& pos) {
    Fighter f = MakeBareFighter(name, faction, pos);
    f.c->SetCommander<qor::CharacterCommander>();
    return f;
  }
  Fighter Enemy(const engine::Vector3& pos, const std::string& name = "Enemy") {
    return MakeOpponent(name, Character::Faction::EVIL, pos);
  }

  /// An attack child of the manager with one area at `point` of `radius`.
  CharacterAttack* AddAttack(const std::string& name, CharacterAttack::GROUP group = CharacterAttack::GROUP::ATTACK0,
                             engine::Vector3 point = {1, 0, 0}, float radius = 1.0f, engine::Object* under = nullptr) {
    engine::Object* o = Child(under ? under : manager->gameObject(), name);
    auto* a = o->AddComponent<CharacterAttack>();
    a->group = group;
    a->animationClipName_attack = name + "_clip";
    CharacterAttack::AttackArea area;
    area.point = point;
    area.radius = radius;
    a->targetAreas.push_back(area);
    return a;
  }

  /// Starts every part, then makes every fighter's state record blows.
  void Start() {
    runner.Step(1);
    for (Character* c : engine::Object::FindObjectsOfType<Character>())
      if (c->stateMachine()) c->stateMachine()->ChangeState<RecordingState>();
  }

  static int Blows(const Fighter& f) { return BlowsTaken()[f.c]; }

  /// A prop with a box collider on the breakable layer.
  static RecordingProp* MakeProp(const engine::Vector3& pos, const engine::Vector3& size = {1, 1, 1}) {
    engine::Object* o = engine::Object::Create("Prop");
    o->layer = engine::Layers::NameToLayer("BreakableItem");
    o->transform().SetPosition(pos);
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o->AddComponent<RecordingProp>();
  }
};

}  // namespace qortest
