/*
 * Runs the horse chase as a state machine with four phases, from the intro to both heroes standing
 * on the train. ProcessInput moves the horses and fills chaseValue; Update compares it with
 * chaseMax to switch phases, spawns and tests barrels while the train is far, and starts the
 * boarding routines once it is near. Those routines report back through _valixState and
 * _gormState, which decide who moves a horse and when the last phase may begin. Enter has to
 * finish before Update does anything, and ExitFromMinigame sets _exited, after which both Update
 * and ProcessInput return at once.
 */
#include "game/levels/trainchase/Minigame_TRAINCHASE.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/SceneUtilities.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/levels/train/LVL_TRAIN_Audio.h"
#include "game/levels/train/LVL_WESTERN_TrainAnim.h"
#include "game/levels/trainchase/Horse.h"
#include "game/services/Achievements.h"
#include "game/services/Options.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/core/Input_PLAYER.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/HUDManager.h"

namespace qor {

namespace {
using Button = InputState::ButtonState;
// Train-local depth shared by every spot the heroes are placed at, so that the whole climb stays
// in one plane.
constexpr float kRoofZ = -1.267969f;
/// How far past the track's right end a run of jumps may carry a horse (it stays in the picture).
constexpr float kJumpCarry = 5.0f;

// A null character or a null commander gives false, since dynamic_cast of a null pointer yields
// null.
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }

// Without an Options instance the level is 2, which falls into the default, hardest branch of the
// switches below.
int Difficulty() { return Options::exists() ? Options::instance().difficultyLevel.valueInt : 2; }

// Here t is the fraction of the remaining way, not a step length: from 0 to 10 with t = 0.25 gives
// 2.5, then 4.375. Called every frame it slows down near the target, and the clamp keeps a long
// frame from overshooting.
engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// The phases pass 0 while the train is far, 1 when it is near and 2 once both heroes are on it.
void Location(float v) {
  if (LVL_TRAIN_Audio* a = LVL_TRAIN_Audio::instance.Get()) a->SetTrainLocation(v);
}

void AgentOn(Character* c, bool on) {
  if (engine::NavMeshAgent* a = c ? c->agent() : nullptr) a->SetEnabled(on);
}

void AgentOn(Horse* h, bool on) {
  if (engine::NavMeshAgent* a = h ? h->gameObject()->GetComponent<engine::NavMeshAgent>() : nullptr) a->SetEnabled(on);
}

void PlayCustom(Character* c, const char* clip, float fps) {
  if (CharacterState* s = c ? c->currentState() : nullptr) s->PlayAnimationByName(CharacterAnimation::Animation::CUSTOM, clip, fps);
}

void ShowRider(const engine::Ref<engine::SpriteAnimator>& rider, bool on) {
  if (engine::SpriteAnimator* a = rider.Get()) a->gameObject()->SetActive(on);
}
}  // namespace

// The factor works twice: it multiplies the meter's length in Enter and divides the pause between
// spawns in UpdateBarrels, so a higher level means both a longer chase and denser barrels.
float Minigame_TRAINCHASE::GetDifficulty() {
  switch (Difficulty()) {
    case 0: return 0.75f;
    case 1: return 1.0f;
    default: return 1.5f;
  }
}

// The upper bound of the integer range is exclusive, as the template index in UpdateBarrels also
// relies on, so a wall comes with a chance of 1 in 20 on level 1 and 1 in 12 above it.
bool Minigame_TRAINCHASE::SuperDifficultBarrelJumpCheck() {
  switch (Difficulty()) {
    case 0: return false;
    case 1: return engine::Random::Range(0, 20) == 0;
    default: return engine::Random::Range(0, 12) == 0;
  }
}

float Minigame_TRAINCHASE::TrainX() const {
  const LVL_WESTERN_TrainAnim* t = train.Get();
  return t ? t->transform().localPosition().x : 0.0f;
}

