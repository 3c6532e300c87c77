#pragma once
// LocalSocialNetwork: the social network's SDK kept on this machine. It initialises without
// anything to wait for: the flag is set and the completion callbacks of every request come
// at the start of the next frame (unless a test makes initialisation fail). Nothing covers
// the game here, so the hide-and-show callback of the latest request runs only when a test
// calls SetGameShown. No network traffic.
#include <functional>
#include <vector>

#include "engine/services/social_network.h"

namespace valdrek {

class LocalSocialNetwork : public SocialNetworkSdk {
 public:
  explicit LocalSocialNetwork(Engine& engine) : engine_(engine) {}

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity,
            std::optional<std::string> authResponse = std::nullopt) override;
  void ActivateApp() override { ++activations_; }

  // What a test makes of the SDK.
  bool failInitialization = false;
  // The SDK covers (false) or uncovers (true) the game.
  void SetGameShown(bool isGameShown);
  int initRequests() const { return init_requests_; }
  int activations() const { return activations_; }

 private:
  Engine& engine_;
  bool initialized_ = false;
  int init_requests_ = 0;
  int activations_ = 0;
  std::function<void(bool)> on_hide_;
};

}  // namespace valdrek
