#pragma once
// What the program does alike in a window and headless: the engine it plays the game on,
// where the content comes from, and the one-line summary at the end of a run.
#include <filesystem>
#include <memory>

#include "app/options.h"
#include "engine/core/engine.h"

namespace valdrek {

// The engine and game types registered; the seed, the data folder and the log echo set.
std::unique_ptr<Engine> MakeGameEngine(const Options& options,
                                       const std::filesystem::path& data_dir);
// --content-dir, else the repository's content folder.
std::filesystem::path ContentRoot(const Options& options);
// "scene S, level L, coins C, diamonds D, frames F, R frames per second".
void PrintRunSummary(Engine& engine, long frames, double seconds);

}  // namespace valdrek
