/*
 * Runs an elevator ride and the entrances of the enemies that join it. The ride scrolls a
 * background object upward at a tweened speed until its y reaches -10, where the crash stuns
 * whoever is on board and the component switches itself off. The two entrance components take a
 * fighter from its nav agent, move it through the air or along a ramp, and on landing plug in its
 * AI chart and destroy themselves. The two halves meet in the fat enemy's landing, which finds the
 * ride by object name and calls Damaged. Delayed steps go through Invoke by method name, so those
 * names must match the registered ones.
 */
#include "game/levels/lab/LVL_LAB_Elevator.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

namespace {
using engine::Vector3;
using Anim = CharacterAnimation::Animation;

void At(const char* sfx, const Vector3& p) {
  if (AudioManager* a = AudioManager::instance()) a->PlayEvent(sfx, p, 1.0f);
}
void OneShot(const char* sfx) {
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(sfx);
}
/// A shake of the game camera that puts it back in its place when it ends.
engine::Tween CameraShake(float seconds, float strength, int vibrato) {
  // With no camera the result is an empty tween, which callers store and kill like a real one. The
  // completion asks for the current manager again, since another one may be in charge by the time
  // the shake ends.
  CameraManager* cm = CameraManager::Current();
  engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  if (!cam) return {};
  return engine::Tweens::ShakePosition(cam->transform(), seconds, strength, vibrato, 90.0f, false, true)
      .OnComplete([] {
        if (CameraManager* c = CameraManager::Current()) c->ResetChildCameraPosition();
      });
}
void Clip(Character* c, const char* clip) {
  if (CharacterDrawer* d = c ? c->drawer() : nullptr) d->PlayCutsceneAnimation(clip);
}
void Chart(Character* c, const char* chart) {
  if (CharacterCommander* comm = c ? c->commander() : nullptr) comm->PlugAI<AI_FC>(chart);
}
}  // namespace

// The result has to be kept by the caller and handed to LabTakeBody, which decides by it whether
// to destroy the body or only to calm it.
bool LabGiveBody(engine::Object* o, engine::Ref<engine::Rigidbody>* out) {
  if (!o) return false;
  engine::Rigidbody* rb = o->GetComponent<engine::Rigidbody>();
  const bool added = rb == nullptr;
  if (!rb) rb = o->AddComponent<engine::Rigidbody>();
  rb->mass = 0.1f;
  rb->constraints = engine::RigidbodyConstraints::FreezeRotation;
  rb->isKinematic = false;
  rb->useGravity = true;
  // An existing body may still carry speed from earlier movement, so the fall starts from rest.
  rb->SetVelocity(Vector3(0.0f));
  if (out) *out = rb;
  return added;
}

void LabTakeBody(engine::Object* o, bool added) {
  engine::Rigidbody* rb = o ? o->GetComponent<engine::Rigidbody>() : nullptr;
  if (!rb) return;
  if (added) {
    engine::Object::Destroy(rb);
    return;
  }
  // Motion is cleared while the body is still dynamic, and only then is it made kinematic. Mass
  // and rotation constraints stay as LabGiveBody set them.
  rb->SetVelocity(Vector3(0.0f));
  rb->useGravity = false;
  rb->isKinematic = true;
}

void LabDrawOrder(Character* c, int order) {
  CharacterDrawer* d = c ? c->drawer() : nullptr;
  if (!d) return;
  if (engine::SortingGroup* g = d->gameObject()->GetComponent<engine::SortingGroup>()) g->sortingOrder = order;
}

// ---- the ride ------------------------------------------------------------------------------------

void LVL_LAB_Elevator::Start() { Invoke("StartElevator", 1.0f); }

void LVL_LAB_Elevator::StartElevator() {
  isMoving = true;
  isBroken = false;
  CameraShake(3.0f, 0.1f, 1);
  if (AudioManager* a = AudioManager::instance()) {
    elevatorSoundEvent = a->PlayEvent("event:/LEVELS/LAB/ENVIROMENT/ElevatorMove", transform().position(), 1.0f);
    elevatorSoundEvent.SetParameter("Speed", 0.0f);
  }
  // The tween's lambdas hold a handle and test it, so a step that runs after the component is gone
  // does nothing. The life token ties the tween to the component as well.
  engine::Ref<LVL_LAB_Elevator> self(this);
  speed = engine::Tweens::To([self] { return self ? self->backgroundSpeed : 0.0f; },
                             [self](float v) {
                               if (!self) return;
                               self->backgroundSpeed = v;
                               // The motor's pitch parameter follows the scroll speed: at the
                               // final speed of 0.8 it stands at 4.0.
                               self->elevatorSoundEvent.SetParameter("Speed", v * 5.0f);
                             },
                             0.8f, 30.0f)
              .SetTarget(engine::LifeToken(static_cast<const engine::Trackable*>(this)));
  engine::Log::Info("LVL_LAB_Elevator: the elevator starts");
}

