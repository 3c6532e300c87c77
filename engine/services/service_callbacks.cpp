/*
 * Runs posted callbacks in order, from a list detached first so that they can post more.
 */
#include "engine/services/service_callbacks.h"

namespace valdrek {

void ServiceCallbacks::Tick(FramePhase /*phase*/) {
  std::vector<std::function<void()>> due;
  due.swap(posted_);
  for (auto& callback : due) callback();
}

}  // namespace valdrek
