/*
 * Cuts input into lines and the lines into words. A word read keeps the rest of its line in line_,
 * while a key read takes a fresh line of its own and leaves that rest for the next word. Both
 * sources give a last line without a line feed, and no extra empty line after a final one.
 */
#include "text/line_input.h"

#include <cctype>

namespace norvane {

namespace {

// isspace is undefined for negative values, which a plain char above 0x7f can have.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)); }

}  // namespace

bool LineInput::read_word(std::string* word) {
  for (;;) {
    while (position_ < line_.size() && is_blank(line_[position_])) ++position_;
    if (position_ < line_.size()) break;
    if (!source_.next_line(&line_)) {
      line_.clear();
      position_ = 0;
      return false;
    }
    position_ = 0;
  }
  size_t start = position_;
  while (position_ < line_.size() && !is_blank(line_[position_])) ++position_;
  word->assign(line_, start, position_ - start);
  return true;
}

bool LineInput::read_key_line(char* key) {
  std::string line;
  if (!source_.next_line(&line)) return false;
  *key = line.empty() ? '\n' : line[0];
  return true;
}

bool StreamLineSource::next_line(std::string* line) {
  line->clear();
  for (;;) {
    if (position_ == length_) {
      if (ended_) return !line->empty();
      length_ = read_some(buffer_, sizeof buffer_, &failure_);
      position_ = 0;
      if (length_ == 0) {
        ended_ = true;
        // What a failed read leaves of a line is no answer.
        return failure_.ok() && !line->empty();
      }
    }
    char c = buffer_[position_++];
    if (c == '\n') return true;
    // Tested only after the line feed check, so a line of exactly 65536 characters still passes.
    if (line->size() == kLongestLine) {
      failure_ =
          Status::failed("a line longer than " + std::to_string(kLongestLine) + " characters");
      ended_ = true;
      length_ = position_ = 0;
      return false;
    }
    line->push_back(c);
  }
}

bool StringLineSource::next_line(std::string* line) {
  if (position_ >= text_.size()) return false;
  size_t end = text_.find('\n', position_);
  if (end == std::string::npos) end = text_.size();
  line->assign(text_, position_, end - position_);
  position_ = end + 1;
  return true;
}

}  // namespace norvane
