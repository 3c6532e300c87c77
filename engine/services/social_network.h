#pragma once
// The social network's SDK as the game uses it: the initialised flag, initialisation with a
// completion callback and a hide-and-show callback (true when the game is shown), and app
// activation. The one implementation is LocalSocialNetwork.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace valdrek {

class SocialNetworkSdk {
 public:
  virtual ~SocialNetworkSdk() = default;
  virtual bool IsInitialized() const = 0;
  // `onInitComplete` comes once the initialisation has finished, on the main thread in a
  // later frame; the flag then tells whether it succeeded.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity,
                    std::optional<std::string> authResponse = std::nullopt) = 0;
  virtual void ActivateApp() = 0;
};

// The engine's social-network SDK (a LocalSocialNetwork unless replaced).
class SocialNetworkService : public EngineModule {
 public:
  explicit SocialNetworkService(Engine& engine);
  ~SocialNetworkService() override;

  SocialNetworkSdk& sdk() { return *sdk_; }
  void Use(std::unique_ptr<SocialNetworkSdk> sdk) { sdk_ = std::move(sdk); }

 private:
  std::unique_ptr<SocialNetworkSdk> sdk_;
};

// Class-wide access through the current engine.
struct SocialNetwork {
  static SocialNetworkSdk& Get() { return Engine::Current().Get<SocialNetworkService>().sdk(); }
};

}  // namespace valdrek
