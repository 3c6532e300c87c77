/*
 * Steps the tweens and ends them, with one list shared by ticking, killing and the callbacks that
 * both run. Each walk raises walking_, marks ended tweens dead, lowers walking_ and calls Sweep,
 * which erases only when no walk is left. Callbacks may append to the list, so the walks that run
 * them go by index, up to a count taken beforehand.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace valdrek {

namespace {
template <class Fn>
void Call(const Fn& fn) {
  // A copy: the callback may replace or drop the tween's own function while it runs.
  if (fn) {
    auto copy = fn;
    copy();
  }
}
}  // namespace

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
  VALDREK_ASSERT(tween != nullptr && tween->manager_ == nullptr);
  tween->manager_ = this;
  tween->created_time_ = engine().clock().timeAsDouble();
  tween->created_frame_ = engine().clock().frameCount();
  TweenHandle handle{std::weak_ptr<Tween>(tween)};
  tweens_.push_back(std::move(tween));
  return handle;
}

void TweenManager::Tick(FramePhase /*phase*/) {
  const double now = engine().clock().timeAsDouble();
  const int64_t frame = engine().clock().frameCount();
  ++walking_;
  // Tweens added by callbacks land past `count` and wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();  // stays alive until the sweep
    if (t->dead_ || t->created_frame_ >= frame) continue;
    if (!t->TargetsAlive()) {
      t->dead_ = true;
      continue;
    }
    // Elapsed time is taken afresh from the creation time, not summed per frame: created at 2.0
    // and ticked at 2.5 gives 0.5, however many frames lie between.
    const Tween::Step step = t->Goto(now - t->created_time_, default_ease_);
    if (step == Tween::Step::Waiting || t->dead_) continue;  // a value callback may kill it
    const bool finished = step == Tween::Step::Finished;
    // Marked before the callbacks run, so a Kill from inside them finds the tween already ended
    // and cannot complete it twice.
    if (finished) t->dead_ = true;
    Call(t->on_update_);
    if (finished) {
      auto done = std::move(t->on_complete_);
      t->on_complete_ = nullptr;
      if (done) done();
    }
  }
  --walking_;
  Sweep();
}

void TweenManager::End(Tween& t, bool complete) {
  if (t.dead_) return;
  t.dead_ = true;
  if (!complete || !t.TargetsAlive()) return;
  // A tween still in its delay is begun first, so its start values are taken before its end values
  // are written.
  t.JumpToEnd(default_ease_);
  Call(t.on_update_);
  auto done = std::move(t.on_complete_);
  t.on_complete_ = nullptr;
  if (done) done();
}

void TweenManager::Kill(Tween& tween, bool complete) {
  ++walking_;
  End(tween, complete);
  --walking_;
  Sweep();
}

int TweenManager::Kill(const Object& target, bool complete) {
  int n = 0;
  ++walking_;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    // A tween that an earlier callback has ended is not counted: if the first of two kills the
    // second in its OnComplete, the result is 1.
    if (t.dead_ || t.target_.get() != &target) continue;
    ++n;
    End(t, complete);
  }
  --walking_;
  Sweep();
  return n;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  ++walking_;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    if (t.dead_) continue;
    ++n;
    End(t, complete);
  }
  --walking_;
  Sweep();
  return n;
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return !t->dead_ && t->TargetsAlive();
  }));
}

int TweenManager::ActiveCount(const Object& target) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) {
    return !t->dead_ && t->TargetsAlive() && t->target_.get() == &target;
  }));
}

void TweenManager::Sweep() {
  // A Kill inside a Tick callback lowers walking_ from 2 to 1 and returns here; the Tick then
  // reaches 0 and erases.
  if (walking_ > 0) return;
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->dead_; }),
      tweens_.end());
}

}  // namespace valdrek
