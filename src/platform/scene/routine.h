// Timed sequences as coroutines: co_await next_frame(), seconds(t) or real_seconds(t).
#pragma once
#include <cstdint>
#include <exception>
#include <memory>

#include "platform/scene/coro_compat.h"

namespace platform {

class Behaviour;
class Scene;

enum class WaitKind { None, Frame, GameTime, RealTime };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
};

// Shared between the coroutine's promise, the scene's routine list and any handles.
struct RoutineState {
  bool alive = true;       // false once finished or stopped
  bool running = false;    // inside a resume
  WaitKind waitKind = WaitKind::None;
  double wakeAt = 0;       // game or real time at which a timed wait ends
  uint64_t setFrame = 0;   // frame in which the wait was set; never resumes in the same frame
};

// The return type of a timed sequence: `Routine FadeOut();`
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    WaitRequest pending;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept { if (this != &o) { reset(); h_ = o.h_; o.h_ = {}; } return *this; }
  Routine(const Routine&) = delete;
  ~Routine() { reset(); }
  Handle release() { Handle h = h_; h_ = {}; return h; }

 private:
  void reset() { if (h_) h_.destroy(); h_ = {}; }
  Handle h_{};
};

// Awaitable for the three kinds of wait.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().pending = request; }
  void await_resume() const noexcept {}
};

inline WaitAwaiter next_frame() { return {{WaitKind::Frame, 0}}; }
inline WaitAwaiter seconds(double t) { return {{WaitKind::GameTime, t}}; }
inline WaitAwaiter real_seconds(double t) { return {{WaitKind::RealTime, t}}; }

// Stops a started sequence; stopping one that already ended does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  void stop() { if (state_) state_->alive = false; }
  bool running() const { return state_ && state_->alive; }
  explicit operator bool() const { return static_cast<bool>(state_); }

 private:
  std::shared_ptr<RoutineState> state_;
};

}  // namespace platform