void LVL_LAB_Elevator::Damaged() {
  // The start-up tween runs for 30 seconds and may still be going. It has to end first, or two
  // tweens would write backgroundSpeed in turn.
  speed.Kill();
  engine::Ref<LVL_LAB_Elevator> self(this);
  // Speed jumps from whatever was reached to 35 units per second within a quarter second. The
  // sound parameter is left alone here because the motor event is replaced by the fall event
  // below.
  speed = engine::Tweens::To([self] { return self ? self->backgroundSpeed : 0.0f; },
                             [self](float v) {
                               if (self) self->backgroundSpeed = v;
                             },
                             35.0f, 0.25f)
              .SetTarget(engine::LifeToken(static_cast<const engine::Trackable*>(this)));
  // Twenty seconds is only an upper limit, as Crash kills this shake when the bottom is reached.
  shakeTween = CameraShake(20.0f, 3.0f, 10);
  isBroken = true;
  // The old event must be stopped before its handle is overwritten, otherwise nothing could stop
  // the motor any more.
  StopSound();
  if (AudioManager* a = AudioManager::instance())
    elevatorSoundEvent = a->PlayEvent("event:/LEVELS/LAB/ENVIROMENT/ElevatorFall", transform().position(), 1.0f);
  for (auto& p : damagedParticles)
    if (p) p->Play();
  // Starts the flicker only now because FadeOutFlicker returns at once unless isBroken is already
  // set.
  FadeOutFlicker();
  engine::Log::Info("LVL_LAB_Elevator: the elevator is damaged and falls");
}

// Resetting the handle makes repeated calls harmless, which matters because Damaged, Crash and
// OnDestroy all come through here.
void LVL_LAB_Elevator::StopSound() {
  if (elevatorSoundEvent.IsValid()) {
    elevatorSoundEvent.Stop(engine::StopMode::Immediate);
    elevatorSoundEvent.Release();
  }
  elevatorSoundEvent = {};
}

void LVL_LAB_Elevator::FadeOutFlicker() {
  // FadeOutFlicker and FadeInFlicker call each other until Crash clears isMoving. A call still
  // pending at that moment ends at this test, so it can't disturb the crash's own blackout.
  if (!isBroken || !isMoving) return;
  if (CameraManager* cm = CameraManager::Current()) cm->FadeOut(0.15f);
  // The wait is at least 0.175 seconds, longer than the 0.15 second fade, so the screen gets fully
  // dark before it brightens. One dark and bright round lasts between 0.55 and 1.45 seconds.
  Invoke("FadeInFlicker", engine::Random::Range(0.175f, 0.45f));
}

void LVL_LAB_Elevator::FadeInFlicker() {
  if (!isBroken || !isMoving) return;
  if (CameraManager* cm = CameraManager::Current()) cm->FadeIn(0.25f);
  Invoke("FadeOutFlicker", engine::Random::Range(0.375f, 1.0f));
}

void LVL_LAB_Elevator::FadeOut() {
  if (CameraManager* cm = CameraManager::Current()) cm->FadeOut(0.25f);
}

void LVL_LAB_Elevator::FadeIn() {
  if (CameraManager* cm = CameraManager::Current()) cm->FadeIn(5.0f);
  // Crash has done this already. It is repeated as the picture returns, so that a white flash
  // begun during the blackout isn't seen.
  StopFareCoseStraneCicciobombo();
}

// Ends both sources of flashing, the drawer's own and that of a dead fighter's state, then
// switches the drawer on. A fighter in another state fails the cast and only the drawer's flash is
// stopped.
void LVL_LAB_Elevator::StopFareCoseStraneCicciobombo() {
  CharacterDrawer* d = enemyFatDrawer.Get();
  if (!d) return;
  d->StopWhiteFlash();
  if (Character* fat = d->gameObject()->GetComponentInParent<Character>(true))
    if (auto* dead = dynamic_cast<CharacterState_DEAD*>(fat->currentState())) dead->StopFlash();
  d->Toggle(true);
}

