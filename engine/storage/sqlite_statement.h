#pragma once
// One prepared SQLite statement, finalised when it goes out of scope. Values are always
// bound as parameters, never pasted into the SQL text.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

namespace valdrek {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // SQLITE_OK when the statement was prepared; otherwise the error code.
  int status() const { return status_; }

  // Parameters count from 1. A failed bind makes the next Step() return its error.
  void BindText(int index, const std::string& value);
  void BindInt64(int index, int64_t value);
  void BindDouble(int index, double value);
  void BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();

  // Columns count from 0. SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
  // An SQL NULL reads as nullopt.
  std::optional<double> ColumnDouble(int column) const;
  std::optional<int64_t> ColumnInt64(int column) const;
  std::optional<std::string> ColumnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int status_ = SQLITE_OK;
};

}  // namespace valdrek
