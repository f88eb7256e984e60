/*
 * Runs a state machine whose states each play an animation clip, moving between them on triggers
 * and exit times. FromJson builds a controller, checking names so that transitions lead to known
 * states. An Animator holds its current state by name and looks it up in the controller when
 * needed. Each Advance adds to the state's time, samples its clip and then takes the transitions
 * that are due. Entering a state resets its time and shows its pose at once, whether Play, a
 * transition or the default state led there.
 */
#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {
std::vector<Animator*>& Animators() {
  static std::vector<Animator*> list;
  return list;
}
}  // namespace

// ---- controller -------------------------------------------------------------------------------

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& text, const std::string& file) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Errorf("{}: not a valid animator controller (JSON syntax)", file);
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  std::string where;
  const jsonval::Report bad = [&](std::string_view key, std::string_view expected) {
    Log::Errorf("{}: {}{}: expected {}; its default is used", file, where, key, expected);
  };
  c->name = jsonval::StringOr(doc, "name", file, bad);
  if (doc.contains("states") && doc["states"].is_array()) {
    // States are read before the default state and the transitions, because both are checked
    // against them.
    for (std::size_t i = 0; i < doc["states"].size(); ++i) {
      const auto& s = doc["states"][i];
      where = "states[" + std::to_string(i) + "].";
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
        Log::Errorf("{}: states[{}]: expected an object with a \"name\"; skipped", file, i);
        continue;
      }
      State st;
      st.name = s["name"].get<std::string>();
      st.speed = jsonval::FloatOr(s, "speed", st.speed, bad);
      const std::string clipPath = jsonval::StringOr(s, "clip", std::string(), bad);
      // A state without a clip, or whose clip fails to load, is still kept; it has length 0 and
      // leaves the pose alone.
      if (!clipPath.empty()) st.clip = AnimationClip::Load(clipPath);
      c->states.push_back(std::move(st));
    }
  }
  // The code below relies on `states.front()`, so an empty list has to end here.
  if (c->states.empty()) {
    Log::Errorf("{}: an animator controller needs at least one state", file);
    return nullptr;
  }
  where.clear();
  c->defaultState = jsonval::StringOr(doc, "defaultState", c->states.front().name, bad);
  if (!c->FindState(c->defaultState)) {
    Log::Warningf("{}: default state \"{}\" is unknown; \"{}\" is used", file, c->defaultState, c->states.front().name);
    c->defaultState = c->states.front().name;
  }
  if (doc.contains("transitions") && doc["transitions"].is_array()) {
    for (std::size_t i = 0; i < doc["transitions"].size(); ++i) {
      const auto& t = doc["transitions"][i];
      where = "transitions[" + std::to_string(i) + "].";
      if (!t.is_object()) {
        Log::Errorf("{}: transitions[{}]: expected an object; skipped", file, i);
        continue;
      }
      Transition tr;
      // A transition without "from" applies in every state.
      tr.from = jsonval::StringOr(t, "from", std::string("*"), bad);
      tr.to = jsonval::StringOr(t, "to", std::string(), bad);
      tr.trigger = jsonval::StringOr(t, "trigger", std::string(), bad);
      tr.exitTime = jsonval::FloatOr(t, "exitTime", tr.exitTime, bad);
      if (!c->FindState(tr.to) || (tr.from != "*" && !c->FindState(tr.from))) {
        Log::Warningf("{}: transition \"{}\" -> \"{}\" names an unknown state; dropped", file, tr.from, tr.to);
        continue;
      }
      // With neither condition such a transition would be due at every check. A negative exit time
      // means there is none.
      if (tr.trigger.empty() && tr.exitTime < 0) {
        Log::Warningf("{}: transition \"{}\" -> \"{}\" has neither trigger nor exit time; dropped", file, tr.from,
                      tr.to);
        continue;
      }
      c->transitions.push_back(std::move(tr));
    }
  }
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  auto c = Resources::Load<AnimatorController>(path);
  if (!c) Log::Errorf("Animator controller \"{}\" not found or broken", path);
  return c;
}

