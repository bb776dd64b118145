/*
 * Records an ending signal in one flag for callers to poll, then ends the process by restoring the
 * default action and raising that signal again.
 */
#include <unistd.h>

#include <csignal>
#include <initializer_list>

#include "platform/ending_signal.h"

namespace norvane {

namespace {

volatile std::sig_atomic_t g_ending_signal = 0;

void note(int signal_number) { g_ending_signal = signal_number; }

}  // namespace

void catch_ending_signals() {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    struct sigaction now = {};
    if (sigaction(signal_number, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // A blocking read or write that the handler interrupts resumes instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
  }
  std::signal(SIGXFSZ, SIG_IGN);
}

int ending_signal() { return g_ending_signal; }

void end_by_signal() {
  const int signal_number = g_ending_signal;
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
  // Reached when the raise does not end the process, as with a blocked signal; SIGINT, 2, gives
  // 130.
  _exit(128 + signal_number);
}

}  // namespace norvane
