#pragma once
// ContentLibrary: loads scenes, templates (prefabs), assets and resources from the JSON
// files under the content folder, and serves as the engine's scene source.
//
// Files:
//   build.json              {"scenes": ["scenes/start.json", "scenes/game.json"]}
//   scenes/*.json           {"objects": [object, ...]}
//   prefabs/*.json, resources/**.json   {"object": object}
//   assets/**.json          {"type": "XPData", "fields": {...}}
// An object: {"name", "layer", "tag", "active", "position", "rotation", "scale",
//             "components": [{"type": "T", "enabled": true, "fields": {...}}],
//             "children": [object, ...], "prefab": "prefabs/x" (copy of a template whose
//             name, pose and component fields the entry may override)}.
// Any error — a missing or malformed file, an unknown type or field, a value of the wrong
// kind or out of range, a dangling reference, a path that leaves the content folder,
// objects nested deeper than kMaxHierarchyDepth levels — is one error line naming the
// file and the place in it, and the load fails as a whole.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/asset.h"
#include "engine/core/engine.h"

namespace valdrek {

class ContentLibrary : public EngineModule, public SceneSource {
 public:
  // The deepest a file's objects may nest (a root alone is one level), copies of
  // templates included.
  static constexpr int kMaxHierarchyDepth = 100;

  explicit ContentLibrary(Engine& engine);
  ~ContentLibrary() override;

  // Sets the content folder and reads its build list; false (and an error) when the list
  // is missing or malformed.
  bool SetRoot(const std::filesystem::path& root);
  const std::filesystem::path& root() const { return root_; }

  // SceneSource.
  bool Populate(int build_index, Scene& scene) override;
  std::string SceneName(int build_index) const override;
  int SceneCount() const override { return static_cast<int>(scenes_.size()); }
  int BuildIndexOf(const std::string& scene_name) const;
  // Appends a scene given as JSON (tests and tools); returns its build index.
  int AddScene(std::string name, nlohmann::json scene);

  // A template, loaded once: a detached hierarchy that never wakes. Null on error.
  GameObject* LoadPrefab(const std::string& path);
  Asset* LoadAsset(const std::string& path);
  template <class T>
  T* LoadAsset(const std::string& path) {
    return dynamic_cast<T*>(LoadAsset(path));
  }
  // "Levels/Level 7" names resources/Levels/Level 7.json. Null (no error line) when the
  // resource does not exist; an error line when it exists but cannot be loaded.
  GameObject* LoadResource(const std::string& resource_path);
  bool ResourceExists(const std::string& resource_path) const;
  // Registers a template built in code under a path, as if loaded from a file.
  GameObject& AddPrefab(const std::string& path, std::unique_ptr<GameObject> root);

  // Builds objects from JSON into the active scene (populate mode is the caller's).
  bool BuildObjects(const nlohmann::json& objects, const std::string& label, Scene& scene);

  // Loads that failed with an error line since the library was made.
  int failedLoads() const { return failed_loads_; }

 private:
  struct Prefab;
  class FileReader;
  class LoadScope;
  bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out);
  std::filesystem::path Resolve(const std::string& content_path) const;
  // Why a content path may not be read ("" when it may): it must stay inside the folder,
  // symbolic links included (ContentPathProblem).
  std::string PathProblem(const std::string& content_path) const;
  // The cache key of a content path ("prefabs/x" and "prefabs/x.json" are one file).
  static std::string Key(const std::string& content_path);
  bool IsLoading(const std::string& content_path) const;
  // The one error line of a failed load: logged by the outermost load, handed to the
  // caller's line when the load was nested in another (a scene naming a template).
  void Fail(const std::string& line);

  std::filesystem::path root_;
  struct SceneEntry {
    std::string name;
    std::string path;  // content path, or empty for scenes given as JSON
    nlohmann::json inline_json;
  };
  std::vector<SceneEntry> scenes_;
  std::map<std::string, std::unique_ptr<Prefab>> prefabs_;
  std::map<std::string, std::unique_ptr<Asset>> assets_;
  std::vector<std::string> loading_;  // files being loaded, to catch reference cycles
  int depth_ = 0;                     // loads in progress, outermost first
  std::string nested_error_;          // the failure of the last nested load
  int failed_loads_ = 0;
};

// Class-wide resource loading through the current engine's content library (null when
// the engine has none).
struct Resources {
  static GameObject* Load(const std::string& path);
};

}  // namespace valdrek
