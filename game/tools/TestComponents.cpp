/*
 * Small scene components for trying out parts of the game by hand: level nodes that finish on a
 * timer, key-driven probes for the camera, animations, falling and key bindings, and feeders for
 * shaders, a picture file and an audio parameter. They do not depend on one another. Most of them
 * take their settings from registered fields and act from Update, reaching the game through its
 * shared managers. A missing manager or an empty reference generally means that the step is
 * skipped, with a log line in a few cases.
 */
#include "game/tools/TestComponents.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/input/ControllerMap.h"
#include "engine/input/Input.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/ImageFile.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_JUMP.h"
#include "game/tools/KSCommon.h"
#include "game/ui/DialogManager.h"

namespace qor {

using engine::Input;
using engine::KeyCode;

namespace {
bool GamePaused() {
  // Asked before instance() so that a scene without a Game simply counts as not paused.
  if (!Game::exists()) return false;
  Game* g = Game::instance();
  return g && g->isPaused();
}
void GoTo(const std::string& node) {
  if (LevelLogic* logic = LevelLogic::Instance.Get())
    logic->GoTo(node);
  else
    engine::Log::Errorf("Test node: no level logic to go to '{}'", node);
}
}  // namespace

// ---- level-logic test nodes -----------------------------------------------------------------

void TestCutscene::Update() {
  // Paused frames return before the time is added, so a pause stretches the wait.
  if (!isEnabled || GamePaused()) return;
  t += engine::Time::deltaTime();
  // The timeout itself still waits: with a timeout of 2 and frames of 0.5, the fourth frame
  // reaches exactly 2 and the fifth ends the node.
  if (t <= timeout) return;
  t = 0.0f;
  // The timer and the flag are reset before the jump. If the jump enabled this node again, a reset
  // done afterwards would switch it straight back off.
  isEnabled = false;
  GoTo(GoOnCutsceneEnd);
}

void TestCutscene::Register(engine::TypeRegistry& reg) {
  reg.Class<TestCutscene>("TestCutscene").Base<LCutsecene>().Field("timeout", &TestCutscene::timeout);
}

void TestMinigame::Update() {
  // The same timer as in TestCutscene, but it leaves by the success exit.
  if (!isEnabled || GamePaused()) return;
  t += engine::Time::deltaTime();
  if (t <= timeout) return;
  t = 0.0f;
  isEnabled = false;
  GoTo(GoOnSuccess);
}

void TestMinigame::Register(engine::TypeRegistry& reg) {
  reg.Class<TestMinigame>("TestMinigame").Base<LMinigame>().Field("timeout", &TestMinigame::timeout);
}

// ---- balloon driver -------------------------------------------------------------------------

void TestBaloon::Update() {
  DialogManager* dialogs = DialogManager::instance();
  // Acts on a change of ShowBaloon and not on its value, so a flag left on does not show the
  // balloon again on each frame.
  if (ShowBaloon != _showBaloon) {
    if (dialogs) {
      if (ShowBaloon)
        dialogs->ShowBaloon(text, character.Get(), 0.0f, "", false);
      else
        dialogs->HideBaloon();
    }
    // Recorded even when there is no dialog manager, so a change made in that time is not replayed
    // once one appears.
    _showBaloon = ShowBaloon;
  }
  if (ShowBaloonTime) {
    if (time > 0.0f && dialogs) dialogs->ShowBaloon(text, character.Get(), time, "", false);
    // Cleared even if time was zero or less and nothing was shown, so setting the flag again makes
    // a new request.
    ShowBaloonTime = false;
  }
}

void TestBaloon::Register(engine::TypeRegistry& reg) {
  reg.Class<TestBaloon>("TestBaloon")
      .Base<engine::Component>()
      .Field("text", &TestBaloon::text)
      .Field("character", &TestBaloon::character)
      .Field("time", &TestBaloon::time)
      .Field("ShowBaloon", &TestBaloon::ShowBaloon)
      .Field("ShowBaloonTime", &TestBaloon::ShowBaloonTime);
}

// ---- camera and navigation probes -----------------------------------------------------------

void TestFollowCamera::Update() {
  // Group and key are paired by index, so both arrays must keep the same order and the loop's
  // length.
  const std::vector<engine::Ref<engine::Object>>* groups[] = {&group1, &group2, &group3, &group4};
  const KeyCode keys[] = {KeyCode::Keypad1, KeyCode::Keypad2, KeyCode::Keypad3, KeyCode::Keypad4};
  for (int i = 0; i < 4; ++i) {
    if (!Input::GetKeyDown(keys[i])) continue;
    std::vector<engine::Transform*> targets;
    for (const auto& o : *groups[i])
      if (engine::Object* obj = o.Get()) targets.push_back(&obj->transform());
    // Empty references were left out above, so the list can be shorter than the group, or empty,
    // and it is passed on even then.
    if (CameraManager* cam = CameraManager::instance()) cam->FollowObjects(targets, 3.0f);
  }
}

void TestFollowCamera::Register(engine::TypeRegistry& reg) {
  reg.Class<TestFollowCamera>("TestFollowCamera")
      .Base<engine::Component>()
      .Field("group1", &TestFollowCamera::group1)
      .Field("group2", &TestFollowCamera::group2)
      .Field("group3", &TestFollowCamera::group3)
      .Field("group4", &TestFollowCamera::group4);
}

void NMATarget::Awake() { nma = gameObject()->GetComponent<engine::NavMeshAgent>(); }

void NMATarget::Update() {
  engine::NavMeshAgent* agent = nma.Get();
  engine::Object* t = target.Get();
  // Set again on each update so that the agent keeps after a target that moves.
  if (agent && t) agent->SetDestination(t->transform().position());
}

void NMATarget::Register(engine::TypeRegistry& reg) {
  reg.Class<NMATarget>("NMATarget").Base<engine::Component>().Field("target", &NMATarget::target);
}

// ---- animation tester -----------------------------------------------------------------------

void EnemyAnimTester::PlayAll() {
  // Relies on Update, which returns early while there is no clip and sets index from a random pick
  // or a modulo just before calling this.
  const std::string& clip = _library->clips[static_cast<std::size_t>(index)].name;
  for (auto& e : enemies)
    if (Character* c = e.Get())
      if (CharacterDrawer* d = c->drawer()) d->PlayCutsceneAnimation(clip);
}

void EnemyAnimTester::Update() {
  // Loading waits for a library name, and is tried again on the next frame for as long as _library
  // is null.
  if (!_library && !anims.empty()) _library = engine::SpriteAnimationLibrary::LoadFromResources(anims);
  const int n = _library ? _library->Count() : 0;
  if (n == 0) return;  // nothing to step through
  if (Input::GetKeyUp(KeyCode::Space)) {
    index = engine::Random::Range(0, n);
    PlayAll();
  }
  if (Input::GetKeyUp(KeyCode::RightArrow)) {
    index = (index + 1) % n;
    PlayAll();
  }
  if (Input::GetKeyUp(KeyCode::LeftArrow)) {
    // Adding n avoids a negative remainder at the left end: with 5 clips, index 0 gives (0 - 1 +
    // 5) % 5 = 4, whereas -1 % 5 is -1 in C++. To the right, 4 wraps to 0.
    index = (index - 1 + n) % n;
    PlayAll();
  }
  engine::TextMeshBase* text = currentAnimText.Get();
  Character* first = enemies.empty() ? nullptr : enemies.front().Get();
  // The label shows what the first enemy is really playing and not the clip chosen by index, so it
  // also follows changes made elsewhere. With no current clip the old text stays.
  const engine::SpriteAnimationClip* current = first && first->drawer() ? first->drawer()->GetCurrentClip() : nullptr;
  if (text && current) text->SetText(current->name);
}

void EnemyAnimTester::Register(engine::TypeRegistry& reg) {
  reg.Class<EnemyAnimTester>("EnemyAnimTester")
      .Base<engine::Component>()
      .Field("enemies", &EnemyAnimTester::enemies)
      .Field("anims", &EnemyAnimTester::anims)
      .Field("index", &EnemyAnimTester::index)
      .Field("currentAnimText", &EnemyAnimTester::currentAnimText);
}

void FallTester::Update() {
  if (!Input::GetKeyDown(engine::KeyCode::B) || !LevelManager::exists()) return;
  Character* gorm = LevelManager::instance()->gorm.Get();
  CharacterStateMachine* sm = gorm ? gorm->stateMachine() : nullptr;
  // Null is handed down the chain, so a missing hero, state machine or state makes the key do
  // nothing. Speed and ground are set after the change, on the state object that ChangeState
  // returns.
  if (CharacterState_FALL* fall = sm ? sm->ChangeState<CharacterState_FALL>() : nullptr)
    fall->SetFallSpeed(3.0f)->SetGround(engine::Vector3(0.0f, -1.0f, 0.0f));
}

void FallTester::Register(engine::TypeRegistry& reg) { reg.Class<FallTester>("FallTester").Base<engine::Component>(); }

void InputMapperTester::Register(engine::TypeRegistry& reg) {
  reg.Class<InputMapperTester>("InputMapperTester").Base<engine::Component>();
}

// ---- attach-point probe ---------------------------------------------------------------------

void TrackerTester::Update() {
  engine::SpriteAnimator* anim = animator.Get();
  if (!anim) return;
  // The props are placed from this component's own transform while the frame comes from the
  // animator, so they line up with the sprite when the two objects share a position.
  const engine::Vector3 p = transform().position();
  for (auto [obj, lib] : {std::pair{item.Get(), "HAND"}, {item1.Get(), "HAND1"}}) {
    if (!obj) continue;
    // Frame pixel (128, 200) falls exactly on p. A frame without the attach point yields (0, 0),
    // which puts the prop 128 pixels to the left of p and 200 above it.
    obj->transform().SetPosition(KSAttachPosition(p, KSCurrentFramePoint(*anim, lib), 128.0f, 200.0f));
  }
}

void TrackerTester::Register(engine::TypeRegistry& reg) {
  reg.Class<TrackerTester>("TrackerTester")
      .Base<engine::Component>()
      .Field("animator", &TrackerTester::animator)
      .Field("item", &TrackerTester::item)
      .Field("item1", &TrackerTester::item1);
}

// ---- shader feeders -------------------------------------------------------------------------

namespace {
engine::Vector4 InDisc(engine::Vector2 centre, float radius) {
  // The random offset is scaled before the centre is added, so the point stays within radius of
  // the centre. The last two components are padding for the four-component arrays that the
  // material takes.
  const engine::Vector2 p = centre + engine::Random::insideUnitCircle() * radius;
  return {p.x, p.y, 0.0f, 0.0f};
}
engine::Material* MaterialOf(const engine::Ref<engine::MeshRenderer>& r) {
  engine::MeshRenderer* m = r.Get();
  return m ? m->material() : nullptr;
}
}  // namespace

void RTT::Awake() {
  // Emptied first so that running Awake again replaces the points instead of adding another
  // hundred.
  _points.clear();
  // Centre 0.5 with radius 0.5 keeps both coordinates between 0 and 1.
  for (int i = 0; i < 100; ++i) _points.push_back(InDisc({0.5f, 0.5f}, 0.5f));
}

void RTT::Update() {
  // The points do not change after Awake, but sending them again also reaches a material that was
  // assigned later.
  if (engine::Material* m = MaterialOf(material)) m->SetVectorArray("_Points", _points);
}

void RTT::Register(engine::TypeRegistry& reg) {
  reg.Class<RTT>("RTT").Base<engine::Component>().Field("material", &RTT::material);
}

void RTT2::Awake() {
  _targets.clear();
  _sources.clear();
  // Targets start between 0.3 and 0.9 on both axes and sources between 0.2 and 0.6, so the two
  // clouds overlap.
  for (int i = 0; i < 10; ++i) _targets.push_back(InDisc({0.6f, 0.6f}, 0.3f));
  for (int i = 0; i < 10; ++i) _sources.push_back(InDisc({0.4f, 0.4f}, 0.2f));
}

void RTT2::Update() {
  // Reset before the frame time is added, so the first frame after Space evaluates the curves at
  // that frame's length and not at 0.
  if (Input::GetKeyUp(KeyCode::Space)) _fadeTime = 0.0f;
  _fadeTime += engine::Time::deltaTime();
  engine::Material* m = MaterialOf(material);
  if (m) {
    m->SetFloat("__INTENSITY", fadeCurve.Evaluate(_fadeTime));
    m->SetFloat("__TIME", timeCurve.Evaluate(_fadeTime));
  }
  const auto T = static_cast<float>(engine::Time::time());
  for (std::size_t i = 0; i < _targets.size(); ++i) {
    const float fi = static_cast<float>(i);
    // The index shifts the phase, so neighbouring points drift out of step. The move is a step
    // added per frame, at most 0.001 per axis when moveMul is 1.
    _targets[i].x += moveMul * 0.001f * std::cos(T + fi);
    _targets[i].y += moveMul * 0.001f * std::sin(0.5f * T + fi);
  }
  for (std::size_t i = 0; i < _sources.size() && i < 10; ++i) {
    const float fi = static_cast<float>(i);
    // Sources take steps twice as large, with sine and cosine swapped and y negated. At T = 0 with
    // moveMul 1, target 0 moves by (0.001, 0) and source 0 by (0, -0.002).
    _sources[i].x += moveMul * 0.002f * std::sin(T + fi);
    _sources[i].y += moveMul * -0.002f * std::cos(0.5f * T + fi);
  }
  // Sent after the move so that the material gets this frame's positions. The points drift on even
  // while there is no material.
  if (m) {
    m->SetFloat("_TargetsCount", static_cast<float>(_targets.size()));
    m->SetVectorArray("_Targets", _targets);
    m->SetFloat("_SourcesCount", static_cast<float>(_sources.size()));
    m->SetVectorArray("_Sources", _sources);
  }
}

void RTT2::Register(engine::TypeRegistry& reg) {
  // The point lists are not registered, because Awake rolls them anew.
  reg.Class<RTT2>("RTT2")
      .Base<engine::Component>()
      .Field("material", &RTT2::material)
      .Field("fadeCurve", &RTT2::fadeCurve)
      .Field("timeCurve", &RTT2::timeCurve)
      .Field("moveMul", &RTT2::moveMul);
}

// ---- key-remapping probe --------------------------------------------------------------------

namespace {
engine::ControllerMap* PlayerZeroKeyboardMap() {
  engine::InputManager* input = engine::InputManager::Current();
  engine::InputPlayer* p = input ? input->GetPlayer(0) : nullptr;
  // Looked up afresh on each call, so callers hold no pointer between frames, and they must handle
  // null.
  return p ? p->GetKeyboardMap("BeatEmUp", "Default") : nullptr;
}
}  // namespace

bool TestRemapKey::BindKey(engine::ControllerMap& map, engine::ElementType type, const std::string& action,
                           engine::KeyCode key, engine::AxisRange range) {
  engine::InputManager* input = engine::InputManager::Current();
  // Without an input manager the id is -1, which the check on actionId below turns into a failed
  // result.
  const int actionId = input ? input->GetActionId(action) : -1;
  const std::vector<engine::ActionElementMap> buttons = map.ButtonMapsWithAction(actionId);
  engine::ElementAssignment a;
  a.type = engine::ControllerType::Keyboard;
  a.elementType = type;
  a.elementIdentifier = -1;
  a.axisRange = range;
  a.keyboardKey = key;
  a.actionId = actionId;
  a.axisContribution = engine::Pole::Positive;
  a.invert = false;
  // Takes the id of the action's last button map, so that the new key replaces that entry; an
  // action with no button map passes 0.
  a.elementMapId = buttons.empty() ? 0 : buttons.back().id;
  // The id is tested first, so an unknown action leaves the map untouched.
  const bool ok = actionId >= 0 && map.ReplaceElementMap(a);
  engine::Log::Info(std::string("RESULT=") + (ok ? "True" : "False"));
  return ok;
}

void TestRemapKey::Start() {
  engine::ControllerMap* map = PlayerZeroKeyboardMap();
  if (!map) {
    engine::Log::Error("TestRemapKey: player 0 has no keyboard map BeatEmUp/Default");
    return;
  }
  using engine::AxisRange;
  using engine::ElementType;
  // The results are only logged, so one failed binding does not hold up the next. AxisX takes two
  // calls because its positive and negative halves have a key each.
  BindKey(*map, ElementType::Button, "Attack0", KeyCode::M, AxisRange::Positive);
  BindKey(*map, ElementType::Axis, "AxisX", KeyCode::B, AxisRange::Positive);
  BindKey(*map, ElementType::Axis, "AxisX", KeyCode::V, AxisRange::Negative);
}

void TestRemapKey::Update() {
  engine::InputManager* input = engine::InputManager::Current();
  engine::InputPlayer* p = input ? input->GetPlayer(0) : nullptr;
  // Start binds Attack0 to M, so releasing M both shows that the new binding works and prints the
  // list.
  if (!p || !p->GetButtonUp("Attack0")) return;
  const std::string rule(66, '=');
  engine::Log::Info(rule);
  // The map is fetched again so that the list shows its present state. Axis elements are left out,
  // so the AxisX bindings appear only if the map holds them as buttons.
  if (engine::ControllerMap* map = PlayerZeroKeyboardMap())
    for (const engine::ActionElementMap& e : map->elements())
      if (e.elementType == engine::ElementType::Button)
        engine::Log::Info(std::to_string(e.actionId) + "  " + e.elementName());
  engine::Log::Info(rule);
}

void TestRemapKey::Register(engine::TypeRegistry& reg) {
  reg.Class<TestRemapKey>("TestRemapKey").Base<engine::Component>();
}

// ---- image loader ---------------------------------------------------------------------------

void UserTextureLoader::Awake() { StartRoutine(Load()); }

engine::Routine UserTextureLoader::Load() {
  url = "file:///" + engine::Application::dataPath().string() + "/" + kFile;
  engine::Log::Info(std::string(" Searching for ") + kFile + " in " + url);
  auto texture = std::make_shared<engine::Texture>(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 0), kFile);
  // Hands control back until the next frame, so the file is read after Awake has returned.
  co_await engine::NextFrame();
  engine::Result<engine::ImagePixels> image = engine::LoadImageFile(url);
  if (!image) {
    // Nothing to show: the renderer keeps what it had.
    engine::Log::Errorf("UserTextureLoader: {} could not be read ({})", url, image.error());
    co_return;
  }
  // The pixel buffer is moved and not copied, so image->rgba must not be read after this line.
  texture = std::make_shared<engine::Texture>(image->width, image->height, std::move(image->rgba), kFile);
  // Point filtering keeps hard pixel edges when the picture is scaled up.
  texture->SetFilterMode(engine::FilterMode::Point);
  if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) {
    r->SetSprite(texture, 10.0f);
    r->SetPivot({0.5f, 0.5f});
  } else {
    engine::Log::Error("UserTextureLoader: no sprite renderer to show the picture on");
  }
}

