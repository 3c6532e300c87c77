// valdrek: the game. In a window it plays in real time (app/frontend); headless it runs
// the frame loop at the fixed frame time and prints a one-line summary.
#include <cstdio>
#include <exception>

#include "app/options.h"
#include "app/quit_signals.h"
#include "app/run_headless.h"
#include "app/run_window.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/data_folder_lock.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = valdrek::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "valdrek: %s\n%s", error.c_str(), valdrek::Usage());
    return valdrek::ToInt(valdrek::ExitStatus::BadArguments);
  }
  if (options->help) {
    std::fputs(valdrek::Usage(), stdout);
    return valdrek::ToInt(valdrek::ExitStatus::Played);
  }
  // Headless, a quit signal ends the run through the quit notice (the window has its own).
  if (options->headless) valdrek::InstallQuitSignals();
  try {
    const auto data_dir = valdrek::ResolveDataFolder(options->data_dir);
    const valdrek::DataFolderLock lock(data_dir);
    const valdrek::ExitStatus status = options->headless ? valdrek::RunHeadless(*options, data_dir)
                                                         : valdrek::RunWindow(*options, data_dir);
    if (const int signal = valdrek::QuitSignal()) valdrek::EndBySignal(signal);
    return valdrek::ToInt(status);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdrek: %s\n", e.what());
    return valdrek::ToInt(valdrek::ExitStatus::CannotPlay);
  }
}
