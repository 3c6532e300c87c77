#pragma once
// LoadingSceneBar: every change of scene goes through here. Starts the engine's
// asynchronous load by build index, shows the loading panel and fills the bar.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class LoadingSceneBar : public Component {
 public:
  Ref<GameObject> loadingScenePanel;
  Ref<Image> loadingBar;

  // Starts LoadSceneAsync(sceneId) as a routine on this loader.
  void LoadScene(int sceneId);
  Routine LoadSceneAsync(int sceneId);
  // The bar's fill for a load progress: full once the progress reaches 0.9.
  static float FillFor(float progress);

  static void Reflect(TypeBuilder<LoadingSceneBar>& t);
};

}  // namespace valdrek