void Minigame_TRAINCHASE::Enter() {
  difficultyMultiplier = GetDifficulty();
  // The registered chaseMax is the base value; from here on the field holds the scaled one. A base
  // of 30 becomes 22.5, 30 or 45.
  chaseMax *= difficultyMultiplier;
  if (LevelManager* hub = LevelManager::instance()) {
    _gorm = hub->gorm.Get();
    _valix = hub->valix.Get();
  }
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  for (Character* c : {_gorm.Get(), _valix.Get()}) {
    if (!c) continue;
    // The hero's own picture is hidden while he rides; Board shows it again when he leaves the
    // saddle.
    if (CharacterDrawer* d = c->drawer()) d->Toggle(false);
    if (IsCpu(c))
      if (CharacterCommander* comm = c->commander()) comm->PlugAI<AI_FC>(kRiderChart);
    if (CharacterStateMachine* sm = c->stateMachine())
      if (auto* s = sm->ChangeState<CharacterState_MINIGAME>()) s->minigame = this;
  }
  if (CameraManager* cam = CameraManager::Current()) {
    cam->SetFree();
    const float g = Game::exists() ? Game::instance()->gameStateTime() : 0.0f;
    if (engine::Transform* h = cam->gameCameraHandler())
      h->SetLocalPosition(_cameraFixedPosition + engine::Vector3(std::cos(g), std::sin(g), 0.0f));
  }
  // The routine can start this early because it idles until the state leaves INTRO.
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StartRoutine(ShakeCamera(), engine::LifeToken(this));
  for (Horse* h : {gormHorse.Get(), valixHorse.Get()})
    if (h) {
      h->minigame = this;
      h->Run();
    }
  if (engine::Object* hud = HUDroot.Get()) hud->SetActive(true);
  if (LVL_TRAIN_Audio* a = LVL_TRAIN_Audio::instance.Get()) a->SwitchTrainMode(LVL_TRAIN_Audio::TRAINSFX::EXTRERN);
  LMinigame::Enter();
  // Set last, so Update returns early until the heroes, horses and camera have been prepared.
  _entered = true;
  engine::Log::Infof("Minigame_TRAINCHASE: the chase begins, the train is reached at {}", chaseMax);
}

void Minigame_TRAINCHASE::Exit() {
  LMinigame::Exit();
}

void Minigame_TRAINCHASE::OnDestroy() {
  _entered = false;
  LMinigame::OnDestroy();
}

void Minigame_TRAINCHASE::hPlayersChanged(std::string_view newMode) {
  LMinigame::hPlayersChanged(newMode);
  // A hero's commander can differ after the mode change, so the CPU test is repeated and the
  // riding chart plugged in again where it applies.
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (IsCpu(c))
      if (CharacterCommander* comm = c->commander()) comm->PlugAI<AI_FC>(kRiderChart);
}

void Minigame_TRAINCHASE::SetPhase(MINIGAME_STATE phase) {
  // Indexed by the enum's numeric value: the order must match MINIGAME_STATE, and a new phase
  // needs a name here.
  static const char* const kNames[] = {"INTRO", "TRAIN_FAR", "TRAIN_NEAR", "ON_TRAIN"};
  state = phase;
  engine::Log::Infof("Minigame_TRAINCHASE: {}", kNames[static_cast<int>(phase)]);
}

