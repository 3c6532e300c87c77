// Engine: resumable routines and delayed calls by name.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/engine_entries.h"
#include "engine/core/type_registry.h"

namespace valdrek {

// --- Routines ----------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  // A component on an inactive object cannot run routines.
  if (!owner.gameObject().activeInHierarchy()) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = RoutineId{next_routine_id_++};
  entry->owner_ptr = &owner;
  entry->owner = Ref<Component>(&owner);
  entry->handle = routine.release();
  // Resuming can start further routines and grow routines_. The entry itself sits on the heap, so
  // this reference stays valid.
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  const RoutineId id = e.id;
  // The first stretch runs here, before the id is returned, so a short routine may already be
  // finished when the caller gets its id.
  ResumeRoutine(e);
  return id;
}

void Engine::ResumeRoutine(RoutineEntry& entry) {
  entry.handle.promise().wait = Routine::promise_type::Wait::None;
  entry.handle.resume();
  if (auto err = entry.handle.promise().error) {
    entry.handle.promise().error = nullptr;
    // An exception ends just this routine: it is logged below and the caller carries on.
    entry.stopped = true;
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& ex) {
      log_.Error(std::string("routine failed: ") + ex.what());
    } catch (...) {
      log_.Error("routine failed");
    }
  }
  if (entry.handle.done()) entry.stopped = true;
}

// Marks without erasing, because a routine may stop itself while it runs, and freeing a running
// coroutine's frame is undefined behaviour. RunRoutines drops marked entries at the end of a pass.
void Engine::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id) r->stopped = true;
}

void Engine::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner_ptr == &owner) r->stopped = true;
}

int Engine::RunningRoutineCount() const {
  int n = 0;
  for (const auto& r : routines_)
    if (!r->stopped && r->owner) ++n;
  return n;
}

void Engine::RunRoutines() {
  const int64_t frame = clock_.frameCount();
  // Routines started while resuming wait for the next pass.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& r = *routines_[i];
    if (r.stopped) continue;
    if (!r.owner) {
      r.stopped = true;
      continue;
    }
    auto& p = r.handle.promise();
    // With yield_frame 10 the routine is passed over during frame 10 and resumes in frame 11 at
    // the earliest.
    if (p.yield_frame >= frame) continue;
    if (p.wait == Routine::promise_type::Wait::Seconds && !IsDue(p.wake_time)) continue;
    ResumeRoutine(r);
  }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->stopped; }),
      routines_.end());
}

// --- Delayed calls -----------------------------------------------------------------------

void Engine::AddInvoke(Component& owner, std::string method, float delay, float rate) {
  auto e = std::make_unique<InvokeEntry>();
  e->owner_ptr = &owner;
  e->owner = Ref<Component>(&owner);
  e->method = std::move(method);
  e->due = clock_.timeAsDouble() + std::max(0.0f, delay);
  e->rate = rate;
  invokes_.push_back(std::move(e));
}

// A null method cancels all of the owner's calls, which is how Retire uses it. Entries are marked,
// not erased, since a called method may cancel while RunInvokes is still indexing the list.
void Engine::CancelInvokes(const Component& owner, const std::string* method) {
  for (auto& e : invokes_)
    if (e->owner_ptr == &owner && (method == nullptr || e->method == *method)) e->cancelled = true;
}

bool Engine::HasInvoke(const Component& owner, const std::string& method) const {
  for (const auto& e : invokes_)
    if (!e->cancelled && e->owner_ptr == &owner && e->method == method) return true;
  return false;
}

void Engine::RunInvokes() {
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    InvokeEntry& e = *invokes_[i];
    if (e.cancelled) continue;
    Component* c = e.owner.get();
    if (c == nullptr) {
      e.cancelled = true;
      continue;
    }
    if (!IsDue(e.due)) continue;
    if (!c->isActiveAndEnabled()) continue;  // waits while its object is inactive
    const TypeInfo* type = TypeRegistry::Get().Of(*c);
    const MethodInfo* m = type != nullptr ? type->FindMethod(e.method) : nullptr;
    if (e.rate > 0) {
      // Counts from the old due time, not from now, so lateness does not add up: due 2.0 with rate
      // 0.5, run at 2.3, gives 2.5. An entry that is far behind gets one call per pass until it
      // catches up.
      e.due += e.rate;
    } else {
      // Marked before the call, so the method can schedule itself afresh without HasInvoke
      // reporting the call that is running now.
      e.cancelled = true;
    }
    if (m == nullptr) {
      log_.Error("Trying to Invoke method: " + (type ? type->name : std::string("?")) + "." +
                 e.method + " couldn't be called.");
      // Ends a repeating call too, so a missing method is not logged again on each repeat.
      e.cancelled = true;
      continue;
    }
    m->call(*c, MethodArg{});
  }
  invokes_.erase(
      std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e->cancelled; }),
      invokes_.end());
}

}  // namespace valdrek
