/*
 * Exercises SaveFile, a typed key-value store kept in one SQLite file, against real files on disk.
 * The usual path is to write through one SaveFile, sometimes alter the file behind its back with
 * RawExec or WriteBytes, then read through another instance so that the answer comes from disk.
 * The log is checked as closely as the values: tests count error lines, and log_.Clear() parts the
 * set-up from what is measured. Saves between Begin and Commit stand or fall together, while a
 * save outside them reaches the file at once. Two tests fork a child process, one to limit its
 * file size and one to kill it in mid-write.
 */
#include "engine/storage/save_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "tests/engine/storage/temp_folder.h"

namespace valdrek {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Runs SQL straight on a file, bypassing SaveFile: builds foreign files and tampers.
void RawExec(const std::filesystem::path& path, const std::string& sql) {
  // A fatal ASSERT in this helper returns from the helper alone, so the calling test carries on
  // after a failed open.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // SQLite allocates this text when a statement fails and leaves it null otherwise. sqlite3_free
  // accepts null, so it needs no check.
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  // The connection must be gone before the caller goes on, since tests then open the file through
  // SaveFile or compare its raw bytes.
  sqlite3_close(db);
}

// Appends to the whole name instead of replacing the extension: "save.db" with ".damaged-1" gives
// "save.db.damaged-1" in the same folder.
std::filesystem::path Sibling(const std::filesystem::path& path, const std::string& suffix) {
  return std::filesystem::path(path.string() + suffix);
}

// googletest builds a new fixture for each test, so no file or log line carries over from one test
// to the next.
class SaveFileTest : public ::testing::Test {
 protected:
  // Names the file without creating it; a test that needs one must write it first.
  std::filesystem::path SavePath() const { return folder_.path() / "save.db"; }
  // The empty fragment occurs in any message, so this is the total of error lines since the last
  // log_.Clear().
  int ErrorCount() const { return log_.Count(LogLevel::Error, ""); }