void UserTextureLoader::Register(engine::TypeRegistry& reg) {
  reg.Class<UserTextureLoader>("UserTextureLoader").Base<engine::Component>();
}

// ---- audio-parameter demo and quit key ------------------------------------------------------

float DemoAudioParameter::ParameterAt(float x) const {
  if (maxX == minX) return 0.0f;  // no span to map onto
  // With minX 10 and maxX 30, x = 15 gives 5 / 20 * 100 = 25. The result is not clamped: x = 40
  // gives 150. If maxX is below minX the scale runs the other way.
  return (x - minX) / (maxX - minX) * 100.0f;
}

void DemoAudioParameter::Awake() {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  // With no event name or no audio system, no instance is created, which is why Update and
  // OnDestroy ask IsValid before using it.
  if (envSFX.empty() || !audio) return;
  instance = audio->CreateInstance(envSFX);
  if (instance.IsValid()) instance.Start();
}

void DemoAudioParameter::Update() {
  // The game camera moves with play; the manager's own object stays where the scene put it.
  CameraManager* cams = CameraManager::instance();
  const engine::Camera* cam = cams ? cams->gameCamera.Get() : nullptr;
  if (!cam || !instance.IsValid()) return;
  // Sent on each update, since the camera's x is what moves the parameter.
  instance.SetParameter("Position", ParameterAt(cam->transform().position().x));
}

void DemoAudioParameter::OnDestroy() {
  if (instance.IsValid()) {
    // Awake created the instance, so this component also has to end it. Stop comes first because
    // the handle is given up by Release.
    instance.Stop();
    instance.Release();
  }
}

void DemoAudioParameter::Register(engine::TypeRegistry& reg) {
  reg.Class<DemoAudioParameter>("DemoAudioParameter")
      .Base<engine::Component>()
      .Field("envSFX", &DemoAudioParameter::envSFX)
      .Field("minX", &DemoAudioParameter::minX)
      .Field("maxX", &DemoAudioParameter::maxX);
}

void DemoPlatform::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) engine::Application::Quit();
}

void DemoPlatform::Register(engine::TypeRegistry& reg) {
  reg.Class<DemoPlatform>("DemoPlatform").Base<engine::Component>();
}

}  // namespace qor