void LVL_LAB_Elevator::Update() {
  engine::Transform* bg = background ? &background->transform() : nullptr;
  if (!bg || !isMoving) return;
  Vector3 p = bg->position();
  // The background is moved in world space and the ride lasts as long as it is below -10. Without
  // a background there is neither movement nor a crash.
  if (p.y < -10.0f) {
    p.y += backgroundSpeed * engine::Time::deltaTime();
    bg->SetPosition(p);
    return;
  }
  Crash();
}

void LVL_LAB_Elevator::Crash() {
  // Clearing isMoving also ends the flicker loop.
  isMoving = false;
  if (engine::Transform* bg = background ? &background->transform() : nullptr) {
    Vector3 p = bg->position();
    // The last step can overshoot: from -10.2 at speed 35, a 0.016 second frame lands on -9.64.
    // The background is put back to exactly -10.
    p.y = -10.0f;
    bg->SetPosition(p);
  }
  // The long falling shake is replaced by a short one for the impact.
  shakeTween.Kill();
  shakeTween = CameraShake(2.5f, 3.0f, 10);
  for (auto& s : damagedParticles)
    if (s) s->Stop();
  for (auto& s : damagedParticles2)
    if (s) s->Play();
  StopSound();
  At("event:/LEVELS/LAB/ENVIROMENT/ElevatorStop", transform().position());
  // The list is taken before any object is moved or switched off below, and it is used only at the
  // end of the method.
  std::vector<Character*> onBoard;
  if (LevelManager::exists()) {
    LevelManager* hub = LevelManager::instance();
    onBoard = hub->GetCharactersInArea(hub->GetAllCharacters(), transform().position(), 10.5f, 1 << 20);
  }
  FadeOut();
  if (engine::Object* grid = engine::Object::Find("FakeFattyGrid")) {
    grid->transform().SetLocalPosition(Vector3(35.2f, 0.8f, 1.1f));
    if (CharacterDrawer* d = enemyFatDrawer.Get()) {
      // The drawer moves under the grid before ELEVATOR_EnemyFat is switched off, so it stays
      // visible even if it hung below that object.
      d->transform().SetParent(&grid->transform(), false);
      d->transform().SetLocalPosition(Vector3(0.0f));
      d->transform().SetLocalScale(Vector3(1.0f));
      if (Character* fat = d->gameObject()->GetComponentInParent<Character>(true)) fat->SetDirection(Vector3(1.0f, 0.0f, 0.0f));
      d->PlayCutsceneAnimation("fall");
      d->gameObject()->SetActive(true);
    }
  }
  StopFareCoseStraneCicciobombo();
  if (engine::Object* fat = engine::Object::Find("ELEVATOR_EnemyFat")) fat->SetActive(false);
  // The screen stays dark for 0.75 seconds, then FadeIn takes 5 more to bring the picture back.
  Invoke("FadeIn", 0.75f);
  for (Character* c : onBoard) {
    CharacterStateMachine* sm = c ? c->stateMachine() : nullptr;
    // Fighters switched off since the list was made, such as the fat enemy just above, are
    // skipped.
    if (!sm || !c->gameObject()->activeInHierarchy()) continue;
    sm->ChangeState<CharacterState_STUNNED>();
    // ChangeState is asked for the general stunned state, and the result is looked at afterwards.
    // Where it turns out to be the player variant, the fighter is kept from dying and gets a wait
    // of 4.5. Others keep their defaults.
    if (auto* down = dynamic_cast<CharacterState_STUNNED_PLAYER*>(c->currentState())) {
      down->SetGoingToDie(false);
      down->wait_time = 4.5f;
    }
  }
  engine::Log::Info("LVL_LAB_Elevator: the elevator hits the bottom");
  // Stops Update, so the crash runs once.
  SetEnabled(false);
}

// The scene can go away in mid-ride, and the looping event has to be ended with it.
void LVL_LAB_Elevator::OnDestroy() { StopSound(); }

