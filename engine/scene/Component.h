#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/time/Routine.h"

namespace engine {

class Object;
class Transform;
class Collider;
struct Collision;
struct RoutineState;

/// Base of everything attached to an object. Every call is optional; the engine skips phases a
/// component does not override.
class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  [[nodiscard]] Object* gameObject() const { return object_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] const std::string& name() const;

  /// Switches this component's per-frame calls (not its routines or invokes).
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled and on an object active in the hierarchy.
  [[nodiscard]] bool isActiveAndEnabled() const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { skipUpdate_ = true; }
  virtual void LateUpdate() { skipLateUpdate_ = true; }
  virtual void FixedUpdate() { skipFixedUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, delivered by the physics module (also to disabled components).
  virtual void OnTriggerEnter(Collider&) { skipContacts_ |= kTriggerEnter; }
  virtual void OnTriggerStay(Collider&) { skipContacts_ |= kTriggerStay; }
  virtual void OnTriggerExit(Collider&) { skipContacts_ |= kTriggerExit; }
  virtual void OnCollisionEnter(const Collision&) { skipContacts_ |= kCollisionEnter; }
  virtual void OnCollisionStay(const Collision&) { skipContacts_ |= kCollisionStay; }
  virtual void OnCollisionExit(const Collision&) { skipContacts_ |= kCollisionExit; }

  /// Contact calls, as bits.
  enum ContactCall : std::uint8_t {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kCollisionEnter = 8,
    kCollisionStay = 16,
    kCollisionExit = 32,
  };
  /// The handler of `call` is known to be the empty default (learnt at its first call), so the
  /// physics module may leave it out and build no record for it.
  [[nodiscard]] bool SkipsContact(ContactCall call) const { return (skipContacts_ & call) != 0; }

  // Timed routines, hosted here. Refused (and logged) when the object is inactive.
  RoutineHandle StartRoutine(Routine r, LifeToken owner = {});
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines();
  [[nodiscard]] std::size_t RoutineCount() const { return routines_.size(); }

  // Delayed and repeated calls: scaled time; they fire even while disabled or inactive.
  /// Calls the registered method `method` of this component after `delay` seconds.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float period);
  /// A callable scheduled under `key`, owned by `owner` (this component by default).
  void Invoke(const std::string& key, std::function<void()> fn, float delay, LifeToken owner = {});
  void InvokeRepeating(const std::string& key, std::function<void()> fn, float delay, float period, LifeToken owner = {});
  void CancelInvoke();
  void CancelInvoke(const std::string& key);
  [[nodiscard]] bool IsInvoking(const std::string& key) const;
  [[nodiscard]] bool IsInvoking() const;

  // Shortcuts to the object.
  template <typename T>
  [[nodiscard]] T* GetComponent() const;
  [[nodiscard]] bool CompareTag(const std::string& tag) const;

  /// True once Awake has run.
  [[nodiscard]] bool awoken() const { return awoken_; }
  [[nodiscard]] bool started() const { return started_; }

 private:
  friend class Object;
  friend class World;
  friend class RoutineScheduler;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool pendingStart_ = false;
  bool destroyed_ = false;
  bool destroyRequested_ = false;
  bool skipUpdate_ = false, skipLateUpdate_ = false, skipFixedUpdate_ = false;
  std::uint8_t skipContacts_ = 0;
  int listIndex_[3] = {-1, -1, -1};
  std::vector<RoutineState*> routines_;
};

}  // namespace engine

#include "engine/scene/Object.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}
}  // namespace engine
