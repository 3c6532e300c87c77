/*
 * Keeps scheduled notifications as rows of an SQLite table and reads them back as NotificationRow
 * values. Scheduling asks the database for a writable handle, while cancelling and reading use the
 * existing one and treat null as nothing stored. NotificationService builds the library on a file
 * in the engine's data folder. An empty data folder becomes an empty path, which leaves db_ null
 * and makes cancelling, scheduling and reading do nothing.
 */
#include "engine/services/sqlite_notifications.h"

#include <chrono>

#include "engine/storage/sqlite_database.h"
#include "engine/storage/sqlite_statement.h"

namespace valdrek {

namespace {

// "VDNT": marks the file as this game's notifications.
constexpr int32_t kNotificationsApplicationId = 0x56444e54;
constexpr int32_t kNotificationsFormatVersion = 1;

// The column list and the CREATE TABLE text describe the same table and must change together,
// along with the INSERT and both SELECTs below. The two flags of a column follow NOT NULL and
// PRIMARY KEY in the statement: id has false, true and title has true, false.
SqliteFormat NotificationsFormat() {
  return SqliteFormat{"notifications file",
                      kNotificationsApplicationId,
                      kNotificationsFormatVersion,
                      "notifications",
                      {{"id", "INTEGER", false, true},
                       {"title", "TEXT", true, false},
                       {"body", "TEXT", true, false},
                       {"small_icon", "TEXT", false, false},
                       {"large_icon", "TEXT", false, false},
                       {"custom_data", "TEXT", true, false},
                       {"delay_seconds", "INTEGER", true, false},
                       {"repeat_seconds", "INTEGER", false, false},
                       {"scheduled_at", "INTEGER", true, false},
                       {"due_at", "INTEGER", true, false},
                       {"cancelled_at", "INTEGER", false, false}},
                      "CREATE TABLE notifications(id INTEGER PRIMARY KEY, title TEXT NOT NULL, "
                      "body TEXT NOT NULL, small_icon TEXT, large_icon TEXT, custom_data TEXT NOT "
                      "NULL, delay_seconds INTEGER NOT NULL, repeat_seconds INTEGER, scheduled_at "
                      "INTEGER NOT NULL, due_at INTEGER NOT NULL, cancelled_at INTEGER)"};
}

int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// An absent value is stored as NULL, not as empty text, so the two stay distinct in the file.
void BindOptional(SqliteStatement& s, int index, const std::optional<std::string>& value) {
  if (value) {
    s.BindText(index, *value);
  } else {
    s.BindNull(index);
  }
}

// Completes "could not schedule ": 1 gives "the notification", 3 gives "the 3 notifications".
std::string Count(size_t n) {
  return n == 1 ? std::string("the notification") : "the " + std::to_string(n) + " notifications";
}

}  // namespace

// An empty `now` is replaced by SystemNow, so now_ can be called without a check.
SqliteNotifications::SqliteNotifications(std::filesystem::path file, Log& log,
                                         std::function<int64_t()> now)
    : now_(now ? std::move(now) : SystemNow) {
  if (!file.empty()) db_ = std::make_unique<SqliteDatabase>(file, NotificationsFormat(), log);
}

// Defined here because the header only declares SqliteDatabase, and unique_ptr needs the complete
// type to delete it.
SqliteNotifications::~SqliteNotifications() = default;

void SqliteNotifications::Initialize(bool cancelPendingNotifications) {
  // Counted before the early returns, so calls that cancel nothing are included.
  ++initialize_calls_;
  if (!cancelPendingNotifications || db_ == nullptr) return;
  sqlite3* handle = db_->Existing();
  if (handle == nullptr) return;  // nothing was ever scheduled
  // A cancelled notification is gone: only pending rows stay, so the file never grows. Rows
  // that older builds kept as cancelled go with them.
  SqliteStatement cancel(handle, "DELETE FROM notifications");
  // A DELETE returns no rows, so one Step runs it to the end and anything but SQLITE_DONE is a
  // failure.
  if (cancel.Step() != SQLITE_DONE)
    db_->ReportFailure("could not cancel the pending notifications");
}

void SqliteNotifications::ScheduleNotification(const LocalNotification& n) {
  // A batch of one takes the same transaction and error path as a larger one.
  ScheduleNotifications({n});
}

void SqliteNotifications::ScheduleNotifications(const std::vector<LocalNotification>& all) {
  // An empty batch stops here, before a writable database is asked for.
  if (db_ == nullptr || all.empty()) return;
  sqlite3* handle = db_->Writable();
  if (handle == nullptr) return;  // the open has said why
  // Read once, so the whole batch shares one scheduled_at and the due times differ only by their
  // delays.
  const int64_t now = now_();
  // All of them or none, and one line when they cannot be written.
  if (sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // BEGIN IMMEDIATE asks for the write lock at once, so a database held by another writer fails
    // here, with no row inserted and nothing to roll back.
    db_->ReportFailure("could not schedule " + Count(all.size()));
    return;
  }
  for (const LocalNotification& n : all) {
    // id and cancelled_at are left out: SQLite assigns the id, and a NULL cancelled_at is what
    // Pending() selects on. The table has no AUTOINCREMENT, so ids start again at 1 once it has
    // been emptied; an id is not unique across cancels.
    SqliteStatement insert(handle,
                           "INSERT INTO notifications(title, body, small_icon, large_icon, "
                           "custom_data, delay_seconds, repeat_seconds, scheduled_at, due_at) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    insert.BindText(1, n.title);
    insert.BindText(2, n.body);
    BindOptional(insert, 3, n.smallIcon);
    BindOptional(insert, 4, n.largeIcon);
    insert.BindText(5, n.customData);
    insert.BindInt64(6, n.delay.count());
    if (n.repeatInterval) {
      insert.BindInt64(7, n.repeatInterval->count());
    } else {
      insert.BindNull(7);
    }
    insert.BindInt64(8, now);
    // Scheduled at 1000 with a delay of 60 seconds, the row is due at 1060. The repeat interval
    // plays no part in it.
    insert.BindInt64(9, now + n.delay.count());
    if (insert.Step() != SQLITE_DONE) {
      // Reported before the ROLLBACK, since a further call on the handle replaces SQLite's last
      // error.
      db_->ReportFailure("could not schedule " + Count(all.size()));
      sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
      return;
    }
  }
  if (sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    db_->ReportFailure("could not schedule " + Count(all.size()));
    // A failed COMMIT may leave the transaction open, as when the database is busy, or SQLite may
    // have rolled it back already. Autocommit is off only while it is still open; left that way,
    // the next BEGIN would fail.
    if (!sqlite3_get_autocommit(handle))
      sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

std::vector<NotificationRow> SqliteNotifications::All() {
  return Read(false);
}

std::vector<NotificationRow> SqliteNotifications::Pending() {
  return Read(true);
}

// The columns are read by position, so both SELECTs must list them in the same order. Ordering by
// id gives the order of insertion.
std::vector<NotificationRow> SqliteNotifications::Read(bool pending_only) {
  std::vector<NotificationRow> rows;
  if (db_ == nullptr) return rows;
  sqlite3* handle = db_->Existing();
  if (handle == nullptr) return rows;
  SqliteStatement select(handle, pending_only
                                     ? "SELECT id, title, body, small_icon, large_icon, "
                                       "custom_data, delay_seconds, repeat_seconds, scheduled_at, "
                                       "due_at, cancelled_at FROM notifications WHERE "
                                       "cancelled_at IS NULL ORDER BY id"
                                     : "SELECT id, title, body, small_icon, large_icon, "
                                       "custom_data, delay_seconds, repeat_seconds, scheduled_at, "
                                       "due_at, cancelled_at FROM notifications ORDER BY id");
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    NotificationRow row;
    // Required columns fall back to 0 or empty text, while the icons, the repeat interval and
    // cancelledAt stay optional.
    row.id = select.ColumnInt64(0).value_or(0);
    row.notification.title = select.ColumnText(1).value_or("");
    row.notification.body = select.ColumnText(2).value_or("");
    row.notification.smallIcon = select.ColumnText(3);
    row.notification.largeIcon = select.ColumnText(4);
    row.notification.customData = select.ColumnText(5).value_or("");
    row.notification.delay = std::chrono::seconds(select.ColumnInt64(6).value_or(0));
    if (auto repeat = select.ColumnInt64(7))
      row.notification.repeatInterval = std::chrono::seconds(*repeat);
    row.scheduledAt = select.ColumnInt64(8).value_or(0);
    row.dueAt = select.ColumnInt64(9).value_or(0);
    row.cancelledAt = select.ColumnInt64(10);
    rows.push_back(std::move(row));
  }
  // The loop also ends on an error. That is reported, and the rows read up to then are still
  // returned.
  if (rc != SQLITE_DONE) db_->ReportFailure("could not read the notifications");
  return rows;
}

NotificationService::NotificationService(Engine& engine)
    : EngineModule(engine),
      library_(std::make_unique<SqliteNotifications>(
          engine.dataDir().empty() ? std::filesystem::path()
                                   : engine.dataDir() / kNotificationsFileName,
          engine.log())) {}

NotificationService::~NotificationService() = default;

}  // namespace valdrek