// The registered methods are exactly the ones this class passes to Invoke by name. A rename has to
// change the string there and here.
void LVL_LAB_Elevator::Register(engine::TypeRegistry& reg) {
  using E = LVL_LAB_Elevator;
  reg.Class<E>("LVL_LAB_Elevator")
      .Base<engine::Component>()
      .Field("background", &E::background)
      .Field("backgroundSpeed", &E::backgroundSpeed)
      .Field("damagedParticles", &E::damagedParticles)
      .Field("damagedParticles2", &E::damagedParticles2)
      .Field("enemyFatDrawer", &E::enemyFatDrawer)
      .Method("StartElevator", &E::StartElevator)
      .Method("FadeOutFlicker", &E::FadeOutFlicker)
      .Method("FadeInFlicker", &E::FadeInFlicker)
      .Method("FadeIn", &E::FadeIn);
}

// ---- the door ------------------------------------------------------------------------------------

void LVL_LAB_ElevatorDoor::OnEnable() { StartElevatoDoor(); }

void LVL_LAB_ElevatorDoor::Show(bool button, bool lamps) {
  if (greenButton) greenButton->SetActive(button);
  for (auto& l : redLamps)
    if (l) l->SetActive(lamps);
}

void LVL_LAB_ElevatorDoor::StartElevatoDoor() {
  // The cabin settles over 5 seconds. The door waits 2 and moves for 3, so both arrive together.
  // The cabin's target is a local height, the door's a world height.
  if (elevator) engine::Tweens::LocalMoveY(elevator->transform(), 0.6f, 5.0f);
  if (door) engine::Tweens::MoveY(door->transform(), -8.64f, 3.0f).SetDelay(2.0f);
  At("event:/LEVELS/LAB/ENVIROMENT/ElevatorDoor", transform().position());
  if (greenButton) greenButton->SetActive(true);
  StartRoutine(Lamps());
  engine::Log::Info("LVL_LAB_ElevatorDoor: the door opens");
}

// Takes 7 seconds in all, 2 more than the door. The red lamps are on from 0.5 to 7.0. The green
// button blinks five times between 1.0 and 5.5, then shines from 6.0 until everything goes out.
engine::Routine LVL_LAB_ElevatorDoor::Lamps() {
  co_await engine::WaitForSeconds(0.5f);
  Show(false, true);
  for (int i = 0; i < 5; ++i) {
    co_await engine::WaitForSeconds(0.5f);
    if (greenButton) greenButton->SetActive(true);
    co_await engine::WaitForSeconds(0.5f);
    if (greenButton) greenButton->SetActive(false);
  }
  co_await engine::WaitForSeconds(0.5f);
  if (greenButton) greenButton->SetActive(true);
  co_await engine::WaitForSeconds(1.0f);
  Show(false, false);
}

void LVL_LAB_ElevatorDoor::Register(engine::TypeRegistry& reg) {
  using D = LVL_LAB_ElevatorDoor;
  reg.Class<D>("LVL_LAB_ElevatorDoor")
      .Base<engine::Component>()
      .Field("door", &D::door)
      .Field("elevator", &D::elevator)
      .Field("greenButton", &D::greenButton)
      .Field("redLamps", &D::redLamps);
}

// ---- the jump entrance ---------------------------------------------------------------------------

void LVL_LAB_EnemyJump::Jump(const Vector3& pos) {
  character = gameObject()->GetComponent<Character>();
  isJumpCompleted = false;
  engine::Ref<LVL_LAB_EnemyJump> self(this);
  // One arc of height 4 in half a second, in the parent's local space. The landing comes from this
  // tween's end or from a collision, whichever is first, and EndJump ignores the second.
  engine::Tweens::LocalJump(transform(), pos, 4.0f, 1, 0.5f)
      .SetEase(engine::Ease::Linear)
      .SetTarget(engine::LifeToken(static_cast<const engine::Trackable*>(this)))
      .OnComplete([self] {
        if (LVL_LAB_EnemyJump* j = self.Get()) j->EndJump();
      });
  // The agent is off during the flight, so navigation doesn't pull against the tween. EndJump
  // turns it on again.
  SetAgent(character.Get(), false);
  StartRoutine(Pose());
}

