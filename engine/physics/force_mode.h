#pragma once
// How AddForce and AddTorque apply their vector.
namespace valdrek {

enum class ForceMode {
  Force,          // continuous, over the next step, using the mass (N)
  Acceleration,   // continuous, over the next step, ignoring the mass
  Impulse,        // at once, using the mass: velocity change = impulse / mass
  VelocityChange  // at once, ignoring the mass
};

}  // namespace valdrek
