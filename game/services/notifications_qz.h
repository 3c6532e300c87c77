#pragma once
// NotificationsQZ: re-engagement notifications. Every loss of focus and every quit schedules
// twelve, 12 to 144 hours ahead; its start step and every return of focus cancel every one
// pending.
#include "engine/core/component.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class NotificationsQZ : public Component {
 public:
  static constexpr const char* appTitle = "Valdrek";
  static constexpr const char* bodyText = "Play NOW!";
  static constexpr const char* largeIconS = "icon_0";
  static constexpr const char* kCustomData = "Opened from Brindle Minimized Notification";
  static constexpr int kNotificationCount = 12;
  static constexpr int kHoursApart = 12;

  void Start() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationQuit() override;
  // Does nothing, wherever it is bound.
  void SendNotification() {}

  static void Reflect(TypeBuilder<NotificationsQZ>& t);

 private:
  void CancelPending();
  void ScheduleAll();
};

}  // namespace valdrek
