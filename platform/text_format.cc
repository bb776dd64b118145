#include "platform/text_format.h"

#include <cstdio>

namespace {

// Appends the formatted text; most texts fit the stack buffer and are
// formatted once.
void vappend(std::string& text, const char* format, va_list args) {
  char small[256];
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(small, sizeof small, format, args);
  if (length >= 0 && static_cast<size_t>(length) < sizeof small) {
    text.append(small, static_cast<size_t>(length));
  } else if (length >= 0) {
    size_t old_size = text.size();
    text.resize(old_size + static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data() + old_size, static_cast<size_t>(length) + 1, format, again);
    text.resize(old_size + static_cast<size_t>(length));
  }
  va_end(again);
}

}  // namespace

std::string vformat(const char* format, va_list args) {
  std::string text;
  vappend(text, format, args);
  return text;
}

std::string format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  return text;
}

std::string from_dos_text(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (char c : raw) {
    if (c == '\x1a') break;
    if (c != '\r') text.push_back(c);
  }
  return text;
}

void DosText::append(std::string_view text) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      bytes_.append(text, start, i - start);
      bytes_.append("\r\n");
      start = i + 1;
    }
  }
  bytes_.append(text, start, text.size() - start);
}

void DosText::print(const char* format, ...) {
  line_.clear();
  va_list args;
  va_start(args, format);
  vappend(line_, format, args);
  va_end(args);
  append(line_);
}
