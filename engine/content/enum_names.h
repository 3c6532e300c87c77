#pragma once
// Names of enum values as scene content writes them ("Vulcan", "WorldAxisAdd").
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace valdrek {

class EnumNames {
 public:
  static void Register(std::type_index type, std::vector<std::pair<std::string, int>> names);
  static std::optional<int> Find(std::type_index type, const std::string& name);
};

}  // namespace valdrek
