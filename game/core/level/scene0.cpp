/*
 * Exposes the loader reference, the scene number and loadNextScene under string names;
 * delayNextScene is left out.
 */
#include "game/core/level/scene0.h"

#include "engine/content/registration.h"

namespace valdrek {

void Scene0::Reflect(TypeBuilder<Scene0>& t) {
  t.Field("loadingSceneBar", &Scene0::loadingSceneBar)
      .Field("nextSceneNumber", &Scene0::nextSceneNumber)
      .Method("loadNextScene", &Scene0::loadNextScene);
}

}  // namespace valdrek
