#pragma once
// A keyboard player (or two) who plays the western town as a person would, reading the screen: walks
// right while the level waits for the heroes, fights the street's outlaws (then the kill-all chord),
// hammers both slap keys in the saloon brawl, fires in the duel when his sight turns red, presses the
// arrow that falls into the hit area of his contest track (or, to lose it, the wrong one), at the
// broken bridge drags the barrel to its foot (as Gorm), climbs onto it, swings along the beam and
// drops on the far side (as Valix; the first time, when asked, he lets go too early and falls into
// the ravine), at the standoff draws and fires at the bottles when his mark sits on one, and presses
// through the level-complete panels.
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Transform.h"
#include "game/bosses/train/TrainBossShooting.h"
#include "game/core/LevelManager.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicNodes.h"
#include "game/items/InteractiveItems.h"
#include "game/levels/western/LVL_WESTERN_Ravine.h"
#include "game/levels/western/MG_Guns.h"
#include "game/minigames/beersausages/MGBeerSausages.h"
#include "game/minigames/beersausages/MGBeerSausagesTrack.h"
#include "game/minigames/duel/Minigame_Duel.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_SALOON.h"
#include "game/minigames/westernbridge/Minigame_WESTERNBRIDGE.h"
#include "game/states/CharacterState_CLIMB.h"
#include "game/states/CharacterState_JUMP.h"
#include "game/states/CharacterStateMachine.h"
#include "tests/game/levels/LevelPlay.h"

namespace qortest {

struct WesternPilot {
  enum class Contest { WIN, LOSE };
  struct Keys {
    const char *right, *up, *down, *left, *attack0, *attack1, *grab;
  };
  static constexpr Keys kOne{"D", "W", "S", "A", "J", "K", "I"};
  static constexpr Keys kTwo{"RightArrow", "UpArrow", "DownArrow", "LeftArrow", "Keypad1", "Keypad2", "Keypad5"};

  int humans = 1;
  Contest contest = Contest::WIN;
  /// At the bridge, Valix's first swing lets go over the gap.
  bool fallOnce = false;
  int bridgeFrames = 0;
  long frame = 0;
  bool completeSeen = false;
  std::set<std::string> held;
  /// Every press and release as input-script lines ("frame N press D"), for a demo to replay.
  std::string script;

  void Set(engine::ScriptedDevice& keys, const std::string& key, bool down) {
    if (down == (held.count(key) > 0)) return;
    keys.Next((down ? "press " : "release ") + key);
    script += ScriptLine(frame + 1, (down ? "press " : "release ") + key);
    if (down)
      held.insert(key);
    else
      held.erase(key);
  }
  /// Writes the recorded presses to `path` under a comment.
  void Save(const std::string& path, const std::string& comment) const {
    SaveScript(path, comment + script);
  }
  void ReleaseAll(engine::ScriptedDevice& keys) {
    for (const std::string& k : std::set<std::string>(held)) Set(keys, k, false);
  }

  /// The direction key that answers the lowest symbol of `track` when it is inside the hit area.
  static const char* Answer(const qor::MGBeerSausagesTrack& track, const Keys& k, bool wrong) {
    const qor::MGBeerSausagesSymbol* s = track.currentSymbol.Get();
    if (!s || !track.startOkArea || !track.endOkArea) return nullptr;
    const float y = s->transform().position().y;
    if (!(y < track.startOkArea->transform().position().y - 0.2f &&
          y > track.endOkArea->transform().position().y + 0.2f))
      return nullptr;
    using I = qor::MGBeerSausagesSymbol::Input;
    I in = s->input;
    if (wrong) in = in == I::Left ? I::Right : I::Left;
    switch (in) {
      case I::Left:
        return k.left;
      case I::Right:
        return k.right;
      case I::Up:
        return k.up;
      default:
        return k.down;
    }
  }

