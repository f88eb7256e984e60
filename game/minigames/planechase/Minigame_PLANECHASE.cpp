/*
 * Runs a timed chase in which the riders win by closing a numeric gap to a plane, while the road
 * scrolls past bikes that stay near one spot. Enter prepares the heroes, the HUD and the camera
 * and then sets _entered, which lets ProcessInput and Update work. Input adds to playersX through
 * UpdateCharacter; Update scrolls the road, moves airplaneX on and derives the smoothed gap
 * airplaneDX from the two. Barrel hits set the shared scrollableBGSpeed to zero, which widens the
 * gap. Update also steps the state from INTRO through PLANE_FAR to END or GAMEOVER, and END
 * finishes in ExitFromMinigame.
 */
#include "game/minigames/planechase/Minigame_PLANECHASE.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/bosses/plane/PlaneFight.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/levels/trainchase/Horse.h"
#include "game/minigames/planechase/Motorcycle.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/HUDManager.h"

namespace qor {

using engine::Vector3;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// A null commander makes the cast give null, so a hero without one counts as human.
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }
// Missing heroes are skipped, so callers work the same with one hero in the level or two.
void Heroes(const std::function<void(Character*)>& fn) {
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()})
    if (h) fn(h);
}
// Covers the fraction k of the way that is left, so the motion slows as it nears the target.
// Callers clamp k to 1, because a larger value would overshoot on a long frame: with 10 * dt, a
// frame of 0.1 s or more lands exactly on the target.
void MoveLocalToward(engine::Object* o, const Vector3& to, float k) {
  if (!o) return;
  const Vector3 p = o->transform().localPosition();
  o->transform().SetLocalPosition(p + (to - p) * k);
}
}  // namespace

// The result divides the steady gain in UpdateCharacter, so a higher value makes the plane harder
// to catch: 0.5 / 0.75 is about 0.67 per second on easy and 0.5 / 1.25 is 0.4 on hard.
float Minigame_PLANECHASE::GetDifficulty() {
  switch (plane::Difficulty()) {
    case 0:
      return 0.75f;
    case 2:
      return 1.25f;
    default:
      return 1.0f;
  }
}

void Minigame_PLANECHASE::Enter() {
  TouchButtonsForTheChase(true);
  difficultyMultiplier = GetDifficulty();
  if (engine::Object* o = objToActivate.Get()) o->SetActive(true);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  // Each hero goes into the minigame state with a pointer back to this object, and his drawer and
  // agent go off because the bike stands in for him. ExitFromMinigame undoes all three.
  Heroes([this](Character* h) {
    if (CharacterDrawer* d = h->drawer()) d->Toggle(false);
    if (CharacterStateMachine* sm = h->stateMachine())
      if (auto* st = sm->ChangeState<CharacterState_MINIGAME>()) st->minigame = this;
    if (engine::NavMeshAgent* a = h->agent()) a->SetEnabled(false);
  });
  if (CameraManager* cam = CameraManager::Current()) {
    cam->SetFree();
    if (engine::Transform* handler = cam->gameCameraHandler()) handler->SetLocalPosition(_cameraFixedPosition);
  }
  for (Motorcycle* m : {gormMoto.Get(), valixMoto.Get()})
    if (m) m->minigame = this;
  // Keeps the full length of the countdown as the divisor for the plane's tick in Update, so
  // countdown has to be above zero here.
  _startCountDown = countdown;
  if (engine::Object* o = HUDroot.Get()) o->SetActive(true);
  LMinigame::Enter();
  // Set last, so that Update and ProcessInput do nothing until the setup above is complete.
  _entered = true;
  engine::Log::Info("Minigame_PLANECHASE: the chase begins");
}

void Minigame_PLANECHASE::ProcessInput(engine::Component* sender, InputState& input) {
  auto* hero = dynamic_cast<Character*>(sender);
  if (!hero || !_entered) return;
  // A hero who is not Gorm gets Valix's bike; senders that are not characters were turned away
  // above.
  Motorcycle* moto = hero == LevelManager::Gorm() ? gormMoto.Get() : valixMoto.Get();
  if (moto) UpdateCharacter(hero, moto, input);
}

