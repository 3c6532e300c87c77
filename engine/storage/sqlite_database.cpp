/*
 * Opens one SQLite file on demand, checks its format, and groups nested saves into one
 * transaction. Existing and Writable go through Open, which runs Check and leaves the state Open,
 * leaves it Unusable, or moves a bad file aside and leaves it Closed so a new file can be created.
 * The transaction starts in Begin when the file is already open, otherwise at the end of Open. A
 * failure during a save is only noted by FailSave; the outermost Commit rolls back and reports it.
 */
#include "engine/storage/sqlite_database.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/assert.h"
#include "engine/storage/file_copy.h"
#include "engine/storage/sqlite_statement.h"

namespace valdrek {
namespace {

// Long enough to ride out another process finishing its save, short enough not to hang.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kMaxAsideNumber = 100000;
// Journal files that belong to the database; they travel with it when it is moved aside.
constexpr const char* kMovedSiblings[] = {"-journal", "-wal"};
// "-shm" is only an index that SQLite rebuilds from the "-wal" file, so it is deleted where the
// other two are moved.
constexpr const char* kAllSiblings[] = {"-journal", "-wal", "-shm"};

// SQLite's integrity report spans lines; the log takes one line per problem.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

bool IsDamage(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff gives 11, SQLITE_CORRUPT. Busy and I/O errors give false, so the file stays in place.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path result = path;
  // += appends without a separator, giving "a.db-wal"; /= would name an entry inside a directory
  // "a.db".
  result += suffix;
  return result;
}

bool AnyExists(const std::filesystem::path& path) {
  std::error_code ec;
  // A name that cannot be examined counts as taken, so it is skipped rather than risked.
  if (std::filesystem::exists(path, ec) || ec) return true;
  for (const char* suffix : kMovedSiblings) {
    if (std::filesystem::exists(WithSuffix(path, suffix), ec) || ec) return true;
  }
  return false;
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path path, SqliteFormat format, Log& log)
    : path_(std::move(path)), format_(std::move(format)), log_(log) {}

SqliteDatabase::~SqliteDatabase() {
  Close();
}

// Unusable lasts until Remove resets it, so a file that failed once is neither retried nor
// reported on each call.
sqlite3* SqliteDatabase::Existing() {
  if (state_ == State::Open) return db_;
  if (state_ == State::Unusable) return nullptr;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return nullptr;
  Open(false);
  return state_ == State::Open ? db_ : nullptr;
}

sqlite3* SqliteDatabase::Writable() {
  // For a damaged file, Existing moves it aside and leaves the state Closed, so the Open below
  // creates its replacement within the same call.
  if (sqlite3* db = Existing()) return db;
  if (state_ == State::Unusable) return nullptr;
  Open(true);
  return state_ == State::Open ? db_ : nullptr;
}

void SqliteDatabase::Begin() {
  // Counted before the file is opened, because Open starts the transaction only when depth_ is
  // above 0.
  ++depth_;
  if (depth_ != 1) return;
  if (state_ == State::Open) {
    BeginTransaction();
  } else {
    Existing();  // opening inside Begin starts the transaction
  }
}

bool SqliteDatabase::Commit() {
  VALDREK_ASSERT(depth_ > 0 && "Commit without Begin");
  if (depth_ <= 0) return false;
  // An inner Commit writes nothing; its true means only that no failure has been noted so far.
  if (--depth_ != 0) return !save_failed_;
  if (save_failed_) {
    save_failed_ = false;
    // Nothing of a failed save is kept: the previous save stays whole.
    if (db_ != nullptr && !sqlite3_get_autocommit(db_))
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (failure_line_) ReportProblem(*failure_line_ + "; nothing of this save is written");
    failure_line_.reset();
    return false;
  }
  // Nothing is open to commit. A null from Writable does not fail the save by itself; the caller
  // must have called FailSave for this Commit to return false.
  if (db_ == nullptr || sqlite3_get_autocommit(db_)) return true;
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Reported before the ROLLBACK, which would replace the message of the failed COMMIT.
    ReportFailure("could not finish the save; it is lost and the previous one is kept");
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

void SqliteDatabase::FailSave(std::optional<std::string> line) {
  if (depth_ <= 0 || save_failed_) return;
  save_failed_ = true;
  failure_line_ = std::move(line);
}

void SqliteDatabase::Remove() {
  VALDREK_ASSERT(depth_ == 0 && "Remove inside Begin/Commit");
  Close();
  // Close leaves Unusable as it is, so the state is reset here to let the next write start afresh.
  state_ = State::Closed;
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  if (ec) ReportProblem("could not be deleted (" + ec.message() + ")");
  for (const char* suffix : kAllSiblings) {
    std::error_code sibling;
    std::filesystem::remove(WithSuffix(path_, suffix), sibling);
  }
}

void SqliteDatabase::ReportFailure(const std::string& what) {
  const char* reason = db_ != nullptr ? sqlite3_errmsg(db_) : "the file is not open";
  ReportProblem(what + " (" + reason + ")");
}

void SqliteDatabase::ReportProblem(const std::string& what) {
  WriteError(format_.label + " " + path_.string() + ": " + what);
}

void SqliteDatabase::WriteError(const std::string& line) {
  log_.Error(OneLine(line));
}

void SqliteDatabase::Open(bool create) {
  VALDREK_ASSERT(db_ == nullptr);
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // Copied into a string because the message belongs to the connection that Close releases. A
    // failed open usually still yields a handle, which must be closed too.
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    std::error_code ec;
    if (!create && !std::filesystem::exists(path_, ec)) return;  // gone meanwhile: absent
    WriteError(format_.label + " " + path_.string() + " cannot be opened (" + reason +
               "); nothing is saved to it");
    state_ = State::Unusable;
    return;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  bool damaged = false;
  const std::optional<std::string> problem = Check(damaged);
  if (!problem) {
    state_ = State::Open;
    // CreateTable has already committed its own transaction, so this one does not nest, and
    // rolling back a first save still leaves a valid empty table.
    if (depth_ > 0) BeginTransaction();
    return;
  }
  Close();
  if (damaged) {
    MoveAside(*problem);
  } else {
    WriteError(format_.label + " " + path_.string() + " cannot be opened (" + *problem +
               "); nothing is saved to it");
    state_ = State::Unusable;
  }
}

// Goes from the file header to the table's shape to the page check. `damaged` stays false until
// the file is known to hold something; from then on a mismatch counts as damage, while a failed
// query is judged by its error code.
std::optional<std::string> SqliteDatabase::Check(bool& damaged) {
  damaged = false;
  std::optional<std::string> failure;
  // Runs a one-value query; on failure records why and returns nullopt.
  auto single = [&](const char* sql) -> std::optional<int64_t> {
    // SQLite reads the file only at the first query, so a file that is not a database is noticed
    // here, not in Open.
    SqliteStatement query(db_, sql);
    const int rc = query.status() == SQLITE_OK ? query.Step() : query.status();
    if (rc != SQLITE_ROW) {
      damaged = IsDamage(rc);
      failure = sqlite3_errmsg(db_);
      return std::nullopt;
    }
    return query.ColumnInt64(0).value_or(0);
  };

  const std::optional<int64_t> applicationId = single("PRAGMA application_id");
  if (!applicationId) return failure;
  const std::optional<int64_t> version = single("PRAGMA user_version");
  if (!version) return failure;
  const std::optional<int64_t> objects = single("SELECT count(*) FROM sqlite_master");
  if (!objects) return failure;

  // All three must be 0: another program's database may have id 0 and version 0, but one table
  // makes the count 1 and it is not taken over.
  if (*applicationId == 0 && *version == 0 && *objects == 0) {
    // A new or zero-length file: nothing to lose, so it becomes ours.
    return CreateTable();
  }
  damaged = true;
  if (*applicationId != format_.applicationId) {
    return "a database of another kind, application id " + std::to_string(*applicationId);
  }
  if (*version != format_.version) {
    return "format version " + std::to_string(*version) + ", expected " +
           std::to_string(format_.version);
  }

  std::vector<SqliteColumn> found;
  {
    SqliteStatement columns(db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
    columns.BindText(1, format_.table);
    int rc;
    while ((rc = columns.Step()) == SQLITE_ROW) {
      found.push_back({columns.ColumnText(0).value_or(""), columns.ColumnText(1).value_or(""),
                       columns.ColumnInt64(2).value_or(0) != 0,
                       columns.ColumnInt64(3).value_or(0) != 0});
    }
    if (rc != SQLITE_DONE) {
      damaged = IsDamage(rc);
      return std::string(sqlite3_errmsg(db_));
    }
  }
  // Equal sizes keep the index valid in both lists. Column order and the case of names matter;
  // "integer" and "INTEGER" match as types.
  bool sameShape = found.size() == format_.columns.size();
  for (size_t i = 0; sameShape && i < found.size(); ++i) {
    const SqliteColumn& want = format_.columns[i];
    const SqliteColumn& have = found[i];
    sameShape = want.name == have.name &&
                sqlite3_stricmp(want.type.c_str(), have.type.c_str()) == 0 &&
                want.notNull == have.notNull && want.primaryKey == have.primaryKey;
  }
  if (!sameShape) {
    if (found.empty()) return "it has no table " + format_.table;
    return "table " + format_.table + " has another shape";
  }

  SqliteStatement integrity(db_, "PRAGMA quick_check(1)");
  const int rc = integrity.status() == SQLITE_OK ? integrity.Step() : integrity.status();
  if (rc != SQLITE_ROW) {
    damaged = IsDamage(rc);
    return std::string(sqlite3_errmsg(db_));
  }
  const std::string verdict = integrity.ColumnText(0).value_or("");
  if (verdict != "ok") return "damaged: " + verdict;
  return std::nullopt;
}

std::optional<std::string> SqliteDatabase::CreateTable() {
  // Table, id and version are committed together, so a crash leaves either an empty file, which
  // Check accepts as new, or a complete one.
  const std::string sql = "BEGIN IMMEDIATE;" + format_.createTable +
                          ";PRAGMA application_id=" + std::to_string(format_.applicationId) +
                          ";PRAGMA user_version=" + std::to_string(format_.version) + ";COMMIT;";
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
  std::string problem = std::string("could not write a new table (") + sqlite3_errmsg(db_) + ")";
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return problem;
}

void SqliteDatabase::MoveAside(const std::string& problem) {
  const std::string head =
      format_.label + " " + path_.string() + " is not readable (" + problem + ")";
  std::filesystem::path target;
  // Starting at EEXIST lets the loop run, and it remains when all names are taken. If ".corrupt-1"
  // exists, n = 2 is tried; a rename that finds its name just taken moves on to the next number,
  // and any other error stops the search.
  int error = EEXIST;
  for (int n = 1; n <= kMaxAsideNumber && error == EEXIST; ++n) {
    target = WithSuffix(path_, (".corrupt-" + std::to_string(n)).c_str());
    if (AnyExists(target)) continue;
    error = RenameNoReplace(path_, target);
  }
  if (error != 0) {
    const std::string reason = error == EEXIST ? "no free name" : std::strerror(error);
    WriteError(head + "; it could not be moved aside (" + reason +
               "), so it is left as it is and nothing is saved to it");
    state_ = State::Unusable;
    return;
  }
  // A leftover journal must never be played back into the new file.
  for (const char* suffix : kMovedSiblings) {
    // The suffix follows the new name, as in "a.db.corrupt-2-wal", where SQLite looks for it when
    // the moved file is opened.
    const std::filesystem::path sibling = WithSuffix(path_, suffix);
    std::error_code ec;
    if (std::filesystem::exists(sibling, ec)) RenameNoReplace(sibling, WithSuffix(target, suffix));
  }
  std::error_code ec;
  std::filesystem::remove(WithSuffix(path_, "-shm"), ec);
  WriteError(head + "; moved aside to " + target.string());
  state_ = State::Closed;
}

void SqliteDatabase::Close() {
  if (db_ == nullptr) return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  if (state_ == State::Open) state_ = State::Closed;
}

void SqliteDatabase::BeginTransaction() {
  // IMMEDIATE takes the write lock now, so a busy file fails the save at its start, after the
  // timeout, instead of at some later write.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Values written one by one would not be one save; the save fails as a whole.
    FailSave("could not start the save (" + std::string(sqlite3_errmsg(db_)) + ")");
  }
}

}  // namespace valdrek
