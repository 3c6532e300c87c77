/*
 * Runs callbacks at intervals from the frame tick. The static functions forward to the instance
 * held by the current Engine. Cancelling or finishing only marks a timer as ended, and Tick erases
 * the marked ones after its pass, so callbacks may add or cancel timers while it runs.
 */
#include "engine/timers/effect_timer.h"

#include <algorithm>

namespace valdrek {

namespace {
// Rates are floats: sums of frame times land within float rounding of them.
constexpr double kTolerance = 1e-6;
}  // namespace

int EffectTimer::AddRepeating(float rate, std::function<void()> callback) {
  return Engine::Current().Get<EffectTimer>().Add(rate, 0, std::move(callback));
}

int EffectTimer::AddCounted(float rate, int ticks, std::function<void()> callback) {
  return Engine::Current().Get<EffectTimer>().Add(rate, ticks, std::move(callback));
}

void EffectTimer::Cancel(int id) {
  Engine::Current().Get<EffectTimer>().Remove(id);
}

bool EffectTimer::IsRunning(int id) {
  return Engine::Current().Get<EffectTimer>().Contains(id);
}

int EffectTimer::Add(float rate, int ticks, std::function<void()> callback) {
  auto t = std::make_unique<Timer>();
  t->id = next_id_++;
  t->rate = rate;
  // Zero or fewer ticks means no limit, which is how AddRepeating asks for an endless timer.
  t->ticks_left = ticks > 0 ? ticks : 0;
  t->counted = ticks > 0;
  t->start_time = engine().clock().timeAsDouble();
  t->added_frame = engine().clock().frameCount();
  t->callback = std::move(callback);
  // Without a callback the timer is born ended: the caller gets an id, but it never fires.
  t->ended = !t->callback;
  const int id = t->id;
  timers_.push_back(std::move(t));
  return id;
}

EffectTimer::Timer* EffectTimer::FindTimer(int id) const {
  if (id <= 0) return nullptr;
  for (const auto& t : timers_)
    if (t->id == id) return t.get();
  return nullptr;
}

void EffectTimer::Remove(int id) {
  if (Timer* t = FindTimer(id)) t->ended = true;
}

bool EffectTimer::Contains(int id) const {
  const Timer* t = FindTimer(id);
  return t != nullptr && !t->ended;
}

int EffectTimer::activeCount() const {
  return static_cast<int>(
      std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->ended; }));
}

void EffectTimer::Tick(FramePhase /*phase*/) {
  const double now = engine().clock().timeAsDouble();
  const int64_t frame = engine().clock().frameCount();
  // Timers added by callbacks during this pass wait for the next frame.
  const size_t count = timers_.size();
  // Indexing survives a callback's push_back, which may reallocate the vector; the Timer objects
  // themselves stay put.
  for (size_t i = 0; i < count; ++i) {
    Timer* t = timers_[i].get();
    if (t->ended || t->added_frame >= frame) continue;
    const double elapsed = now - t->start_time;
    // A rate of 0.1f is slightly above 0.1, so an elapsed 0.1 would miss its frame without the
    // tolerance.
    if (elapsed <= 0 || elapsed + kTolerance < static_cast<double>(t->rate)) continue;
    // Overshoot is dropped: a 0.5 rate that fires at 0.6 is next due at 1.1.
    t->start_time = now;
    // Marked before the call, so IsRunning is already false inside the last callback.
    if (t->counted && --t->ticks_left <= 0) t->ended = true;
    t->callback();
  }
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->ended; }),
      timers_.end());
}

}  // namespace valdrek
