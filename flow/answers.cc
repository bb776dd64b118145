#include "flow/answers.h"

#include "flow/stop.h"

namespace norvane {

namespace {

// Input that could not be read ends as input that ended, with the reason
// on standard error.
[[noreturn]] void input_ended(const Console& console) {
  const Status failure = console.input_failure();
  stop_failed("\nInput ended.\nStop.\n", "standard input", failure.reason());
}

}  // namespace

char ask_key(Console& console) {
  char key = 0;
  if (!console.read_key(&key)) input_ended(console);
  if (key >= ' ' && key <= '~') console.write(std::string_view(&key, 1));
  return key;
}

std::string ask_word(Console& console) {
  std::string word;
  if (!console.read_word(&word)) input_ended(console);
  return word;
}

bool is_yes(char key) { return key == 'y' || key == 'Y'; }

}  // namespace norvane
