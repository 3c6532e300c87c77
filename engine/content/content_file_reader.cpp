/*
 * Turns the JSON of one file into objects in two passes. Build makes objects and components and
 * queues each component's field values in pending_; LoadPendingFields then loads and validates
 * them, and their references are looked up in roots_, which the caller fills in between. The queue
 * points at the components and into the JSON, so both must outlive the second pass. Errors gather
 * in errors_ with the place spelled by stack_, so a Push without its Pop would misplace later
 * ones.
 */
#include "engine/content/content_file_reader.h"

#include "engine/content/field_codec.h"
#include "engine/content/instantiate.h"

namespace valdrek {

using nlohmann::json;

namespace {

// Levels in the hierarchy below `root`, the root itself counting as one.
int HierarchyDepth(const GameObject& root) {
  // The walk keeps its own list instead of recursing, so a deep tree uses no call stack. A root
  // with a child and a grandchild gives 3.
  int deepest = 0;
  std::vector<std::pair<const Transform*, int>> todo{{&root.transform(), 1}};
  while (!todo.empty()) {
    auto [t, depth] = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, depth);
    for (const Transform* child : t->children()) todo.emplace_back(child, depth + 1);
  }
  return deepest;
}

}  // namespace

// A leading '/' means an object of this file; any other path is loaded as a template.
GameObject* ContentLibrary::FileReader::ResolveObject(const std::string& path) {
  if (path.empty()) {
    Error("empty reference");
    return nullptr;
  }
  if (path[0] != '/') {
    return LoadNestedPrefab(path, "reference '" + path + "' names no loadable template");
  }
  // "/Tank/Turret/Barrel" looks for a root named Tank and then for "Turret/Barrel" below it. When
  // roots share a name, the search goes on to the next one if the first lacks the rest of the
  // path.
  const std::string rest = path.substr(1);
  const auto slash = rest.find('/');
  const std::string head = rest.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->name() != head) continue;
    if (slash == std::string::npos) return root;
    if (Transform* t = root->transform().Find(rest.substr(slash + 1))) return &t->gameObject();
  }
  Error("dangling reference '" + path + "'");
  return nullptr;
}

Asset* ContentLibrary::FileReader::ResolveAsset(const std::string& path) {
  // A cycle is caught before the load, so the error is placed at the reference that closes it.
  if (lib_.IsLoading(path)) {
    Error("asset '" + path + "' refers to itself");
    return nullptr;
  }
  // Cleared first, or Cause could append the line of an earlier, unrelated failure.
  lib_.nested_error_.clear();
  Asset* a = lib_.LoadAsset(path);
  if (a == nullptr) Error("reference '" + path + "' names no loadable asset" + Cause());
  return a;
}

GameObject* ContentLibrary::FileReader::LoadNestedPrefab(const std::string& path,
                                                         const std::string& problem) {
  if (lib_.IsLoading(path)) {
    Error("template '" + path + "' refers to itself");
    return nullptr;
  }
  lib_.nested_error_.clear();
  GameObject* prefab = lib_.LoadPrefab(path);
  if (prefab == nullptr) Error(problem + Cause());
  return prefab;
}

std::string ContentLibrary::FileReader::Cause() const {
  return lib_.nested_error_.empty() ? std::string() : " (" + lib_.nested_error_ + ")";
}

void ContentLibrary::FileReader::Error(const std::string& message) {
  const std::string place = Place();
  errors_.push_back(label_ + ": " + (place.empty() ? "" : place + ": ") + message);
}

std::string ContentLibrary::FileReader::Place() const {
  std::string place;
  // Segments are joined by dots except before an index: "objects[0]", "Tank", "components", "[1]"
  // give "objects[0].Tank.components[1]".
  for (const auto& s : stack_) place += (place.empty() || s[0] == '[' ? "" : ".") + s;
  return place;
}

void ContentLibrary::FileReader::Report() const {
  if (!errors_.empty()) lib_.Fail(errors_.front());
}

