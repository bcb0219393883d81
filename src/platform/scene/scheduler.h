// Timed sequences (coroutines) and scheduled calls by name, each owned by a behaviour.
// The scene resumes both once a frame, after Update: sequences first, then the calls due.
//
// A sequence runs its first step inside Start; afterwards it resumes on the first frame its
// wait is over, never in the frame its wait was set. It ends after its last step, when its
// handle stops it, or when its owner's object is deactivated or destroyed. A scheduled call runs
// once after its delay of game time whether or not the object is active, and is dropped when
// the object is destroyed. Calls due in the same frame run in the order of their due times.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/clock.h"
#include "platform/scene/routine.h"

namespace platform {

class Behaviour;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Timed sequences. Starting one on an inactive object logs a warning and runs nothing.
  RoutineHandle start(Behaviour* owner, Routine r);
  void stopAll(const Behaviour* owner);
  size_t running() const;

  // Scheduled calls of an operation the owner registered by name.
  void call(Behaviour* owner, const std::string& name, double delay);
  // Cancels the owner's pending calls of `name`, or all of them when `name` is empty.
  void cancel(const Behaviour* owner, const std::string& name);

  // Once a frame, from the scene.
  void resumeDue();
  void runCallsDue();
  // The owners are being destroyed: their sequences end now, their calls never run.
  void forget(const std::unordered_set<const void*>& owners);

 private:
  struct RoutineEntry {
    Behaviour* owner;
    Routine::Handle handle;
    std::shared_ptr<RoutineState> state;
  };
  struct Call {
    Behaviour* owner;
    std::string name;
    double due;
  };

  void resume(RoutineEntry& e);
  void eraseFinished();

  const Clock& clock_;
  std::vector<RoutineEntry> routines_;
  std::vector<Call> calls_;
};

}  // namespace platform