void Minigame_PLANECHASE::UpdateCharacter(Character* hero, Motorcycle* moto, InputState& input) {
  const float dt = engine::Time::deltaTime();
  const Vector3 right(1.0f, 0.0f, 0.0f), left(-1.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
  // A CPU rider's input is replaced here before the rest of the method reads it, so from this
  // point both kinds of rider are treated alike. During INTRO the input passes through as it came.
  if (IsCpu(hero) && state != MINIGAME_STATE::INTRO) {
    const Vector3 from = moto->transform().position() + right * 2.0f + up * 2.0f;
    engine::RaycastHit hit;
    Vector3 steering(0.0f);
    // Looks up to 10 units ahead from a point in front of the bike. An obstacle at z above -6 is
    // passed on the lower z side, others on the higher side, while the bike falls back a little:
    // the normalized vector is about (-0.29, 0, ±0.96).
    if (engine::Physics::SphereCast(from, 1.5f, right, hit, 10.0f)) {
      const engine::Object* o = hit.gameObject.Get();
      const Vector3 dodge = o && o->transform().position().z > -6.0f ? Vector3(0, 0, -1) : Vector3(0, 0, 1);
      steering = engine::Vec::Normalized(left * 0.6f + dodge * 2.0f);
    } else {
      const float g = Game::instance() ? Game::instance()->gameStateTime() : engine::Time::time();
      // On a free road x swings between 0.15 and 1.15, so the CPU keeps pressing forward at a
      // changing pace. Motorcycle::ProcessInput cuts it to 1.
      steering = right * (0.5f * std::cos(g) + 0.65f);
    }
    _aiMoveVector += (steering - _aiMoveVector) * Clamp01(10.0f * dt);
    input.moveVector = _aiMoveVector;
  }
  // Has to be read before moto->ProcessInput, which overwrites moveVector with its smoothed one.
  // The length test keeps a zero vector from being normalized.
  const float nx = engine::Vec::Magnitude(input.moveVector) > 0.00001f ? engine::Vec::Normalized(input.moveVector).x : 0.0f;
  // Steering changes the rate of the gain but not its sign: on medium, full right gives 0.5 +
  // 1/12, about 0.58 per second, and full left about 0.42. Each rider's call adds to the same
  // playersX, so two riders close the gap faster than one.
  playersX += dt * (0.5f / difficultyMultiplier + nx / 12.0f);
  moto->ProcessInput(input);
  // END is left out because EndMoveMotor then carries the bikes forward, and this clamp would hold
  // them at roadMax.x.
  if (state != MINIGAME_STATE::END) {  // the road's edges and the screen's
    Vector3 p = moto->transform().position();
    p.x = std::clamp(p.x, roadMin.x, roadMax.x);
    p.z = std::clamp(p.z, roadMin.z, roadMax.z);
    moto->transform().SetPosition(p);
  }
  const float t = engine::Time::time();
  // At the base speed of 30 the first value is 2400, give or take 100, and it falls to around zero
  // after a barrel hit. The second follows the smoothed vector that the bike has just written
  // back. The nested cosines keep both from sounding constant.
  moto->UpdateSfx(80.0f * scrollableBGSpeed + 100.0f * std::cos(t + std::sin(4.0f * t)),
                  90.0f * engine::Vec::Magnitude(input.moveVector) + 10.0f * std::cos(t + std::sin(0.6f * t)));
}

// The plane stays at x = 46 while the gap is 7 or more (2 * 7 + 32) and slides back to 32 as the
// gap shrinks to zero, so the player sees it come closer only near the end.
void Minigame_PLANECHASE::PlacePlane() {
  if (engine::Object* p = airplane.Get())
    p->transform().SetLocalPosition({std::clamp(2.0f * airplaneDX + 32.0f, 32.0f, 46.0f), -0.837890625f, -0.08203125f});
}

void Minigame_PLANECHASE::Update() {
  if (!_entered) return;
  const float dt = engine::Time::deltaTime();
  // The chase HUD is at its low position during PLANE_FAR and glides to y = 420 in the other
  // states.
  MoveLocalToward(HUDroot.Get(), state == MINIGAME_STATE::PLANE_FAR ? Vector3(0, 79, 0) : Vector3(0, 420, 0), Clamp01(10.0f * dt));
  // Recovers from a barrel hit by easing back to BASESPEED. The road lost on the way is about 30 /
  // 5 = 6 units, which is what one hit adds to the gap.
  scrollableBGSpeed += (BASESPEED - scrollableBGSpeed) * Clamp01(5.0f * dt);
  if (engine::Object* bg = scrollableBG.Get())
    bg->transform().SetPosition(bg->transform().position() + Vector3(-scrollableBGSpeed * dt, 0.0f, 0.0f));
  switch (state) {
    case MINIGAME_STATE::INTRO:
      // For one second the plane pulls away with no countdown and no barrels, which takes
      // airplaneX from 30 to about 60 as the starting lead.
      _introTime += dt;
      airplaneX += 30.0f * dt;
      airplaneDX = airplaneX;
      PlacePlane();
      if (_introTime > 1.0f) state = MINIGAME_STATE::PLANE_FAR;
      break;
    case MINIGAME_STATE::PLANE_FAR: {
      UpdateBarrels();
      // At full scroll speed this matches the plane's 30 per second, so the gap shrinks just by
      // what UpdateCharacter adds. Below that speed the plane gains.
      playersX += scrollableBGSpeed * dt;
      airplaneX += 30.0f * dt;
      // The gap in use trails the true one by about a second, so hits and gains show up gradually.
      // The catch below is tested on this smoothed value.
      airplaneDX += (airplaneX - playersX - airplaneDX) * Clamp01(dt);
      PlacePlane();
      if (engine::Object* tick = planeTick.Get()) {
        // Runs from 640 to 1215 as time is used up; halfway through, it stands at 0.5 * 575 + 640
        // = 927.5.
        tick->transform().SetLocalPosition({(_startCountDown - countdown) / _startCountDown * 575.0f + 640.0f, -38.0f, 0.0f});
        // The riders' marks trail the plane's by 20 per unit of gap and meet it as the gap reaches
        // zero. With the plane's tick at 927.5 and a gap of 10 they centre on 727.5; the bike
        // further right is drawn 30 ahead of that and the other 30 behind.
        const float d = std::clamp(tick->transform().localPosition().x - 20.0f * airplaneDX, 30.0f, 1200.0f);
        const float gx = gormMoto ? gormMoto->transform().position().x : 0.0f;
        const float vx = valixMoto ? valixMoto->transform().position().x : 0.0f;
        MoveLocalToward(gormTick.Get(), {gx > vx ? d + 30.0f : d - 30.0f, -38.0f, 0.0f}, Clamp01(10.0f * dt));
        MoveLocalToward(valixTick.Get(), {gx < vx ? d + 30.0f : d - 30.0f, -38.0f, 0.0f}, Clamp01(10.0f * dt));
      }
      countdown -= dt;
      // Time is checked before the catch, so if both fall in the same frame the result is game
      // over.
      if (countdown > 0.0f) {
        SetCharactersOnSpawnPointsOnEnd();
        if (airplaneDX < 0.0f) {
          for (Motorcycle* m : {gormMoto.Get(), valixMoto.Get()})
            if (engine::NavMeshAgent* a = m ? m->gameObject()->GetComponent<engine::NavMeshAgent>() : nullptr) a->SetEnabled(false);
          state = MINIGAME_STATE::END;
          AudioManager::StopMusic();
          if (CameraManager* cam = CameraManager::Current()) cam->FadeOut(2.0f);
          engine::Log::Info("Minigame_PLANECHASE: the plane is caught");
        }
      } else {
        engine::Log::Info("Minigame_PLANECHASE: the plane got away");
        state = MINIGAME_STATE::GAMEOVER;
        if (Game* g = Game::instance()) g->GameOverState();
      }
      break;
    }
    case MINIGAME_STATE::END:
      SetCharactersOnSpawnPointsOnEnd();
      EndMoveMotor(valixMoto.Get(), -9.0f);
      EndMoveMotor(gormMoto.Get(), -7.0f);
      _endTime += dt;
      // The wait is as long as the fade-out begun at the catch, so the bikes are swapped for the
      // heroes at the end of the fade. ExitFromMinigame clears _entered, which stops this method
      // from running the branch again.
      if (_endTime > 2.0f) {
        ExitFromMinigame();
        if (CameraManager* cam = CameraManager::Current()) cam->FadeIn(2.0f);
      }
      break;
    case MINIGAME_STATE::GAMEOVER:
      break;
  }
}

void Minigame_PLANECHASE::UpdateBarrels() {
  _spawnBarrelTime += engine::Time::deltaTime();
  // With no templates or no spawner the timer just keeps growing. The first barrel is due after
  // about 1 s, later ones 1 to 2 s apart.
  if (_spawnBarrelTime > _nextSpawnTime && !itemsToSpawn.empty() && itemSpawner) {
    _spawnBarrelTime = 0.0f;
    _nextSpawnTime = engine::Random::Range(1.0f, 2.0f);
    engine::Object* tpl = itemsToSpawn[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(itemsToSpawn.size())))].Get();
    if (engine::Object* b = tpl ? engine::Object::Instantiate(tpl) : nullptr) {
      const Vector3 at = itemSpawner->transform().position();
      // Picks a whole-number z within the default road span of roadMin.z to roadMax.z, so the
      // barrel rolls where the bikes ride.
      b->transform().SetPosition({at.x, at.y, static_cast<float>(-engine::Random::Range(1, 10))});
      b->SetActive(true);
      if (auto* barrel = b->GetComponent<RollingBarrel>()) {
        // The callback holds a raw this, hence the LifeToken of this object on the subscription.
        barrel->OnExplode.Subscribe([this](RollingBarrel* r) { hRemoveBarrel(r); }, engine::LifeToken(this));
        _barrels.emplace_back(barrel);
      }
      if (Game* g = Game::instance()) g->AddToBeatEmUp(b->transform());
    }
  }
  const std::vector<engine::Ref<RollingBarrel>> barrels = _barrels;  // a destroyed barrel leaves the list
  for (const auto& ref : barrels) {
    RollingBarrel* barrel = ref.Get();
    if (!barrel) continue;
    for (engine::Collider* col : engine::Physics::OverlapSphere(barrel->transform().position(), 1.0f)) {
      engine::Object* o = col ? col->gameObject() : nullptr;
      if (!o || !ref.Get()) break;
      // The collider must sit on the bike's own object to match. CPU riders ride through barrels
      // and add nothing to _hittedBarrels. The break lets one barrel stop one bike at most.
      if (gormMoto && o == gormMoto->gameObject() && !PlayerManager::IsGormCPU()) {
        StopMoto(gormMoto.Get(), barrel);
        ++_hittedBarrels;
        break;
      }
      if (valixMoto && o == valixMoto->gameObject() && !PlayerManager::IsValixCPU()) {
        StopMoto(valixMoto.Get(), barrel);
        ++_hittedBarrels;
        break;
      }
    }
  }
}

