// The one way a run ends early. A stop carries the text to print; it is
// thrown where a rule is broken and caught once, in run_program, so that
// every open file is closed by its owner on the way out and the exit status
// is set in one place.
#ifndef NORVANE_PLATFORM_STOP_H_
#define NORVANE_PLATFORM_STOP_H_

#include <string>

struct Stop {
  std::string text;  // printed as it stands; may be empty
};

// Ends the run with the given console text.
[[noreturn]] void stop(std::string text);

// Formats a stop text printf-style and ends the run with it.
[[noreturn]] void stop_with(const char* format, ...)
    __attribute__((format(printf, 1, 2)));

#endif  // NORVANE_PLATFORM_STOP_H_
