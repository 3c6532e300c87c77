/*
 * Keeps integers under text keys in an SQLite table. GetInt and HasKey share Impl::Read, while
 * SetInt and DeleteKey run their own statements on the same database. A failed step is reported
 * through db, and the caller gets the fallback or simply goes on.
 */
#include "engine/storage/preferences.h"

#include <climits>
#include <optional>
#include <utility>

#include "engine/storage/sqlite_database.h"
#include "engine/storage/sqlite_statement.h"

namespace valdrek {
namespace {

// "VDPF": marks the file as this game's preferences.
constexpr int32_t kPreferencesApplicationId = 0x56445046;
constexpr int32_t kPreferencesFormatVersion = 1;

// The column list and the CREATE statement describe the same table and must be changed together.
SqliteFormat PreferencesFormat() {
  return SqliteFormat{"preferences file",
                      kPreferencesApplicationId,
                      kPreferencesFormatVersion,
                      "prefs",
                      {{"key", "TEXT", true, true}, {"value", "INTEGER", true, false}},
                      "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL)"};
}

}  // namespace

struct Preferences::Impl {
  Impl(const std::filesystem::path& path, Log& log) : db(path, PreferencesFormat(), log) {}

  // The stored value of `key`; nullopt when absent or unreadable (the latter reported).
  std::optional<int64_t> Read(const std::string& key) {
    sqlite3* handle = db.Existing();
    if (handle == nullptr) return std::nullopt;
    SqliteStatement select(handle, "SELECT value FROM prefs WHERE key = ?1");
    select.BindText(1, key);
    const int rc = select.Step();
    // key is the primary key, so there is at most one row and no need to step again.
    if (rc == SQLITE_ROW) return select.ColumnInt64(0);
    if (rc != SQLITE_DONE) db.ReportFailure("could not read key \"" + key + "\"");
    return std::nullopt;
  }

  SqliteDatabase db;
};

// impl_ is declared before path_ in the class, so Impl reads path before it is moved from.
// Swapping the two members would break this.
Preferences::Preferences(std::filesystem::path path, Log& log)
    : impl_(std::make_unique<Impl>(path, log)), path_(std::move(path)) {}

Preferences::~Preferences() = default;

int Preferences::GetInt(const std::string& key, int fallback) {
  const std::optional<int64_t> stored = impl_->Read(key);
  if (!stored) return fallback;
  // SQLite integers have 64 bits. With a 32-bit int, a stored 3000000000 is above INT_MAX
  // (2147483647), so it is reported and read as the fallback instead of being cut down.
  if (*stored < INT_MIN || *stored > INT_MAX) {
    impl_->db.ReportProblem("key \"" + key + "\" holds " + std::to_string(*stored) +
                            ", outside the int range; read as " + std::to_string(fallback));
    return fallback;
  }
  return static_cast<int>(*stored);
}

void Preferences::SetInt(const std::string& key, int value) {
  sqlite3* handle = impl_->db.Writable();
  if (handle == nullptr) return;
  // The primary key lets one statement serve both cases: a new key is inserted, and an existing
  // one has its row replaced.
  SqliteStatement upsert(handle, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
  upsert.BindText(1, key);
  upsert.BindInt64(2, value);
  if (upsert.Step() != SQLITE_DONE) impl_->db.ReportFailure("could not save key \"" + key + "\"");
}

bool Preferences::HasKey(const std::string& key) {
  // Only presence counts: a value outside the int range gives true here, although GetInt returns
  // the fallback for it.
  return impl_->Read(key).has_value();
}

void Preferences::DeleteKey(const std::string& key) {
  sqlite3* handle = impl_->db.Existing();
  if (handle == nullptr) return;
  SqliteStatement remove(handle, "DELETE FROM prefs WHERE key = ?1");
  remove.BindText(1, key);
  // Deleting an absent key also ends in SQLITE_DONE, so it passes without a report.
  if (remove.Step() != SQLITE_DONE) {
    impl_->db.ReportFailure("could not delete key \"" + key + "\"");
  }
}

}  // namespace valdrek
