/*
 * Carries work to the main thread through one queue guarded by a mutex. CheckDependencies starts a
 * thread that posts its answer, while DeliverToken and DeliverMessage post directly.
 * DeliverPending joins the threads, takes the whole queue and runs it in order. The mutex is not
 * held while a handler runs, so a handler may queue more work, which waits for the next delivery.
 */
#include "engine/platform/PushMessaging.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct Pending {
  std::function<void()> run;
  LifeToken owner;
  // Tells "no owner was given" from "the owner is gone"; only owned work is subject to the Alive
  // test.
  bool owned = false;
};

struct State {
  std::mutex mutex;                 // guards `queue`, which worker threads append to
  std::vector<Pending> queue;
  std::vector<std::thread> checks;  // main thread only
  // Atomic because check threads read it while the main thread may set it.
  std::atomic<DependencyStatus> desktopStatus{DependencyStatus::Available};
  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {  // a check still unjoined at exit must not terminate the program
    for (std::thread& t : checks)
      if (t.joinable()) t.join();
  }
};

State& Push() {
  static State s;
  return s;
}

void Post(Pending p) {
  std::lock_guard lock(Push().mutex);
  Push().queue.push_back(std::move(p));
}

// Blocks until each check has posted its answer. Must not be called with the mutex held: the
// checks need it in Post and the join would never end.
void JoinChecks() {
  for (std::thread& t : Push().checks)
    if (t.joinable()) t.join();
  Push().checks.clear();
}

}  // namespace

Event<const std::string&>& PushMessaging::onTokenReceived() {
  static Event<const std::string&> e;
  return e;
}

Event<const PushMessage&>& PushMessaging::onMessageReceived() {
  static Event<const PushMessage&> e;
  return e;
}

const char* PushMessaging::StatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "Unknown";
}

void PushMessaging::CheckDependencies(std::function<void(DependencyStatus)> done, LifeToken owner) {
  const bool owned = !owner.Empty();
  // The check answers from its own thread, as the real service does; only the queue is shared.
  Push().checks.emplace_back([done = std::move(done), owner, owned] {
    const DependencyStatus status = Push().desktopStatus.load();
    Post({[done, status] { if (done) done(status); }, owner, owned});
  });
}

void PushMessaging::SetDesktopStatus(DependencyStatus s) { Push().desktopStatus = s; }

void PushMessaging::DeliverToken(std::string token) {
  Post({[token = std::move(token)] { onTokenReceived().Raise(token); }, {}, false});
}

void PushMessaging::DeliverMessage(PushMessage message) {
  Post({[message = std::move(message)] { onMessageReceived().Raise(message); }, {}, false});
}

void PushMessaging::DeliverPending() {
  // Joining first makes the delivery frame fixed: a check started in frame N answers in frame N+1.
  JoinChecks();
  std::vector<Pending> ready;
  {
    std::lock_guard lock(Push().mutex);
    // Taking the queue in one swap keeps the lock short and leaves an empty queue for work posted
    // by the handlers below.
    ready.swap(Push().queue);
  }
  for (Pending& p : ready) {
    // Tested right before each run, so an owner destroyed by an earlier handler of this batch is
    // noticed too.
    if (p.owned && !p.owner.Alive()) continue;
    // Caught per item, so one throwing handler does not cost the others their turn.
    try {
      p.run();
    } catch (const std::exception& e) {
      Log::Errorf("Push messaging: a handler threw: {}", e.what());
    } catch (...) {
      Log::Error("Push messaging: a handler threw");
    }
  }
}

void PushMessaging::ResetForTests() {
  // Joined before the queue is cleared; otherwise a running check could post into the emptied
  // queue.
  JoinChecks();
  {
    std::lock_guard lock(Push().mutex);
    Push().queue.clear();
  }
  onTokenReceived().Clear();
  onMessageReceived().Clear();
  Push().desktopStatus = DependencyStatus::Available;
}

}  // namespace engine
