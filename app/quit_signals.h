#pragma once
// SIGTERM, SIGINT and SIGHUP ask the headless run to quit: the frame in progress ends,
// the quit notice goes out (so the session is saved) and the program then ends by the
// same signal. A second signal ends the program at once.
namespace valdrek {

void InstallQuitSignals();
// The signal that asked to quit, or 0.
int QuitSignal();
// Ends the program by `signal` with its default action, as if it had not been caught.
[[noreturn]] void EndBySignal(int signal);

}  // namespace valdrek
