#pragma once
// Transform: position, rotation and scale relative to a parent. World values are derived
// on demand from the parent chain.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace valdrek {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);
  ~Transform() override;

  Vector3 localPosition() const { return local_position_; }
  void set_localPosition(Vector3 p) {
    local_position_ = p;
    ++version_;
  }
  Quaternion localRotation() const { return local_rotation_; }
  void set_localRotation(Quaternion q) {
    local_rotation_ = glm::normalize(q);
    ++version_;
  }
  Vector3 localScale() const { return local_scale_; }
  void set_localScale(Vector3 s) {
    local_scale_ = s;
    ++version_;
  }
  Vector3 localEulerAngles() const { return math::EulerAngles(local_rotation_); }
  void set_localEulerAngles(Vector3 e) {
    local_rotation_ = math::Euler(e);
    ++version_;
  }

  Vector3 position() const;
  void set_position(Vector3 world);
  Quaternion rotation() const;
  void set_rotation(Quaternion world);
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void set_eulerAngles(Vector3 e) { set_rotation(math::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    set_position(p);
    set_rotation(q);
  }
  // Scale as seen in the world (product of the chain's scales; exact without rotation).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 right() const { return rotation() * math::kRight; }
  Vector3 up() const { return rotation() * math::kUp; }

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const;
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 euler_degrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void LookAt(Vector3 world_target, Vector3 world_up = math::kUp);

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like every re-parenting in the game.
  void SetParent(Transform* parent, bool world_position_stays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  // Direct child by name, or a "a/b/c" path of names; null when absent.
  Transform* Find(const std::string& name) const;
  Transform* root();
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  // Counts every change of this transform's local pose or parent, so a reader that keeps the
  // (transform, version) pairs of a parent chain knows whether its world pose can have moved.
  uint64_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class Scene;
  Vector3 local_position_{0, 0, 0};
  Quaternion local_rotation_{1, 0, 0, 0};
  Vector3 local_scale_{1, 1, 1};
  Transform* parent_ = nullptr;
  uint64_t version_ = 0;
  std::vector<Transform*> children_;
};

}  // namespace valdrek
