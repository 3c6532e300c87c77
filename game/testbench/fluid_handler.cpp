/*
 * The start step schedules a repeating call by name, and each call clones the template, places the
 * clone and sets it moving.
 */
#include "game/testbench/fluid_handler.h"

#include "engine/content/instantiate.h"
#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"

namespace valdrek {

void FluidHandler::Start() {
  // The string must match the name bound in Reflect; launches fall due 1.0 s, 1.3 s, 1.6 s and so
  // on after this call.
  InvokeRepeating("LaunchFluidBall", 1.0f, 0.3f);
}

void FluidHandler::LaunchFluidBall() {
  if (!fluidBall) return (void)fault_.Report(*this, "FluidHandler", "no fluidBall; no launch");
  GameObject& ball = Instantiate(*fluidBall);
  // Each axis shifts by at most 1 either way, so balls appear inside a cube of side 2 centred on
  // the launch point.
  const Vector3 offset(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                       Random::Range(-1.0f, 1.0f));
  ball.transform().set_position(fluidBallLaunchPosition + offset);
  if (auto* body = ball.GetComponent<Rigidbody>()) body->set_velocity(fluidBallLaunchVelocity);
}

void FluidHandler::Reflect(TypeBuilder<FluidHandler>& t) {
  t.Field("fluidBall", &FluidHandler::fluidBall)
      .Field("fluidBallLaunchPosition", &FluidHandler::fluidBallLaunchPosition)
      .Field("fluidBallLaunchVelocity", &FluidHandler::fluidBallLaunchVelocity)
      .Method("LaunchFluidBall", &FluidHandler::LaunchFluidBall);
}

}  // namespace valdrek
