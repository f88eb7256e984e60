/*
 * Holds one train loop and one wind loop and swaps them as the scene changes mode. SwitchTrainMode
 * stops the old train loop, starts the new one through Play and notes whether it accepts a
 * location, which SetTrainLocation checks before passing a value on. Slow motion is separate: a
 * snapshot instance is created on first use and then started and stopped again as needed.
 */
#include "game/levels/train/LVL_TRAIN_Audio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"

namespace qor {

void LVL_TRAIN_Audio::Awake() { instance = this; }

void LVL_TRAIN_Audio::OnDestroy() {
  DisableSlowMotion();
  for (engine::EventInstance* e : {&_trainEvent, &_windEvent})
    if (e->IsValid()) e->Stop();
  // Cleared only if it still points here, since another component's Awake may have replaced it.
  if (instance.Get() == this) instance.Reset();
}

engine::EventInstance LVL_TRAIN_Audio::Play(const std::string& path) {
  AudioManager* audio = AudioManager::instance();
  // The empty event returned here is invalid, which is why users of the stored events test IsValid
  // first.
  if (!audio || path.empty()) return {};
  return audio->PlayEvent(path, transform().position(), 1.0f);
}

void LVL_TRAIN_Audio::SwitchTrainMode(TRAINSFX sfx) {
  if (_trainEvent.IsValid()) _trainEvent.Stop();
  _currentTrain = sfx;
  // Reset for every mode; only the outside loop can set it again, so locations are ignored inside
  // the wagons and in the boss mode.
  _hasLocation = false;
  switch (sfx) {
    case TRAINSFX::EXTRERN:
      _trainEvent = Play(trainExternLOOP);
      // The answer is stored once so that SetTrainLocation need not query the event on each call.
      _hasLocation = _trainEvent.IsValid() && _trainEvent.HasParameter("Location");
      _windEvent = Play(westWind);
      _windStopped = false;
      break;
    case TRAINSFX::INTERN0:
      if (_windEvent.IsValid()) _windEvent.Stop();
      // Stopping does not empty the handle, so windPlaying needs this flag to tell a stopped wind
      // from a running one.
      _windStopped = true;
      _trainEvent = Play(trainInternWagon0);
      break;
    // The wind is left as it was: still blowing when coming straight from outside, silent after
    // INTERN0.
    case TRAINSFX::INTERN1:
      _trainEvent = Play(trainInternWagon1);
      break;
    case TRAINSFX::BOSS:
      _windEvent = Play(westWind);
      _windStopped = false;
      _trainEvent = Play(trainExternBoss);
      break;
  }
}

void LVL_TRAIN_Audio::SetTrainLocation(float value) {
  if (_hasLocation && _trainEvent.IsValid()) _trainEvent.SetParameter("Location", value);
}

void LVL_TRAIN_Audio::EnableSlowMotion() {
  if (!_bulletTimeSnapShot.IsValid())
    if (auto* audio = engine::AudioSystem::Current()) _bulletTimeSnapShot = audio->CreateInstance("snapshot:/Slowmotion");
  _bulletTimeSnapShot.Start();
  _slowMotion = true;
}

void LVL_TRAIN_Audio::DisableSlowMotion() {
  if (!_bulletTimeSnapShot.IsValid())
    if (auto* audio = engine::AudioSystem::Current()) _bulletTimeSnapShot = audio->CreateInstance("snapshot:/Slowmotion");
  if (_bulletTimeSnapShot.IsValid()) _bulletTimeSnapShot.Stop();
  _slowMotion = false;
}

void LVL_TRAIN_Audio::Register(engine::TypeRegistry& reg) {
  using A = LVL_TRAIN_Audio;
  reg.Enum<TRAINSFX>("LVL_TRAIN_Audio.TRAINSFX", {{"EXTRERN", TRAINSFX::EXTRERN},
                                                 {"INTERN0", TRAINSFX::INTERN0},
                                                 {"INTERN1", TRAINSFX::INTERN1},
                                                 {"BOSS", TRAINSFX::BOSS}});
  reg.Class<A>("LVL_TRAIN_Audio")
      .Base<engine::Component>()
      .Field("trainExternLOOP", &A::trainExternLOOP)
      .Field("trainInternWagon0", &A::trainInternWagon0)
      .Field("trainInternWagon1", &A::trainInternWagon1)
      .Field("trainExternBoss", &A::trainExternBoss)
      .Field("westWind", &A::westWind);
}

}  // namespace qor
