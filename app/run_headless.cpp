/*
 * Loads the content and the start scene, then steps the engine without waiting between frames
 * until the frame count is reached, a quit signal arrives or a load fails. All three ways out of
 * the loop send the quit notice and print the summary.
 */
#include "app/run_headless.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/game_engine.h"
#include "app/quit_signals.h"
#include "engine/content/content_library.h"

namespace valdrek {

ExitStatus RunHeadless(const Options& o, const std::filesystem::path& data_dir) {
  const std::unique_ptr<Engine> owned = MakeGameEngine(o, data_dir);
  Engine& engine = *owned;
  ContentLibrary& content = engine.Get<ContentLibrary>();
  const std::filesystem::path root = ContentRoot(o);
  if (!content.SetRoot(root)) return ExitStatus::CannotPlay;
  const int index = o.scene.empty() ? 0 : content.BuildIndexOf(o.scene);
  if (index < 0) {
    std::fprintf(stderr, "valdrek: no scene named '%s' in %s\n", o.scene.c_str(),
                 (root / "build.json").c_str());
    return ExitStatus::BadArguments;
  }
  if (!engine.LoadScene(index)) return ExitStatus::CannotPlay;

  // A frame count wins over seconds. With neither, 10 seconds at 1/60 s give 600 frames; rounding
  // keeps a quotient just under 600 from losing one.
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
  // Measured before the quit notice, so its work does not lower the printed frame rate.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  engine.SendQuit();
  PrintRunSummary(engine, played, wall);
  return broken() ? ExitStatus::CannotPlay : ExitStatus::Played;
}

}  // namespace valdrek
