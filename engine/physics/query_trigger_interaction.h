#pragma once
// Whether a query reports trigger colliders.
namespace valdrek {

enum class QueryTriggerInteraction {
  UseGlobal,  // the world's queriesHitTriggers setting (off by default)
  Ignore,
  Collide
};

}  // namespace valdrek
