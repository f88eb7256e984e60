#pragma once
// A component that records every lifecycle call into a shared journal, so tests can assert the exact
// order of calls over stepped frames.
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace probe {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public engine::Component {
 public:
  std::string label = "p";
  bool deactivateSelfInUpdate = false;
  bool throwInUpdate = false;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (throwInUpdate) throw std::runtime_error("boom");
    if (deactivateSelfInUpdate) gameObject()->SetActive(false);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* what) { Journal().push_back(label + "." + what); }

  static void Register(engine::TypeRegistry& reg) {
    reg.Class<Probe>("Probe").Base<engine::Component>().Field("label", &Probe::label);
  }
};

/// Calls of one label, in order.
inline std::vector<std::string> CallsOf(const std::string& label) {
  std::vector<std::string> out;
  for (auto& e : Journal())
    if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
  return out;
}

inline engine::Object* Spawn(const char* name, const char* label, bool active = true) {
  // Built inactive so the label is set before Awake.
  engine::Object* o = engine::Object::Create(name);
  o->SetActive(false);
  o->AddComponent<Probe>()->label = label;
  if (active) o->SetActive(true);
  return o;
}

}  // namespace probe
