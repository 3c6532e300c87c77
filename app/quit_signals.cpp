#include "app/quit_signals.h"

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace valdrek {

namespace {
// Written by the handler, read by the frame loop: the one thing a handler may touch.
volatile std::sig_atomic_t g_quit_signal = 0;

void OnQuitSignal(int signal) {
  g_quit_signal = signal;
}
}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // The handler steps aside after the first signal, so a second one is not caught.
  action.sa_flags = SA_RESETHAND;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
}

int QuitSignal() {
  return g_quit_signal;
}

void EndBySignal(int signal) {
  std::fflush(nullptr);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace valdrek