  /// Holds the direction keys of `k` that bring `at` to `to` (within `near`); true when there.
  bool Walk(engine::ScriptedDevice& keys, const Keys& k, const engine::Vector3& at, const engine::Vector3& to,
            float near = 0.2f) {
    const float dx = to.x - at.x, dz = to.z - at.z;
    Set(keys, k.right, dx > near);
    Set(keys, k.left, dx < -near);
    Set(keys, k.up, dz > near);
    Set(keys, k.down, dz < -near);
    return std::abs(dx) <= near && std::abs(dz) <= near;
  }
  static engine::Vector3 Mark(const char* name) {
    engine::Object* o = engine::Object::Find(name);
    return o ? o->transform().position() : engine::Vector3(0.0f);
  }
  /// Gorm by the second player's keys: to the barrel's handle, a punch to take it, grab held and
  /// along to the foot of the bridge, where it sets itself on its mark.
  void Gorm(engine::ScriptedDevice& keys, qor::Minigame_WESTERNBRIDGE& bridge, qor::Character& gorm) {
    const Keys& k = kTwo;
    const qor::DraggableItem* barrel = bridge.draggableItem.Get();
    const engine::Vector3 at = gorm.transform().position();
    if (!barrel || bridge.BarrelInPlace()) {  // done: hands off
      for (const char* key : {k.right, k.left, k.up, k.down, k.grab, k.attack0}) Set(keys, key, false);
      return;
    }
    if (!barrel->IsInteracting()) {
      Set(keys, k.grab, false);
      engine::Vector3 handle = Mark("DRAGGABLE_BARREL_AI_TAKE_TARGET");
      if (at.x > handle.x + 0.3f) handle.x -= 1.5f;  // come at it from the left, facing it
      const bool there = Walk(keys, k, at, handle, 0.25f);
      if (there && at.x < Mark("DRAGGABLE_BARREL_AI_TAKE_TARGET").x) Set(keys, k.right, true);  // face it
      Set(keys, k.attack0, there && frame % 20 < 2);
      return;
    }
    Set(keys, k.attack0, false);
    Set(keys, k.grab, true);
    engine::Vector3 put = Mark("DRAGGABLE_BARREL_AI_PUT_TARGET");
    put.x += 1.0f;  // the barrel goes ahead of him: it passes its mark on the way
    Walk(keys, k, at, put, 0.15f);
  }
  /// Valix by the first player's keys: waits for the barrel, climbs onto it, takes the beam, swings
  /// from hold to hold with grab held and lets go over the far deck, then walks off the bridge.
  void Valix(engine::ScriptedDevice& keys, qor::Minigame_WESTERNBRIDGE& bridge, qor::Character& valix) {
    const Keys& k = kOne;
    const engine::Vector3 at = valix.transform().position();
    qor::CharacterStateMachine* sm = valix.stateMachine();
    auto* climb = sm ? dynamic_cast<qor::CharacterState_CLIMB*>(sm->currentState()) : nullptr;
    auto* hang = climb ? dynamic_cast<qor::CharacterState_CLIMB::ClimbTypeH*>(climb->climb()) : nullptr;
    const qor::LVL_WESTERN_Ravine* creek = engine::Object::FindObjectOfType<qor::LVL_WESTERN_Ravine>();
    const int falls = creek ? creek->falls : 0;
    auto none = [&] {
      for (const char* key : {k.right, k.left, k.up, k.down, k.grab}) Set(keys, key, false);
    };
    if (hang) {
      const bool early = fallOnce && falls == 0 && at.x > 399.0f;
      if (early || at.x > 409.0f) {  // let go: down
        for (const char* key : {k.right, k.left, k.up, k.grab}) Set(keys, key, false);
        Set(keys, k.down, true);
        return;
      }
      Set(keys, k.down, false);
      Set(keys, k.right, true);
      Set(keys, k.grab, true);
      return;
    }
    if (climb || (sm && sm->IsState<qor::CharacterState_FALL>())) {  // climbing onto the barrel, falling
      none();
      return;
    }
    if (at.x > 407.5f && at.y < 1.0f) {  // across: off the bridge
      none();
      Set(keys, k.right, true);
      return;
    }
    if (at.y > 1.5f && at.x < 397.0f) {  // up on the barrel: reach for the beam
      Set(keys, k.down, false);
      Set(keys, k.right, true);
      Set(keys, k.grab, frame % 20 < 2);
      return;
    }
    if (!bridge.BarrelInPlace() || !engine::Object::Find("ClimbableBarrel")) {
      none();
      return;
    }
    engine::Vector3 foot = Mark("DRAGGABLE_BARREL_IP_SX");
    if (at.x > foot.x - 0.1f && std::abs(at.z - foot.z) > 0.3f) foot.x -= 1.5f;
    const bool there = Walk(keys, k, at, foot, 0.2f);
    Set(keys, k.grab, there && frame % 20 < 2);
  }