void Minigame_PLANECHASE::hRemoveBarrel(RollingBarrel* barrel) {
  // Compares pointers without dereferencing them, so it can run while the barrel is being
  // destroyed, and drops dead references in the same pass.
  std::erase_if(_barrels, [barrel](const engine::Ref<RollingBarrel>& r) { return !r || r.Get() == barrel; });
}

void Minigame_PLANECHASE::StopMoto(Motorcycle* moto, RollingBarrel* barrel) {
  if (CameraManager* cam = CameraManager::Current()) cam->Shake(0.5f, 1.0f, false);
  barrel->Destroy();
  moto->Hit();
  // The scroll speed is shared, so one rider's hit costs both of them ground.
  scrollableBGSpeed = 0.0f;
  engine::Log::Info("Minigame_PLANECHASE: a barrel stops " + moto->gameObject()->name);
}

// Called each frame of END. The bike rolls forward at 10 per second and climbs at 5 once it is
// within 25 units of the plane; the plane then stands at 32, so the climb starts past x = 7. Each
// bike is given its own z to settle on.
void Minigame_PLANECHASE::EndMoveMotor(Motorcycle* moto, float z) {
  if (!moto) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = moto->transform();
  Vector3 p = t.localPosition() + Vector3(10.0f * dt, 0.0f, 0.0f);
  const float planeX = airplane ? airplane->transform().localPosition().x : 0.0f;
  if (p.x > planeX - 25.0f) p.y += 5.0f * dt;
  p.z += (z - p.z) * Clamp01(2.0f * dt);
  t.SetLocalPosition(p);
  // Repeated each frame without harm, as it just sets a flag; from then on the bike ignores input
  // and tilts.
  moto->EndAnimation();
}

