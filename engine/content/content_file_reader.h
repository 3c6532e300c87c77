#pragma once
// ContentLibrary's reader of one content file (private to engine/content).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_library.h"
#include "engine/content/content_reader.h"
#include "engine/core/type_registry.h"

namespace valdrek {

struct ContentLibrary::Prefab {
  std::unique_ptr<GameObject> root;
  std::vector<std::unique_ptr<GameObject>> descendants;
};

// Reads the objects of one file: pass one builds objects and components, pass two loads
// the fields, so references may point at objects defined later in the file.
class ContentLibrary::FileReader : public ContentReader {
 public:
  FileReader(ContentLibrary& lib, std::string label) : lib_(lib), label_(std::move(label)) {}

  GameObject* ResolveObject(const std::string& path) override;
  Asset* ResolveAsset(const std::string& path) override;
  void Error(const std::string& message) override;
  void Push(const std::string& segment) override { stack_.push_back(segment); }
  void Pop() override { stack_.pop_back(); }

  // Pass one for one object entry, `depth` levels below the file's top. Its descendants
  // are appended to `made_desc` in hierarchy order (each parent before its children),
  // which becomes the scene order.
  std::unique_ptr<GameObject> Build(const nlohmann::json& entry,
                                    std::vector<std::unique_ptr<GameObject>>& made_desc,
                                    int depth = 1);
  // Loads the given field values (none when `fields` is null), then validates.
  void LoadFields(Object& object, const TypeInfo& type, const nlohmann::json* fields);
  // Pass two: the fields of every component built in pass one.
  void LoadPendingFields();

  bool ok() const { return errors_.empty(); }
  // The first error is the load's one line; later ones mostly follow from it.
  void Report() const;
  std::vector<GameObject*> roots_;

 private:
  struct PendingFields {
    Object* object;
    const TypeInfo* type;
    const nlohmann::json* fields;
    std::string place;
  };

  // A template named from this file; null with an error when it cannot be loaded.
  GameObject* LoadNestedPrefab(const std::string& path, const std::string& problem);
  // The nested load's own line, appended so the one line says both where and why.
  std::string Cause() const;
  std::string Place() const;
  void LoadEntryKey(GameObject& go, const std::string& key, const nlohmann::json& value);
  void AddComponentEntry(GameObject& go, const nlohmann::json& c,
                         std::vector<Component*>& inherited);

  ContentLibrary& lib_;
  std::string label_;
  std::vector<std::string> stack_;
  std::vector<std::string> errors_;
  std::vector<PendingFields> pending_;
};

}  // namespace valdrek