void Minigame_TRAINCHASE::Update() {
  if (!_entered || _exited) return;
  const float dt = engine::Time::deltaTime();
  LVL_WESTERN_TrainAnim* t = train.Get();
  switch (state) {
    case MINIGAME_STATE::INTRO:
      _introTime += dt;
      CameraNoise();
      if (_introTime > _introMaxTime) {
        SetPhase(MINIGAME_STATE::TRAIN_FAR);
        Location(0.0f);
      }
      break;
    case MINIGAME_STATE::TRAIN_FAR:
      CameraNoise();
      if (t) t->originalPosition = MoveTowards(t->originalPosition, _trainFarTarget, dt);
      UpdateBarrels();
      // This can become true because UpdateCharacter clamps before it adds, which leaves the value
      // up to one step above the maximum.
      if (chaseValue > chaseMax) {
        SetPhase(MINIGAME_STATE::TRAIN_NEAR);
        Location(1.0f);
        LevelManager* hub = LevelManager::instance();
        if (hub && !hub->isGameOver()) engine::Time::SetTimeScale(2.0f);
      }
      break;
    case MINIGAME_STATE::TRAIN_NEAR:
      // The near phase can be left and entered again, so this flag keeps the boss's run from being
      // started a second time.
      if (!_fakeBossAnimated) {
        _fakeBossAnimated = true;
        if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StartRoutine(FakeBossRunAway(), engine::LifeToken(this));
      }
      if (t) t->originalPosition = MoveTowards(t->originalPosition, _trainNearTarget, dt * 0.5f);
      UpdateTrainNearState();
      // Falling back is possible only while both riders are still in the saddle; once either has
      // begun to board, the phase holds. The margin of 1 stops the phase from flickering around
      // the full meter.
      if (chaseValue < chaseMax - 1.0f && _valixState == VALIX_STATE::IDLE && _gormState == GORM_STATE::IDLE) {
        SetPhase(MINIGAME_STATE::TRAIN_FAR);
        // The three seconds that UpdateTrainNearState waits before boarding start again on the
        // next approach.
        _trainNearStateTime = 0.0f;
        Location(0.0f);
      } else if (_valixState == VALIX_STATE::ON_ROOF && _gormState == GORM_STATE::ON_ROOF) {
        SetPhase(MINIGAME_STATE::ON_TRAIN);
        if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StartRoutine(ScrollUp(), engine::LifeToken(this));
        Location(2.0f);
      }
      break;
    case MINIGAME_STATE::ON_TRAIN:
      // ProcessInput no longer moves the horses, as neither rider is IDLE now, so they are left to
      // drop back here.
      for (Horse* h : {gormHorse.Get(), valixHorse.Get()})
        if (h) h->transform().Translate(engine::Vector3(-5.0f * dt, 0.0f, 0.0f), true);
      if (ScrollRecycler* b = bg.Get()) b->yOffset += (0.4f - b->yOffset) * dt * 2.0f;
      break;
  }
  UpdateMeter();
  for (const Horse* h : {gormHorse.Get(), valixHorse.Get()})
    if (h && h->hp <= 0.0f)
      if (LevelManager* hub = LevelManager::instance(); hub && !hub->isGameOver()) {
        engine::Log::Infof("Minigame_TRAINCHASE: {} is spent", h->name());
        hub->GameOver();
      }
  _hornTime += dt;
  // The limit is drawn anew every frame, so the horn cannot sound before ten seconds have passed
  // and usually follows soon after, rather than being spread evenly up to twenty.
  if (_hornTime > static_cast<float>(engine::Random::Range(10, 20))) {
    if (AudioManager* audio = AudioManager::instance())
      audio->PlayEvent("event:/LEVELS/WESTERN/ENVIROMENT/Train_Horn", t ? t->transform().position() : transform().position());
    _hornTime = 0.0f;
  }
}

void Minigame_TRAINCHASE::UpdateMeter() {
  const float dt = engine::Time::deltaTime();
  // Meter position in HUD units, never below 60. With chaseValue 15 of 30 it is 300: the leading
  // rider's tick aims at 330, the other's at 270, and the train's tick stands at 1200 - 300 = 900.
  // At a full meter riders and train meet around 600.
  const float p = std::clamp(600.0f * (chaseMax > 0.0f ? chaseValue / chaseMax : 0.0f), 60.0f, 600.0f);
  const Horse* gh = gormHorse.Get();
  const Horse* vh = valixHorse.Get();
  const float gx = gh ? gh->transform().position().x : 0.0f;
  const float vx = vh ? vh->transform().position().x : 0.0f;
  const float k = std::clamp(10.0f * dt, 0.0f, 1.0f);
  auto tick = [k](engine::Object* o, const engine::Vector3& to) {
    if (o) o->transform().SetLocalPosition(MoveTowards(o->transform().localPosition(), to, k));
  };
  // The rider further right gets the leading place; at equal x neither comparison holds and both
  // ticks share p - 30.
  tick(gormTick.Get(), {gx > vx ? p + 30.0f : p - 30.0f, -38.0f, 0.0f});
  tick(valixTick.Get(), {vx > gx ? p + 30.0f : p - 30.0f, -38.0f, 0.0f});
  if (engine::Object* o = trainTick.Get()) o->transform().SetLocalPosition({1200.0f - p, -38.0f, 0.0f});
  // The meter is drawn to its y of 1037 only in TRAIN_FAR; in the other phases it slides to 1390.
  tick(HUDroot.Get(), state == MINIGAME_STATE::TRAIN_FAR ? engine::Vector3(1000.0f, 1037.0f, 0.0f)
                                                          : engine::Vector3(1000.0f, 1390.0f, 0.0f));
}