// Runs on each frame of the chase as well as at the end, so the hidden heroes wait at the exit
// point instead of where they got on.
void Minigame_PLANECHASE::SetCharactersOnSpawnPointsOnEnd() {
  if (!endSpawnPoint) return;
  const Vector3 at = endSpawnPoint->transform().position();
  Heroes([&at](Character* h) { h->transform().SetPosition(at); });
}

void Minigame_PLANECHASE::ExitFromMinigame() {
  engine::Log::Infof("Minigame_PLANECHASE: the chase is won ({} barrels hit)", _hittedBarrels);
  TouchButtonsForTheChase(false);
  LMinigame::Exit();
  _entered = false;
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  // The heroes are moved before their agents are enabled again below.
  SetCharactersOnSpawnPointsOnEnd();
  Heroes([](Character* h) {
    if (CharacterDrawer* d = h->drawer()) d->Toggle(true);
    if (CharacterStateMachine* sm = h->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
    if (engine::NavMeshAgent* a = h->agent()) a->SetEnabled(true);
  });
  for (Motorcycle* m : {gormMoto.Get(), valixMoto.Get()})
    if (m) m->gameObject()->SetActive(false);
  if (engine::Object* bg = scrollableBG.Get()) bg->SetActive(false);
  if (engine::Object* o = objToActivate.Get()) o->SetActive(false);
  SetEnabled(false);
  // Counts hits on human riders, since UpdateBarrels passes over CPU ones.
  if (_hittedBarrels == 0) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::EASY_RIDER);
}