// Makes the template copy or a new object first, then lays the entry's name, keys, components and
// children over it. Null means the entry was refused; a lesser problem is recorded and the object
// is still built, so one reading can gather several errors.
std::unique_ptr<GameObject> ContentLibrary::FileReader::Build(
    const json& entry, std::vector<std::unique_ptr<GameObject>>& made_desc, int depth) {
  if (!entry.is_object()) {
    Error("expected an object entry");
    return nullptr;
  }
  // Deeper trees are refused rather than built: every hierarchy walk stays shallow.
  if (depth > kMaxHierarchyDepth) {
    Error("objects nest deeper than " + std::to_string(kMaxHierarchyDepth) + " levels");
    return nullptr;
  }
  std::unique_ptr<GameObject> go;
  if (entry.contains("prefab")) {
    if (!entry["prefab"].is_string()) {
      Error("\"prefab\" must be a path");
      return nullptr;
    }
    const std::string path = entry["prefab"].get<std::string>();
    Push("prefab");
    GameObject* tpl = LoadNestedPrefab(path, "cannot load template '" + path + "'");
    // The template's root takes the copy's own level, hence the -1: a copy at depth 3 of a
    // template 4 levels deep reaches level 6.
    if (tpl != nullptr && depth - 1 + HierarchyDepth(*tpl) > kMaxHierarchyDepth) {
      Error("the copy of template '" + path + "' would nest objects deeper than " +
            std::to_string(kMaxHierarchyDepth) + " levels");
      // Cleared rather than returned here, so that the Pop below still runs.
      tpl = nullptr;
    }
    Pop();
    if (tpl == nullptr) return nullptr;
    go = CloneHierarchy(*tpl, made_desc);
  } else {
    go = std::make_unique<GameObject>("GameObject");
  }
  if (entry.contains("name")) {
    if (!entry["name"].is_string())
      Error("\"name\" must be a text");
    else
      go->set_name(entry["name"].get<std::string>());
  }
  // The name is settled by now, so the places of errors below carry this entry's name and not the
  // template's.
  Push(go->name());
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    Push(it.key());
    LoadEntryKey(*go, it.key(), it.value());
    Pop();
  }
  if (entry.contains("components")) {
    const json& comps = entry["components"];
    // A copy's own components, which entries of their types override (in order).
    std::vector<Component*> inherited;
    // Listed before any entry is handled, so a component added by one entry is never overridden by
    // the next entry of the same type.
    for (const auto& c : go->components())
      if (c.get() != &go->transform()) inherited.push_back(c.get());
    Push("components");
    if (!comps.is_array()) Error("expected a list");
    for (size_t i = 0; comps.is_array() && i < comps.size(); ++i) {
      Push("[" + std::to_string(i) + "]");
      AddComponentEntry(*go, comps[i], inherited);
      Pop();
    }
    Pop();
  }
  if (entry.contains("children")) {
    const json& kids = entry["children"];
    Push("children");
    if (!kids.is_array()) Error("expected a list");
    for (size_t i = 0; kids.is_array() && i < kids.size(); ++i) {
      Push("[" + std::to_string(i) + "]");
      // The child's slot comes before its own descendants.
      const size_t slot = made_desc.size();
      // The empty slot is filled through its index once the child is built; a reference to it
      // could dangle, since the nested Build may grow the vector.
      made_desc.emplace_back();
      std::unique_ptr<GameObject> child = Build(kids[i], made_desc, depth + 1);
      if (child) {
        child->transform().SetParent(&go->transform(), false);
        made_desc[slot] = std::move(child);
      } else {
        // A refused child returns null before it has added descendants, so its empty slot is all
        // there is to remove.
        made_desc.erase(made_desc.begin() + static_cast<std::ptrdiff_t>(slot));
      }
      Pop();
    }
    Pop();
  }
  Pop();
  return go;
}

