/*
 * Turns console reads into answers; callers need no check for ended input, since a failed read
 * does not return.
 */
#include "flow/answers.h"

#include "text/stop.h"

namespace {

[[noreturn]] void input_ended() { stop("\nInput ended.\nStop.\n"); }

}  // namespace

char ask_key(Console& console) {
  char key = 0;
  if (!console.read_key(&key)) input_ended();
  // Enter lies below the space, so it returns unechoed.
  if (key >= ' ' && key <= '~') console.write(std::string_view(&key, 1));
  return key;
}

std::string ask_word(Console& console) {
  std::string word;
  if (!console.read_word(&word)) input_ended();
  return word;
}

bool is_yes(char key) { return key == 'y' || key == 'Y'; }
