#pragma once
// Resumable routines on C++20 coroutines. A routine is started on a component, runs at
// once up to its first wait, and is resumed by the engine at a fixed point of the frame,
// after the per-frame steps. It ends when it returns, when it is stopped, when its
// component is destroyed, or when its component's scene object is deactivated.
//
//   Routine Blink() { co_await WaitForSeconds{0.5f}; Toggle(); co_await NextFrame{}; }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace valdrek {

// Waits this many seconds of scaled game time (time scale 0 freezes it). A wait always
// lasts to a later frame, even for 0 seconds.
struct WaitForSeconds {
  float seconds = 0;
};
// Waits for the next frame.
struct NextFrame {};

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Frame, Seconds };
    Wait wait = Wait::None;
    double wake_time = 0;
    int64_t yield_frame = -1;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(NextFrame);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Names a started routine so that it can be stopped. 0 names nothing.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace valdrek