// Holds four running frames for 0.6 seconds in all, then the hit pose for 0.1, then idle. The
// drawer is tested again after the waits because the fighter may be destroyed in between.
engine::Routine LVL_LAB_EnemyJump::Pose() {
  CharacterDrawer* d = character ? character->drawer() : nullptr;
  if (!d) co_return;
  engine::Ref<CharacterDrawer> ref(d);
  const float frames[4] = {0.0f, 0.1f, 0.2f, 0.3f};
  const float waits[4] = {0.25f, 0.15f, 0.1f, 0.1f};
  for (int i = 0; i < 4; ++i) {
    if (!ref) co_return;
    ref->SetAnimationFrame(Anim::RUN, frames[i], false);
    co_await engine::WaitForSeconds(waits[i]);
  }
  if (!ref) co_return;
  ref->PlayAnimation(Anim::HITTED, 0.0f, 0.0f);
  co_await engine::WaitForSeconds(0.1f);
  if (ref) ref->PlayAnimation(Anim::IDLE, 0.0f, 0.0f);
}

void LVL_LAB_EnemyJump::OnCollisionEnter(const engine::Collision&) { EndJump(); }

void LVL_LAB_EnemyJump::HitAround(float radius) {
  Character* me = character.Get();
  if (!me || !LevelManager::exists()) return;
  LevelManager* hub = LevelManager::instance();
  CharacterAttackManager* am = me->attacks();
  // Without a current attack or a target area nobody is hurt, but the sound below still plays.
  CharacterAttack* attack = am ? am->GetCurrentAttack() : nullptr;
  for (Character* c : hub->GetCharactersInArea(hub->GetAllCharacters(me), me->transform().position(), radius, 1 << 20))
    if (c && c != me && attack && !attack->targetAreas.empty()) attack->PerformAttack(attack->targetAreas.front(), *c);
  OneShot("event:/GORM/SPECIALS/Scrum");
}

void LVL_LAB_EnemyJump::EndJump() {
  if (isJumpCompleted) return;
  // Set before anything else, since the tween's end and a collision can both report the same
  // landing.
  isJumpCompleted = true;
  character = gameObject()->GetComponent<Character>();
  Character* me = character.Get();
  if (engine::Rigidbody* rb = gameObject()->GetComponent<engine::Rigidbody>()) rb->SetVelocity(Vector3(0.0f));
  SetAgent(me, true);
  // After a full flight of 0.5 seconds the chart starts at 0.75, just past the end of the poses at
  // 0.7.
  Invoke("StartAI", 0.25f);
  const Vector3 at = transform().position();
  engine::Log::Infof("LVL_LAB_EnemyJump: {} lands on the elevator", name());
  // Strong is tested before fat, here and in StartAI, so an enemy with both flags counts as
  // strong.
  if (isStrong) {
    HitAround(1.75f);
    CameraShake(2.5f, 3.0f, 10);
    Clip(me, "hit");
    At("event:/LEVELS/LAB/ENVIROMENT/ElevatorBossJump", at);
  } else if (isFat) {
    HitAround(1.5f);
    // The fat landing is what breaks the elevator. The ride is found by its object's name, and if
    // that isn't there the enemy simply lands.
    if (engine::Object* o = engine::Object::Find("ELEVATOR_SCRIPT"))
      if (auto* e = o->GetComponent<LVL_LAB_Elevator>()) e->Damaged();
    Clip(me, "hit_low");
    // This branch starts the chart at once, so the call queued above is cancelled to keep the
    // chart from being plugged in twice.
    CancelInvoke("StartAI");
    At("event:/LEVELS/LAB/ENVIROMENT/ElevatorFatJump", at);
    StartAI();
    return;
  } else {
    At("event:/LEVELS/LAB/ENVIROMENT/EnemyJump", at);
  }
}

void LVL_LAB_EnemyJump::StartAI() {
  Chart(character.Get(), isStrong ? "EnemyMuscled/SearchTarget" : isFat ? "EnemyFat/SearchTarget" : "EnemyBase/SearchTarget");
  // Despite its name this also destroys the component, so nothing may rely on it afterwards.
  DestroyRigidbody();
}

void LVL_LAB_EnemyJump::DestroyRigidbody() {
  LabTakeBody(gameObject(), _addedBody);
  engine::Object::Destroy(this);
}

void LVL_LAB_EnemyJump::Register(engine::TypeRegistry& reg) {
  using J = LVL_LAB_EnemyJump;
  reg.Class<J>("LVL_LAB_EnemyJump")
      .Base<engine::Component>()
      .Field("isStrong", &J::isStrong)
      .Field("isFat", &J::isFat)
      .Method("StartAI", &J::StartAI);
}

// ---- the run entrance ----------------------------------------------------------------------------

