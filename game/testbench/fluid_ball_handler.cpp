/*
 * Replaces the ball's whole point charge on each refresh, so a move or an edited charge reaches
 * readers by the next frame step.
 */
#include "game/testbench/fluid_ball_handler.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace valdrek {

void FluidBallHandler::Refresh() {
  pointCharge_ = PointCharge(transform().position(), charge);
}

void FluidBallHandler::OnTriggerEnter(Collider& other) {
  // The match is on the exact object name.
  if (other.gameObject().name() == "Floor") Destroy(gameObject());
}

void FluidBallHandler::Reflect(TypeBuilder<FluidBallHandler>& t) {
  t.Field("charge", &FluidBallHandler::charge);
}

}  // namespace valdrek
