/*
 * Keeps suspended coroutines and delayed named calls in two lists and runs those that are due by
 * the shared clock. A sequence enters through start and advances one step per resume. When it
 * finishes or is stopped it is only marked dead, and its frame is freed later by resumeDue's
 * closing sweep, forget or the destructor.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace platform {

Scheduler::~Scheduler() {
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
}

RoutineHandle Scheduler::start(Behaviour* owner, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return {};
  if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    log().warning("Cannot start a timed sequence on inactive object " +
                  (owner->gameObject() ? owner->gameObject()->name : std::string("?")));
    h.destroy();
    return {};
  }
  // The first step may itself start sequences and reallocate routines_, so a local copy is
  // resumed; it shares its state with the listed entry.
  RoutineEntry e{owner, h, h.promise().state};
  routines_.push_back(e);
  resume(e);
  return RoutineHandle(e.state);
}

void Scheduler::resume(RoutineEntry& e) {
  // While this is set, resumeDue and forget pass the frame over: a coroutine may be resumed or
  // destroyed only when suspended.
  e.state->running = true;
  e.handle.resume();
  e.state->running = false;
  if (e.handle.done()) {
    e.state->alive = false;
    return;
  }
  WaitRequest w = e.handle.promise().pending;
  e.state->waitKind = w.kind;
  e.state->setFrame = clock_.frameCount;
  // Waits become absolute times: 0.5 s asked for at game time 10 gives 10.5.
  e.state->wakeAt = w.kind == WaitKind::GameTime ? clock_.time + w.seconds
                  : w.kind == WaitKind::RealTime ? clock_.realtime + w.seconds : 0;
}

// Only marks, because a step may stop its own owner's sequences while its frame is executing.
void Scheduler::stopAll(const Behaviour* owner) {
  for (auto& e : routines_)
    if (e.owner == owner) e.state->alive = false;
}

size_t Scheduler::running() const {
  size_t n = 0;
  for (auto& e : routines_)
    if (e.state->alive) ++n;
  return n;
}

void Scheduler::resumeDue() {
  // Sequences started by a resumed step wait for the next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry e = routines_[i];
    if (!e.state->alive || e.state->running) continue;
    if (!e.owner->gameObject()->activeInHierarchy()) { e.state->alive = false; continue; }
    if (e.state->setFrame >= clock_.frameCount) continue;  // set this frame: not before the next
    bool ready = false;
    switch (e.state->waitKind) {
      case WaitKind::None:
      case WaitKind::Frame: ready = true; break;
      case WaitKind::GameTime: ready = clock_.time + kTimeEps >= e.state->wakeAt; break;
      case WaitKind::RealTime: ready = clock_.realtime + kTimeEps >= e.state->wakeAt; break;
    }
    if (ready) resume(e);
  }
  // Freed after the loop, so that the indices stay valid during it; an emptied handle is what
  // eraseFinished looks for.
  for (auto& e : routines_)
    if (!e.state->alive && !e.state->running) { e.handle.destroy(); e.handle = {}; }
  eraseFinished();
}

void Scheduler::eraseFinished() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.handle; }),
                  routines_.end());
}

void Scheduler::call(Behaviour* owner, const std::string& name, double delay) {
  calls_.push_back({owner, name, clock_.time + delay});
}

void Scheduler::cancel(const Behaviour* owner, const std::string& name) {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [&](const Call& s) { return s.owner == owner && (name.empty() || s.name == name); }),
               calls_.end());
}

void Scheduler::runCallsDue() {
  // Due calls are taken out first, so an operation may schedule more without disturbing the walk;
  // even with zero delay those wait for the next frame.
  std::vector<Call> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (clock_.time + kTimeEps >= it->due) { due.push_back(*it); it = calls_.erase(it); }
    else ++it;
  }
  // Calls due at 2.0, 1.5 and 2.0 run as 1.5, then both 2.0s in the order scheduled.
  std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
  for (auto& s : due) {
    // The owner may have been destroyed by an earlier call of this batch (destroys are deferred,
    // so it still exists).
    if (!s.owner->gameObject()->destroyed()) s.owner->callByName(s.name);
  }
}

void Scheduler::forget(const std::unordered_set<const void*>& owners) {
  for (auto& e : routines_) {
    if (owners.count(e.owner) && !e.state->running) {
      e.state->alive = false;
      e.handle.destroy();
      e.handle = {};
    }
  }
  eraseFinished();
  // Calls hold a bare owner pointer, so they must go before the owner is freed.
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [&](const Call& s) { return owners.count(s.owner) > 0; }),
               calls_.end());
}

}  // namespace platform