// The pointer refers into `states`, so it holds only while that vector is unchanged and its
// controller alive. Where names repeat, the first state wins.
const AnimatorController::State* AnimatorController::FindState(const std::string& stateName) const {
  for (const auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

void RegisterAnimatorControllerLoader() {
  Resources::RegisterLoader<AnimatorController>([](const std::string& path) -> std::shared_ptr<AnimatorController> {
    // Controllers share the "animations/" folder with clips, and the prefix is added only when it
    // is absent.
    const std::string rel = path.rfind("animations/", 0) == 0 ? path : "animations/" + path;
    auto file = Resources::FindFile(rel, {".json", ""});
    if (!file) return nullptr;
    auto text = Resources::ReadText(*file);
    if (!text) return nullptr;
    return AnimatorController::FromJson(*text, rel);
  });
}

// ---- animator ---------------------------------------------------------------------------------

Animator::Animator() { Animators().push_back(this); }
// Takes the animator off the shared list, so All() holds no pointer to a destroyed one.
Animator::~Animator() {
  auto& l = Animators();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<Animator*>& Animator::All() { return Animators(); }

void Animator::Register(TypeRegistry& reg) {
  reg.Class<Animator>("Animator").Base<Component>().Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

void Animator::LoadController() const {
  // Scene data or code may set the path after Awake; a changed path loads again.
  if (loaded_ && loadedPath_ == controller) return;
  // The path is recorded before loading, so a controller that fails to load is not tried and
  // logged again until the path changes.
  loaded_ = true;
  loadedPath_ = controller;
  ctrl_ = controller.empty() ? nullptr : AnimatorController::Load(controller);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  // Marks the present path as loaded, so LoadController keeps the controller given here. Changing
  // `controller` to another path later replaces it.
  loaded_ = true;
  loadedPath_ = controller;
  ctrl_ = std::move(c);
  // With no object yet, the state stays empty, and Start or Advance enters the default one later.
  state_.clear();
  if (ctrl_ && gameObject())
    if (auto* s = ctrl_->FindState(ctrl_->defaultState)) Enter(*s, 0);
}

const std::shared_ptr<AnimatorController>& Animator::runtimeController() const {
  LoadController();
  return ctrl_;
}

void Animator::Awake() { LoadController(); }

void Animator::Start() {
  LoadController();
  // A state entered earlier through Play is kept.
  if (ctrl_ && state_.empty())
    if (auto* s = ctrl_->FindState(ctrl_->defaultState)) Enter(*s, 0);
}

void Animator::Enter(const AnimatorController::State& s, float normalizedTime) {
  state_ = s.name;
  const float len = s.clip ? s.clip->length : 0.0f;
  // The normalized time is a fraction of the clip: 0.5 of a 4 s clip starts at 2 s. Without a clip
  // the time is 0.
  stateTime_ = normalizedTime * len;
  if (s.clip && gameObject()) s.clip->Sample(*gameObject(), s.clip->WrapTime(stateTime_));
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
  LoadController();
  const AnimatorController::State* s = ctrl_ ? ctrl_->FindState(stateName) : nullptr;
  if (!s) {
    Log::Errorf("Animator on \"{}\": no state named \"{}\"", gameObject() ? gameObject()->name : "", stateName);
    return false;
  }
  Enter(*s, normalizedTime);
  return true;
}

// A trigger only waits here; transitions are checked in Advance. It stays pending across steps and
// state changes until a transition uses it or ResetTrigger removes it.
void Animator::SetTrigger(const std::string& trigger) { triggers_.insert(trigger); }
void Animator::ResetTrigger(const std::string& trigger) { triggers_.erase(trigger); }

// Not wrapped, so a looping clip goes on counting: 5 s into a 2 s clip gives 2.5, and an exit time
// of 2 means two full rounds. A state without a clip stays at 0, so from there only an exit time
// of 0 or less can be met.
float Animator::normalizedTime() const {
  const AnimatorController::State* s = ctrl_ ? ctrl_->FindState(state_) : nullptr;
  if (!s || !s->clip || s->clip->length <= 0) return 0;
  return stateTime_ / s->clip->length;
}

std::shared_ptr<AnimationClip> Animator::FindClip(const std::string& clipName) const {
  LoadController();
  if (!ctrl_) return nullptr;
  // Matches the clip's own name, which may differ from the name of the state.
  for (const auto& s : ctrl_->states)
    if (s.clip && s.clip->name == clipName) return s.clip;
  return nullptr;
}

float Animator::ClipLength(const std::string& clipName) const {
  auto c = FindClip(clipName);
  return c ? c->length : 0.0f;
}

// States may share a clip, so each one is listed once, compared by pointer and in the order of the
// states.
std::vector<std::shared_ptr<AnimationClip>> Animator::clips() const {
  LoadController();
  std::vector<std::shared_ptr<AnimationClip>> out;
  if (ctrl_)
    for (const auto& s : ctrl_->states)
      if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
  return out;
}

// Takes the first transition in list order whose conditions all hold, so earlier entries have
// priority. `ctrl_` must be set, which Advance checks before calling.
bool Animator::TakeTransition() {
  const float nt = normalizedTime();
  for (const auto& t : ctrl_->transitions) {
    if (t.from != "*" && t.from != state_) continue;
    if (!t.trigger.empty() && !triggers_.count(t.trigger)) continue;
    // Trigger and exit time combine: with trigger "open" and exit time 0.9, a trigger set at 0.3
    // waits until 0.9.
    if (t.exitTime >= 0 && nt < t.exitTime) continue;
    // Used up only after every condition has passed, so a trigger that is still waiting for the
    // exit time isn't lost. Being spent, it can't fire a second transition in the same chain.
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    if (auto* s = ctrl_->FindState(t.to)) Enter(*s, 0);
    return true;
  }
  return false;
}

void Animator::Advance(float delta) {
  LoadController();
  // Covers a controller that arrived after Start, such as one from a changed path.
  if (ctrl_ && state_.empty())
    if (auto* d = ctrl_->FindState(ctrl_->defaultState)) Enter(*d, 0);
  if (!ctrl_ || state_.empty() || !gameObject()) return;
  const AnimatorController::State* s = ctrl_->FindState(state_);
  if (!s) return;
  // The animator's rate and the state's rate multiply: a 0.1 s step at speed 2 in a state of speed
  // 0.5 adds 0.1 s.
  stateTime_ += delta * speed * s->speed;
  // The pose of this step first, so a state left at its exit time shows its last pose.
  if (s->clip) s->clip->Sample(*gameObject(), s->clip->WrapTime(stateTime_));
  // A chain of transitions may all be due at once (each entry shows its first pose); a bound stops
  // a loop of empty states.
  for (int i = 0; i < 8 && gameObject() && TakeTransition(); ++i) {
  }
}

}  // namespace engine
