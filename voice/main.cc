// The norvane-voice program on the real disk and console, speaking with
// the espeak-ng library. A signal that ends the program is noted, so that
// the run takes away what it made before it ends by that signal.
#include <string>
#include <vector>

#include "platform/ending_signal.h"
#include "platform/env.h"
#include "voice/espeak_speaker.h"
#include "voice/voice_program.h"

using namespace norvane;

int main(int argc, char** argv) {
  prepare_process();
  // A signal while the set is made takes away what the run made; one after
  // the swap lets it finish the set first.
  catch_ending_signals();
  std::unique_ptr<SetDisk> disk = make_set_disk();
  std::unique_ptr<Console> console = make_console();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return run_voice(arguments, open_espeak_speaker, *disk, *console);
}
