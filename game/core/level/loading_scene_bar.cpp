/*
 * Loads a scene asynchronously behind a progress bar: a coroutine starts the load, shows the panel
 * and refreshes the bar once per frame until the operation is done. Panel and bar are both
 * optional.
 */
#include "game/core/level/loading_scene_bar.h"

#include <algorithm>

#include "engine/content/registration.h"
#include "engine/core/engine.h"

namespace valdrek {

void LoadingSceneBar::LoadScene(int sceneId) {
  StartCoroutine(LoadSceneAsync(sceneId));
}

Routine LoadingSceneBar::LoadSceneAsync(int sceneId) {
  std::shared_ptr<AsyncOperation> op = Engine::Current().LoadSceneAsync(sceneId);
  if (loadingScenePanel) loadingScenePanel->SetActive(true);
  // Memory is freed as it goes here; there is no collector to ask.
  while (!op->isDone) {
    if (loadingBar) loadingBar->fillAmount = FillFor(op->progress);
    co_await NextFrame{};
  }
}

float LoadingSceneBar::FillFor(float progress) {
  // Stretches progress so that 0.9 already fills the bar: 0.45 gives 0.5, and anything above 0.9
  // stays at 1.
  return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

void LoadingSceneBar::Reflect(TypeBuilder<LoadingSceneBar>& t) {
  t.Field("loadingScenePanel", &LoadingSceneBar::loadingScenePanel)
      .Field("loadingBar", &LoadingSceneBar::loadingBar)
      .Method("LoadScene", &LoadingSceneBar::LoadScene);
}

}  // namespace valdrek
