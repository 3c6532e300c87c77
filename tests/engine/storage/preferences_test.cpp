/*
 * Checks that Preferences stores ints by key in a SQLite file, writes each change at once and
 * copes with files it can't use. Most checks open a second instance on the same path, which can
 * only know what has reached the disk. The log matters as much as the values: ordinary use leaves
 * it empty, and each kind of damage adds exactly one error line while reads give the caller's
 * fallback.
 */
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>

#include "engine/storage/save_file.h"
#include "tests/engine/storage/temp_folder.h"

namespace valdrek {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

class PreferencesTest : public ::testing::Test {
 protected:
  std::filesystem::path PrefsPath() const { return folder_.path() / "prefs.db"; }

  TempFolder folder_;
  Log log_;
};

TEST_F(PreferencesTest, ValuesAreWrittenAtOnceAndReadBackByANewInstance) {
  const int values[] = {0, 1, -1, 7, INT_MIN, INT_MAX};
  Preferences prefs(PrefsPath(), log_);
  for (size_t i = 0; i < std::size(values); ++i)
    prefs.SetInt("level" + std::to_string(i), values[i]);
  // Another instance while the first is still alive: nothing waits for a flush.
  Preferences other(PrefsPath(), log_);
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_TRUE(other.HasKey("level" + std::to_string(i)));
    // The fallback 99 isn't among the stored values, so a key that failed to load can't pass as a
    // match.
    EXPECT_EQ(other.GetInt("level" + std::to_string(i), 99), values[i]);
  }
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(PreferencesTest, AbsentKeyReadsTheFallbackAndNoFileIsCreated) {
  Preferences prefs(PrefsPath(), log_);
  EXPECT_EQ(prefs.GetInt("CurrentLevel"), 0);
  EXPECT_EQ(prefs.GetInt("CurrentLevel", 5), 5);
  EXPECT_FALSE(prefs.HasKey("CurrentLevel"));
  // Reading, asking for and even deleting an absent key leaves the folder empty; the file first
  // appears with a SetInt.
  prefs.DeleteKey("CurrentLevel");
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));

  prefs.SetInt("Other", 1);
  // Now the file exists but lacks this key, a different path from having no file, and the fallback
  // must be the same.
  EXPECT_EQ(prefs.GetInt("CurrentLevel", -3), -3);
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(PreferencesTest, SetOverwritesAndDeleteRemovesOnlyThatKey) {
  Preferences prefs(PrefsPath(), log_);
  prefs.SetInt("a", 1);
  prefs.SetInt("a", 2);
  prefs.SetInt("b", 3);
  EXPECT_EQ(prefs.GetInt("a"), 2);
  prefs.DeleteKey("a");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("a", 11), 11);
  // A new instance reads b from disk, so the deletion of a is shown to have left the other row in
  // the file and not just in memory.
  EXPECT_EQ(Preferences(PrefsPath(), log_).GetInt("b"), 3);
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(PreferencesTest, UnreadableFileIsMovedAsideWithOneErrorLineAndDefaultsApply) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem;
  };
  const Case cases[] = {
      {"garbage", [](const std::filesystem::path& p) { WriteBytes(p, std::string(3000, '\x01')); },
       "file is not a database"},
      {"a save file in its place",
       [](const std::filesystem::path& p) {
         // The save file gets its own log, so nothing it reports counts towards the single line
         // expected from Preferences. The temporary object is gone at the end of the statement,
         // before the test reads the file's bytes.
         Log scratch;
         SaveFile(p, scratch).SaveInt("CurrentLevel", 4);
       },
       "a database of another kind, application id 1447318358"},
  };
  for (const Case& c : cases) {
    // With a new folder for each case the first free name is always .corrupt-1, as the expected
    // message requires.
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "prefs.db";
    c.make(path);
    const std::string original = ReadBytes(path);
    log_.Clear();

    Preferences prefs(path, log_);
    EXPECT_EQ(prefs.GetInt("CurrentLevel", 1), 1) << c.name;
    EXPECT_FALSE(prefs.HasKey("CurrentLevel")) << c.name;
    ASSERT_EQ(log_.entries().size(), 1u) << c.name;
    EXPECT_TRUE(log_.Contains(
        LogLevel::Error, "preferences file " + path.string() + " is not readable (" + c.problem +
                             "); moved aside to " + path.string() + ".corrupt-1"))
        << log_.entries()[0].message;
    // The moved file must match the original byte for byte: the contents are set aside for
    // recovery, not repaired or cut short.
    EXPECT_TRUE(ReadBytes(path.string() + ".corrupt-1") == original) << c.name;

    // After the move the same instance can write again, and reading back through a new one adds no
    // second error line.
    prefs.SetInt("CurrentLevel", 2);
    EXPECT_EQ(Preferences(path, log_).GetInt("CurrentLevel"), 2) << c.name;
    EXPECT_EQ(log_.entries().size(), 1u) << c.name;
  }
}

TEST_F(PreferencesTest, StoredValueOutsideTheIntRangeReadsTheFallbackWithOneErrorLine) {
  Preferences(PrefsPath(), log_).SetInt("big", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(PrefsPath().c_str(), &db), SQLITE_OK);
  // SQLite integers hold 64 bits, so the table accepts 5000000000 although an int ends at
  // 2147483647. Cutting it to 32 bits would give 705032704, a believable but wrong value, so the
  // read must return the fallback 8 and say so in the log.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 5000000000", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  Preferences prefs(PrefsPath(), log_);
  EXPECT_EQ(prefs.GetInt("big", 8), 8);
  ASSERT_EQ(log_.entries().size(), 1u);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "preferences file " + PrefsPath().string() +
                                                 ": key \"big\" holds 5000000000, outside the int "
                                                 "range; read as 8"));
}

}  // namespace
}  // namespace valdrek
