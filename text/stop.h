// The one way a run ends early. A stop carries the text to print; it is
// thrown where a rule is broken and caught once, in run_program, so that
// every open file is closed by its owner on the way out and the exit status
// is set in one place.
#ifndef NORVANE_TEXT_STOP_H_
#define NORVANE_TEXT_STOP_H_

#include <string>

#include "text/text_format.h"

struct Stop {
  std::string text;    // printed as it stands; may be empty
  std::string reason;  // for standard error ("ord.aaf: No space left on
                       // device"); empty when the system gave none
};

// Ends the run with the given console text.
[[noreturn]] void stop(std::string text);

// Ends the run with the console text of a file that failed, and the
// system's reason why it did.
[[noreturn]] void stop_failed(std::string text, const std::string& file,
                              const std::string& reason);

// Formats a stop text and ends the run with it.
template <typename... Args>
[[noreturn]] void stop_with(Format<std::type_identity_t<Args>...> text,
                            const Args&... args) {
  stop(format(text, args...));
}

#endif  // NORVANE_TEXT_STOP_H_
