// A console for tests and fuzzing: answers come from a script of lines with
// the script rules of a real console, and everything written is kept.
#ifndef NORVANE_TESTING_MEMORY_CONSOLE_H_
#define NORVANE_TESTING_MEMORY_CONSOLE_H_

#include <string>

#include "platform/console.h"
#include "text/line_input.h"

namespace norvane {

class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(std::string script) : source_(std::move(script)), input_(source_) {}

  void write(std::string_view text) override { output_.append(text); }
  void flush() override {}
  Status output_failure() const override { return Status(); }
  void write_error(std::string_view line) override { errors_.append(line).append("\n"); }
  bool read_word(std::string* word) override { return input_.read_word(word); }
  bool read_key(char* key) override { return input_.read_key_line(key); }
  Status input_failure() const override { return input_.failure(); }

  const std::string& output() const { return output_; }
  // The lines for standard error, each with its line end.
  const std::string& errors() const { return errors_; }

 private:
  StringLineSource source_;
  LineInput input_;
  std::string output_;
  std::string errors_;
};

}  // namespace norvane

#endif  // NORVANE_TESTING_MEMORY_CONSOLE_H_