void Minigame_TRAINCHASE::CameraNoise() {
  CameraManager* cam = CameraManager::Current();
  engine::Transform* h = cam ? cam->gameCameraHandler() : nullptr;
  if (!h) return;
  const float T = engine::Time::time();
  // The sway stays between 2 and 0 units left of the fixed position, and within 1 unit above or
  // below it.
  h->SetLocalPosition(_cameraFixedPosition + engine::Vector3(-1.0f, 0.0f, 0.0f) +
                      engine::Vector3(-std::cos(T), std::sin(0.4f * T) * std::cos(T), 0.0f));
}

engine::Routine Minigame_TRAINCHASE::ShakeCamera() {
  while (state == MINIGAME_STATE::INTRO) co_await engine::WaitForEndOfFrame();
  // The flag is tested after the wait, so once ValixClimb clears it no further shake follows,
  // though the routine itself may linger for up to four seconds.
  while (_shakeCamera) {
    if (CameraManager* cam = CameraManager::Current()) cam->Shake(0.5f, engine::Random::Range(0.01f, 0.1f), false);
    co_await engine::WaitForSeconds(engine::Random::Range(0.6f, 4.0f));
  }
}

void Minigame_TRAINCHASE::ProcessInput(engine::Component* sender, InputState& input) {
  if (_exited) return;
  // A rider steers only while his state is IDLE. After that his horse belongs to
  // UpdateTrainNearState or GormLadder, and he no longer adds to chaseValue.
  if (sender && sender == _gorm.Get() && _gormState == GORM_STATE::IDLE)
    UpdateCharacter(_gorm.Get(), gormHorse.Get(), input);
  else if (sender && sender == _valix.Get() && _valixState == VALIX_STATE::IDLE)
    UpdateCharacter(_valix.Get(), valixHorse.Get(), input);
}

void Minigame_TRAINCHASE::UpdateCharacter(Character* character, Horse* horse, InputState& input) {
  if (!horse) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 at = horse->transform().position();
  if (IsCpu(character)) {
    engine::Vector3 desired;
    engine::RaycastHit hit;
    // The probe starts 2 units ahead of the horse and 2 above it, and looks 10 units to the right
    // on all layers.
    if (engine::Physics::SphereCast(at + engine::Vector3(2.0f, 2.0f, 0.0f), 1.5f, engine::Vector3(1.0f, 0.0f, 0.0f), hit,
                                    10.0f, ~0u)) {
      const float z = hit.collider ? hit.collider->transform().position().z : hit.point.z;
      // The dodge goes toward the other half of the track: with the split at -6, an obstacle at z
      // = -4 sends the rider toward -z, one at -8 toward +z.
      const engine::Vector3 d = z > aiDodgeDepth ? engine::Vector3(0.0f, 0.0f, -1.0f) : engine::Vector3(0.0f, 0.0f, 1.0f);
      // Dodging also gives up some ground: (-0.6, 0, 2) normalizes to about (-0.29, 0, 0.96).
      const engine::Vector3 sum = engine::Vector3(-0.6f, 0.0f, 0.0f) + 2.0f * d;
      desired = glm::length(sum) < 0.00001f ? engine::Vector3(0.0f) : glm::normalize(sum);
    } else {
      const float g = Game::exists() ? Game::instance()->gameStateTime() : 0.0f;
      // With a free road the push swings between 0.15 and 1.15, so the rider drifts back and forth
      // instead of holding one place.
      desired = engine::Vector3(0.5f * std::cos(g) + 0.65f, 0.0f, 0.0f);
    }
    _aiMoveVector = MoveTowards(_aiMoveVector, desired, 10.0f * dt);
    // Replaces whatever the caller's input held, so the movement and the chase gain below treat a
    // computer rider like a human one.
    input.moveVector = _aiMoveVector;
  }
  if (input.attack0 == Button::DOWN || input.attack1 == Button::DOWN) horse->Jump();
  // The road pulls each horse back by 3 units a second against a push of 7, so holding a place
  // takes a moveVector.x of 3/7, about 0.43.
  engine::Vector3 p = at + input.moveVector * 7.0f * dt + engine::Vector3(-3.0f * dt, 0.0f, 0.0f);
  // The rider cannot push past the track's right end; a jump's carry may, and the track brings him back.
  if (p.x > trackMax.x && p.x > at.x) p.x = std::max(at.x, trackMax.x);
  // The left end is a hard limit, while the right end leaves kJumpCarry of slack for a horse
  // already carried past it: with the default track x may reach 18. Depth has no slack on either
  // side.
  p.x = std::clamp(p.x, trackMin.x, trackMax.x + kJumpCarry);
  p.z = std::clamp(p.z, trackMin.z, trackMax.z);
  horse->transform().SetPosition(p);
  // Clamping has to come before the addition. Done afterwards, chaseValue could never exceed
  // chaseMax and Update would never leave TRAIN_FAR.
  chaseValue = std::clamp(chaseValue, 0.0f, chaseMax);
  // Both riders add to the same meter: without a push they bring 0.5 each, 1 a second together, so
  // a maximum of 30 takes about 30 seconds. At x = 1 each it takes 20.
  chaseValue += dt * (0.5f + 0.25f * input.moveVector.x);
}

