#include "platform/text_format.h"

#include <cstdio>

std::string vformat(const char* format, va_list args) {
  char small[256];
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(small, sizeof small, format, args);
  std::string text;
  if (length < 0) {
    va_end(again);
    return text;
  }
  if (static_cast<size_t>(length) < sizeof small) {
    text.assign(small, static_cast<size_t>(length));
  } else {
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<size_t>(length));
  }
  va_end(again);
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
  // Every line the generator writes fits the stack buffer; only a longer one
  // is formatted a second time.
  char line[256];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(line, sizeof line, format, args);
  if (length >= 0 && static_cast<size_t>(length) < sizeof line) {
    append(std::string_view(line, static_cast<size_t>(length)));
  } else if (length >= 0) {
    append(vformat(format, again));
  }
  va_end(again);
  va_end(args);
}
