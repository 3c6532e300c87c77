/*
 * Turns JSON files under a root folder into scenes, templates and assets. SetRoot fills the scene
 * list, and Populate later builds one scene's objects from its file or from JSON held in memory.
 * Templates and assets load when first asked for and are kept under their path without .json, so
 * later requests share one object. Loads can nest: depth_ tells Fail whether to log a failure or
 * keep it for the outer load, and loading_ catches files that refer to themselves.
 */
#include "engine/content/content_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/content_file_reader.h"
#include "engine/content/content_path.h"
#include "engine/core/type_registry.h"

namespace valdrek {

namespace fs = std::filesystem;
using nlohmann::json;

// Counts a load in progress, so a nested load's failure becomes part of its caller's line.
class ContentLibrary::LoadScope {
 public:
  explicit LoadScope(ContentLibrary& lib) : lib_(lib) { ++lib_.depth_; }
  ~LoadScope() { --lib_.depth_; }
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;

 private:
  ContentLibrary& lib_;
};

namespace {

// Marks a file as being loaded for as long as the guard lives, so a reference cycle is
// caught and an error thrown mid-load leaves no file marked.
class LoadingMark {
 public:
  LoadingMark(std::vector<std::string>& loading, std::string key) : loading_(loading) {
    loading_.push_back(std::move(key));
  }
  // Removes the last entry, so marks must end in the reverse order of their start; nested loads on
  // the call stack do this by themselves.
  ~LoadingMark() { loading_.pop_back(); }
  LoadingMark(const LoadingMark&) = delete;
  LoadingMark& operator=(const LoadingMark&) = delete;

 private:
  std::vector<std::string>& loading_;
};

}  // namespace

ContentLibrary::ContentLibrary(Engine& engine) : EngineModule(engine) {
  engine.SetSceneSource(this);
}

ContentLibrary::~ContentLibrary() {
  // Another source may have been set since construction, and that one must stay.
  if (engine().sceneSource() == this) engine().SetSceneSource(nullptr);
}

fs::path ContentLibrary::Resolve(const std::string& content_path) const {
  fs::path p = root_ / content_path;
  // The suffix is added, not swapped in, so a dotted name survives: ships/mk.2 becomes
  // ships/mk.2.json, while ships/a.json stays as it is.
  if (p.extension() != ".json") p += ".json";
  return p;
}

std::string ContentLibrary::PathProblem(const std::string& content_path) const {
  return ContentPathProblem(root_, content_path, Resolve(content_path));
}

std::string ContentLibrary::Key(const std::string& content_path) {
  const std::string ext = ".json";
  // Both spellings share one cache entry: ships/a.json and ships/a give ships/a. The strict size
  // test leaves a bare .json alone instead of making an empty key.
  if (content_path.size() > ext.size() &&
      content_path.compare(content_path.size() - ext.size(), ext.size(), ext) == 0)
    return content_path.substr(0, content_path.size() - ext.size());
  return content_path;
}

bool ContentLibrary::IsLoading(const std::string& content_path) const {
  const std::string key = Key(content_path);
  return std::find(loading_.begin(), loading_.end(), key) != loading_.end();
}

void ContentLibrary::Fail(const std::string& line) {
  // A scene's objects load at depth 1, so a template they name loads at depth 2 and its failure is
  // only stored for the outer load's line. At depth 0 or 1 there is no outer load, so the line is
  // logged and counted.
  if (depth_ > 1) {
    nested_error_ = line;
  } else {
    ++failed_loads_;
    engine().log().Error(line);
  }
}

bool ContentLibrary::ReadJsonFile(const fs::path& file, json& out) {
  std::error_code ec;
  // On some platforms a directory opens as a stream without failing and would then be reported as
  // malformed JSON, so it is refused first.
  if (fs::is_directory(file, ec)) {
    Fail(file.string() + ": cannot open the file");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Fail(file.string() + ": cannot open the file");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    out = json::parse(ss.str());
  } catch (const json::exception& e) {
    // The parser's message carries the line and column (or the number that overflowed).
    Fail(file.string() + ": malformed JSON: " + e.what());
    return false;
  }
  return true;
}

bool ContentLibrary::SetRoot(const fs::path& root) {
  root_ = root;
  // Drops every scene, those from AddScene too, so in-memory scenes have to be added after this
  // call.
  scenes_.clear();
  json build;
  const fs::path file = root_ / "build.json";
  if (!ReadJsonFile(file, build)) return false;
  if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array()) {
    Fail(file.string() + ": expected {\"scenes\": [paths]}");
    return false;
  }
  for (const auto& s : build["scenes"]) {
    if (!s.is_string()) {
      Fail(file.string() + ": scenes: expected scene paths");
      return false;
    }
    const std::string path = s.get<std::string>();
    if (const std::string problem = PathProblem(path); !problem.empty()) {
      Fail(file.string() + ": scene path '" + path + "' " + problem);
      scenes_.clear();
      return false;
    }
    scenes_.push_back({fs::path(path).stem().string(), path, {}});
  }
  return true;
}

