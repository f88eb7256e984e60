/*
 * Sends the cars of a ride off one after another on a timer and lets other code bring out the
 * enemies hidden in them. Update launches through StartTrack, which resets a car, tweens it to the
 * end point and starts its sound. iHorrorTrack is shared: StartTrack advances it, and EnableEnemy
 * starts its search from it.
 */
#include "game/levels/lunapark/LVL_LUNAPARK_HorrorHouse.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"

namespace qor::LVL_LUNAPARK_HORRORHOUSE {

// Picks a random entry and removes it from the list, so no entry is picked twice. The count raised
// here sets the sound intensity of the car's next launch.
bool HorrorTrack::EnableEnemy() {
  if (DisabledHorrorTrackEnemies.empty()) return false;
  const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(DisabledHorrorTrackEnemies.size())));
  if (engine::Object* o = DisabledHorrorTrackEnemies[i].Get()) o->SetActive(true);
  DisabledHorrorTrackEnemies.erase(DisabledHorrorTrackEnemies.begin() + static_cast<std::ptrdiff_t>(i));
  ++defeatedEnemyCount;
  return true;
}

void HorrorTrack::Register(engine::TypeRegistry& reg) {
  reg.Class<HorrorTrack>("LVL_LUNAPARK_HORRORHOUSE.HorrorTrack")
      .Base<engine::Component>()
      .Field("defeatedEnemyCount", &HorrorTrack::defeatedEnemyCount)
      .Field("DisabledHorrorTrackEnemies", &HorrorTrack::DisabledHorrorTrackEnemies);
}

void HorrorHouse::Start() {
  _clock = 0.0f;
  _nextLaunch = kFirstLaunch;
}

void HorrorHouse::Update() {
  _clock += engine::Time::deltaTime();
  // The deadline moves by a fixed step, so launches do not drift with the frame rate. A long frame
  // catches up: a clock jumping from 0.5 to 9.5 launches at 1, 5 and 9.
  while (_clock >= _nextLaunch) {
    _nextLaunch += kLaunchEvery;
    StartTrack();
  }
}

void HorrorHouse::StartTrack() {
  if (HorrorTraks.empty()) return;
  // The wrap happens here and not after the increment, so between launches the index can equal the
  // list size. EnableEnemy takes it modulo the size for that reason.
  if (iHorrorTrack >= static_cast<int>(HorrorTraks.size())) iHorrorTrack = 0;
  HorrorTrack* car = HorrorTraks[static_cast<std::size_t>(iHorrorTrack)].Get();
  ++iHorrorTrack;
  if (!car) return;
  engine::Transform& t = car->transform();
  // With fewer than eight cars, one is called again before its 30 s run ends (seven cars: 7 x 4 =
  // 28 s). The old tween must go first or it would fight the new one.
  engine::Tweens::Kill(t, false);
  if (const engine::Object* s = horrorTraksStartPos.Get()) t.SetPosition(s->transform().position());
  if (const engine::Object* e = horrorTraksEndPos.Get())
    engine::Tweens::Move(t, e->transform().position(), kRunTime).SetEase(engine::Ease::OutCirc);
  // Two enemies counted give an intensity of 2 x 1.75 = 3.5; none give 0.
  PlayHorrorTrackEvent(static_cast<float>(car->defeatedEnemyCount) * 1.75f, car->gameObject());
}

bool HorrorHouse::EnableEnemy() {
  const int n = static_cast<int>(HorrorTraks.size());
  for (int k = 0; k < n; ++k) {
    // With three cars and an index of 3, the order tried is 0, 1, 2. An empty list never enters
    // the loop, so there is no modulo by zero.
    const int i = ((iHorrorTrack % n) + k) % n;
    if (HorrorTrack* car = HorrorTraks[static_cast<std::size_t>(i)].Get(); car && car->EnableEnemy()) return true;
  }
  return false;
}

void HorrorHouse::PlayHorrorTrackEvent(float intensity, engine::Object* object) {
  _lastIntensity = intensity;
  if (!object) return;
  if (AudioManager* a = AudioManager::instance())
    a->PlayEvent(kBarrow, &object->transform(), 1.0f, true, {AudioParam("Intensity", intensity)});
}

void HorrorHouse::Register(engine::TypeRegistry& reg) {
  reg.Class<HorrorHouse>("LVL_LUNAPARK_HORRORHOUSE.HorrorHouse")
      .Base<engine::Component>()
      .Field("horrorTraksStartPos", &HorrorHouse::horrorTraksStartPos)
      .Field("horrorTraksEndPos", &HorrorHouse::horrorTraksEndPos)
      .Field("HorrorTraks", &HorrorHouse::HorrorTraks)
      .Field("iHorrorTrack", &HorrorHouse::iHorrorTrack);
}

}  // namespace qor::LVL_LUNAPARK_HORRORHOUSE
