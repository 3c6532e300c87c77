#pragma once
// The local-notification library as the game uses it: initialise (optionally cancelling
// every pending notification) and schedule one-shot notifications. The one implementation is
// SqliteNotifications, which keeps them as rows of a table in the data folder.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace valdrek {

struct LocalNotification {
  std::string title;
  std::string body;
  std::chrono::seconds delay{0};  // from now
  std::optional<std::string> smallIcon;
  std::optional<std::string> largeIcon;
  std::string customData;
  std::optional<std::chrono::seconds> repeatInterval;
};

class NotificationLibrary {
 public:
  virtual ~NotificationLibrary() = default;
  virtual void Initialize(bool cancelPendingNotifications) = 0;
  virtual void ScheduleNotification(const LocalNotification& notification) = 0;
  // Several at one moment (leaving the game schedules a dozen); one by one unless the library
  // can do better.
  virtual void ScheduleNotifications(const std::vector<LocalNotification>& notifications) {
    for (const LocalNotification& n : notifications) ScheduleNotification(n);
  }
};

// The engine's notification library (a SqliteNotifications unless replaced).
class NotificationService : public EngineModule {
 public:
  explicit NotificationService(Engine& engine);
  ~NotificationService() override;

  NotificationLibrary& library() { return *library_; }
  void Use(std::unique_ptr<NotificationLibrary> library) { library_ = std::move(library); }

 private:
  std::unique_ptr<NotificationLibrary> library_;
};

// Class-wide access through the current engine.
struct Notifications {
  static NotificationLibrary& Get() {
    return Engine::Current().Get<NotificationService>().library();
  }
};

}  // namespace valdrek
