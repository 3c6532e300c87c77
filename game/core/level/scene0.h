#pragma once
// Scene0: the start scene's component. Half a second after it is told to, it loads the
// game scene through the loader.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/level/loading_scene_bar.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Scene0 : public Component {
 public:
  Ref<LoadingSceneBar> loadingSceneBar;
  int nextSceneNumber = 0;

  void loadNextScene() { StartCoroutine(delayNextScene()); }

  static void Reflect(TypeBuilder<Scene0>& t);

 private:
  Routine delayNextScene() {
    co_await WaitForSeconds{0.5f};
    if (loadingSceneBar) loadingSceneBar->LoadScene(nextSceneNumber);
  }
};

}  // namespace valdrek