  // Both members outlive the SaveFile objects local to a test body, which are given a path in this
  // folder and a reference to the log.
  TempFolder folder_;
  Log log_;
};

TEST_F(SaveFileTest, EveryTypeSurvivesARoundTripThroughTheFile) {
  // The exponents run close to the ends of a signed 64-bit integer, and 1.0000000000000002 is the
  // next double above 1, so losing even the last bit of a mantissa shows.
  const LargeNumber numbers[] = {
      LargeNumber(),
      LargeNumber::FromParts(1.5, 3),
      LargeNumber::FromParts(9.87654321012345, 4000000000000000000),
      LargeNumber::FromParts(-7.25, -4000000000000000000),
      LargeNumber::FromParts(1.0000000000000002, -308),
  };
  // Includes values that a careless conversion through text or double would change: negative zero,
  // the largest float, the smallest denormal and both infinities.
  const float floats[] = {0.0f,
                          -0.0f,
                          0.1f,
                          -3.14159f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  const int ints[] = {0, -1, 42, INT_MIN, INT_MAX};
  // The empty list is a value of its own and must come back as an empty list, not as an absent
  // key.
  const std::vector<std::vector<int>> lists = {{}, {7}, {INT_MIN, 0, INT_MAX, -5, 5}};
  // The second entry mixes integers, fractions, booleans and strings. One name holds a non-ASCII
  // letter and quotes, which must survive being written as JSON text.
  const nlohmann::json records[] = {
      nlohmann::json::array(),
      nlohmann::json::array(
          {{{"level", 3}, {"damage", 1.25}, {"unlocked", true}, {"name", "Laser"}},
           {{"level", 0}, {"damage", -0.5}, {"unlocked", false}, {"name", "Ü \"q\""}}}),
  };

  {
    // The inner scope destroys the writer, so nothing it holds in memory can answer the loads
    // below.
    SaveFile save(SavePath(), log_);
    save.Begin();
    for (size_t i = 0; i < std::size(numbers); ++i)
      save.SaveLargeNumber("n" + std::to_string(i), numbers[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
      save.SaveFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i) save.SaveInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < lists.size(); ++i) save.SaveIntList("l" + std::to_string(i), lists[i]);
    for (size_t i = 0; i < std::size(records); ++i)
      save.SaveRecords("r" + std::to_string(i), records[i]);
    save.SaveBool("yes", true);
    save.SaveBool("no", false);
    // SQLite turns a NaN bound as a double into NULL, so this value can come back only if the
    // store handles it specially. It is kept out of the array because it needs a different check.
    save.SaveFloat("nan", std::numeric_limits<float>::quiet_NaN());
    save.Commit();
  }

  // A new instance reads what the first one left on disk.
  SaveFile save(SavePath(), log_);
  for (size_t i = 0; i < std::size(numbers); ++i) {
    const std::optional<LargeNumber> loaded = save.LoadLargeNumber("n" + std::to_string(i));
    ASSERT_TRUE(loaded.has_value()) << i;
    // Compared exactly, with no tolerance: the stored number has to be the same double.
    EXPECT_EQ(loaded->mantissa(), numbers[i].mantissa()) << i;
    EXPECT_EQ(loaded->exponent(), numbers[i].exponent()) << i;
  }
  for (size_t i = 0; i < std::size(floats); ++i) {
    const std::optional<float> loaded = save.LoadFloat("f" + std::to_string(i));
    ASSERT_TRUE(loaded.has_value()) << i;
    // Compares bits because -0.0f == 0.0f is true, so an ordinary comparison would miss a lost
    // sign.
    EXPECT_EQ(std::memcmp(&*loaded, &floats[i], sizeof(float)), 0) << i << ": " << *loaded;
  }
  // An empty optional is unequal to any value, so these comparisons fail for an absent key too.
  for (size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(save.LoadInt("i" + std::to_string(i)), ints[i]);
  for (size_t i = 0; i < lists.size(); ++i)
    EXPECT_EQ(save.LoadIntList("l" + std::to_string(i)), lists[i]);
  for (size_t i = 0; i < std::size(records); ++i) {
    EXPECT_EQ(save.LoadRecords("r" + std::to_string(i)), records[i]) << i;
  }
  EXPECT_EQ(save.LoadBool("yes"), true);
  EXPECT_EQ(save.LoadBool("no"), false);
  const std::optional<float> nan = save.LoadFloat("nan");
  ASSERT_TRUE(nan.has_value());
  // NaN is unequal to itself, so isnan takes the place of a comparison.
  EXPECT_TRUE(std::isnan(*nan));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SaveFileTest, KeysAreStoredVerbatimWhateverTheirCharacters) {
  // Covers the empty key, quotes that would break SQL put together by hand, non-ASCII text and an
  // embedded NUL. The last string passes its length, 6, because the constructor would otherwise
  // stop at the NUL and give "nul".
  const std::string keys[] = {"",
                              "x",
                              "0123456789abcdef0123456789abcdef0123Coins",
                              "'; DROP TABLE entries; --",
                              "a\"b",
                              "ключ",
                              std::string("nul\0in", 6)};
  SaveFile save(SavePath(), log_);
  // Each key gets its own number, 100 for the first and 101 for the second, so two keys that fell
  // together in one row would show as a wrong value.
  for (size_t i = 0; i < std::size(keys); ++i) save.SaveInt(keys[i], static_cast<int>(i) + 100);
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_TRUE(save.KeyExists(keys[i])) << i;
    EXPECT_EQ(save.LoadInt(keys[i]), static_cast<int>(i) + 100) << i;
  }
  // This key was not saved; it would exist only if "nul\0in" had been stored up to its NUL.
  EXPECT_FALSE(save.KeyExists("nul")) << "a key must not be cut at a NUL";
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SaveFileTest, AbsentFileReadsAsEveryKeyAbsentAndIsNotCreated) {
  SaveFile save(SavePath(), log_);
  // Neither building a SaveFile nor asking it for a key may create the file. Each load returns an
  // empty optional, which differs from a stored 0 or false.
  EXPECT_FALSE(save.KeyExists("Coins"));
  EXPECT_FALSE(save.LoadLargeNumber("Coins"));
  EXPECT_FALSE(save.LoadFloat("Coins"));
  EXPECT_FALSE(save.LoadBool("Coins"));
  EXPECT_FALSE(save.LoadInt("Coins"));
  EXPECT_FALSE(save.LoadIntList("Coins"));
  EXPECT_FALSE(save.LoadRecords("Coins"));
  save.Begin();  // an empty capture writes nothing either
  save.Commit();
  // Checks the whole folder and not just save.db, so a stray journal would fail the test as well.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SaveFileTest, AbsentKeyInAnExistingFileReadsAsAbsent) {
  SaveFile save(SavePath(), log_);
  save.SaveInt("present", 1);
  // An absent key is an ordinary answer, so it must not be logged as an error.
  EXPECT_FALSE(save.KeyExists("missing"));
  EXPECT_FALSE(save.LoadInt("missing"));
  EXPECT_FALSE(save.LoadRecords("missing"));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SaveFileTest, SavingAgainReplacesTheValueAndItsType) {
  SaveFile save(SavePath(), log_);
  save.SaveInt("k", 1);
  save.SaveInt("k", 2);
  EXPECT_EQ(save.LoadInt("k"), 2);
  // The key holds a float from here on. If the old type stayed behind, LoadFloat would report a
  // mismatch and return nothing.
  save.SaveFloat("k", 2.5f);
  EXPECT_EQ(save.LoadFloat("k"), 2.5f);
  save.SaveIntList("k", {1, 2});
  save.SaveIntList("k", {});
  // Replacing a list with an empty one must leave an empty list: neither the old {1, 2} nor an
  // absent key.
  EXPECT_EQ(save.LoadIntList("k"), std::vector<int>{});
  EXPECT_EQ(ErrorCount(), 0);
}

// Each type as a saver and a loader, so every stored/asked pair can be tried.
struct TypeOps {
  // Must be spelled as in the type column of the table, because the mismatch line quotes it.
  const char* name;
  // Stores a fixed value of this type under the key. Which value it is does not matter, only
  // whether it loads.
  std::function<void(SaveFile&, const std::string&)> save;
  std::function<bool(SaveFile&, const std::string&)> load;  // true when a value came back
};

std::vector<TypeOps> AllTypes() {
  return {
      {"large_number",
       [](SaveFile& f, const std::string& k) {
         f.SaveLargeNumber(k, LargeNumber::FromParts(2, 5));
       },
       [](SaveFile& f, const std::string& k) { return f.LoadLargeNumber(k).has_value(); }},
      {"float", [](SaveFile& f, const std::string& k) { f.SaveFloat(k, 1.5f); },
       [](SaveFile& f, const std::string& k) { return f.LoadFloat(k).has_value(); }},
      {"bool", [](SaveFile& f, const std::string& k) { f.SaveBool(k, true); },
       [](SaveFile& f, const std::string& k) { return f.LoadBool(k).has_value(); }},
      {"int", [](SaveFile& f, const std::string& k) { f.SaveInt(k, 3); },
       [](SaveFile& f, const std::string& k) { return f.LoadInt(k).has_value(); }},
      {"int_list", [](SaveFile& f, const std::string& k) { f.SaveIntList(k, {1}); },
       [](SaveFile& f, const std::string& k) { return f.LoadIntList(k).has_value(); }},
      {"records",
       [](SaveFile& f, const std::string& k) {
         // The nested braces build an array with one object, {"a": 1}.
         f.SaveRecords(k, nlohmann::json::array({{{"a", 1}}}));
       },
       [](SaveFile& f, const std::string& k) { return f.LoadRecords(k).has_value(); }},
  };
}

TEST_F(SaveFileTest, AskingForAnotherTypeReadsAsAbsentWithOneErrorLine) {
  // Six types make 36 pairs, 6 that agree and 30 that must be refused.
  const std::vector<TypeOps> types = AllTypes();
  SaveFile save(SavePath(), log_);
  for (const TypeOps& stored : types) {
    const std::string key = std::string("key_") + stored.name;
    stored.save(save, key);
    for (const TypeOps& asked : types) {
      // Clearing after the save also drops what that save may have logged about mismatches read in
      // earlier rounds. The same instance must still log a line for each new wrong type asked of a
      // key, so reporting once does not mean once per key.
      log_.Clear();
      const bool loaded = asked.load(save, key);
      // Both loops walk the same vector, so equal addresses mean the same type.
      if (&asked == &stored) {
        EXPECT_TRUE(loaded) << stored.name;
        EXPECT_EQ(ErrorCount(), 0) << stored.name;
        continue;
      }
      EXPECT_FALSE(loaded) << stored.name << " asked as " << asked.name;
      // Counts lines of all levels, so a refused load may add nothing besides its one error.
      ASSERT_EQ(log_.entries().size(), 1u) << stored.name << " asked as " << asked.name;
      EXPECT_TRUE(log_.Contains(LogLevel::Error, "save file " + SavePath().string() + ": key \"" +
                                                     key + "\" is stored as " + stored.name +
                                                     ", asked as " + asked.name +
                                                     "; read as absent"))
          << log_.entries()[0].message;
    }
    EXPECT_TRUE(save.KeyExists(key)) << "a mismatch must leave the value in place";
  }
}

TEST_F(SaveFileTest, DamagedValueReadsAsAbsentWithOneErrorLine) {
  // A change to the row of key k, the load that must refuse it and the type name its error line
  // must give.
  struct Case {
    // The row starts as the int 5, so a statement that leaves the type column alone damages an
    // int.
    const char* tamper;
    std::function<bool(SaveFile&)> load;
    // Agrees with the type stored after the tampering, so the load gets past the type check and
    // fails on the value itself.
    const char* type;
  };
  // The numbers sit just outside what each type can hold. 3000000000 exceeds the largest int,
  // 2147483647; 4294967296 is 2^32 and would become 0 if cut to 32 bits; -3.5e38 lies just past
  // the float range of about 3.4e38; and SQLite reads 9e999 as infinity. Others put NULL, text, a
  // blob or a fraction where a number or whole number belongs.
  const Case cases[] = {
      {"UPDATE entries SET integer = NULL WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadInt("k").has_value(); }, "int"},
      {"UPDATE entries SET integer = 3000000000 WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadInt("k").has_value(); }, "int"},
      {"UPDATE entries SET type = 'bool', integer = 2 WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadBool("k").has_value(); }, "bool"},
      {"UPDATE entries SET type = 'large_number', number = NULL WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadLargeNumber("k").has_value(); }, "large_number"},
      {"UPDATE entries SET type = 'large_number', number = 'abc', integer = 3 WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadLargeNumber("k").has_value(); }, "large_number"},
      {"UPDATE entries SET type = 'float', number = x'00' WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadFloat("k").has_value(); }, "float"},
      {"UPDATE entries SET integer = 2.5 WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadInt("k").has_value(); }, "int"},
      {"UPDATE entries SET type = 'int_list', text = '[1, \"two\"]' WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadIntList("k").has_value(); }, "int_list"},
      {"UPDATE entries SET type = 'int_list', text = '[1, 4294967296]' WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadIntList("k").has_value(); }, "int_list"},
      {"UPDATE entries SET type = 'records', text = '[{\"a\": 1' WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadRecords("k").has_value(); }, "records"},
      {"UPDATE entries SET type = 'records', text = '{\"a\": 1}' WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadRecords("k").has_value(); }, "records"},
      // A double beyond a float's range, and amounts the game never writes.
      {"UPDATE entries SET type = 'float', number = 1e300 WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadFloat("k").has_value(); }, "float"},
      {"UPDATE entries SET type = 'float', number = -3.5e38 WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadFloat("k").has_value(); }, "float"},
      {"UPDATE entries SET type = 'large_number', number = 9e999, integer = 3 WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadLargeNumber("k").has_value(); }, "large_number"},
      {"UPDATE entries SET type = 'large_number', number = -9e999, integer = 3 WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadLargeNumber("k").has_value(); }, "large_number"},
      {"UPDATE entries SET type = 'large_number', number = 1.5, integer = 9223372036854775807 "
       "WHERE key = 'k'",
       [](SaveFile& f) { return f.LoadLargeNumber("k").has_value(); }, "large_number"},
  };
  for (const Case& c : cases) {
    {
      // The cases share one file. Saving 5 again replaces both value and type, which undoes the
      // damage of the case before, and the scope closes the file before the raw SQL runs.
      SaveFile save(SavePath(), log_);
      save.SaveInt("k", 5);
    }
    RawExec(SavePath(), c.tamper);
    log_.Clear();
    SaveFile save(SavePath(), log_);
    EXPECT_FALSE(c.load(save)) << c.tamper;
    // The size covers every level, so the damaged read must log this line and nothing else.
    EXPECT_EQ(log_.entries().size(), 1u) << c.tamper;
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "save file " + SavePath().string() +
                                                   ": key \"k\" holds a damaged " + c.type +
                                                   " value; read as absent"))
        << c.tamper;
  }
}

TEST_F(SaveFileTest, DamagedValuesAreToldOnceAndTheFileIsCopiedAsideBeforeTheFirstSave) {
  {
    SaveFile save(SavePath(), log_);
    save.Begin();
    save.SaveFloat("speed", 2.5f);
    save.SaveLargeNumber("coins", LargeNumber(151.5));
    save.SaveInt("level", 4);
    save.SaveInt("kept", 9);
    save.Commit();
  }
  // Damages three rows in three ways: a number too large for a float, an infinite amount and a
  // wrong type. The row "kept" is left alone to show that one bad value does not cost its
  // neighbours.
  RawExec(SavePath(),
          "UPDATE entries SET number = 1e300 WHERE key = 'speed';"
          "UPDATE entries SET number = 9e999 WHERE key = 'coins';"
          "UPDATE entries SET type = 'float' WHERE key = 'level'");
  // Taken after the tampering, since the copy must match the file as the reader found it.
  const std::string damaged = ReadBytes(SavePath());
  log_.Clear();

  SaveFile save(SavePath(), log_);
  // Read twice, as the game restores some entities twice: still one line per value.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_FALSE(save.LoadFloat("speed"));
    EXPECT_FALSE(save.LoadLargeNumber("coins"));
    EXPECT_FALSE(save.LoadInt("level"));
    EXPECT_EQ(save.LoadInt("kept"), 9);
  }
  // Two passes over three bad values make six failed loads but only three lines.
  EXPECT_EQ(ErrorCount(), 3);
  EXPECT_EQ(log_.Count(LogLevel::Error, "key \"speed\" holds a damaged float value"), 1);
  EXPECT_EQ(log_.Count(LogLevel::Error, "key \"coins\" holds a damaged large_number value"), 1);
  EXPECT_EQ(log_.Count(LogLevel::Error, "key \"level\" is stored as float, asked as int"), 1);
  const std::filesystem::path copy = Sibling(SavePath(), ".damaged-1");
  EXPECT_FALSE(std::filesystem::exists(copy)) << "reading alone keeps no copy";

  // The first save over the damage keeps the file as it was.
  save.Begin();
  save.SaveFloat("speed", 1.0f);
  save.SaveLargeNumber("coins", LargeNumber(0));
  save.SaveInt("level", 1);
  // The copy has to be taken before the first page is changed; the byte comparison below would
  // fail if it were taken during or after the save.
  EXPECT_TRUE(save.Commit());
  ASSERT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(ReadBytes(copy), damaged);
  EXPECT_EQ(log_.Count(LogLevel::Info, "a copy of it is kept at " + copy.string()), 1);
  // The note about the copy has level Info, so the error count stays at 3.
  EXPECT_EQ(ErrorCount(), 3);
  // The saved values read back; later saves keep no further copies.
  EXPECT_EQ(save.LoadFloat("speed"), 1.0f);
  // The damage was dealt with by the save before, so this one has no reason to keep another copy.
  save.SaveInt("level", 2);
  EXPECT_FALSE(std::filesystem::exists(Sibling(SavePath(), ".damaged-2")));
  EXPECT_EQ(ErrorCount(), 3);

  // A copy from an earlier session is never overwritten.
  RawExec(SavePath(), "UPDATE entries SET number = 1e300 WHERE key = 'speed'");
  // This instance knows nothing of the first copy. The file now differs from what .damaged-1
  // holds, so it needs a copy of its own under the next free number.
  SaveFile again(SavePath(), log_);
  EXPECT_FALSE(again.LoadFloat("speed"));
  again.SaveFloat("speed", 3.0f);
  EXPECT_EQ(ReadBytes(copy), damaged);
  EXPECT_TRUE(std::filesystem::exists(Sibling(SavePath(), ".damaged-2")));
}

// On a full disk every save over a damaged file fails and leaves it as it was, so every run
// reads the same damage: it is copied once, not once per run. (A trigger that refuses one
// key stands in for the failing write.)
TEST_F(SaveFileTest, ADamagedFileIsCopiedOnceHoweverManyRunsReadIt) {
  {
    SaveFile save(SavePath(), log_);
    save.SaveInt("level", 1);
  }
  // RAISE(ABORT) makes the insert fail with the given text, and the WHEN clause limits that to the
  // key "level".
  RawExec(SavePath(),
          "UPDATE entries SET type = 'float' WHERE key = 'level';"
          "CREATE TRIGGER refuse BEFORE INSERT ON entries "
          "WHEN NEW.key = 'level' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::string damaged = ReadBytes(SavePath());
  const std::filesystem::path copy = Sibling(SavePath(), ".damaged-1");
  // Each round opens a new SaveFile, as a restarted program would, so what it knows of an earlier
  // copy must come from the folder.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    log_.Clear();
    SaveFile save(SavePath(), log_);
    EXPECT_FALSE(save.LoadInt("level"));
    save.Begin();
    save.SaveInt("level", 2 + run);
    EXPECT_FALSE(save.Commit());
    // The failed save must leave the file identical byte for byte, or the next run would see new
    // content and copy it again.
    EXPECT_EQ(ReadBytes(SavePath()), damaged);
    EXPECT_EQ(ReadBytes(copy), damaged);
    // The log was cleared at the start of the round, so the line that says where the copy is must
    // appear in every run, even when an equal copy already exists.
    EXPECT_EQ(log_.Count(LogLevel::Info, "a copy of it is kept at " + copy.string()), 1);
  }
  EXPECT_FALSE(std::filesystem::exists(Sibling(SavePath(), ".damaged-2")));
}

// Stands in for a nearly full disk: a child process may write no file beyond `limit` bytes.
// The damaged file is larger than that, so no copy of it can be made; the save itself
// touches only the first pages and goes through.
TEST_F(SaveFileTest, ACopyThatCannotBeMadeWholeIsRemovedAndTheSaveGoesOn) {
  constexpr rlim_t kLimit = 64 * 1024;
  {
    SaveFile save(SavePath(), log_);
    save.Begin();
    // Saved ahead of the long list, so that its row lies in the early pages, below the limit.
    save.SaveInt("level", 3);
    // Far past the limit, in overflow pages at the end of the file.
    save.SaveIntList("fill", std::vector<int>(60000, 123456));
    ASSERT_TRUE(save.Commit());
  }
  RawExec(SavePath(), "UPDATE entries SET type = 'float' WHERE key = 'level'");
  // The list takes at least 60000 times 6 digits, some 360000 bytes as text, against the 131072
  // checked here. Without this margin the copy might fit, and the test would prove nothing.
  ASSERT_GT(std::filesystem::file_size(SavePath()), 2 * kLimit);
  log_.Clear();

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // The save in the first run repaired the value, so the second run has to damage it again.
    if (run == 1) RawExec(SavePath(), "UPDATE entries SET type = 'float' WHERE key = 'level'");
    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and leave the test program as it was.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Ends a child that hangs, so that waitpid in the parent cannot wait forever.
      alarm(60);
      // Writing past the limit raises SIGXFSZ, which ends a process by default. Once it is
      // ignored, the write fails with EFBIG instead, whose text is the "File too large" expected
      // below.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{kLimit, kLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
      // Collects one bit per failed check, so a single exit status can report several: 6 means
      // that the save failed and the line about the copy was not there.
      int code = 0;
      try {
        // The child works on its own copy of memory, so lines written to log_ there would not
        // reach the parent. It counts them itself and reports through the exit status.
        Log childLog;
        SaveFile save(SavePath(), childLog);
        if (save.LoadInt("level")) code |= 1;
        save.Begin();
        save.SaveInt("level", 4 + run);
        if (!save.Commit()) code |= 2;
        if (childLog.Count(LogLevel::Error,
                           "no copy of it could be kept (File too large); saving "
                           "goes on without one") != 1)
          code |= 4;
        // The two lines are the type mismatch of "level" and the copy that could not be made.
        if (childLog.Count(LogLevel::Error, "") != 2) code |= 8;
      } catch (...) {
        // An exception that left this block would carry the child into the rest of the test
        // program.
        code |= 16;
      }
      // _exit skips the destructors of the fixture and the exit handlers, which belong to the
      // parent.
      _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has meaning only after a normal exit; a child ended by the alarm fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read the damaged value, 2: the save failed, "
                                         "4: no line about the copy, 8: another error line";
    // No half-made copy is left under any name.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
          << entry.path();
    SaveFile save(SavePath(), log_);
    // Read by the parent, which has no size limit: 4 after the first run and 5 after the second.
    EXPECT_EQ(save.LoadInt("level"), 4 + run);
    EXPECT_EQ(save.LoadIntList("fill")->size(), 60000u);
  }
  EXPECT_EQ(ErrorCount(), 0);
}

// A write that fails after the save began (here a trigger refuses one value) fails the
// whole save: nothing of it is kept, and the next save commits.
TEST_F(SaveFileTest, ASaveThatFailsAfterItBeganIsRolledBackAndTheNextCommits) {
  {
    SaveFile save(SavePath(), log_);
    save.Begin();
    for (int i = 1; i <= 4; ++i) save.SaveInt("k" + std::to_string(i), i);
    ASSERT_TRUE(save.Commit());
  }
  // The trigger refuses k3 only together with 666, so the same key can be saved with another
  // number later on.
  RawExec(SavePath(),
          "CREATE TRIGGER refuse BEFORE INSERT ON entries "
          "WHEN NEW.key = 'k3' AND NEW.integer = 666 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  SaveFile save(SavePath(), log_);
  // Loading first makes this instance open the file before the save begins.
  ASSERT_EQ(save.LoadInt("k1"), 1);
  log_.Clear();
  save.Begin();
  save.SaveInt("k1", 100);
  save.SaveInt("k2", 200);
  save.SaveInt("new", 7);
  save.SaveInt("k3", 666);  // refused
  // Comes after the refused value, yet it must neither reach the file nor add a second error line.
  save.SaveInt("k4", 400);
  EXPECT_FALSE(save.Commit());
  ASSERT_EQ(ErrorCount(), 1);
  EXPECT_EQ(log_.Count(LogLevel::Error,
                       "could not save key \"k3\" (refused); nothing of this "
                       "save is written"),
            1)
      << log_.entries()[0].message;
  // What another reader of the file sees: the keys as last committed, nothing more.
  const auto expectOthersSee = [this](int k3) {
    Log other_log;
    SaveFile other(SavePath(), other_log);
    EXPECT_EQ(other.LoadInt("k1"), 1);
    EXPECT_EQ(other.LoadInt("k2"), 2);
    EXPECT_EQ(other.LoadInt("k3"), k3);
    EXPECT_EQ(other.LoadInt("k4"), 4);
    EXPECT_FALSE(other.KeyExists("new"));
    EXPECT_EQ(other_log.Count(LogLevel::Error, ""), 0);
  };
  // The previous save, whole.
  expectOthersSee(3);
  // The writer's own view must be rolled back too, from 100 to 1.
  EXPECT_EQ(save.LoadInt("k1"), 1);

  // A failed save must not leave the instance in a failed state: a new Begin starts clean.
  save.Begin();
  save.SaveInt("k3", 30);
  EXPECT_TRUE(save.Commit());
  EXPECT_EQ(ErrorCount(), 1);
  expectOthersSee(30);
}

// A value that reads well but that the game never writes, reported by its reader.
TEST_F(SaveFileTest, AValueTheGameNeverWritesIsToldOnceAndTheFileIsCopied) {
  {
    SaveFile save(SavePath(), log_);
    // A valid int as far as storage goes, so SaveFile has no ground to refuse it.
    save.SaveInt("level", -5);
  }
  SaveFile save(SavePath(), log_);
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(save.LoadInt("level"), -5);  // the reader judges the value
    // Lets the caller mark a value as bad. The text given is put into the error line after
    // "holds", and the report counts as damage, so the next save keeps a copy first.
    save.ReportDamaged("level", "-5, a negative level");
  }
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_EQ(log_.Count(LogLevel::Error, "save file " + SavePath().string() +
                                            ": key \"level\" holds -5, a negative level; read "
                                            "as absent"),
            1);
  // Taken before the save below, which replaces the value.
  const std::string damaged = ReadBytes(SavePath());
  save.SaveInt("level", 0);
  EXPECT_EQ(ReadBytes(Sibling(SavePath(), ".damaged-1")), damaged);
}

TEST_F(SaveFileTest, ASaveThatCannotStartIsOneLineAndWritesNothing) {
  {
    SaveFile save(SavePath(), log_);
    save.SaveInt("level", 3);
  }
  SaveFile save(SavePath(), log_);
  ASSERT_EQ(save.LoadInt("level"), 3);
  // Another process holds the file for the whole save.
  sqlite3* other = nullptr;
  // A second connection in the same process is enough, since SQLite applies its locks between
  // connections.
  ASSERT_EQ(sqlite3_open(SavePath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  log_.Clear();
  save.Begin();
  // Thirteen values are offered to a save that could not start, and all of them together may
  // produce a single error line.
  for (int i = 0; i < 12; ++i) save.SaveInt("key" + std::to_string(i), i);
  save.SaveInt("level", 4);
  EXPECT_FALSE(save.Commit());
  // The lock must be released before the loads below, which could not read the file while it is
  // held.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_EQ(ErrorCount(), 1);
  // The text in brackets is SQLite's own message for a busy file.
  EXPECT_EQ(log_.Count(LogLevel::Error, "save file " + SavePath().string() +
                                            ": could not start the save (database is locked)"),
            1)
      << log_.entries()[0].message;
  // The previous save is whole and nothing of the failed one is in it.
  EXPECT_EQ(save.LoadInt("level"), 3);
  EXPECT_FALSE(save.KeyExists("key0"));
  // The next save, with the file free again, goes through.
  save.Begin();
  save.SaveInt("level", 5);
  EXPECT_TRUE(save.Commit());
  EXPECT_EQ(save.LoadInt("level"), 5);
  EXPECT_EQ(ErrorCount(), 1);
}

TEST_F(SaveFileTest, ASaveToAPathThatCannotBeOpenedIsNotCommitted) {
  // A folder under the name of the file exists but cannot be opened as a database.
  std::filesystem::create_directory(SavePath());
  SaveFile save(SavePath(), log_);
  save.Begin();
  for (int i = 0; i < 12; ++i) save.SaveInt("key" + std::to_string(i), i);
  EXPECT_FALSE(save.Commit());
  EXPECT_EQ(ErrorCount(), 1);
}

TEST_F(SaveFileTest, DeleteFileRemovesTheFileAndTheNextSaveCreatesItAnew) {
  SaveFile save(SavePath(), log_);
  save.SaveInt("a", 1);
  save.SaveInt("b", 2);
  ASSERT_TRUE(std::filesystem::exists(SavePath()));

  // The same instance is used on after the delete, so it must let go of the old file and be able
  // to start a new one.
  save.DeleteFile();
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  EXPECT_FALSE(save.KeyExists("a"));
  EXPECT_FALSE(save.LoadInt("b"));
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << "reading after a delete must not create it";

  save.SaveInt("a", 3);
  EXPECT_EQ(save.LoadInt("a"), 3);
  // The new file holds only what was saved since the delete; an old key that showed up here would
  // mean the old content survived.
  EXPECT_FALSE(save.KeyExists("b"));
  save.DeleteFile();
  save.DeleteFile();  // deleting an absent file is fine
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  EXPECT_EQ(ErrorCount(), 0);

  SaveFile reopened(SavePath(), log_);
  EXPECT_FALSE(reopened.KeyExists("a"));
}

TEST_F(SaveFileTest, NestedBeginCommitIsOneTransactionCommittedByTheOutermostCommit) {
  SaveFile writer(SavePath(), log_);
  // A second instance on the same path sees only what is committed, which makes it the measure of
  // when the writer commits.
  SaveFile reader(SavePath(), log_);
  writer.SaveInt("before", 1);
  writer.Begin();
  writer.Begin();
  writer.SaveInt("inside", 2);
  // Closes the inner Begin and leaves the outer one open, so the save must remain pending.
  writer.Commit();
  EXPECT_EQ(writer.LoadInt("inside"), 2) << "the writer sees its own capture";
  EXPECT_FALSE(reader.KeyExists("inside")) << "an inner Commit must not commit";
  EXPECT_EQ(reader.LoadInt("before"), 1);
  writer.SaveInt("inside_too", 3);
  writer.Commit();
  EXPECT_EQ(reader.LoadInt("inside"), 2);
  EXPECT_EQ(reader.LoadInt("inside_too"), 3);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SaveFileTest, CaptureOnAMissingFileCreatesItAndCommitsAtTheEnd) {
  SaveFile writer(SavePath(), log_);
  writer.Begin();
  writer.SaveInt("a", 1);
  SaveFile reader(SavePath(), log_);
  // The writer is still in its transaction, so the file holds nothing committed. The second
  // instance must take that as an absent key, without an error line and without moving the file
  // aside.
  EXPECT_FALSE(reader.KeyExists("a"));
  writer.Commit();
  EXPECT_EQ(reader.LoadInt("a"), 1);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SaveFileTest, ZeroLengthFileIsTakenAsAnEmptySave) {
  // SQLite treats a file of zero bytes as a new, empty database. It must be accepted here,
  // although a database with content and application id 0 is refused.
  WriteBytes(SavePath(), "");
  SaveFile save(SavePath(), log_);
  EXPECT_FALSE(save.KeyExists("a"));
  save.SaveInt("a", 1);
  EXPECT_EQ(save.LoadInt("a"), 1);
  EXPECT_EQ(ErrorCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(Sibling(SavePath(), ".corrupt-1")));
}

// Writes a bad file at `path` and returns the problem text the error line must name.
struct CorruptCase {
  const char* name;
  // Gets a path in a new folder with no file there yet, and leaves the bad file closed behind it.
  std::function<void(const std::filesystem::path&)> make;
  // The text expected between the brackets of the error line.
  const char* problem;
};

std::vector<CorruptCase> CorruptCases() {
  return {
      {"garbage",
       [](const std::filesystem::path& p) {
         // Long enough for a complete SQLite header but with the wrong bytes in it. The text file
         // in the next case is shorter than that 100-byte header.
         WriteBytes(p, std::string(5000, '\x5a') + "not a save");
       },
       "file is not a database"},
      {"text file", [](const std::filesystem::path& p) { WriteBytes(p, "Coins=100\n"); },
       "file is not a database"},
      {"foreign sqlite database",
       [](const std::filesystem::path& p) {
         // A sound database that belongs to something else. SQLite's default id is 0, so the next
         // case, which sets none, must be refused too even though its table has the right name.
         RawExec(p,
                 "PRAGMA application_id = 1234; CREATE TABLE people(name TEXT); INSERT INTO people "
                 "VALUES('x')");
       },
       "a database of another kind, application id 1234"},
      {"sqlite database with no application id",
       [](const std::filesystem::path& p) { RawExec(p, "CREATE TABLE entries(key TEXT)"); },
       "a database of another kind, application id 0"},
      {"newer format version",
       [](const std::filesystem::path& p) {
         Log scratch;
         // The temporary SaveFile is destroyed at the end of the statement, so the file is
         // complete and closed before the raw SQL alters it.
         SaveFile(p, scratch).SaveInt("k", 1);
         RawExec(p, "PRAGMA user_version = 2");
       },
       "format version 2, expected 1"},
      {"table of another shape",
       [](const std::filesystem::path& p) {
         Log scratch;
         // The application id and version stay correct here, so only a look at the columns can
         // find the difference.
         SaveFile(p, scratch).SaveInt("k", 1);
         RawExec(p, "ALTER TABLE entries DROP COLUMN text");
       },
       "table entries has another shape"},
      {"table missing",
       [](const std::filesystem::path& p) {
         Log scratch;
         SaveFile(p, scratch).SaveInt("k", 1);
         RawExec(p, "DROP TABLE entries");
       },
       "it has no table entries"},
  };
}

TEST_F(SaveFileTest, UnreadableFileIsMovedAsideWithOneErrorLineAndPlayStartsFresh) {
  for (const CorruptCase& c : CorruptCases()) {
    // A new folder for each case means that the first free name is .corrupt-1 every time.
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "save.db";
    c.make(path);
    const std::string original = ReadBytes(path);
    log_.Clear();

    SaveFile save(path, log_);
    EXPECT_FALSE(save.KeyExists("k")) << c.name;
    EXPECT_FALSE(save.LoadInt("k")) << c.name;
    const std::filesystem::path aside = Sibling(path, ".corrupt-1");
    // Two lookups, one line: the first moves the file away, and the second finds no file.
    ASSERT_EQ(log_.entries().size(), 1u) << c.name;
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "save file " + path.string() + " is not readable (" +
                                                   c.problem + "); moved aside to " +
                                                   aside.string()))
        << c.name << ": " << log_.entries()[0].message;
    // Written with == inside EXPECT_TRUE so that a failure does not print the binary content.
    EXPECT_TRUE(ReadBytes(aside) == original) << c.name;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name << ": reading must not create a new file";

    save.SaveInt("k", 9);
    EXPECT_EQ(save.LoadInt("k"), 9) << c.name;
    // Reads through a new instance to show that the value went into a proper file and not just
    // into memory.
    EXPECT_EQ(SaveFile(path, log_).LoadInt("k"), 9) << c.name;
    EXPECT_EQ(log_.entries().size(), 1u) << c.name;
  }
}

TEST_F(SaveFileTest, TruncatedSaveIsMovedAsideWithOneErrorLine) {
  {
    SaveFile save(SavePath(), log_);
    save.Begin();
    for (int i = 0; i < 2000; ++i) {
      save.SaveRecords("r" + std::to_string(i), nlohmann::json::array({{{"i", i}}}));
    }
    save.Commit();
  }
  const std::string full = ReadBytes(SavePath());
  // With more than 8192 bytes even the smallest cut keeps over 800, so the 100-byte header
  // survives and the file still begins like a database.
  ASSERT_GT(full.size(), 8192u);
  // Cut at the start, the middle and near the end: the last is only found by a full check.
  for (double kept : {0.1, 0.5, 0.99}) {
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "save.db";
    WriteBytes(path, full.substr(0, static_cast<size_t>(static_cast<double>(full.size()) * kept)));
    log_.Clear();

    SaveFile save(path, log_);
    // The first record may well lie in an intact part of the file, yet it must read as absent
    // because the file is refused as a whole.
    EXPECT_FALSE(save.LoadRecords("r0")) << kept;
    ASSERT_EQ(log_.entries().size(), 1u) << kept;
    const std::string& line = log_.entries()[0].message;
    // rfind with position 0 tests whether the line starts with this text. The reason that follows
    // depends on where the cut fell, so it is not compared.
    EXPECT_EQ(line.rfind("save file " + path.string() + " is not readable (", 0), 0u) << line;
    EXPECT_NE(line.find("); moved aside to " + path.string() + ".corrupt-1"), std::string::npos)
        << line;
    // SQLite's check can report several lines of findings, which must not break the log entry into
    // more than one line.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".corrupt-1")) << kept;
  }
}

TEST_F(SaveFileTest, PathThatCannotBeOpenedIsReportedOnceAndNeverThrows) {
  std::filesystem::create_directory(SavePath());  // a folder where the file should be
  SaveFile save(SavePath(), log_);
  EXPECT_FALSE(save.LoadInt("a"));
  // The failed open was already told by the load above, so the saves, the commit and the lookup
  // that follow must stay silent.
  save.Begin();
  save.SaveInt("a", 1);
  save.SaveFloat("b", 2.0f);
  save.Commit();
  EXPECT_FALSE(save.KeyExists("a"));
  ASSERT_EQ(log_.entries().size(), 1u);
  EXPECT_EQ(log_.Count(LogLevel::Error, "save file " + SavePath().string() + " cannot be opened ("),
            1)
      << log_.entries()[0].message;
  EXPECT_TRUE(std::filesystem::is_directory(SavePath())) << "nothing is moved or removed";
}

TEST_F(SaveFileTest, MovingAsideNeverOverwritesAnEarlierCopy) {
  // Takes the first two numbers, so the next free name is .corrupt-3.
  WriteBytes(Sibling(SavePath(), ".corrupt-1"), "first");
  WriteBytes(Sibling(SavePath(), ".corrupt-2"), "second");
  WriteBytes(SavePath(), "third, and not a database either");

  SaveFile save(SavePath(), log_);
  save.SaveInt("k", 1);  // a write finds the bad file just as a read does
  EXPECT_EQ(ReadBytes(Sibling(SavePath(), ".corrupt-1")), "first");
  EXPECT_EQ(ReadBytes(Sibling(SavePath(), ".corrupt-2")), "second");
  EXPECT_EQ(ReadBytes(Sibling(SavePath(), ".corrupt-3")), "third, and not a database either");
  EXPECT_EQ(log_.Count(LogLevel::Error, "moved aside to " + SavePath().string() + ".corrupt-3"), 1);
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_EQ(save.LoadInt("k"), 1);
}

TEST_F(SaveFileTest, JournalOfAnUnreadableFileLeavesWithIt) {
  // SQLite pairs a journal with a database by name. One left behind would sit beside the new
  // save.db created later.
  WriteBytes(SavePath(), std::string(4096, '\x7f'));
  // A journal SQLite does not play back (zero header), so it is still there to move.
  WriteBytes(Sibling(SavePath(), "-journal"), std::string(4096, '\0'));
  SaveFile save(SavePath(), log_);
  EXPECT_FALSE(save.KeyExists("k"));
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(Sibling(SavePath(), "-journal")));
  // The number goes before "-journal", so the moved pair still matches by name: save.db.corrupt-1
  // and save.db.corrupt-1-journal.
  EXPECT_EQ(std::filesystem::file_size(Sibling(SavePath(), ".corrupt-1-journal")), 4096u);
  save.SaveInt("k", 1);
  EXPECT_EQ(SaveFile(SavePath(), log_).LoadInt("k"), 1);
  EXPECT_EQ(ErrorCount(), 1);
}

// A child process writes a large capture and is killed in the middle of it; the save it
// started from must come back untouched.
TEST_F(SaveFileTest, ProcessKilledMidCaptureLeavesThePreviousSaveWhole) {
  constexpr int kOldKeys = 300;
  constexpr int kSignalAfter = 4000;  // ~4 MB of records: more than SQLite keeps in memory
  {
    SaveFile save(SavePath(), log_);
    save.Begin();
    for (int i = 0; i < kOldKeys; ++i) save.SaveInt("old" + std::to_string(i), i);
    save.Commit();
  }
  // The size of the committed save, to compare with during the capture and after recovery.
  const auto sizeBefore = std::filesystem::file_size(SavePath());

  // The child sends one byte through this pipe once it has written enough, and the parent's read
  // blocks until then, so no fixed waiting time is needed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    alarm(60);  // never outlive a parent that failed to kill it
    try {
      Log childLog;
      SaveFile save(SavePath(), childLog);
      save.Begin();
      const nlohmann::json record = nlohmann::json::array({{{"filler", std::string(1000, 'x')}}});
      for (int n = 0; n < 50000; ++n) {
        // Overwrites the old keys as well, old7 going from 7 to 1000007, so a partly applied save
        // would show as a wrong value and not only as extra keys.
        if (n < kOldKeys) save.SaveInt("old" + std::to_string(n), n + 1000000);
        save.SaveRecords("new" + std::to_string(n), record);
        // The loop goes on after the signal, so the kill arrives during further writes or in the
        // pause that follows.
        if (n == kSignalAfter) {
          const char byte = 'w';
          if (write(ready[1], &byte, 1) != 1) _exit(2);
        }
      }
      pause();  // still inside the transaction when the kill comes
    } catch (...) {
    }
    // Reached only if the kill did not come or something threw; the parent then sees a normal exit
    // and fails.
    _exit(1);
  }

  // While the parent held this end open, a child that died early would leave the read below
  // waiting forever. Once it is closed, the read returns 0 instead.
  close(ready[1]);
  char byte = 0;
  const ssize_t got = read(ready[0], &byte, 1);
  close(ready[0]);
  // Look at the files while the child is mid-capture, then kill it.
  const bool journalDuring = std::filesystem::exists(Sibling(SavePath(), "-journal"));
  const auto sizeDuring = std::filesystem::file_size(SavePath());
  // SIGKILL cannot be caught, so no destructor or rollback runs in the child and the files stay as
  // they were at that moment.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Checked only after waitpid, so the child is ended and collected even when this fails.
  ASSERT_EQ(got, 1) << "the child did not get far enough";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_TRUE(journalDuring);
  EXPECT_GT(sizeDuring, sizeBefore) << "the capture should have reached the file itself";
  // The journal holds the old content of the changed pages. The next connection that reads the
  // file plays it back.
  EXPECT_TRUE(std::filesystem::exists(Sibling(SavePath(), "-journal"))) << "a hot journal is left";

  SaveFile save(SavePath(), log_);
  for (int i = 0; i < kOldKeys; ++i) {
    ASSERT_EQ(save.LoadInt("old" + std::to_string(i)), i) << i;
  }
  // Samples the first two new records and the one written just before the signal.
  for (int n : {0, 1, kSignalAfter}) EXPECT_FALSE(save.KeyExists("new" + std::to_string(n))) << n;
  EXPECT_EQ(ErrorCount(), 0);
  // Playback also cuts the file back to its earlier length, so the pages added by the child are
  // gone.
  EXPECT_EQ(std::filesystem::file_size(SavePath()), sizeBefore);
  EXPECT_FALSE(std::filesystem::exists(Sibling(SavePath(), "-journal")));
}

}  // namespace
}  // namespace valdrek
