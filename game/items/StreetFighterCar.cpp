/*
 * Turns blows on the car into stage progress. Hit picks the group of the current stage, that
 * group's Break counts the blow, swaps the damage picture and throws debris, and a true result
 * makes Enable swap the stage roots and move _stage on. A blow counts as one step whatever its
 * strength, since neither Break reads the force it is given. Once group3 is over, group4's root is
 * shown, the crash sound plays and the component is handed to Destroy.
 */
#include "game/items/StreetFighterCar.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"

namespace qor {

namespace {
/// Only the entry `index` of `list` is active (an index past the end shows the last picture).
void ShowOnly(const std::vector<engine::Ref<engine::Object>>& list, int index) {
  // Leaving early on an empty list also protects the clamp below, whose upper bound would be -1,
  // under its lower bound of 0, which std::clamp does not allow.
  if (list.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (engine::Object* o = list[i].Get()) o->SetActive(static_cast<int>(i) == index);
}

void Play(const std::string& path, engine::Object* at) {
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(path, at);
}
}  // namespace

// With the default maxDamage of 8, blows 1 to 3 show picture 0, blows 4 to 7 picture 1 and blow 8
// picture 2; blow 9 ends the stage because 9 > 8.
bool StreetFighterCar::SFCGroup::Break(StreetFighterCar& car, float, const engine::Vector3&) {
  damage += 1.0f;
  ShowOnly(states, static_cast<int>(std::floor(damage / 4.0f)));
  car.SpawnPiece(*this);
  return damage > maxDamage;
}

bool StreetFighterCar::SFCGroup_FIRST::Break(StreetFighterCar& car, float, const engine::Vector3& direction) {
  if (direction.x < 0.0f)
    ++rDamage;
  else
    ++lDamage;
  // The cap lets the equality test below hold however many extra blows one side takes; 12 / 4
  // gives picture 3, the highest index asked for.
  rDamage = std::min(rDamage, 12);
  lDamage = std::min(lDamage, 12);
  ShowOnly(rightStates, rDamage / 4);
  ShowOnly(leftStates, lDamage / 4);
  car.SpawnPiece(*this);
  return rDamage == 12 && lDamage == 12;
}

void StreetFighterCar::Hit(float damage, const engine::Vector3& pushVector) {
  if (_stage >= 4) return;  // the wreck takes no more hits
  if (_stage == 0) _stage = 1;
  SFCGroup* groups[] = {&group1, &group2, &group3};
  const int stage = _stage;
  // _stage is 1 to 3 by now, so the index stays within the three groups.
  const bool over = groups[stage - 1]->Break(*this, damage, pushVector);
  Play(SFX_HIT, gameObject());
  if (!over) return;
  if (stage == 1)
    EnableGroup2();
  else if (stage == 2)
    EnableGroup3();
  else {
    EnableGroup4();
    Play(SFX_CRASH, gameObject());
    engine::Log::Infof("Car: {} wrecked", gameObject()->name);
    engine::Object::Destroy(this);
  }
}

void StreetFighterCar::Enable(SFCGroup& from, SFCGroup& to, int stage) {
  // Either root may be unset; the stage number still moves on.
  if (engine::Object* o = from.root.Get()) o->SetActive(false);
  if (engine::Object* o = to.root.Get()) o->SetActive(true);
  _stage = stage;
  engine::Log::Infof("Car: {} stage {}", gameObject()->name, stage);
}

void StreetFighterCar::SpawnPiece(const SFCGroup& group) {
  if (group.randomPieces.empty()) return;
  const auto& pick = group.randomPieces[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(group.randomPieces.size())))];
  const engine::Rigidbody* tmpl = pick.Get();
  // An unset template means no debris for this blow, which Break has already counted.
  if (!tmpl) return;
  engine::Object* copy = engine::Object::Instantiate(tmpl->gameObject());
  copy->SetActive(true);
  if (auto* body = copy->GetComponent<engine::Rigidbody>()) {
    body->AddExplosionForce(500.0f, transform().position(), 2.0f);
    body->AddForce(engine::Vector3(0.0f, 70.0f, 0.0f));
  }
  if (!spawnPoints.empty())
    if (const engine::Object* at =
            spawnPoints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnPoints.size())))].Get())
      copy->transform().SetPosition(at->transform().position());
}

void StreetFighterCar::SFCGroup::Register(engine::TypeRegistry& reg) {
  reg.Class<SFCGroup>("StreetFighterCar.SFCGroup")
      .Field("root", &SFCGroup::root)
      .Field("states", &SFCGroup::states)
      .Field("damage", &SFCGroup::damage)
      .Field("maxDamage", &SFCGroup::maxDamage)
      .Field("randomPieces", &SFCGroup::randomPieces);
}

void StreetFighterCar::SFCGroup_FIRST::Register(engine::TypeRegistry& reg) {
  reg.Class<SFCGroup_FIRST>("StreetFighterCar.SFCGroup_FIRST")
      .Base<SFCGroup>()
      .Field("rightStates", &SFCGroup_FIRST::rightStates)
      .Field("leftStates", &SFCGroup_FIRST::leftStates);
}

void StreetFighterCar::Register(engine::TypeRegistry& reg) {
  // The group types go first, and SFCGroup before SFCGroup_FIRST, which names it as its base.
  SFCGroup::Register(reg);
  SFCGroup_FIRST::Register(reg);
  reg.Class<StreetFighterCar>("StreetFighterCar")
      .Base<BreakableItem>()
      .Field("group1", &StreetFighterCar::group1)
      .Field("group2", &StreetFighterCar::group2)
      .Field("group3", &StreetFighterCar::group3)
      .Field("group4", &StreetFighterCar::group4)
      .Field("spawnPoints", &StreetFighterCar::spawnPoints);
}

}  // namespace qor