std::string ContentLibrary::SceneName(int build_index) const {
  if (build_index < 0 || build_index >= SceneCount()) return {};
  return scenes_[static_cast<size_t>(build_index)].name;
}

int ContentLibrary::BuildIndexOf(const std::string& scene_name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == scene_name) return static_cast<int>(i);
  return -1;
}

int ContentLibrary::AddScene(std::string name, json scene) {
  // The empty path tells Populate to use the JSON held here instead of reading a file.
  scenes_.push_back({std::move(name), {}, std::move(scene)});
  return SceneCount() - 1;
}

bool ContentLibrary::Populate(int build_index, Scene& scene) {
  // A bad index, such as the -1 of BuildIndexOf, fails without a log line.
  if (build_index < 0 || build_index >= SceneCount()) return false;
  const SceneEntry& entry = scenes_[static_cast<size_t>(build_index)];
  // Read in place, not copied: a copy of a deeply nested document recurses.
  json read;
  // This points into scenes_, which must not grow or be cleared while the objects are being read.
  const json* doc = &entry.inline_json;
  std::string label = entry.name;
  if (!entry.path.empty()) {
    const fs::path file = Resolve(entry.path);
    label = file.string();
    if (!ReadJsonFile(file, read)) return false;
    doc = &read;
  }
  if (!doc->is_object() || !doc->contains("objects")) {
    Fail(label + ": expected {\"objects\": [...]}");
    return false;
  }
  return BuildObjects((*doc)["objects"], label, scene);
}

bool ContentLibrary::BuildObjects(const json& objects, const std::string& label, Scene& scene) {
  (void)scene;  // objects join the engine's active scene, which is `scene` while populating
  LoadScope scope(*this);
  FileReader reader(*this, label);
  if (!objects.is_array()) {
    reader.Error("objects: expected a list");
    reader.Report();
    return false;
  }
  // Finished families wait here and join the engine only when the whole file has loaded, so a
  // failed scene adds no objects.
  std::vector<std::pair<std::unique_ptr<GameObject>, std::vector<std::unique_ptr<GameObject>>>>
      built;
  try {
    for (size_t i = 0; i < objects.size(); ++i) {
      reader.Push("objects[" + std::to_string(i) + "]");
      std::vector<std::unique_ptr<GameObject>> desc;
      auto root = reader.Build(objects[i], desc);
      if (root) {
        reader.roots_.push_back(root.get());
        built.emplace_back(std::move(root), std::move(desc));
      }
      reader.Pop();
    }
    // Pending fields point into the JSON document, so it must still be alive here.
    reader.LoadPendingFields();
  } catch (const std::exception& e) {
    reader.Error(std::string("unreadable content: ") + e.what());
  }
  if (!reader.ok()) {
    reader.Report();
    return false;
  }
  for (auto& [root, desc] : built) engine().AdoptFamily(std::move(root), std::move(desc));
  return true;
}

// The library owns the template, and every caller gets the same object. A failed load is not
// cached, so the next request reads the file again.
GameObject* ContentLibrary::LoadPrefab(const std::string& path) {
  const std::string key = Key(path);
  // Looked up before the path is checked, so a template put in by AddPrefab needs no file.
  if (auto it = prefabs_.find(key); it != prefabs_.end()) return it->second->root.get();
  LoadScope scope(*this);
  if (const std::string problem = PathProblem(path); !problem.empty()) {
    Fail(root_.string() + ": template path '" + path + "' " + problem);
    return nullptr;
  }
  const fs::path file = Resolve(path);
  // The cache is filled only at the end of a load, so a template that names itself gets past the
  // lookup above and has to be caught here.
  if (IsLoading(key)) {
    Fail(file.string() + ": the template refers to itself");
    return nullptr;
  }
  if (!fs::exists(file)) {
    Fail(file.string() + ": no such template");
    return nullptr;
  }
  json doc;
  if (!ReadJsonFile(file, doc)) return nullptr;
  if (!doc.is_object() || !doc.contains("object")) {
    Fail(file.string() + ": expected {\"object\": {...}}");
    return nullptr;
  }
  FileReader reader(*this, file.string());
  auto prefab = std::make_unique<Prefab>();
  try {
    // Covers both passes, because a reference back to this file can also turn up while fields
    // load.
    LoadingMark mark(loading_, key);
    reader.Push("object");
    prefab->root = reader.Build(doc["object"], prefab->descendants);
    reader.Pop();
    if (prefab->root) reader.roots_.push_back(prefab->root.get());
    reader.LoadPendingFields();
  } catch (const std::exception& e) {
    reader.Error(std::string("unreadable content: ") + e.what());
  }
  if (!reader.ok() || !prefab->root) {
    reader.Report();
    return nullptr;
  }
  GameObject* root = prefab->root.get();
  prefabs_[key] = std::move(prefab);
  return root;
}

