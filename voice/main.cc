// The norvane-voice program on the real disk and console, speaking with
// the espeak-ng library. A signal that ends the program is noted, so that
// the run takes away what it made before it ends by that signal.
#include <csignal>
#include <string>
#include <vector>

#include "platform/env.h"
#include "voice/espeak_speaker.h"
#include "voice/voice_program.h"

using namespace norvane;

int main(int argc, char** argv) {
  prepare_process();
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    struct sigaction now = {};
    // One that the program was started with ignored (as nohup does) stays
    // ignored.
    if (sigaction(signal_number, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = note_ending_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
  }
  // Past a file size limit a write fails, and the run says so, rather than
  // ending the program where it stands.
  std::signal(SIGXFSZ, SIG_IGN);
  std::unique_ptr<DiskInterface> disk = make_disk();
  std::unique_ptr<Console> console = make_console();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return run_voice(arguments, open_espeak_speaker, *disk, *console);
}
