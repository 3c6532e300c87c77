/*
 * Keeps reminders pending only while the player is away: leaving fills the schedule, coming back
 * empties it. Each schedule is built afresh, with delays counted from the moment of leaving.
 */
#include "game/services/notifications_qz.h"

#include <chrono>
#include <utility>
#include <vector>

#include "engine/content/registration.h"
#include "engine/services/notifications.h"

namespace valdrek {

void NotificationsQZ::Start() {
  CancelPending();
}

void NotificationsQZ::OnApplicationFocus(bool focus) {
  if (focus) {
    CancelPending();
  } else {
    ScheduleAll();
  }
}

void NotificationsQZ::OnApplicationQuit() {
  ScheduleAll();
}

void NotificationsQZ::CancelPending() {
  // There is no separate cancel call; initialising with true is what clears the pending ones.
  Notifications::Get().Initialize(true);
}

void NotificationsQZ::ScheduleAll() {
  std::vector<LocalNotification> all;
  for (int k = 1; k <= kNotificationCount; ++k) {
    LocalNotification n;
    n.title = appTitle;
    n.body = bodyText;
    // Counting starts at 1, so the first is due after 12 hours; a k of 0 would make one due at
    // once.
    n.delay = std::chrono::hours(kHoursApart * k);
    n.largeIcon = largeIconS;
    n.customData = kCustomData;
    all.push_back(std::move(n));
  }
  // One batch: a store that cannot be written says so once per occasion, not per notification.
  Notifications::Get().ScheduleNotifications(all);
}

void NotificationsQZ::Reflect(TypeBuilder<NotificationsQZ>& t) {
  t.Method("SendNotification", &NotificationsQZ::SendNotification);
}

}  // namespace valdrek
