// The console as the program sees it: text out, blank-separated words and
// single key presses in. A terminal and a script of answers both sit behind
// this interface, so a whole run can be driven from a test.
#ifndef NORVANE_PLATFORM_CONSOLE_H_
#define NORVANE_PLATFORM_CONSOLE_H_

#include <string>
#include <string_view>

#include "text/status.h"

namespace norvane {

class Console {
 public:
  virtual ~Console() = default;

  // Output is buffered; it is shown before every read and by flush().
  virtual void write(std::string_view text) = 0;
  virtual void flush() = 0;

  // Why output could not all be shown (standard output on a full disk,
  // say); ok while it could.
  virtual Status output_failure() const = 0;

  // One line for standard error, apart from the dialogue, after the output
  // written so far.
  virtual void write_error(std::string_view line) = 0;

  // The next blank-separated word of the line input; the rest of its line
  // waits for the next word read. False when the input has ended.
  virtual bool read_word(std::string* word) = 0;

  // One key press, not echoed here. It never takes what is left of a line
  // that a word read has started. A key with no character of its own (an
  // arrow, a function key) is one key press too, given as a control
  // character. False when the input has ended.
  virtual bool read_key(char* key) = 0;

  // Why the input ended early, once a read has said it ended: a read that
  // failed, or a line longer than any answer (text/line_input.h). Ok when
  // it simply ended.
  virtual Status input_failure() const = 0;
};

}  // namespace norvane

#endif  // NORVANE_PLATFORM_CONSOLE_H_
