// The console of a Windows process: standard output, and standard input
// either as a console window (key answers read one key press at a time,
// without Enter and without the console's echo, a key with no character
// such as an arrow as one) or as a script of answer lines from a pipe or a
// file.
#ifndef NORVANE_PLATFORM_CONSOLE_WINDOWS_H_
#define NORVANE_PLATFORM_CONSOLE_WINDOWS_H_

#include <memory>

#include "platform/console.h"

namespace norvane {

std::unique_ptr<Console> make_windows_console();

}  // namespace norvane

#endif  // NORVANE_PLATFORM_CONSOLE_WINDOWS_H_
