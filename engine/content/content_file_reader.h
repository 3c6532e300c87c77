#pragma once
// ContentLibrary's reader of one content file (private to engine/content).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_library.h"
#include "engine/content/content_reader.h"
#include "engine/content/field_codec.h"
#include "engine/content/instantiate.h"
#include "engine/core/type_registry.h"

namespace valdrek {

using nlohmann::json;

struct ContentLibrary::Prefab {
  std::unique_ptr<GameObject> root;
  std::vector<std::unique_ptr<GameObject>> descendants;
};

// Reads the objects of one file: pass one builds objects and components, pass two loads
// the fields, so references may point at objects defined later in the file.
class ContentLibrary::FileReader : public ContentReader {
 public:
  FileReader(ContentLibrary& lib, std::string label) : lib_(lib), label_(std::move(label)) {}

  struct PendingFields {
    Object* object;
    const TypeInfo* type;
    const json* fields;
    std::string place;
  };

  GameObject* ResolveObject(const std::string& path) override {
    if (path.empty()) {
      Error("empty reference");
      return nullptr;
    }
    if (path[0] != '/') {
      GameObject* prefab =
          LoadNestedPrefab(path, "reference '" + path + "' names no loadable template");
      return prefab;
    }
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

  Asset* ResolveAsset(const std::string& path) override {
    if (lib_.IsLoading(path)) {
      Error("asset '" + path + "' refers to itself");
      return nullptr;
    }
    lib_.nested_error_.clear();
    Asset* a = lib_.LoadAsset(path);
    if (a == nullptr) Error("reference '" + path + "' names no loadable asset" + Cause());
    return a;
  }

  // A template named from this file; null with an error when it cannot be loaded.
  GameObject* LoadNestedPrefab(const std::string& path, const std::string& problem) {
    if (lib_.IsLoading(path)) {
      Error("template '" + path + "' refers to itself");
      return nullptr;
    }
    lib_.nested_error_.clear();
    GameObject* prefab = lib_.LoadPrefab(path);
    if (prefab == nullptr) Error(problem + Cause());
    return prefab;
  }

  // The nested load's own line, appended so the one line says both where and why.
  std::string Cause() const {
    return lib_.nested_error_.empty() ? std::string() : " (" + lib_.nested_error_ + ")";
  }

  void Error(const std::string& message) override {
    const std::string place = Place();
    errors_.push_back(label_ + ": " + (place.empty() ? "" : place + ": ") + message);
  }
  std::string Place() const {
    std::string place;
    for (const auto& s : stack_) place += (place.empty() || s[0] == '[' ? "" : ".") + s;
    return place;
  }
  void Push(const std::string& segment) override { stack_.push_back(segment); }
  void Pop() override { stack_.pop_back(); }

  // Pass one for one object entry. Its descendants are appended to `made_desc` in
  // hierarchy order (each parent before its children), which becomes the scene order.
  std::unique_ptr<GameObject> Build(const json& entry,
                                    std::vector<std::unique_ptr<GameObject>>& made_desc) {
    if (!entry.is_object()) {
      Error("expected an object entry");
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
    Push(go->name());
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& k = it.key();
      const json& v = it.value();
      Push(k);
      if (k == "name" || k == "prefab" || k == "components" || k == "children") {
      } else if (k == "layer") {
        int layer = 0;
        FieldCodec<int>::Load(layer, v, *this);
        if (layer < 0 || layer > 31) Error("layer must be 0 to 31");
        go->set_layer(layer);
      } else if (k == "tag") {
        std::string tag;
        FieldCodec<std::string>::Load(tag, v, *this);
        go->set_tag(tag);
      } else if (k == "active") {
        bool a = true;
        FieldCodec<bool>::Load(a, v, *this);
        go->SetActive(a);
      } else if (k == "position") {
        Vector3 p{};
        FieldCodec<Vector3>::Load(p, v, *this);
        go->transform().set_localPosition(p);
      } else if (k == "rotation") {
        Quaternion q = math::Identity();
        FieldCodec<Quaternion>::Load(q, v, *this);
        go->transform().set_localRotation(q);
      } else if (k == "scale") {
        Vector3 s{1, 1, 1};
        FieldCodec<Vector3>::Load(s, v, *this);
        go->transform().set_localScale(s);
      } else {
        Error("unknown key of an object entry");
      }
      Pop();
    }
    if (entry.contains("components")) {
      const json& comps = entry["components"];
      // A copy's own components, which entries of their types override (in order).
      std::vector<Component*> inherited;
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
        made_desc.emplace_back();
        std::unique_ptr<GameObject> child = Build(kids[i], made_desc);
        if (child) {
          child->transform().SetParent(&go->transform(), false);
          made_desc[slot] = std::move(child);
        } else {
          made_desc.erase(made_desc.begin() + static_cast<std::ptrdiff_t>(slot));
        }
        Pop();
      }
      Pop();
    }
    Pop();
    return go;
  }

  void AddComponentEntry(GameObject& go, const json& c, std::vector<Component*>& inherited) {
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

  // Loads the given field values (none when `fields` is null), then validates.
  void LoadFields(Object& object, const TypeInfo& type, const json* fields) {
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
    if (type.validate) {
      const std::string problem = type.validate(object);
      if (!problem.empty()) Error(problem);
    }
  }

  void LoadPendingFields() {
    for (const PendingFields& p : pending_) {
      const auto saved = stack_;
      stack_ = {p.place};
      LoadFields(*p.object, *p.type, p.fields);
      stack_ = saved;
    }
    pending_.clear();
  }

  bool ok() const { return errors_.empty(); }
  // The first error is the load's one line; later ones mostly follow from it.
  void Report() const {
    if (!errors_.empty()) lib_.Fail(errors_.front());
  }
  std::vector<GameObject*> roots_;

 private:
  ContentLibrary& lib_;
  std::string label_;
  std::vector<std::string> stack_;
  std::vector<std::string> errors_;
  std::vector<PendingFields> pending_;
};

}  // namespace valdrek