void Minigame_TRAINCHASE::Spawn(const engine::Object* tmpl, const engine::Vector3& at) {
  if (!tmpl) return;
  engine::Object* copy = engine::Object::Instantiate(tmpl, nullptr);
  copy->transform().SetPosition(at);
  copy->SetActive(true);
  // A template without this component is still spawned, but it is not listed in _barrels and so
  // never takes part in the strike test of UpdateBarrels.
  if (RollingBarrel* rb = copy->GetComponent<RollingBarrel>()) {
    rb->OnExplode.Subscribe(this, &Minigame_TRAINCHASE::hRemoveBarrel);
    _barrels.emplace_back(rb);
  }
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->AddToBeatEmUp(copy->transform());
}

void Minigame_TRAINCHASE::UpdateBarrels() {
  _spawnBarrelTime += engine::Time::deltaTime();
  const engine::Object* spawner = barrelSpawner.Get();
  if (_spawnBarrelTime > _nextSpawnTime && spawner && !itemsToSpawn.empty()) {
    _spawnBarrelTime = 0.0f;
    // A higher difficulty shortens the pause: 1 to 5 seconds become about 0.67 to 3.33 at a factor
    // of 1.5.
    _nextSpawnTime = engine::Random::Range(1.0f, 5.0f) / difficultyMultiplier;
    const engine::Vector3 s = spawner->transform().position();
    if (SuperDifficultBarrelJumpCheck()) {
      engine::Log::Info("Minigame_TRAINCHASE: a wall of barrels");
      // On the default track, z from -10 to -2, the four stand at -9.5, -7.17, -4.83 and -2.5,
      // each 1.5 units further left than the one before.
      for (int i = 0; i < 4; ++i) {
        const float fi = static_cast<float>(i);
        // Across the whole track, from its far side to its near one.
        const float z = trackMin.z + 0.5f + (trackMax.z - trackMin.z - 1.0f) * fi / 3.0f;
        Spawn(itemsToSpawn[0].Get(), {s.x - 1.5f * fi, s.y + engine::Random::Range(-0.5f, 0.5f), z});
      }
    } else {
      // A single item is aimed at the present depth of one horse, chosen at even odds; without
      // that horse it keeps the spawner's depth.
      const Horse* target = engine::Random::Range(0, 100) < 50 ? valixHorse.Get() : gormHorse.Get();
      const engine::Object* tmpl =
          itemsToSpawn[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(itemsToSpawn.size())))].Get();
      Spawn(tmpl, {s.x, s.y, target ? target->transform().position().z : s.z});
    }
  }
  // Every live barrel against both horses; a strike removes its barrel from the list by its event.
  // The horses and barrels are placed by hand every frame: the queries see them where they are now.
  engine::Physics::SyncTransforms();
  // The loop walks a copy because a strike reaches hRemoveBarrel through OnExplode, which erases
  // from _barrels and would invalidate the iteration.
  const std::vector<engine::Ref<RollingBarrel>> barrels = _barrels;
  for (const engine::Ref<RollingBarrel>& ref : barrels) {
    RollingBarrel* rb = ref.Get();
    if (!rb) continue;
    bool hitGorm = false, hitValix = false;
    for (engine::Collider* c : engine::Physics::OverlapSphere(rb->transform().position(), 1.0f, ~0u)) {
      const engine::Object* o = c ? c->gameObject() : nullptr;
      if (!o) continue;
      // Horses ridden by the computer are passed over: barrels neither strike them nor raise the
      // strike count.
      if (gormHorse && o == gormHorse->gameObject() && !PlayerManager::IsGormCPU()) hitGorm = true;
      if (valixHorse && o == valixHorse->gameObject() && !PlayerManager::IsValixCPU()) hitValix = true;
    }
    // A barrel touching both human horses strikes both; it breaks once.
    for (auto [hit, horse, player] : {std::tuple{hitGorm, gormHorse.Get(), _gorm.Get()},
                                      std::tuple{hitValix, valixHorse.Get(), _valix.Get()}}) {
      if (!hit || !horse) continue;
      if (CharacterCommander* comm = player ? player->commander() : nullptr)
        if (auto* human = dynamic_cast<Input_PLAYER*>(comm->input())) human->VibrateGamepad(1.0f, 1.0f, 0.1f);
      // Counts horses struck, not barrels: one barrel touching both riders adds two.
      // ExitFromMinigame needs this to be zero for the achievement.
      ++_hittedBarrels;
      // The reference is read again instead of using rb, since the first strike may already have
      // removed the barrel; StopHorse accepts null for it.
      StopHorse(horse, ref.Get());
    }
  }
}

