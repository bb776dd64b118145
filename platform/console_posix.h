// The console of a POSIX process: standard output, and standard input either
// as a terminal (key answers read one key press at a time, without Enter and
// without the terminal's echo, an arrow's whole escape sequence as one) or
// as a script of answer lines. A word answer typed at a terminal that shows
// the output too is edited as a shell edits its command line.
#ifndef NORVANE_PLATFORM_CONSOLE_POSIX_H_
#define NORVANE_PLATFORM_CONSOLE_POSIX_H_

#include <memory>

#include "platform/console.h"

namespace norvane {

std::unique_ptr<Console> make_posix_console();

}  // namespace norvane

#endif  // NORVANE_PLATFORM_CONSOLE_POSIX_H_
