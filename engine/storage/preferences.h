#pragma once
// Integer preference store in its own SQLite file; an absent entry reads 0.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/log/log.h"

namespace valdrek {

class Preferences {
 public:
  Preferences(std::filesystem::path path, Log& log);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(const std::string& key, int fallback = 0);
  void SetInt(const std::string& key, int value);  // written at once
  bool HasKey(const std::string& key);
  void DeleteKey(const std::string& key);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::filesystem::path path_;
};

}  // namespace valdrek
