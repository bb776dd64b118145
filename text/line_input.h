// Line input shared by the terminal and the script console. Words are taken
// from the line that a word read has started; a script's key answer takes
// the next line that no read has started, its first character standing for
// the key (an empty line is Enter) and the rest of it dropped.
#ifndef NORVANE_TEXT_LINE_INPUT_H_
#define NORVANE_TEXT_LINE_INPUT_H_

#include <cstddef>
#include <string>

#include "text/status.h"

namespace norvane {

// The longest line taken, in characters. No answer comes near it; a longer
// line (standard input on /dev/zero, say) ends the input.
constexpr size_t kLongestLine = 65536;

// Where the lines come from: a stream of bytes or a string.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line feed. False when there are no more; a
  // last line without a line feed still counts as a line.
  virtual bool next_line(std::string* line) = 0;
  // Why the lines ended early: a read that failed, or a line longer than
  // kLongestLine. Ok while they have not, and when they simply ended.
  virtual Status failure() const = 0;
};

class LineInput {
 public:
  explicit LineInput(LineSource& source) : source_(source) {}

  bool read_word(std::string* word);
  bool read_key_line(char* key);
  Status failure() const { return source_.failure(); }

 private:
  LineSource& source_;
  std::string line_;  // the line that a word read has started
  size_t position_ = 0;
};

// Lines cut from a stream of bytes that arrives in pieces (a file
// descriptor, a handle). A stream that ends in the middle of a line still
// gives that line.
class StreamLineSource : public LineSource {
 public:
  bool next_line(std::string* line) override;
  Status failure() const override { return failure_; }

 protected:
  // The next piece of the stream, at most `size` bytes into `buffer`; 0 when
  // the stream has ended, and 0 with `failure` set when it can no longer be
  // read.
  virtual size_t read_some(char* buffer, size_t size, Status* failure) = 0;

 private:
  char buffer_[4096];
  size_t position_ = 0;
  size_t length_ = 0;
  bool ended_ = false;
  Status failure_;
};

class StringLineSource : public LineSource {
 public:
  explicit StringLineSource(std::string text) : text_(std::move(text)) {}
  bool next_line(std::string* line) override;
  Status failure() const override { return Status(); }

 private:
  std::string text_;
  size_t position_ = 0;
};

}  // namespace norvane

#endif  // NORVANE_TEXT_LINE_INPUT_H_
