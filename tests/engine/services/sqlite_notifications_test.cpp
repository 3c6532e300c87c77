/*
 * Checks that scheduled notifications live as rows in a SQLite file, survive from one store object
 * to the next and disappear when cancelled. The fixture supplies the folder, the log and a clock
 * the tests move by hand, and stores opened one after another on the same path stand for separate
 * runs of the game. Some tests also open the file through the SQLite API, to plant old rows or to
 * make inserts fail. The log is checked for silence on success and for a single line on failure.
 */
#include "engine/services/sqlite_notifications.h"

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

#include "tests/engine/storage/temp_folder.h"

namespace valdrek {
namespace {

using std::chrono::hours;

class SqliteNotificationsTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir_.path() / kNotificationsFileName; }
  // Each call opens another store on the same file. The clock lambda reads now_ through the
  // fixture at the time of use, so adding to now_ also moves time for a store that already exists.
  SqliteNotifications Store() {
    return SqliteNotifications(File(), log_, [this] { return now_; });
  }
  // smallIcon and repeatInterval are left unset, so that the row test can see an absent value come
  // back as absent and not as an empty one.
  static LocalNotification Note(int h) {
    LocalNotification n;
    n.title = "Valdrek";
    n.body = "Play NOW!";
    n.delay = hours(h);
    n.largeIcon = "icon_0";
    n.customData = "data";
    return n;
  }

  testing::TempFolder dir_;
  Log log_;
  int64_t now_ = 1'700'000'000;
};