void Minigame_TRAINCHASE::StopHorse(Horse* horse, RollingBarrel* barrel) {
  if (CameraManager* cam = CameraManager::Current()) cam->Shake(0.5f, 1.0f, false);
  engine::Log::Infof("Minigame_TRAINCHASE: {} is struck", horse->name());
  if (barrel) barrel->Destroy();
  horse->HitAnimation();
}

void Minigame_TRAINCHASE::hRemoveBarrel(RollingBarrel* rb) {
  // References whose barrel is already gone are swept out on the same pass.
  std::erase_if(_barrels, [rb](const engine::Ref<RollingBarrel>& r) { return !r || r.Get() == rb; });
}

void Minigame_TRAINCHASE::UpdateTrainNearState() {
  const float dt = engine::Time::deltaTime();
  _trainNearStateTime += dt;
  Game* g = Game::exists() ? Game::instance() : nullptr;
  const float trainX = TrainX();
  if (Horse* h = valixHorse.Get()) {
    if (_valixState == VALIX_STATE::IDLE) {
      // With the train at x = 6 the horse has to be past -1. The state changes before the routine
      // starts, so the next frame cannot start a second one.
      if (_trainNearStateTime > 3.0f && h->transform().position().x > trainX - 7.0f && g) {
        _valixState = VALIX_STATE::JUMPING;
        g->StartRoutine(ValixClimb(), engine::LifeToken(this));
      }
    } else {
      h->transform().Translate(engine::Vector3(-5.0f * dt, 0.0f, 0.0f), true);
    }
  }
  if (Horse* h = gormHorse.Get()) {
    if (_gormState == GORM_STATE::IDLE) {
      if (_trainNearStateTime > 3.0f && h->transform().position().x > trainX - 7.0f && g) {
        _gormState = GORM_STATE::HORSE_MOVING_TOWARD_TARGET;
        g->StartRoutine(GormLadder(), engine::LifeToken(this));
      }
    } else if (_gormState == GORM_STATE::LADDER || _gormState == GORM_STATE::ON_ROOF) {
      h->transform().Translate(engine::Vector3(-5.0f * dt, 0.0f, 0.0f), true);
    }
  }
}

namespace {
/// The hero onto the train: parented to it at a train-local spot, his own picture shown.
void Board(Character* c, LVL_WESTERN_TrainAnim* train, const engine::Vector3& local) {
  if (!c) return;
  // Parenting comes before the local position is set, as that spot is meant in the train's own
  // coordinates.
  if (train) c->transform().SetParent(&train->transform(), true);
  AgentOn(c, false);
  c->transform().SetLocalPosition(local);
  if (CharacterDrawer* d = c->drawer()) d->Toggle(true);
}

void Place(Character* c, const engine::Vector3& local) {
  if (c) c->transform().SetLocalPosition(local);
}
}  // namespace

