/*
 * Turns each co_await into a wait record on the promise, then suspends: 0.5 s awaited at game time
 * 10.0 gives wake_time 10.5.
 */
#include "engine/core/routine.h"

#include "engine/core/engine.h"

namespace valdrek {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  Engine& e = Engine::Current();
  wait = Wait::Seconds;
  wake_time = e.clock().timeAsDouble() + static_cast<double>(w.seconds);
  yield_frame = e.clock().frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  yield_frame = Engine::Current().clock().frameCount();
  return {};
}

}  // namespace valdrek