void LVL_LAB_EnemyRunAndJump::Jump(const std::string& platform, bool fromRight) {
  platform_name = platform;
  dx = fromRight;
  character = gameObject()->GetComponent<Character>();
  // The routine belongs to Game and not to this component, which is why Run is static and takes a
  // handle. Without a Game the entrance doesn't start.
  if (Game* g = Game::instance()) g->StartRoutine(Run(engine::Ref<LVL_LAB_EnemyRunAndJump>(this)));
}

engine::Routine LVL_LAB_EnemyRunAndJump::Run(engine::Ref<LVL_LAB_EnemyRunAndJump> self) {
  auto pause = [] { return engine::WaitFor(Game::stopOnPause()); };
  if (!self) co_return;
  Character* c = self->character.Get();
  if (!c) co_return;
  engine::Ref<Character> who(c);
  SetAgent(c, false);
  Clip(c, "run");
  co_await engine::WaitForSeconds(0.1f);
  co_await pause();
  // Both handles are tested again after waiting, because the component or its fighter may be gone
  // by now.
  if (!self || !who) co_return;
  if (engine::Object* spawn = engine::Object::Find(self->platform_name)) {
    who->transform().SetParent(&spawn->transform(), false);
    who->transform().SetLocalPosition(Vector3(0.0f));
  } else {
    engine::Log::Error("LVL_LAB_EnemyRunAndJump: no ramp \"" + self->platform_name + "\"");
  }
  // The body is given after the fighter is put on the ramp, so it falls from there. If the ramp
  // isn't found, an error is logged and the run starts where he stands.
  self->_addedBody = LabGiveBody(who->gameObject(), &self->character_rigidbody);
  const bool fromRight = self->dx;
  // Only x is driven, at 16 units per second, while gravity looks after the height. From the right
  // he runs until x is 50 or less, from the left until 42 or more: starting at 82 takes 2 seconds.
  // Landing can end the loop sooner, as StartAI destroys the component and empties the handle.
  while (self && who && (fromRight ? who->transform().position().x > 50.0f : who->transform().position().x < 42.0f)) {
    if (fromRight) {
      const Vector3 left(-1.0f, 0.0f, 0.0f);
      who->SetDirection(left);
      if (CharacterState* st = who->currentState()) st->inputState().lookVector = left;
    }
    who->transform().SetPosition(who->transform().position() +
                                 Vector3(fromRight ? -16.0f : 16.0f, 0.0f, 0.0f) * engine::Time::deltaTime());
    co_await engine::WaitForEndOfFrame();
  }
  if (!self) co_return;
  co_await engine::WaitForSeconds(0.1f);
  co_await pause();
  if (who) LabDrawOrder(who.Get(), 0);
}

void LVL_LAB_EnemyRunAndJump::OnCollisionEnter(const engine::Collision& c) {
  // Only an object named _GROUND counts as the landing, so touching the ramp doesn't end the run.
  // The flag lets later contacts pass without a second start of the AI.
  if (isJumpCompleted || !c.gameObject || c.gameObject->name != "_GROUND") return;
  isJumpCompleted = true;
  if (character_rigidbody) character_rigidbody->SetVelocity(Vector3(0.0f));
  Character* me = character.Get();
  Clip(me, "idle");
  SetAgent(me, true);
  Invoke("StartAI", 0.1f);
  At("event:/LEVELS/LAB/ENVIROMENT/EnemyJump", transform().position());
  LabDrawOrder(me, 0);
  engine::Log::Infof("LVL_LAB_EnemyRunAndJump: {} drops onto the elevator", name());
}

void LVL_LAB_EnemyRunAndJump::StartAI() {
  Chart(character.Get(), "EnemyBase/SearchTarget");
  DestroyRigidbody();
}

void LVL_LAB_EnemyRunAndJump::DestroyRigidbody() {
  // _addedBody was filled in by Run, so a body made for the entrance is removed and one that was
  // there before is made kinematic.
  LabTakeBody(gameObject(), _addedBody);
  character_rigidbody = nullptr;
  engine::Object::Destroy(this);
}

void LVL_LAB_EnemyRunAndJump::Register(engine::TypeRegistry& reg) {
  using R = LVL_LAB_EnemyRunAndJump;
  reg.Class<R>("LVL_LAB_EnemyRunAndJump")
      .Base<engine::Component>()
      .Field("dx", &R::dx)
      .Field("platform_name", &R::platform_name)
      .Method("StartAI", &R::StartAI);
}

}  // namespace qor
