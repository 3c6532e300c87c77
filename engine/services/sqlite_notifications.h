#pragma once
// SqliteNotifications: the notification library kept on this machine. Each scheduled
// notification is a row of the table "notifications" in "notifications.db" in the data
// folder, with the wall-clock second it was scheduled and the one it is due; cancelling
// deletes the rows, so the file holds only what is pending, which is what a scheduler would
// show. (The column "cancelled_at" stays for the files of older builds.) Without a data
// folder nothing is kept.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/services/notifications.h"

namespace valdrek {

class SqliteDatabase;

inline constexpr char kNotificationsFileName[] = "notifications.db";

struct NotificationRow {
  int64_t id = 0;
  LocalNotification notification;
  int64_t scheduledAt = 0;  // Unix seconds
  int64_t dueAt = 0;
  std::optional<int64_t> cancelledAt;
};

class SqliteNotifications : public NotificationLibrary {
 public:
  // `now` gives the wall clock in Unix seconds (the system clock when empty).
  SqliteNotifications(std::filesystem::path file, Log& log, std::function<int64_t()> now = {});
  ~SqliteNotifications() override;

  void Initialize(bool cancelPendingNotifications) override;
  void ScheduleNotification(const LocalNotification& notification) override;
  // In one transaction: all are kept or none, with one error line.
  void ScheduleNotifications(const std::vector<LocalNotification>& notifications) override;

  // Every row in the order scheduled; only the pending ones.
  std::vector<NotificationRow> All();
  std::vector<NotificationRow> Pending();
  int initializeCalls() const { return initialize_calls_; }

 private:
  std::vector<NotificationRow> Read(bool pending_only);

  std::unique_ptr<SqliteDatabase> db_;
  std::function<int64_t()> now_;
  int initialize_calls_ = 0;
};

}  // namespace valdrek
