/*
 * Forwards calls on a rigid body to its Bullet body while it is in a PhysicsWorld. OnEnable adds
 * it to the world; OnDisable or the destructor takes it out. Calls that change the body first go
 * through Prepared, which has the world take up changed colliders, settings and pose, so that a
 * force meets the current mass. The velocity and pose getters read the proxy as it stands, without
 * that sync, and fall back to zero or to the transform when there is none.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_proxy.h"
#include "engine/physics/physics_world.h"

namespace valdrek {

using bullet::ToBt;
using bullet::ToGlm;

Rigidbody::Rigidbody() = default;

// world_ and proxy_ keep their null defaults: the proxy has a single owner, and the copy gets into
// a world only through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      freezeRotation(other.freezeRotation) {}

Rigidbody::~Rigidbody() {
  // The world lists bodies by raw pointer, so one that is still in it must leave before its memory
  // goes.
  if (world_ != nullptr) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
  engine().Get<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_ != nullptr) world_->Remove(*this);
}

// The pointer stays owned by proxy_; use it within the call and do not store it, since leaving the
// world ends its use.
BodyProxy* Rigidbody::Prepared() {
  if (world_ == nullptr) return nullptr;
  world_->PrepareBody(*this);
  return proxy_.get();
}

Vector3 Rigidbody::velocity() const {
  return proxy_ != nullptr ? ToGlm(proxy_->body->getLinearVelocity()) : Vector3(0);
}

void Rigidbody::set_velocity(Vector3 v) {
  if (BodyProxy* p = Prepared()) {
    p->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so a new motion has to wake it. A zero velocity gives
    // no reason to, and a resting body stays asleep.
    if (glm::length(v) > 0) p->body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return proxy_ != nullptr ? ToGlm(proxy_->body->getAngularVelocity()) : Vector3(0);
}

void Rigidbody::set_angularVelocity(Vector3 w) {
  if (BodyProxy* p = Prepared()) {
    p->body->setAngularVelocity(ToBt(w));
    if (glm::length(w) > 0) p->body->activate(true);
  }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  BodyProxy* p = Prepared();
  if (p == nullptr || p->kinematic) return;
  btRigidBody& b = *p->body;
  b.activate(true);
  // Forces add up in Bullet until the next step and act over its duration; impulses and velocity
  // changes show in the velocity at once. With mass 2 and an argument of 10, Force accelerates by
  // 5, Acceleration applies a force of 20 and so accelerates by 10, Impulse adds 5 to the velocity
  // and VelocityChange adds 10.
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      b.applyCentralForce(ToBt(force * p->mass));
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      b.setLinearVelocity(b.getLinearVelocity() + ToBt(force));
      break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  BodyProxy* p = Prepared();
  if (p == nullptr || p->kinematic) return;
  btRigidBody& b = *p->body;
  b.activate(true);
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(ToBt(torque));
      break;
    case ForceMode::Acceleration: {
      // torque = I x alpha, with I in world axes
      const btMatrix3x3& r = b.getWorldTransform().getBasis();
      // Vector times matrix multiplies by the transpose, which for a rotation is the inverse, so
      // this turns the torque argument into body axes, where the inertia is a plain diagonal. With
      // inertia (1, 2, 3) and a body turned 90 degrees about z, (1, 0, 0) becomes (0, -1, 0), then
      // (0, -2, 0), and turns back to a torque of (2, 0, 0).
      const btVector3 local = (ToBt(torque) * r) * b.getLocalInertia();
      b.applyTorque(r * local);
      break;
    }
    case ForceMode::Impulse:
      b.applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::VelocityChange:
      // Bullet applies the angular factor itself for torques, but setAngularVelocity takes its
      // value as given, so locked axes must be masked here.
      b.setAngularVelocity(b.getAngularVelocity() + ToBt(torque) * b.getAngularFactor());
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius,
                                  float upwards_modifier, ForceMode mode) {
  BodyProxy* p = Prepared();
  if (p == nullptr || p->kinematic) return;
  // Lowering the origin tilts the push upwards, and the distance for the fading is measured from
  // this lowered point too.
  const Vector3 origin = position - Vector3(0, upwards_modifier, 0);
  const Vector3 body = ToGlm(p->body->getWorldTransform().getOrigin());
  const float distance = math::Distance(origin, body);
  if (radius > 0 && distance >= radius) return;
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // A body at the origin has no direction to be pushed in, so it goes straight up instead of
  // dividing by zero. Otherwise, with force 100, radius 10 and a body at (3, 4, 0) from the
  // origin, the distance 5 halves the force and the push is (30, 40, 0).
  const Vector3 dir = distance > 1e-5f ? (body - origin) / distance : math::kUp;
  AddForce(dir * force * falloff, mode);
}

Vector3 Rigidbody::position() const {
  return proxy_ != nullptr ? ToGlm(proxy_->body->getWorldTransform().getOrigin())
                           : transform().position();
}

Quaternion Rigidbody::rotation() const {
  return proxy_ != nullptr ? ToGlm(proxy_->body->getWorldTransform().getRotation())
                           : transform().rotation();
}

void Rigidbody::MovePosition(Vector3 position) {
  transform().set_position(position);
  // Carries the new pose to the Bullet body at once instead of at the next step; outside the world
  // only the transform changes.
  Prepared();
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  transform().set_rotation(rotation);
  Prepared();
}

Vector3 Rigidbody::inertiaTensor() const {
  // Depends on colliders and settings that are taken up lazily.
  const_cast<Rigidbody*>(this)->Prepared();
  if (proxy_ == nullptr || proxy_->kinematic) return Vector3(0);
  return ToGlm(proxy_->body->getLocalInertia());
}

bool Rigidbody::IsSleeping() const {
  return proxy_ != nullptr && proxy_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (BodyProxy* p = Prepared(); p != nullptr && !p->kinematic) {
    // Velocities are cleared first, or the body would resume its old motion when something wakes
    // it.
    p->body->setLinearVelocity(btVector3(0, 0, 0));
    p->body->setAngularVelocity(btVector3(0, 0, 0));
    p->body->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  // The argument forces activation, because Bullet otherwise skips kinematic bodies.
  if (BodyProxy* p = Prepared()) p->body->activate(true);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezeRotation", &Rigidbody::freezeRotation);
}

}  // namespace valdrek
