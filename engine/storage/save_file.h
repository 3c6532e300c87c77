#pragma once
// The key-value save file, on SQLite. Typed values; one capture of every saveable is one
// transaction (Begin/Commit), so a crash mid-save leaves the previous save whole.
// A file that cannot be read is moved aside with one error line and play starts from
// defaults. A value that reads as damaged (another type than asked for, out of its type's
// range, a non-finite amount) reads as absent with one error line per key; before the
// first save after that, a copy of the file is kept beside it ("<name>.damaged-<N>", one per
// damaged file, written whole or not at all), so what the player had can still be
// recovered. A save that fails is one error line, and nothing of it is written.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/numbers/large_number.h"

namespace valdrek {

class SaveFile {
 public:
  SaveFile(std::filesystem::path path, Log& log);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  void SaveLargeNumber(const std::string& key, const LargeNumber& value);
  void SaveFloat(const std::string& key, float value);
  void SaveBool(const std::string& key, bool value);
  void SaveInt(const std::string& key, int value);
  void SaveIntList(const std::string& key, const std::vector<int>& value);
  // An array of plain records, each a JSON object of numbers/bools/strings.
  void SaveRecords(const std::string& key, const nlohmann::json& array);

  std::optional<LargeNumber> LoadLargeNumber(const std::string& key);
  std::optional<float> LoadFloat(const std::string& key);
  std::optional<bool> LoadBool(const std::string& key);
  std::optional<int> LoadInt(const std::string& key);
  std::optional<std::vector<int>> LoadIntList(const std::string& key);
  std::optional<nlohmann::json> LoadRecords(const std::string& key);

  // A value that reads well but is one the game never writes (a negative amount, a list
  // longer than the game makes): told once as damaged, like the values above, so the file
  // is copied before the next save. The caller reads it as absent. `what` completes
  // "key "<key>" holds ...".
  void ReportDamaged(const std::string& key, const std::string& what);

  bool KeyExists(const std::string& key);
  // Removes the file; the next save creates it anew.
  void DeleteFile();

  // Groups every save until Commit into one transaction. Nested calls are counted. The
  // outermost Commit returns whether the save is in the file (false after its one error
  // line).
  void Begin();
  bool Commit();

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::filesystem::path path_;
};

}  // namespace valdrek
