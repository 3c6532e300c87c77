/*
 * Drives a scene holding a single NotificationsQZ component through focus changes, quits and
 * relaunches, then reads the outcome from the SQLite store behind NotificationService. The fixture
 * tests work inside one world. The relaunch tests hand one temporary data folder to consecutive
 * worlds, so rows left by the first run are waiting when the second opens.
 */
#include "game/services/notifications_qz.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/services/sqlite_notifications.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek {
namespace {

using presentation_test::OpenScene;

constexpr const char* kScene =
    R"({"objects": [{"name": "Notifications", "components": [{"type": "NotificationsQZ"}]}]})";

class NotificationsQZTest : public ::testing::Test {
 protected:
  // Runs the first frame before a test changes the focus, because the start step cancels pending
  // rows and would wipe out what the test schedules.
  void Open() {
    world_ = OpenScene(kScene);
    store_ =
        dynamic_cast<SqliteNotifications*>(&world_->engine().Get<NotificationService>().library());
    ASSERT_NE(store_, nullptr);
    world_->Step();
  }
  std::unique_ptr<testing::TestWorld> world_;
  SqliteNotifications* store_ = nullptr;
};

TEST_F(NotificationsQZTest, ALossOfFocusSchedulesTwelveHalfADayApart) {
  Open();
  world_->Focus(false);
  const std::vector<NotificationRow> rows = store_->Pending();
  ASSERT_EQ(rows.size(), 12u);
  // k starts at 1 while rows start at 0: rows[0] is due after 12 h (43200 s) and rows[11] after
  // 144 h (518400 s).
  for (int k = 1; k <= 12; ++k) {
    const NotificationRow& r = rows[k - 1];
    EXPECT_EQ(r.notification.delay, std::chrono::hours(12 * k)) << k;
    EXPECT_EQ(r.dueAt - r.scheduledAt, 12 * k * 3600) << k;
    EXPECT_EQ(r.notification.title, "Valdrek");
    EXPECT_EQ(r.notification.body, "Play NOW!");
    EXPECT_EQ(r.notification.largeIcon, "icon_0");
    EXPECT_FALSE(r.notification.smallIcon.has_value());
    EXPECT_EQ(r.notification.customData, "Opened from Brindle Minimized Notification");
    EXPECT_FALSE(r.notification.repeatInterval.has_value());
  }
}

TEST_F(NotificationsQZTest, ReturningCancelsEveryOne) {
  Open();
  world_->Focus(false);
  world_->Focus(true);
  EXPECT_TRUE(store_->Pending().empty());
  // Cancelled ones are deleted, not kept.
  EXPECT_TRUE(store_->All().empty());
}

TEST_F(NotificationsQZTest, ALossOfFocusThenAQuitLeavesTwentyFourPending) {
  Open();
  world_->Focus(false);
  world_->Quit();
  const std::vector<NotificationRow> rows = store_->Pending();
  ASSERT_EQ(rows.size(), 24u);
  // The focus loss and the quit add a dozen apiece and the quit does not replace the earlier one,
  // so the delays climb to 144 h at row 11 and start over at 12 h at row 12.
  EXPECT_EQ(rows.back().notification.delay, std::chrono::hours(144));
  EXPECT_EQ(rows[11].notification.delay, std::chrono::hours(144));
  EXPECT_EQ(rows[12].notification.delay, std::chrono::hours(12));
}

// A first run on the data folder: one frame, then the quit, which schedules the dozen.
void PlayAFrameAndQuit(const testing::TestWorldOptions& o) {
  // The world dies when the function returns, so the caller opens its next world on the folder
  // after this one is gone.
  auto first = OpenScene(kScene, o);
  first->Step();
  first->Quit();
}

TEST(NotificationsQZRelaunchTest, TheStartStepCancelsWhatTheLastRunLeft) {
  testing::TempDir shared;
  testing::TestWorldOptions o;
  o.data_dir = shared.path();
  PlayAFrameAndQuit(o);
  auto second = OpenScene(kScene, o);
  auto& store =
      dynamic_cast<SqliteNotifications&>(second->engine().Get<NotificationService>().library());
  // Counted before the first frame, this shows that loading the scene leaves the old rows alone
  // and that the step below is what cancels them.
  EXPECT_EQ(store.Pending().size(), 12u);
  second->Step();
  EXPECT_TRUE(store.Pending().empty());
}

// A notifications store that cannot be written (a trigger refuses every row, as a full disk
// would) costs one line per quit, not one per notification.
TEST(NotificationsQZRelaunchTest, AStoreThatCannotBeWrittenIsOneLinePerQuit) {
  testing::TempDir shared;
  testing::TestWorldOptions o;
  o.data_dir = shared.path();
  PlayAFrameAndQuit(o);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((shared.path() / kNotificationsFileName).c_str(), &db), SQLITE_OK);
  // The trigger is stored in the database file, so it also binds the connection the second world
  // opens. It stops inserts but not deletes, so the start step can still clear the first run's
  // dozen.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON notifications BEGIN SELECT "
                         "RAISE(ABORT, 'disk full'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto second = OpenScene(kScene, o);
  second->Step();
  second->Quit();
  int lines = 0;
  for (const auto& e : second->log().entries()) lines += e.level == LogLevel::Error ? 1 : 0;
  EXPECT_EQ(lines, 1);
  auto& store =
      dynamic_cast<SqliteNotifications&>(second->engine().Get<NotificationService>().library());
  // Empty for two reasons: the first frame removed the old rows, and the trigger refused those of
  // the quit.
  EXPECT_TRUE(store.All().empty());
}

}  // namespace
}  // namespace valdrek
