/*
 * Builds the engine from the options and, once play is over, reads the game's singletons back for
 * the summary line. PrintRunSummary needs the engine still alive, since it asks for the active
 * scene.
 */
#include "app/game_engine.h"

#include <cstdio>
#include <string>

#include "engine/register_engine_types.h"
#include "game/core/economy/currency_data.h"
#include "game/core/level/game_manager.h"
#include "game/core/lists/extension_methods.h"
#include "game/register_game_types.h"

namespace valdrek {

std::unique_ptr<Engine> MakeGameEngine(const Options& o, const std::filesystem::path& data_dir) {
  RegisterEngineTypes();
  RegisterGameTypes();
  EngineConfig config;
  config.seed = o.seed;
  config.data_dir = data_dir;
  config.echo_log = true;
  return std::make_unique<Engine>(config);
}

std::filesystem::path ContentRoot(const Options& o) {
  return o.content_dir.empty() ? std::filesystem::path(VALDREK_CONTENT_DIR) : o.content_dir;
}

void PrintRunSummary(Engine& engine, long frames, double seconds) {
  // A dash stays for a value whose singleton does not exist, as when no game manager was created.
  std::string level = "-", coins = "-", diamonds = "-";
  if (GameManager* gm = GameManager::Instance.get()) level = std::to_string(gm->LevelNumber);
  if (CurrencyData* w = CurrencyData::Instance.get()) {
    coins = ExtensionMethods::Score2dec(w->Coins);
    diamonds = ExtensionMethods::Score2dec(w->Diamonds);
  }
  // 600 frames in 10 seconds print as 60 frames per second; a run of zero seconds prints 0 instead
  // of dividing.
  std::printf("scene %s, level %s, coins %s, diamonds %s, frames %ld, %.0f frames per second\n",
              engine.activeScene().name().c_str(), level.c_str(), coins.c_str(), diamonds.c_str(),
              frames, seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
}

}  // namespace valdrek
