/*
 * Answers Init through ServiceCallbacks in the next frame, and keeps the hide callback for
 * SetGameShown to call directly.
 */
#include "engine/services/local_social_network.h"

#include "engine/services/service_callbacks.h"

namespace valdrek {

void LocalSocialNetwork::Init(std::function<void()> onInitComplete,
                              std::function<void(bool)> onHideUnity,
                              std::optional<std::string> /*authResponse*/) {
  ++init_requests_;
  on_hide_ = std::move(onHideUnity);
  engine_.Get<ServiceCallbacks>().Post([this, done = std::move(onInitComplete)] {
    // Set before done runs, so done can read the result from IsInitialized. failInitialization is
    // read here, not when Init was called.
    initialized_ = !failInitialization;
    if (done) done();
  });
}

void LocalSocialNetwork::SetGameShown(bool isGameShown) {
  if (on_hide_) on_hide_(isGameShown);
}

SocialNetworkService::SocialNetworkService(Engine& engine)
    : EngineModule(engine), sdk_(std::make_unique<LocalSocialNetwork>(engine)) {}

SocialNetworkService::~SocialNetworkService() = default;

}  // namespace valdrek