void Minigame_PLANECHASE::Register(engine::TypeRegistry& reg) {
  using M = Minigame_PLANECHASE;
  // Scene references and tuning values are registered; running values such as playersX, airplaneX
  // and _introTime are not, and start from the initialisers in the class.
  reg.Class<M>("Minigame_PLANECHASE")
      .Base<LMinigame>()
      .Field("gormMoto", &M::gormMoto)
      .Field("valixMoto", &M::valixMoto)
      .Field("scrollableBG", &M::scrollableBG)
      .Field("_cameraFixedPosition", &M::_cameraFixedPosition)
      .Field("itemsToSpawn", &M::itemsToSpawn)
      .Field("itemSpawner", &M::itemSpawner)
      .Field("airplane", &M::airplane)
      .Field("countdown", &M::countdown)
      .Field("HUDroot", &M::HUDroot)
      .Field("planeTick", &M::planeTick)
      .Field("gormTick", &M::gormTick)
      .Field("valixTick", &M::valixTick)
      .Field("endSpawnPoint", &M::endSpawnPoint)
      .Field("objToActivate", &M::objToActivate)
      .Field("btnUp", &M::btnUp)
      .Field("btnDown", &M::btnDown)
      .Field("btnLeft", &M::btnLeft)
      .Field("btnRight", &M::btnRight)
      .Field("btnUpRef", &M::btnUpRef)
      .Field("btnDownRef", &M::btnDownRef)
      .Field("btnLeftRef", &M::btnLeftRef)
      .Field("btnRightRef", &M::btnRightRef)
      .Field("roadMin", &M::roadMin)
      .Field("roadMax", &M::roadMax);
}

}  // namespace qor
