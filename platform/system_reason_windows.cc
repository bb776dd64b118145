/*
 * Turns a Windows error code into the system's message text.
 */
#include "platform/system_reason_windows.h"

namespace norvane {

std::string system_words(DWORD error) {
  char text[512];
  DWORD size = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                              error, 0, text, sizeof text, nullptr);
  // Strips from the back; size is 0 when FormatMessageA fails, which gives an empty string.
  while (size > 0 && (text[size - 1] == '\n' || text[size - 1] == '\r' || text[size - 1] == '.'))
    --size;
  return std::string(text, size);
}

}  // namespace norvane