// Takes ownership of root, which must not be null. Adding under a key already in use destroys the
// template held there, so earlier pointers to it dangle.
GameObject& ContentLibrary::AddPrefab(const std::string& path, std::unique_ptr<GameObject> root) {
  auto prefab = std::make_unique<Prefab>();
  prefab->root = std::move(root);
  GameObject& ref = *prefab->root;
  prefabs_[Key(path)] = std::move(prefab);
  return ref;
}

Asset* ContentLibrary::LoadAsset(const std::string& path) {
  const std::string key = Key(path);
  if (auto it = assets_.find(key); it != assets_.end()) return it->second.get();
  LoadScope scope(*this);
  if (const std::string problem = PathProblem(path); !problem.empty()) {
    Fail(root_.string() + ": asset path '" + path + "' " + problem);
    return nullptr;
  }
  const fs::path file = Resolve(path);
  if (IsLoading(key)) {
    Fail(file.string() + ": the asset refers to itself");
    return nullptr;
  }
  json doc;
  if (!ReadJsonFile(file, doc)) return nullptr;
  FileReader reader(*this, file.string());
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
    reader.Error("expected {\"type\": name, \"fields\": {...}}");
    reader.Report();
    return nullptr;
  }
  const TypeInfo* type = TypeRegistry::Get().Find(doc["type"].get<std::string>());
  // Passing this check is what allows the static cast of the new object to Asset below.
  if (type == nullptr || type->kind != TypeKind::Asset) {
    reader.Error("unknown asset type '" + doc["type"].get<std::string>() + "'");
    reader.Report();
    return nullptr;
  }
  // Unknown keys do not end the load here: they are recorded, the fields are still read, and the
  // ok test below then rejects the asset.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "type" || it.key() == "fields") continue;
    reader.Push(it.key());
    reader.Error("unknown key of an asset file");
    reader.Pop();
  }
  std::unique_ptr<Object> obj = type->create_asset();
  std::unique_ptr<Asset> asset(static_cast<Asset*>(obj.release()));
  asset->set_name(file.stem().string());
  reader.Push("fields");
  try {
    LoadingMark mark(loading_, key);
    reader.LoadFields(*asset, *type, doc.contains("fields") ? &doc["fields"] : nullptr);
  } catch (const std::exception& e) {
    reader.Error(std::string("unreadable content: ") + e.what());
  }
  reader.Pop();
  if (!reader.ok()) {
    reader.Report();
    return nullptr;
  }
  Asset* ref = asset.get();
  assets_[key] = std::move(asset);
  return ref;
}

bool ContentLibrary::ResourceExists(const std::string& resource_path) const {
  if (!PathProblem("resources/" + resource_path).empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(Resolve("resources/" + resource_path), ec);
}

GameObject* ContentLibrary::LoadResource(const std::string& resource_path) {
  const std::string path = "resources/" + resource_path;
  // A path out of the folder is refused by LoadPrefab with its error line.
  if (!PathProblem(path).empty()) return LoadPrefab(path);
  // A missing resource gives null without an error line, unlike LoadPrefab. A template added as
  // resources/boom is found as boom even with no file.
  if (prefabs_.count(Key(path)) == 0 && !ResourceExists(resource_path)) return nullptr;
  return LoadPrefab(path);
}

GameObject* Resources::Load(const std::string& path) {
  // Found, not created: a new library would take over the engine's scene source.
  ContentLibrary* content = Engine::Current().Find<ContentLibrary>();
  return content != nullptr ? content->LoadResource(path) : nullptr;
}

}  // namespace valdrek