// Plays the climb as timed steps, 3.25 seconds of waits besides the pause checks. After each wait
// the hero is fetched again through _valix, since he may be gone by then.
engine::Routine Minigame_TRAINCHASE::ValixClimb() {
  Character* v = _valix.Get();
  ShowRider(valixOnHorseAnim, false);
  AgentOn(valixHorse.Get(), false);
  _valixState = VALIX_STATE::JUMPING;
  engine::Log::Info("Minigame_TRAINCHASE: Valix leaps onto the train");
  Board(v, train.Get(), {-6.81109f, -0.1721091f, kRoofZ});
  PlayCustom(v, "jump_box", 12.0f);
  if (engine::Object* fg = trainFG.Get()) fg->SetActive(true);
  if (LVL_WESTERN_TrainAnim* t = train.Get()) t->shakeBody = false;
  // Ends the loop in ShakeCamera.
  _shakeCamera = false;
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(1.0f);
  Place(_valix.Get(), {-3.59f, 0.2f, kRoofZ});
  PlayCustom(_valix.Get(), "standup", 12.0f);
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(0.45f);
  PlayCustom(_valix.Get(), "climb_wall_jump", 8.0f);
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(0.8f);
  Place(_valix.Get(), {-3.59f, 1.92f, kRoofZ});
  PlayCustom(_valix.Get(), "climb_wall_jump_outro", 8.0f);
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(1.0f);
  Place(_valix.Get(), {-1.94f, 7.15f, kRoofZ});
  PlayCustom(_valix.Get(), "idle", 12.0f);
  if (engine::Object* fg = trainFG.Get()) fg->SetActive(false);
  // Set only after the last placement, because Update starts the final scroll as soon as both
  // heroes report ON_ROOF.
  _valixState = VALIX_STATE::ON_ROOF;
  engine::Log::Info("Minigame_TRAINCHASE: Valix is on the roof");
}

engine::Routine Minigame_TRAINCHASE::GormLadder() {
  _gormState = GORM_STATE::HORSE_MOVING_TOWARD_TARGET;
  AgentOn(gormHorse.Get(), false);
  engine::Log::Info("Minigame_TRAINCHASE: Gorm rides to the ladder");
  // The horse eases toward x = 13 and would only creep up on it, so the loop ends at 11 already.
  // Should the horse disappear, the loop ends too and the ladder part still plays.
  for (Horse* h = gormHorse.Get(); h && h->transform().position().x < 11.0f; h = gormHorse.Get()) {
    const float dt = engine::Time::deltaTime();
    engine::Vector3 p = h->transform().position();
    const float dz = p.z - _gormHorseTarget.z;
    if (std::abs(dz) > 1.0f) {  // first over to the ladder's side of the track, then along it
      const float side = dz > 0.0f ? -1.0f : 1.0f;
      // Crossing goes at 2 units a second in depth and gives up 0.4 times the remaining depth in
      // x: 3 units away, the horse falls back 1.2 a second.
      p += (engine::Vector3(0.0f, 0.0f, side) + engine::Vector3(-1.0f, 0.0f, 0.0f) * 0.2f * std::abs(dz)) * 2.0f * dt;
    } else {
      p = MoveTowards(p, _gormHorseTarget, 0.5f * dt);
    }
    h->transform().SetPosition(p);
    co_await engine::WaitForEndOfFrame();
  }
  ShowRider(gormOnHorseAnim, false);
  _gormState = GORM_STATE::LADDER;
  Board(_gorm.Get(), train.Get(), {3.2f, -1.3f, kRoofZ});
  PlayCustom(_gorm.Get(), "ladder_up", 12.0f);
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(0.6f);
  Place(_gorm.Get(), {3.2f, 1.0f, kRoofZ});
  PlayCustom(_gorm.Get(), "ladder_up", 12.0f);
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(0.6f);
  PlayCustom(_gorm.Get(), "ladder_exit", 12.0f);
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(0.5f);
  Place(_gorm.Get(), {3.2f, 6.12f, kRoofZ});
  PlayCustom(_gorm.Get(), "idle", 12.0f);
  _gormState = GORM_STATE::ON_ROOF;
  engine::Log::Info("Minigame_TRAINCHASE: Gorm is on the roof");
}

