/*
 * Stores only the local pose and derives world values by recursing up the parent chain, so a world
 * read costs the depth of the hierarchy and nothing is cached. World setters convert into the
 * parent's space and then write the local fields. Links are raw, non-owning pointers held on both
 * sides: parent_ here and children_ in the parent have to change together, which SetParent and the
 * destructor take care of.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace valdrek {

// Copies the local pose only; the copy starts with no parent, no children and version 0.
Transform::Transform(const Transform& other)
    : Component(other),
      local_position_(other.local_position_),
      local_rotation_(other.local_rotation_),
      local_scale_(other.local_scale_) {}

Transform::~Transform() {
  if (parent_ != nullptr) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  // A child still listed is alive (a child that dies first leaves the list); as a root
  // it is active by its own flag alone.
  for (Transform* c : children_) {
    c->parent_ = nullptr;
    ++c->version_;
    c->gameObject().RefreshActiveInHierarchy();
  }
}

Matrix4 Transform::localToWorldMatrix() const {
  // The rightmost factor acts first: a point is scaled, then rotated, then moved.
  Matrix4 local = glm::translate(Matrix4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                  glm::scale(Matrix4(1.0f), local_scale_);
  return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
  return parent_ != nullptr ? parent_->TransformPoint(local_position_) : local_position_;
}

void Transform::set_position(Vector3 world) {
  local_position_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
  ++version_;
}

Quaternion Transform::rotation() const {
  // Normalised at each level so that rounding does not build up along a deep chain.
  return parent_ != nullptr ? glm::normalize(parent_->rotation() * local_rotation_)
                            : local_rotation_;
}

void Transform::set_rotation(Quaternion world) {
  local_rotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * world)
                                       : glm::normalize(world);
  ++version_;
}

Vector3 Transform::lossyScale() const {
  // Multiplies per axis: parent (2, 1, 1) and local (3, 1, 1) give (6, 1, 1).
  return parent_ != nullptr ? parent_->lossyScale() * local_scale_ : local_scale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undo parent chain, then own translation, rotation and scale.
  Vector3 p = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
  p = glm::inverse(local_rotation_) * (p - local_position_);
  // Divides per axis, so each scale component must be non-zero for a finite result.
  return p / local_scale_;
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
  // Undoes rotation alone, so the length is kept; InverseTransformVector undoes scale too.
  return glm::inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(Vector3 local) const {
  // w = 0 leaves translation out, while rotation and scale still apply.
  return Vector3(localToWorldMatrix() * Vector4(local, 0.0f));
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  Vector3 v = parent_ != nullptr ? parent_->InverseTransformVector(world) : world;
  return (glm::inverse(local_rotation_) * v) / local_scale_;
}

void Transform::Translate(Vector3 delta, Space space) {
  // Turned by rotation only, so the distance moved does not depend on scale.
  if (space == Space::Self) delta = TransformDirection(delta);
  set_position(position() + delta);
}

void Transform::Rotate(Vector3 euler_degrees, Space space) {
  const Quaternion q = math::Euler(euler_degrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; the world branch puts q on
    // the left to turn about the world's.
    local_rotation_ = glm::normalize(local_rotation_ * q);
    ++version_;
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  const Quaternion q = math::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    local_rotation_ = glm::normalize(local_rotation_ * q);
    ++version_;
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::LookAt(Vector3 world_target, Vector3 world_up) {
  const Vector3 dir = world_target - position();
  // A target at this very position gives no direction, so the rotation stays as it was.
  if (glm::length(dir) > 1e-6f) set_rotation(math::LookRotation(dir, world_up));
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  if (parent == parent_ || parent == this) return;
  if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
  // World pose and active state depend on the old parent, so they are read before the links
  // change.
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  const bool was_active = gameObject().activeInHierarchy();
  if (parent_ != nullptr) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  ++version_;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  gameObject().RefreshActiveInHierarchy();
  if (world_position_stays) {
    set_position(wp);
    set_rotation(wr);
    // Solves for the local scale per axis: world 6 under parent 2 gives 3. Where the parent's
    // scale is 0, the world value is kept to avoid dividing by zero.
    const Vector3 ps = parent_ != nullptr ? parent_->lossyScale() : Vector3(1);
    local_scale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  const bool now_active = gameObject().activeInHierarchy();
  // Comes last, once links and pose are final, and only when the active state really changed.
  if (was_active != now_active) gameObject().PropagateActivation(now_active);
}

Transform* Transform::Find(const std::string& name) const {
  const auto slash = name.find('/');
  // Without a slash, substr(0, npos) is the whole name. "a/b/c" gives head "a" and recurses with
  // "b/c".
  const std::string head = name.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head || c->gameObject().destroyed()) continue;
    if (slash == std::string::npos) return c;
    // When the rest of the path is not below this child, the search goes on to later siblings with
    // the same name.
    if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this transform itself, so a transform counts as its own child.
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  // Roots have no sibling list here, so each of them reads 0.
  if (parent_ == nullptr) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace valdrek
