#pragma once
// A SQLite file of one known format, opened on first use. Reading never creates the file;
// the first write does. A file that is not of the format (not SQLite, damaged, another
// program's database, a table of another shape) is moved aside to "<name>.corrupt-<N>"
// with one error line, and the store carries on as if there were no file.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace valdrek {

// One column as the table must declare it.
struct SqliteColumn {
  std::string name;
  std::string type;
  bool notNull = false;
  bool primaryKey = false;
};

// What a file of one kind looks like.
struct SqliteFormat {
  std::string label;      // starts every log line, e.g. "save file"
  int32_t applicationId;  // stamped into the file header
  int32_t version;        // stamped as the user version
  std::string table;      // the one table
  std::vector<SqliteColumn> columns;
  std::string createTable;  // CREATE TABLE statement matching `columns`
};

class SqliteDatabase {
 public:
  SqliteDatabase(std::filesystem::path path, SqliteFormat format, Log& log);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // The connection when the file exists and is usable, else nullptr. Never creates the file.
  sqlite3* Existing();
  // The connection, creating the file when it is missing; nullptr when it cannot be used
  // (already reported).
  sqlite3* Writable();

  // Everything written between the outermost Begin and its Commit is one transaction.
  // A save that fails anywhere is rolled back whole at the outermost Commit, which then
  // reports it in one line and returns false; true once the save is in the file.
  void Begin();
  bool Commit();
  int depth() const { return depth_; }
  // Inside Begin/Commit: the save has failed; `line` is what the Commit reports (nothing
  // when the cause was reported already). The first failure of a save is the one told.
  void FailSave(std::optional<std::string> line);
  bool saveFailed() const { return save_failed_; }

  // Closes and removes the file with its journal siblings. Not inside Begin/Commit.
  void Remove();

  // Error line "<label> <path>: <what> (<SQLite message>)".
  void ReportFailure(const std::string& what);
  // Error line "<label> <path>: <what>".
  void ReportProblem(const std::string& what);

  const std::filesystem::path& path() const { return path_; }

 private:
  enum class State { Closed, Open, Unusable };

  // Opens and checks the file; on success the state is Open.
  void Open(bool create);
  // Nullopt when the open file is of the format (an empty database gets the table);
  // otherwise what is wrong. `damaged` tells a bad file from a passing failure (busy,
  // I/O), which must not cost the player their file.
  std::optional<std::string> Check(bool& damaged);
  // Nullopt on success, else what failed.
  std::optional<std::string> CreateTable();
  void MoveAside(const std::string& problem);
  void Close();
  void BeginTransaction();
  void WriteError(const std::string& line);

  std::filesystem::path path_;
  SqliteFormat format_;
  Log& log_;
  sqlite3* db_ = nullptr;
  State state_ = State::Closed;
  int depth_ = 0;
  bool save_failed_ = false;
  std::optional<std::string> failure_line_;
};

}  // namespace valdrek
