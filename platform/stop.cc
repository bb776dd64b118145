#include "platform/stop.h"

#include <cstdarg>

#include "platform/text_format.h"

void stop(std::string text) { throw Stop{std::move(text)}; }

void stop_with(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  stop(std::move(text));
}