  void Step(engine::testing::Runner& runner) {
    ++frame;
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    for (const auto& l : runner.log().Lines())
      if (!completeSeen && l.text.find("Level complete: LVL_WESTERN") != std::string::npos) completeSeen = true;
    if (completeSeen) {  // through the panels
      ReleaseAll(*keys);
      if (frame % 90 == 0) Set(*keys, "Space", true);
      return;
    }
    qor::LMinigame* mg = qor::LMinigame::current.Get();
    if (auto* contestNode = dynamic_cast<qor::MGBeerSausages*>(mg)) {
      for (int p = 0; p < humans; ++p) {
        const Keys& k = p == 0 ? kOne : kTwo;
        const qor::MGBeerSausagesTrack* t = (p == 0 ? contestNode->ValixTrack : contestNode->GormTrack).Get();
        const char* answer = t && frame % 2 == 0 ? Answer(*t, k, contest == Contest::LOSE) : nullptr;
        for (const char* key : {k.left, k.right, k.up, k.down}) Set(*keys, key, answer && std::string(key) == answer);
      }
      return;
    }
    if (auto* duel = dynamic_cast<qor::Minigame_Duel*>(mg)) {
      Set(*keys, kOne.attack0, duel->valixCrossOnTarget && frame % 2 == 0);
      if (humans > 1) Set(*keys, kTwo.attack0, duel->gormCrossOnTarget && frame % 2 == 0);
      return;
    }
    if (auto* guns = dynamic_cast<qor::MG_Guns*>(mg)) {  // draw, then fire with the mark on a bottle
      for (int p = 0; p < humans; ++p) {
        qor::LevelManager* hub = qor::LevelManager::instance();
        const qor::Character* hero = hub ? (p == 0 ? hub->valix.Get() : hub->gorm.Get()) : nullptr;
        const qor::LVL_TRAINBOSS::CrossSight* sight = guns->SightOf(hero);
        const bool on = sight && sight->isOn();
        const bool aimed = on && glm::length(qor::LVL_TRAINBOSS::CrossSight::Offset(sight->_time)) <= 0.2f;
        const Keys& k = p == 0 ? kOne : kTwo;
        for (const char* key : {k.right, k.left, k.up, k.down}) Set(*keys, key, false);  // he stands to aim
        Set(*keys, k.attack0, sight && (on ? aimed && frame % 2 == 0 : frame % 40 < 2));
      }
      return;
    }
    if (auto* bridge = dynamic_cast<qor::Minigame_WESTERNBRIDGE*>(mg)) {
      ++bridgeFrames;
      if (qor::Character* valix = bridge->_valix.Get()) Valix(*keys, *bridge, *valix);
      if (qor::Character* gorm = bridge->_gorm.Get(); gorm && humans > 1) Gorm(*keys, *bridge, *gorm);
      return;
    }
    if (dynamic_cast<qor::Minigame_SLAPSBURST_SALOON*>(mg)) {
      const bool down = frame % 6 < 2;
      for (int p = 0; p < humans; ++p) {
        const Keys& k = p == 0 ? kOne : kTwo;
        Set(*keys, k.attack0, down);
        Set(*keys, k.attack1, down);
      }
      return;
    }
    qor::LevelLogic* logic = qor::LevelLogic::Instance.Get();
    qor::LogicItem* node = logic ? logic->currentLogicItem.Get() : nullptr;
    if (dynamic_cast<qor::LEnemyGroup*>(node)) {
      for (int p = 0; p < humans; ++p) Set(*keys, (p == 0 ? kOne : kTwo).right, false);
      Set(*keys, kOne.attack0, frame % 14 < 2);
      const long beat = frame % 60;  // the kill-all chord: Z held, M tapped
      Set(*keys, "Z", beat >= 20 && beat < 28);
      Set(*keys, "M", beat >= 23 && beat < 25);
      return;
    }
    auto* trigger = dynamic_cast<qor::LTrigger*>(node);
    const bool walk = trigger && !trigger->GoOnEnter.empty();
    Set(*keys, kOne.attack0, false);
    Set(*keys, "Z", false);
    Set(*keys, "M", false);
    for (int p = 0; p < humans; ++p) Set(*keys, (p == 0 ? kOne : kTwo).right, walk);
    Set(*keys, "Space", false);
  }
};

}  // namespace qortest