engine::Routine Minigame_TRAINCHASE::FakeBossRunAway() {
  co_await engine::WaitForSeconds(4.0f);
  engine::SpriteAnimator* boss = fakeBoss.Get();
  if (!boss) co_return;
  boss->Play("run");
  boss->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  // The reference is read again after each frame's wait, so a boss removed in between ends the run
  // and the code below skips him.
  for (boss = fakeBoss.Get(); boss && boss->transform().localPosition().x < 20.0f; boss = fakeBoss.Get()) {
    boss->transform().Translate(engine::Vector3(6.0f * engine::Time::deltaTime(), 0.0f, 0.0f));
    co_await engine::WaitForEndOfFrame();
  }
  if (boss) boss->gameObject()->SetActive(false);
}

engine::Routine Minigame_TRAINCHASE::ScrollUp() {
  CameraManager* cam = CameraManager::Current();
  engine::Transform* h = cam ? cam->gameCameraHandler() : nullptr;
  const engine::Vector3 from = h ? h->localPosition() : engine::Vector3(0.0f);
  for (float t = 0.0f; t < 2.0f; t += engine::Time::deltaTime()) {
    const float u = t / 2.0f;
    // Quadratic ease-out: halfway through the two seconds the camera has covered 0.75 of the way.
    const float ease = 1.0f - (1.0f - u) * (1.0f - u);
    if (cam && (h = cam->gameCameraHandler())) h->SetLocalPosition(from + (_cameraScrollUpTarget - from) * ease);
    co_await engine::WaitForEndOfFrame();
  }
  // The loop stops before u reaches 1, so the exact target is set here.
  if (cam && (h = cam->gameCameraHandler())) h->SetLocalPosition(_cameraScrollUpTarget);
  ExitFromMinigame();
}

void Minigame_TRAINCHASE::ExitFromMinigame() {
  if (_exited) return;
  // Set before anything else, so a repeated call returns and the steps below run once.
  _exited = true;
  engine::Log::Infof("Minigame_TRAINCHASE: both heroes are on the train ({} strikes)", _hittedBarrels);
  Exit();
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  for (Character* c : {_gorm.Get(), _valix.Get()}) {
    if (!c) continue;
    // Leaving the minigame state and switching the agents back on undoes what Enter and Board did
    // to the heroes.
    if (CharacterStateMachine* sm = c->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
    AgentOn(c, true);
  }
  for (Horse* h : {gormHorse.Get(), valixHorse.Get()})
    if (h) h->gameObject()->SetActive(false);
  SetEnabled(false);
  if (_hittedBarrels == 0) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::CHOO_CHOO);
}

void Minigame_TRAINCHASE::Register(engine::TypeRegistry& reg) {
  using M = Minigame_TRAINCHASE;
  // Scene references and tuning values are registered; running state such as chaseValue and the
  // rider states is not, and starts from the header's defaults. _nextSpawnTime sets just the first
  // pause, as UpdateBarrels redraws it after each spawn.
  reg.Class<M>("Minigame_TRAINCHASE")
      .Base<LMinigame>()
      .Field("_introMaxTime", &M::_introMaxTime)
      .Field("gormHorse", &M::gormHorse)
      .Field("valixHorse", &M::valixHorse)
      .Field("gormOnHorseAnim", &M::gormOnHorseAnim)
      .Field("valixOnHorseAnim", &M::valixOnHorseAnim)
      .Field("train", &M::train)
      .Field("bg", &M::bg)
      .Field("trainFG", &M::trainFG)
      .Field("barrelSpawner", &M::barrelSpawner)
      .Field("_cameraFixedPosition", &M::_cameraFixedPosition)
      .Field("itemsToSpawn", &M::itemsToSpawn)
      .Field("chaseMax", &M::chaseMax)
      .Field("HUDroot", &M::HUDroot)
      .Field("gormTick", &M::gormTick)
      .Field("valixTick", &M::valixTick)
      .Field("trainTick", &M::trainTick)
      .Field("fakeBoss", &M::fakeBoss)
      .Field("_trainFarTarget", &M::_trainFarTarget)
      .Field("_trainNearTarget", &M::_trainNearTarget)
      .Field("_cameraScrollUpTarget", &M::_cameraScrollUpTarget)
      .Field("_gormHorseTarget", &M::_gormHorseTarget)
      .Field("_nextSpawnTime", &M::_nextSpawnTime)
      .Field("trackMin", &M::trackMin)
      .Field("trackMax", &M::trackMax)
      .Field("aiDodgeDepth", &M::aiDodgeDepth);
}

}  // namespace qor
