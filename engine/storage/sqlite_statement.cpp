/*
 * Wraps one prepared statement and keeps the first prepare or bind error in status_. Later binds
 * then do nothing and Step returns that error, so a caller can bind freely and check only Step.
 * Columns may be read only after Step returned SQLITE_ROW.
 */
#include "engine/storage/sqlite_statement.h"

#include "engine/core/assert.h"

namespace valdrek {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
  VALDREK_ASSERT(db != nullptr);
  status_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  if (status_ == SQLITE_OK && stmt_ == nullptr) status_ = SQLITE_MISUSE;  // empty SQL text
}

SqliteStatement::~SqliteStatement() {
  // Finalising a null statement does nothing, so a failed prepare needs no special case.
  sqlite3_finalize(stmt_);
}

void SqliteStatement::BindText(int index, const std::string& value) {
  if (status_ != SQLITE_OK) return;
  // SQLITE_TRANSIENT makes SQLite copy the text, so `value` may be gone before Step runs.
  status_ = sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
}

void SqliteStatement::BindInt64(int index, int64_t value) {
  if (status_ != SQLITE_OK) return;
  status_ = sqlite3_bind_int64(stmt_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
  if (status_ != SQLITE_OK) return;
  status_ = sqlite3_bind_double(stmt_, index, value);
}

void SqliteStatement::BindNull(int index) {
  if (status_ != SQLITE_OK) return;
  status_ = sqlite3_bind_null(stmt_, index);
}

int SqliteStatement::Step() {
  if (status_ != SQLITE_OK) return status_;
  return sqlite3_step(stmt_);
}

std::optional<double> SqliteStatement::ColumnDouble(int column) const {
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_double(stmt_, column);
}

std::optional<int64_t> SqliteStatement::ColumnInt64(int column) const {
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int64(stmt_, column);
}

std::optional<std::string> SqliteStatement::ColumnText(int column) const {
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // The size is read after the text, since fetching the text may convert the value and change its
  // byte count.
  const int size = sqlite3_column_bytes(stmt_, column);
  return std::string(text, static_cast<size_t>(size));
}

}  // namespace valdrek