TEST_F(SqliteNotificationsTest, ScheduledNotificationsAreRowsInTheDataFolder) {
  SqliteNotifications store = Store();
  store.ScheduleNotification(Note(12));
  now_ += 60;
  store.ScheduleNotification(Note(24));
  ASSERT_TRUE(std::filesystem::exists(File()));
  const auto rows = store.Pending();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].notification.title, "Valdrek");
  EXPECT_EQ(rows[0].notification.body, "Play NOW!");
  EXPECT_EQ(rows[0].notification.largeIcon, "icon_0");
  EXPECT_FALSE(rows[0].notification.smallIcon.has_value());
  EXPECT_FALSE(rows[0].notification.repeatInterval.has_value());
  EXPECT_EQ(rows[0].notification.customData, "data");
  // Times are kept in seconds: 12 hours is 43200. The second row starts from the moved clock, 60
  // seconds later, so each row takes its own time of scheduling.
  EXPECT_EQ(rows[0].dueAt - rows[0].scheduledAt, 12 * 3600);
  EXPECT_EQ(rows[1].scheduledAt, 1'700'000'060);
  EXPECT_EQ(rows[1].dueAt, 1'700'000'060 + 24 * 3600);
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(SqliteNotificationsTest, InitialisingWithCancellationCancelsEveryPendingOne) {
  {
    // The inner scope destroys the first store before the next one opens, so the rows found
    // afterwards must have come from the file.
    SqliteNotifications store = Store();
    store.ScheduleNotification(Note(12));
    store.ScheduleNotification(Note(24));
  }
  // A later run of the game sees them and cancels them.
  SqliteNotifications store = Store();
  ASSERT_EQ(store.Pending().size(), 2u);
  // With false, initialising leaves the pending rows alone; only true cancels them.
  store.Initialize(false);
  EXPECT_EQ(store.Pending().size(), 2u);
  now_ += 5;
  store.Initialize(true);
  EXPECT_TRUE(store.Pending().empty());
  // A cancelled notification is deleted: only pending rows stay.
  EXPECT_TRUE(store.All().empty());
  store.ScheduleNotification(Note(36));
  EXPECT_EQ(store.Pending().size(), 1u);
  EXPECT_EQ(store.All().size(), 1u);
}

// A hundred runs of leaving and coming back leave the file with what is pending, no more;
// rows that an older build kept as cancelled go at the first cancellation.
TEST_F(SqliteNotificationsTest, TheFileStaysBoundedOverManyRuns) {
  {
    SqliteNotifications store = Store();
    store.ScheduleNotification(Note(12));
  }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // Marks the existing row as cancelled directly in the table, to have a row of the old kind for
    // the first Initialize(true) to clear.
    ASSERT_EQ(
        sqlite3_exec(db, "UPDATE notifications SET cancelled_at = 5", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  std::vector<LocalNotification> twelve;
  for (int k = 1; k <= 12; ++k) twelve.push_back(Note(12 * k));
  uintmax_t size_after_first = 0;
  for (int run = 0; run < 100; ++run) {
    SqliteNotifications store = Store();
    store.Initialize(true);               // the start step cancels
    store.ScheduleNotifications(twelve);  // the quit schedules
    ASSERT_EQ(store.All().size(), 12u) << run;
    // The size is taken after the first full cycle. The 99 cycles that follow each delete twelve
    // rows and insert twelve like them, so the freed space has to be reused for the size to stay
    // equal.
    if (run == 0) size_after_first = std::filesystem::file_size(File());
  }
  EXPECT_EQ(std::filesystem::file_size(File()), size_after_first);
  EXPECT_TRUE(log_.entries().empty());
}

// A store that refuses the writes (a trigger stands in for a full disk): one line for the
// dozen, and none of them half kept.
TEST_F(SqliteNotificationsTest, AStoreThatCannotBeWrittenIsOneLinePerBatch) {
  {
    SqliteNotifications store = Store();
    store.ScheduleNotification(Note(12));
    // Scheduling and cancelling leaves a file with an empty table, which the trigger needs to
    // exist before it can be created.
    store.Initialize(true);
  }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // The limit of 100000 seconds is about 27.8 hours. The notes for 12 and 24 hours (43200 and
    // 86400) go in and the third, 36 hours or 129600, aborts. The table is empty afterwards only
    // if the batch is one transaction that takes the first two back out.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON notifications "
                           "WHEN NEW.delay_seconds > 100000 BEGIN SELECT RAISE(ABORT, 'full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  std::vector<LocalNotification> twelve;
  for (int k = 1; k <= 12; ++k) twelve.push_back(Note(12 * k));
  SqliteNotifications store = Store();
  store.ScheduleNotifications(twelve);
  ASSERT_EQ(log_.entries().size(), 1u);
  EXPECT_NE(log_.entries()[0].message.find("could not schedule the 12 notifications (full)"),
            std::string::npos)
      << log_.entries()[0].message;
  EXPECT_TRUE(store.All().empty());
  // A second refused batch logs a second line: the limit is one line for each batch, not one for
  // the life of the store.
  store.ScheduleNotifications(twelve);
  EXPECT_EQ(log_.entries().size(), 2u);
}

TEST_F(SqliteNotificationsTest, InitialisingBeforeAnythingWasScheduledWritesNoFile) {
  SqliteNotifications store = Store();
  store.Initialize(true);
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(store.All().empty());
}

TEST_F(SqliteNotificationsTest, AFileOfAnotherKindIsMovedAsideWithOneLine) {
  std::ofstream(File()) << "not a database";
  // The foreign file is moved away, not overwritten, and the same store goes on with a new
  // database in its place, so the note scheduled here is kept.
  SqliteNotifications store = Store();
  store.ScheduleNotification(Note(12));
  ASSERT_EQ(log_.entries().size(), 1u);
  EXPECT_NE(log_.entries()[0].message.find("notifications file"), std::string::npos);
  EXPECT_EQ(store.Pending().size(), 1u);
}

TEST(SqliteNotificationsNoFolderTest, WithoutADataFolderNothingIsKept) {
  Log log;
  // An empty path means there is no data folder. Scheduling is then dropped without an error line.
  SqliteNotifications store({}, log);
  store.Initialize(true);
  LocalNotification n;
  n.title = "Valdrek";
  store.ScheduleNotification(n);
  EXPECT_TRUE(store.All().empty());
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace valdrek
