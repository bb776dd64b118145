/*
 * Each function here ends by throwing a Stop, stop_with through stop.
 */
#include "text/stop.h"

#include <cstdarg>

void stop(std::string text) { throw Stop{std::move(text), ""}; }

void stop_failed(std::string text, const std::string& file, const std::string& reason) {
  throw Stop{std::move(text), reason.empty() ? "" : file + ": " + reason};
}

void stop_with(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vprintf_text(format, args);
  // Closed before stop throws, since nothing after that call runs.
  va_end(args);
  stop(std::move(text));
}
