// A console for tests and fuzzing: answers come from a script of lines with
// the script rules of a real console, and everything written is kept.
#ifndef NORVANE_PLATFORM_MEMORY_CONSOLE_H_
#define NORVANE_PLATFORM_MEMORY_CONSOLE_H_

#include <string>

#include "platform/console.h"
#include "platform/line_input.h"

class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(std::string script)
      : source_(std::move(script)), input_(source_) {}

  void write(std::string_view text) override { output_.append(text); }
  void flush() override {}
  bool read_word(std::string* word) override { return input_.read_word(word); }
  bool read_key(char* key) override { return input_.read_key_line(key); }

  const std::string& output() const { return output_; }

 private:
  StringLineSource source_;
  LineInput input_;
  std::string output_;
};

#endif  // NORVANE_PLATFORM_MEMORY_CONSOLE_H_
