/*
 * Deep-copies an object hierarchy in two passes and hands the result to the engine. The first pass
 * creates objects and components and records each original with its copy; the second goes over the
 * copied components and redirects their reference fields through that record. Ownership is flat:
 * the root is returned on its own and all descendants go into one list, while parent links are
 * plain pointers, so both must be kept together until the engine adopts them.
 */
#include "engine/content/instantiate.h"

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace valdrek {

namespace {

// Builds the copies without parents, recording original -> copy for every object and
// component, then links the hierarchy.
struct Copier {
  RefRemapper remap;
  std::vector<std::pair<Component*, const TypeInfo*>> copied;

  // Works depth first; the caller owns the returned object, and descendants are appended to owned.
  // With a null log, components that cannot be copied are dropped silently.
  std::unique_ptr<GameObject> Copy(const GameObject& src,
                                   std::vector<std::unique_ptr<GameObject>>& owned, Log* log) {
    auto dst = std::make_unique<GameObject>(src.name());
    dst->set_layer(src.layer());
    dst->set_tag(src.tag());
    dst->SetActive(src.activeSelf());
    remap.Add(&src, dst.get());
    const Transform& st = src.transform();
    Transform& dt = dst->transform();
    dt.set_localPosition(st.localPosition());
    dt.set_localRotation(st.localRotation());
    dt.set_localScale(st.localScale());
    remap.Add(&st, &dt);
    for (const auto& c : src.components()) {
      // The new object already has its own Transform, filled in above, so cloning this one would
      // add a second.
      if (dynamic_cast<const Transform*>(c.get()) != nullptr) continue;
      const TypeInfo* type = TypeRegistry::Get().Of(*c);
      if (type == nullptr || !type->clone) {
        if (log)
          log->Error("Instantiate: component on " + src.name() +
                     " has no registered type; left out");
        continue;
      }
      std::unique_ptr<Component> cc = type->clone(*c);
      remap.Add(c.get(), cc.get());
      copied.emplace_back(cc.get(), type);
      dst->AddComponent(std::move(cc));
    }
    for (Transform* child : st.children()) {
      // Each copy takes its slot before its own children, keeping the original's order.
      const size_t slot = owned.size();
      // The slot is kept as an index because the recursive call may grow the vector and move its
      // elements. For a root with children B (holding C) and D, the slots are B 0, C 1, D 2.
      owned.emplace_back();
      std::unique_ptr<GameObject> cg = Copy(child->gameObject(), owned, log);
      cg->transform().SetParent(&dt, false);
      owned[slot] = std::move(cg);
    }
    return dst;
  }

  // Must wait until the whole hierarchy is copied, since a component may refer to an object that
  // is copied after it. The cast to void* yields the address of the complete object, which can
  // differ from its Component address.
  void Remap() {
    for (auto& [component, type] : copied)
      for (const FieldInfo& f : type->fields)
        if (f.remap) f.remap(dynamic_cast<void*>(component), remap);
  }
};

}  // namespace

std::unique_ptr<GameObject> CloneHierarchy(const GameObject& original,
                                           std::vector<std::unique_ptr<GameObject>>& extra_owned) {
  Copier copier;
  Engine* e = Engine::TryCurrent();
  auto root = copier.Copy(original, extra_owned, e != nullptr ? &e->log() : nullptr);
  copier.Remap();
  return root;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  const Transform& t = original.transform();
  Engine& engine = Engine::Current();
  std::vector<std::unique_ptr<GameObject>> children;
  // The copy is built detached: adding components to a detached object wakes nothing.
  std::unique_ptr<GameObject> root = CloneHierarchy(original, children);
  root->transform().set_localPosition(t.localPosition());
  root->transform().set_localRotation(t.localRotation());
  if (parent != nullptr) root->transform().SetParent(parent, false);
  // Parents join the scene first; waking happens once the whole family is in.
  GameObject& ref = *root;
  engine.AdoptFamily(std::move(root), std::move(children));
  return ref;
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  Engine& engine = Engine::Current();
  std::vector<std::unique_ptr<GameObject>> children;
  std::unique_ptr<GameObject> root = CloneHierarchy(original, children);
  if (parent != nullptr) root->transform().SetParent(parent, false);
  // The pose is set after parenting because it is a world pose: under an unrotated, unscaled
  // parent at x = 10, a position of x = 12 gives a local x of 2.
  root->transform().set_position(position);
  root->transform().set_rotation(rotation);
  GameObject& ref = *root;
  engine.AdoptFamily(std::move(root), std::move(children));
  return ref;
}

}  // namespace valdrek