void ContentLibrary::FileReader::LoadEntryKey(GameObject& go, const std::string& k, const json& v) {
  // Build handles these four itself; they are named here so they do not count as unknown keys.
  if (k == "name" || k == "prefab" || k == "components" || k == "children") {
  } else if (k == "layer") {
    int layer = 0;
    FieldCodec<int>::Load(layer, v, *this);
    if (layer < 0 || layer > 31) Error("layer must be 0 to 31");
    go.set_layer(layer);
  } else if (k == "tag") {
    std::string tag;
    FieldCodec<std::string>::Load(tag, v, *this);
    go.set_tag(tag);
  } else if (k == "active") {
    bool a = true;
    FieldCodec<bool>::Load(a, v, *this);
    go.SetActive(a);
  } else if (k == "position") {
    Vector3 p{};
    FieldCodec<Vector3>::Load(p, v, *this);
    go.transform().set_localPosition(p);
  } else if (k == "rotation") {
    Quaternion q = math::Identity();
    FieldCodec<Quaternion>::Load(q, v, *this);
    go.transform().set_localRotation(q);
  } else if (k == "scale") {
    Vector3 s{1, 1, 1};
    FieldCodec<Vector3>::Load(s, v, *this);
    go.transform().set_localScale(s);
  } else {
    Error("unknown key of an object entry");
  }
}

void ContentLibrary::FileReader::AddComponentEntry(GameObject& go, const json& c,
                                                   std::vector<Component*>& inherited) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
    Error("expected {\"type\": name, \"fields\": {...}}");
    return;
  }
  const std::string type_name = c["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Get().Find(type_name);
  if (type == nullptr || type->kind != TypeKind::Component || !type->add) {
    Error("unknown component type '" + type_name + "'");
    return;
  }
  Component* comp = nullptr;
  // On a template copy, an entry of a type the copy already has overrides that
  // component's fields; a second entry of the type takes the copy's second one.
  for (auto it = inherited.begin(); it != inherited.end(); ++it) {
    if (TypeRegistry::Get().Of(**it) != type) continue;
    comp = *it;
    inherited.erase(it);
    break;
  }
  // No inherited component of the type is left. With one inherited AudioSource and two entries of
  // that type, the first entry overrides it and the second adds another.
  if (comp == nullptr) comp = &type->add(go);
  for (auto it = c.begin(); it != c.end(); ++it) {
    if (it.key() == "type" || it.key() == "fields") continue;
    Push(it.key());
    if (it.key() == "enabled") {
      bool enabled = comp->enabled();
      FieldCodec<bool>::Load(enabled, it.value(), *this);
      comp->set_enabled(enabled);
    } else {
      Error("unknown key of a component entry");
    }
    Pop();
  }
  // Without "fields" the component is still checked: its defaults may not be valid.
  pending_.push_back({comp, type, c.contains("fields") ? &c["fields"] : nullptr,
                      Place() + "(" + type_name + ").fields"});
}

void ContentLibrary::FileReader::LoadFields(Object& object, const TypeInfo& type,
                                            const json* fields) {
  if (fields != nullptr) {
    if (!fields->is_object()) {
      Error("expected an object of field values");
      return;
    }
    for (auto it = fields->begin(); it != fields->end(); ++it) {
      Push(it.key());
      const FieldInfo* f = type.FindField(it.key());
      if (f == nullptr) {
        Error("unknown field of " + type.name);
      } else {
        // Field functions take the most derived object.
        f->load(dynamic_cast<void*>(&object), it.value(), *this);
      }
      Pop();
    }
  }
  // Validation follows the last field, so a check may weigh fields against each other whatever
  // their order in the file.
  if (type.validate) {
    const std::string problem = type.validate(object);
    if (!problem.empty()) Error(problem);
  }
}

// By now pass one has popped its segments, so the place saved with each component stands in as a
// single segment. A bad volume is then reported under
// "objects[0].Tank.components[1](AudioSource).fields.volume".
void ContentLibrary::FileReader::LoadPendingFields() {
  for (const PendingFields& p : pending_) {
    const auto saved = stack_;
    stack_ = {p.place};
    LoadFields(*p.object, *p.type, p.fields);
    stack_ = saved;
  }
  pending_.clear();
}

}  // namespace valdrek
