/*
 * Prepares the engine and the first scene, then hands both to RunFrontend with callbacks for
 * failed loads and quit signals. A failure before play does not return early: its text goes into
 * load_error and the frontend still runs. The callbacks hold references to locals here, so they
 * are valid only until this function returns.
 */
#include "app/run_window.h"

#include <cstdio>

#include "app/frontend/frontend.h"
#include "app/game_engine.h"
#include "app/quit_signals.h"
#include "engine/content/content_library.h"

namespace valdrek {

ExitStatus RunWindow(const Options& o, const std::filesystem::path& data_dir) {
  const std::unique_ptr<Engine> owned = MakeGameEngine(o, data_dir);
  Engine& engine = *owned;
  ContentLibrary& content = engine.Get<ContentLibrary>();
  frontend::FrontendOptions f;
  f.width = o.window_width;
  f.height = o.window_height;
  f.frames = o.frames;
  f.seconds = o.seconds;
  f.screenshot = o.screenshot;
  f.content_root = ContentRoot(o);

  // The first error line of a load that failed is what the window shows.
  size_t seen = engine.log().entries().size();
  // Takes the first error logged since the last call and then skips the rest. With seen at 10 and
  // errors at entries 11 and 13 of 14, it gives entry 11 and moves seen to 14.
  auto new_error = [&](std::string& why) {
    const auto& entries = engine.log().entries();
    bool found = false;
    for (size_t i = seen; i < entries.size() && !found; ++i) {
      if (entries[i].level == LogLevel::Error) {
        why = entries[i].message;
        found = true;
      }
    }
    seen = entries.size();
    return found;
  };
  // Screen size before the first scene wakes: its cameras and canvases read it.
  engine.settings().screenWidth = f.width;
  engine.settings().screenHeight = f.height;
  if (!content.SetRoot(f.content_root)) {
    new_error(f.load_error);
  } else {
    const int index = o.scene.empty() ? 0 : content.BuildIndexOf(o.scene);
    if (index < 0) {
      f.load_error =
          "no scene named '" + o.scene + "' in " + (f.content_root / "build.json").string();
      std::fprintf(stderr, "valdrek: %s\n", f.load_error.c_str());
    } else if (!engine.LoadScene(index) && !new_error(f.load_error)) {
      // Used only when the failed load logged no error of its own.
      f.load_error = "the scene '" + content.SceneName(index) + "' cannot be loaded";
    }
  }
  // Any scene, level or template that fails to load later stops the play, as headless.
  int failures = content.failedLoads() + engine.failedSceneLoads();
  f.broken = [&](std::string& why) {
    std::string line;
    // The log is read even when no load has failed, so an older, unrelated error is not given as
    // the reason for a later failure.
    const bool logged = new_error(line);
    const int now = content.failedLoads() + engine.failedSceneLoads();
    if (now == failures) return false;
    // Remembering the new total reports each rise once: going from 0 to 2 between two calls
    // returns true a single time.
    failures = now;
    why = logged ? line : "a scene, level or template cannot be loaded";
    return true;
  };

  f.quit_requested = [] { return QuitSignal() != 0; };
  const frontend::FrontendResult r = frontend::RunFrontend(engine, f);
  // Without a played frame there is nothing to sum up, so no line is printed.
  if (r.frames > 0) PrintRunSummary(engine, r.frames, r.seconds);
  return r.status;
}

}  // namespace valdrek
