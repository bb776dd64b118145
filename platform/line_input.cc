/*
 * Cuts lines from a source into words and single keys. Word reads share one held line and a place
 * in it, so leftover words wait for the next word read. A key read takes a fresh line and leaves
 * the held one alone.
 */
#include "platform/line_input.h"

#include <cctype>

namespace {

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

bool StringLineSource::next_line(std::string* line) {
  if (position_ >= text_.size()) return false;
  size_t end = text_.find('\n', position_);
  if (end == std::string::npos) end = text_.size();
  line->assign(text_, position_, end - position_);
  // Steps past the newline; after a last line without one this is size + 1, which the >= test
  // above still takes as the end.
  position_ = end + 1;
  return true;
}
