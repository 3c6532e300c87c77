// valdrek: the game. In a window it plays in real time (app/frontend); headless it runs
// the frame loop at the fixed frame time and prints a one-line summary.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>

#include "app/options.h"
#include "app/quit_signals.h"
#include "app/run_window.h"
#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/register_engine_types.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/data_folder_lock.h"
#include "game/core/economy/currency_data.h"
#include "game/core/level/game_manager.h"
#include "game/core/lists/extension_methods.h"
#include "game/register_game_types.h"

namespace {

int RunHeadless(const valdrek::Options& o, const std::filesystem::path& data_dir) {
  using namespace valdrek;
  RegisterEngineTypes();
  RegisterGameTypes();
  EngineConfig config;
  config.seed = o.seed;
  config.data_dir = data_dir;
  config.echo_log = true;
  Engine engine(config);
  ContentLibrary& content = engine.Get<ContentLibrary>();
  const std::filesystem::path root =
      o.content_dir.empty() ? std::filesystem::path(VALDREK_CONTENT_DIR) : o.content_dir;
  if (!content.SetRoot(root)) return 1;
  const int index = o.scene.empty() ? 0 : content.BuildIndexOf(o.scene);
  if (index < 0) {
    std::fprintf(stderr, "valdrek: no scene named '%s' in %s\n", o.scene.c_str(),
                 (root / "build.json").c_str());
    return 2;
  }
  if (!engine.LoadScene(index)) return 1;

  const long frames =
      o.frames
          ? *o.frames
          : static_cast<long>(std::llround(o.seconds.value_or(10.0) / engine.clock().frameTime()));
  // Any scene, level or template that fails to load ends the run: nothing pretends to play.
  const auto broken = [&] { return content.failedLoads() > 0 || engine.failedSceneLoads() > 0; };
  const auto t0 = std::chrono::steady_clock::now();
  long played = 0;
  while (played < frames && QuitSignal() == 0 && !broken()) {
    engine.Step();
    ++played;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  engine.SendQuit();

  std::string level = "-", coins = "-", diamonds = "-";
  if (GameManager* gm = GameManager::Instance.get()) level = std::to_string(gm->LevelNumber);
  if (CurrencyData* w = CurrencyData::Instance.get()) {
    coins = ExtensionMethods::Score2dec(w->Coins);
    diamonds = ExtensionMethods::Score2dec(w->Diamonds);
  }
  std::printf("scene %s, level %s, coins %s, diamonds %s, frames %ld, %.0f frames per second\n",
              engine.activeScene().name().c_str(), level.c_str(), coins.c_str(), diamonds.c_str(),
              played, wall > 0 ? static_cast<double>(played) / wall : 0.0);
  return broken() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = valdrek::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "valdrek: %s\n%s", error.c_str(), valdrek::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(valdrek::Usage(), stdout);
    return 0;
  }
  // Headless, a quit signal ends the run through the quit notice (the window has its own).
  if (options->headless) valdrek::InstallQuitSignals();
  try {
    const auto data_dir = valdrek::ResolveDataFolder(options->data_dir);
    const valdrek::DataFolderLock lock(data_dir);
    const int status = options->headless ? RunHeadless(*options, data_dir)
                                         : valdrek::RunWindow(*options, data_dir);
    if (const int signal = valdrek::QuitSignal()) valdrek::EndBySignal(signal);
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdrek: %s\n", e.what());
    return 1;
  }
}
