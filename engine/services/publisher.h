#pragma once
// The publisher's SDK as the game uses it: a ready listener, initialisation, and the level
// started, completed and failed notices. The one implementation is LocalPublisher.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/engine.h"

namespace valdrek {

class PublisherSdk {
 public:
  virtual ~PublisherSdk() = default;
  // Returns an id for RemoveReadyListener. Listeners hear every ready report.
  virtual int AddReadyListener(std::function<void()> listener) = 0;
  virtual void RemoveReadyListener(int id) = 0;
  virtual void Initialize() = 0;
  virtual bool IsReady() const = 0;
  virtual void LevelStarted(int64_t level) = 0;
  virtual void LevelCompleted(int64_t level) = 0;
  virtual void LevelFailed(int64_t level) = 0;
};

// The engine's publisher SDK (a LocalPublisher unless replaced).
class PublisherService : public EngineModule {
 public:
  explicit PublisherService(Engine& engine);
  ~PublisherService() override;

  PublisherSdk& sdk() { return *sdk_; }
  void Use(std::unique_ptr<PublisherSdk> sdk) { sdk_ = std::move(sdk); }

 private:
  std::unique_ptr<PublisherSdk> sdk_;
};

// Class-wide access through the current engine.
struct Publisher {
  static PublisherSdk& Get() { return Engine::Current().Get<PublisherService>().sdk(); }
};

}  // namespace valdrek
