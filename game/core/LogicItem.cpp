/*
 * Implements what level nodes have in common: going live, applying their camera, music and hero
 * placement, and handing control on. Nodes do not call each other directly; an exit name goes to
 * LevelLogic, which is looked up in Awake or, failing that, taken from its Instance at the time of
 * use. The live flag is settled before control is handed on, because the nodes that follow may
 * lead back here.
 */
#include "game/core/LogicItem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraArea.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/QorCONSTS.h"
#include "game/core/SceneAudio.h"
#include "game/ui/HUDArrowDirection.h"

namespace qor {

namespace {
// Moves a hero with its navigation agent off, so the agent does not pull it back to its old place.
void PutHero(Character* hero, const engine::Vector3& pos) {
  if (!hero) return;
  auto* agent = hero->gameObject()->GetComponentInChildren<engine::NavMeshAgent>(true);
  // Remembered so that an agent that was already off stays off after the move.
  const bool wasOn = agent && agent->enabled();
  if (agent) agent->SetEnabled(false);
  hero->transform().SetPosition(pos);
  if (agent && wasOn) agent->SetEnabled(true);
}
}  // namespace

void LogicItem::Awake() {
  logic = engine::Object::FindObjectOfType<LevelLogic>(true);
  // The renderer on a node's object is switched off when play begins, so it does not show in the
  // level.
  if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

// Activation goes first, so an object in both lists ends up inactive.
void LogicItem::ActiveteDeactivateItems() {
  for (auto& o : ActivateObjects)
    if (o) o->SetActive(true);
  for (auto& o : DeactivateObjects)
    if (o) o->SetActive(false);
}

void LogicItem::FollowExit(const std::string& exit) {
  // Set before GoTo: if the exit leads back here and makes this node live again, that result must
  // not be overwritten afterwards.
  isEnabled = !DisableOnExit;
  if (!logic) logic = LevelLogic::Instance;
  if (LevelLogic* l = logic.Get()) l->GoTo(exit);
}

void LogicItem::FollowGoOnEnable() {
  isEnabled = !DisableOnExit;
  if (!logic) logic = LevelLogic::Instance;
  LevelLogic* l = logic.Get();
  if (!l) return;
  // Marked as running here too, for nodes whose Execute is called without GoTo.
  engine::Ref<LogicItem> self(this);
  // A count rather than a flag, since runs of the same node can nest. The chain may destroy this
  // node, so the count is lowered through the handle, which is empty in that case.
  ++_executing;
  l->GoToFromGoOnEnable(GoOnEnable);
  if (LogicItem* me = self.Get()) --me->_executing;
}

void LogicItem::Execute() {
  // Nodes made before the level script (at run time) find it once it exists.
  if (!logic) logic = LevelLogic::Instance;
  LevelLogic* l = logic.Get();
  if (!l) return;
  // Any slow motion left from earlier ends when a node runs, and the arrow of the previous node is
  // hidden before a kind shows its own.
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  if (HUDArrowDirection* arrow = l->arrowDirection.Get()) arrow->Hide();
  isEnabled = true;
  if (!GoOnEnable.empty()) {
    // With DisableOnExit set, a node that has a GoOnEnable is already off when the base returns,
    // so kinds test isEnabled before going on. The chain is entered here, ahead of the camera,
    // music and hero steps below, which still run for this node after the call returns.
    isEnabled = !DisableOnExit;
    ActiveteDeactivateItems();
    FollowGoOnEnable();
    engine::Log::Info(name() + ": GoOnEnable->" + GoOnEnable);
  }
  if (!cameraArea.empty()) {
    engine::Object* o = engine::Object::Find(cameraArea);
    if (!o) {
      engine::Log::Error("Camera area GameObject " + cameraArea + " not found.");
    } else if (auto* area = o->GetComponent<CameraArea>(); !area) {
      engine::Log::Error("CameraArea Script not found in GameObject " + o->name);
    } else if (CameraManager* cam = CameraManager::Current(); cam && cam->GetArea() != area) {
      cam->SetArea(area);
    }
  }
  if (!music.empty() || StopMusic) {
    if (EnvironmentAudio* env = environmentAudio.Get()) {
      // StopMusic wins over a music name. Without an environment source a name is played through
      // AudioManager instead.
      if (StopMusic) {
        env->Stop();
      } else if (env->gameObject()->activeInHierarchy()) {
        env->volume = musicVolume;
        env->Play(music);
      }
    } else if (!StopMusic) {
      AudioManager::PlayMusic(music, musicVolume);
    }
  }
  // Leaves before the hub is asked for, because instance() creates one when the scene has none.
  if (!TempGormSafePos && !TempValixSafePos) return;
  LevelManager* hub = LevelManager::instance();
  // The two positions are independent, and PutHero ignores a missing hero.
  if (hub && TempGormSafePos) PutHero(hub->gorm.Get(), TempGormSafePos->transform().position());
  if (hub && TempValixSafePos) PutHero(hub->valix.Get(), TempValixSafePos->transform().position());
}

void LogicItem::Register(engine::TypeRegistry& reg) {
  reg.Class<LogicItem>("LogicItem")
      .Base<engine::Component>()
      .Field("DisableOnExit", &LogicItem::DisableOnExit)
      .Field("GoOnEnable", &LogicItem::GoOnEnable)
      .Field("TempGormSafePos", &LogicItem::TempGormSafePos)
      .Field("TempValixSafePos", &LogicItem::TempValixSafePos)
      .Field("cameraArea", &LogicItem::cameraArea)
      .Field("environmentAudio", &LogicItem::environmentAudio)
      .Field("music", &LogicItem::music)
      .Field("musicVolume", &LogicItem::musicVolume)
      .Field("StopMusic", &LogicItem::StopMusic)
      .Field("ActivateObjects", &LogicItem::ActivateObjects)
      .Field("DeactivateObjects", &LogicItem::DeactivateObjects)
      .Method("Execute", &LogicItem::Execute);
}

}  // namespace qor
