/*
 * Records contacts with the planet layer and lets a body be dropped and put back. Awake stores the
 * position that resetPosition later restores, while doFall and resetPosition switch the body
 * between simulated and kinematic.
 */
#include "game/testbench/weapon_collider.h"

#include "engine/content/registration.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace valdrek {

void WeaponCollider::Awake() {
  rememberPos = transform().position();
}

void WeaponCollider::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject == nullptr || collision.gameObject->layer() != planetLayer) return;
  // front() on an empty list is undefined, so a collision without contacts is ignored. Otherwise
  // its first contact replaces the one stored by an earlier collision.
  if (collision.contacts.empty()) return;
  contactPoint = collision.contacts.front();
  hasContactPoint = true;
}

void WeaponCollider::doFall() {
  if (!rb) return (void)fault_.Report(*this, "WeaponCollider", "no rb; nothing falls");
  rb->isKinematic = false;
  // A sleeping body would stay where it is, so it is woken once it is no longer kinematic.
  rb->WakeUp();
}

void WeaponCollider::resetPosition() {
  if (!rb) return (void)fault_.Report(*this, "WeaponCollider", "no rb; nothing to reset");
  // Made kinematic first, so that gravity and forces don't carry the body away from the restored
  // position.
  rb->isKinematic = true;
  transform().set_position(rememberPos);
}

void WeaponCollider::Reflect(TypeBuilder<WeaponCollider>& t) {
  t.Field("rb", &WeaponCollider::rb)
      .Method("doFall", &WeaponCollider::doFall)
      .Method("resetPosition", &WeaponCollider::resetPosition);
}

}  // namespace valdrek
