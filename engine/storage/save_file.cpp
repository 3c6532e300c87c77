#include "engine/storage/save_file.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/assert.h"
#include "engine/storage/file_copy.h"
#include "engine/storage/sqlite_database.h"
#include "engine/storage/sqlite_statement.h"

namespace valdrek {
namespace {

// "VDSV": marks the file as a save of this game.
constexpr int32_t kSaveApplicationId = 0x56445356;
constexpr int32_t kSaveFormatVersion = 1;
constexpr int kMaxCopyNumber = 100000;

// The type tags as stored in the `type` column; they also name the types in log lines.
constexpr const char kLargeNumberType[] = "large_number";
constexpr const char kFloatType[] = "float";
constexpr const char kBoolType[] = "bool";
constexpr const char kIntType[] = "int";
constexpr const char kIntListType[] = "int_list";
constexpr const char kRecordsType[] = "records";

// One value per row: `number` and `integer` hold scalars (a LargeNumber uses both, as
// mantissa and exponent); lists and records are JSON in `text`. `number` has no declared
// type on purpose: a REAL column would store -0.0 as the integer 0 and lose its sign.
SqliteFormat SaveFormat() {
  return SqliteFormat{
      "save file",
      kSaveApplicationId,
      kSaveFormatVersion,
      "entries",
      {{"key", "TEXT", true, true},
       {"type", "TEXT", true, false},
       {"number", "", false, false},
       {"integer", "INTEGER", false, false},
       {"text", "TEXT", false, false}},
      "CREATE TABLE entries(key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL, number, "
      "integer INTEGER, text TEXT)"};
}

struct Row {
  std::optional<double> number;
  std::optional<int64_t> integer;
  std::optional<std::string> text;
};

std::optional<int> ToInt(int64_t value) {
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::string Dump(const nlohmann::json& value) {
  // Replacing bad UTF-8 keeps a stray byte in a record from failing the whole save.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

struct SaveFile::Impl {
  explicit Impl(const std::filesystem::path& path, Log& log)
      : db(path, SaveFormat(), log), log(log) {}

  void Store(const std::string& key, const char* type, const Row& row) {
    // After the first failure the save is lost anyway: one line for it, not one per key.
    if (db.saveFailed()) return;
    if (db.depth() == 0) KeepDamagedCopy();
    sqlite3* handle = db.Writable();
    if (handle == nullptr) {
      db.FailSave(std::nullopt);  // the open has said why
      return;
    }
    SqliteStatement insert(handle,
                           "INSERT OR REPLACE INTO entries(key, type, number, integer, text) "
                           "VALUES(?1, ?2, ?3, ?4, ?5)");
    insert.BindText(1, key);
    insert.BindText(2, type);
    row.number ? insert.BindDouble(3, *row.number) : insert.BindNull(3);
    row.integer ? insert.BindInt64(4, *row.integer) : insert.BindNull(4);
    row.text ? insert.BindText(5, *row.text) : insert.BindNull(5);
    if (insert.Step() != SQLITE_DONE) {
      const std::string what = "could not save key \"" + key + "\"";
      if (db.depth() > 0) {
        db.FailSave(what + " (" + sqlite3_errmsg(handle) + ")");
      } else {
        db.ReportFailure(what);
      }
      return;
    }
    damaged_keys.erase(damaged_keys.lower_bound({key, ""}),
                       damaged_keys.lower_bound({key + '\0', ""}));
  }

  // The row of `key` when it holds a value of `type`; a value of another type is
  // reported and reads as absent.
  std::optional<Row> Fetch(const std::string& key, const char* type) {
    sqlite3* handle = db.Existing();
    if (handle == nullptr) return std::nullopt;
    SqliteStatement select(handle,
                           "SELECT type, number, integer, text FROM entries WHERE key = ?1");
    select.BindText(1, key);
    const int rc = select.Step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
      db.ReportFailure("could not read key \"" + key + "\"");
      return std::nullopt;
    }
    const std::string stored = select.ColumnText(0).value_or("");
    if (stored != type) {
      ReportOnce(key, "key \"" + key + "\" is stored as " + stored + ", asked as " + type +
                          "; read as absent");
      return std::nullopt;
    }
    const int numberType = select.ColumnType(1);
    const int integerType = select.ColumnType(2);
    if ((numberType != SQLITE_NULL && numberType != SQLITE_FLOAT && numberType != SQLITE_INTEGER) ||
        (integerType != SQLITE_NULL && integerType != SQLITE_INTEGER)) {
      ReportDamaged(key, type);
      return std::nullopt;
    }
    return Row{select.ColumnDouble(1), select.ColumnInt64(2), select.ColumnText(3)};
  }

  void ReportDamaged(const std::string& key, const char* type) {
    ReportOnce(key, "key \"" + key + "\" holds a damaged " + type + " value; read as absent");
  }

  // A damaged value is told once, however often it is read the same way (the game
  // restores some things twice), until a save replaces it.
  void ReportOnce(const std::string& key, const std::string& line) {
    holds_damage = true;
    if (damaged_keys.insert({key, line}).second) db.ReportProblem(line);
  }

  // Before the first write over a file with damaged values, a copy of it is kept: once per
  // damaged file, however many runs read it, and never a half-made one. A copy that cannot be
  // made is told and the save goes on: the damaged value is lost already, the run's progress
  // is not.
  void KeepDamagedCopy() {
    if (!holds_damage || copy_kept) return;
    copy_kept = true;
    std::error_code ec;
    if (!std::filesystem::exists(db.path(), ec)) return;
    std::error_code failure = std::make_error_code(std::errc::file_exists);
    for (int n = 1; n <= kMaxCopyNumber && failure == std::errc::file_exists; ++n) {
      std::filesystem::path target = db.path();
      target += ".damaged-" + std::to_string(n);
      if (std::filesystem::exists(target, ec)) {
        if (!SameBytes(db.path(), target)) continue;
        log.Info("save file " + db.path().string() +
                 " holds damaged values; a copy of it is kept at " + target.string());
        return;
      }
      failure = CopyWhole(db.path(), target);
      if (!failure) {
        log.Info("save file " + db.path().string() +
                 " holds damaged values; a copy of it is kept at " + target.string());
        return;
      }
    }
    db.ReportProblem(
        "holds damaged values, and no copy of it could be kept (" +
        (failure == std::errc::file_exists ? std::string("no free name") : failure.message()) +
        "); saving goes on without one");
  }

  std::optional<nlohmann::json> ParseArray(const std::string& key, const char* type) {
    const std::optional<Row> row = Fetch(key, type);
    if (!row) return std::nullopt;
    if (row->text) {
      nlohmann::json parsed = nlohmann::json::parse(*row->text, nullptr, false);
      if (parsed.is_array()) return parsed;
    }
    ReportDamaged(key, type);
    return std::nullopt;
  }

  SqliteDatabase db;
  Log& log;
  std::set<std::pair<std::string, std::string>> damaged_keys;  // key, its line
  bool holds_damage = false;
  bool copy_kept = false;
};

SaveFile::SaveFile(std::filesystem::path path, Log& log)
    : impl_(std::make_unique<Impl>(path, log)), path_(std::move(path)) {}

SaveFile::~SaveFile() = default;

void SaveFile::SaveLargeNumber(const std::string& key, const LargeNumber& value) {
  impl_->Store(key, kLargeNumberType, {value.mantissa(), value.exponent(), std::nullopt});
}

void SaveFile::SaveFloat(const std::string& key, float value) {
  // SQLite keeps NaN as NULL; LoadFloat turns that back into NaN.
  impl_->Store(key, kFloatType, {static_cast<double>(value), std::nullopt, std::nullopt});
}

void SaveFile::SaveBool(const std::string& key, bool value) {
  impl_->Store(key, kBoolType, {std::nullopt, value ? 1 : 0, std::nullopt});
}

void SaveFile::SaveInt(const std::string& key, int value) {
  impl_->Store(key, kIntType, {std::nullopt, value, std::nullopt});
}

void SaveFile::SaveIntList(const std::string& key, const std::vector<int>& value) {
  impl_->Store(key, kIntListType, {std::nullopt, std::nullopt, Dump(nlohmann::json(value))});
}

void SaveFile::SaveRecords(const std::string& key, const nlohmann::json& array) {
  VALDREK_ASSERT(array.is_array() && "SaveRecords takes a JSON array");
  impl_->Store(key, kRecordsType, {std::nullopt, std::nullopt, Dump(array)});
}

std::optional<LargeNumber> SaveFile::LoadLargeNumber(const std::string& key) {
  const std::optional<Row> row = impl_->Fetch(key, kLargeNumberType);
  if (!row) return std::nullopt;
  // The game never writes a non-finite mantissa or an exponent beyond the range; such a
  // value used to read silently as 0 or saturate.
  if (!row->number || !row->integer || !std::isfinite(*row->number) ||
      *row->integer > LargeNumber::kMaxExponent || *row->integer < -LargeNumber::kMaxExponent) {
    impl_->ReportDamaged(key, kLargeNumberType);
    return std::nullopt;
  }
  return LargeNumber::FromParts(*row->number, *row->integer);
}

std::optional<float> SaveFile::LoadFloat(const std::string& key) {
  const std::optional<Row> row = impl_->Fetch(key, kFloatType);
  if (!row) return std::nullopt;
  if (!row->number) return std::numeric_limits<float>::quiet_NaN();
  // Infinities are saved as such; a finite double beyond a float's range is not a float.
  if (std::isfinite(*row->number) && std::fabs(*row->number) > FLT_MAX) {
    impl_->ReportDamaged(key, kFloatType);
    return std::nullopt;
  }
  return static_cast<float>(*row->number);
}

std::optional<bool> SaveFile::LoadBool(const std::string& key) {
  const std::optional<Row> row = impl_->Fetch(key, kBoolType);
  if (!row) return std::nullopt;
  if (!row->integer || (*row->integer != 0 && *row->integer != 1)) {
    impl_->ReportDamaged(key, kBoolType);
    return std::nullopt;
  }
  return *row->integer == 1;
}

std::optional<int> SaveFile::LoadInt(const std::string& key) {
  const std::optional<Row> row = impl_->Fetch(key, kIntType);
  if (!row) return std::nullopt;
  const std::optional<int> value = row->integer ? ToInt(*row->integer) : std::nullopt;
  if (!value) impl_->ReportDamaged(key, kIntType);
  return value;
}

std::optional<std::vector<int>> SaveFile::LoadIntList(const std::string& key) {
  const std::optional<nlohmann::json> array = impl_->ParseArray(key, kIntListType);
  if (!array) return std::nullopt;
  std::vector<int> result;
  result.reserve(array->size());
  for (const nlohmann::json& item : *array) {
    std::optional<int> value;
    if (item.is_number_unsigned()) {
      const auto raw = item.get<uint64_t>();
      if (raw <= static_cast<uint64_t>(INT_MAX)) value = static_cast<int>(raw);
    } else if (item.is_number_integer()) {
      value = ToInt(item.get<int64_t>());
    }
    if (!value) {
      impl_->ReportDamaged(key, kIntListType);
      return std::nullopt;
    }
    result.push_back(*value);
  }
  return result;
}

std::optional<nlohmann::json> SaveFile::LoadRecords(const std::string& key) {
  return impl_->ParseArray(key, kRecordsType);
}

void SaveFile::ReportDamaged(const std::string& key, const std::string& what) {
  impl_->ReportOnce(key, "key \"" + key + "\" holds " + what + "; read as absent");
}

bool SaveFile::KeyExists(const std::string& key) {
  sqlite3* handle = impl_->db.Existing();
  if (handle == nullptr) return false;
  SqliteStatement select(handle, "SELECT 1 FROM entries WHERE key = ?1");
  select.BindText(1, key);
  const int rc = select.Step();
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) impl_->db.ReportFailure("could not look up key \"" + key + "\"");
  return false;
}

void SaveFile::DeleteFile() {
  impl_->db.Remove();
}

void SaveFile::Begin() {
  if (impl_->db.depth() == 0) impl_->KeepDamagedCopy();
  impl_->db.Begin();
}

bool SaveFile::Commit() {
  return impl_->db.Commit();
}

}  // namespace valdrek
