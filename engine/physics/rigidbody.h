#pragma once
// Rigidbody: moves its object by physics. It collides through the solid colliders on its
// object and on descendants that have no nearer rigid body of their own; their shapes
// make up its body, whose centre of mass is the object's position. A body is in its
// engine's physics world while it is enabled and its object is active; leaving the world
// resets its velocities.
//
// Settings take effect at the next physics update or body call. A non-kinematic body is
// moved by the simulation, which writes its pose to the transform after every step;
// setting the transform yourself moves the body there. A kinematic body follows its
// transform and pushes non-kinematic bodies without being pushed.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/force_mode.h"

namespace valdrek {

class PhysicsWorld;
struct BodyProxy;
template <class T>
class TypeBuilder;

class Rigidbody : public Component {
 public:
  Rigidbody();
  // A copy takes the settings; velocities start at zero.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass = 1;  // kept within 1e-7 .. 1e9
  float drag = 0;  // linear: each step velocity *= 1 / (1 + drag x dt)
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  // World velocity (units per second) and angular velocity (radians per second about
  // world axes).
  Vector3 velocity() const;
  void set_velocity(Vector3 velocity);
  Vector3 angularVelocity() const;
  void set_angularVelocity(Vector3 angular_velocity);

  // No effect on a kinematic body or outside the world.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `position`, fading linearly to nothing at `radius` (no fading for a
  // radius of 0), applied as `mode` along the line from the position (lowered by
  // `upwards_modifier`) to the body.
  void AddExplosionForce(float force, Vector3 position, float radius, float upwards_modifier = 0,
                         ForceMode mode = ForceMode::Force);

  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the object (and the body) there; kinematic bodies push what they meet.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // Diagonal of the inertia in the body's own axes (zero for kinematic bodies).
  Vector3 inertiaTensor() const;
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsWorld;
  // The prepared Bullet body, or null outside the world.
  BodyProxy* Prepared();

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<BodyProxy> proxy_;
};

}  // namespace valdrek
