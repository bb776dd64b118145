// The output side of a real console: text is held until the next read or
// flush, then goes out as it stands, no line end translated. On a terminal
// or console window, a run that ended in the middle of a line gets one line
// end as the console closes, so that the shell's prompt starts on a line of
// its own; output into a pipe or a file stays exactly as the run wrote it.
#ifndef NORVANE_PLATFORM_CONSOLE_OUTPUT_H_
#define NORVANE_PLATFORM_CONSOLE_OUTPUT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "text/status.h"

namespace norvane {

class ConsoleOutput {
 public:
  // Writes what it can of the bytes to standard output, or to standard
  // error, and tells how many it wrote: 0 when they can go nowhere, with the
  // system's reason in `failure`.
  using Writer = size_t (*)(const char* data, size_t size, std::string* failure);

  ConsoleOutput(Writer to_output, Writer to_error, bool to_device)
      : to_output_(to_output), to_error_(to_error), to_device_(to_device) {}
  ~ConsoleOutput();
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  void write(std::string_view text);
  void flush();

  // One line for standard error, after the output written so far; a line
  // that can go nowhere is lost.
  void write_error(std::string_view line);

  // Why output was first lost; ok while none was.
  Status failure() const { return failure_; }

 private:
  Writer to_output_;
  Writer to_error_;
  bool to_device_;  // a terminal or console window
  std::string pending_;
  bool at_line_start_ = true;
  Status failure_;
};

}  // namespace norvane

#endif  // NORVANE_PLATFORM_CONSOLE_OUTPUT_H_
