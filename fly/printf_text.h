// printf-style formatting into a string, for the report, the transcript, the
// picture and the checker's messages, whose layouts want widths, precisions
// and the %g form that the adventure writer's own formats never take.
#ifndef NORVANE_FLY_PRINTF_TEXT_H_
#define NORVANE_FLY_PRINTF_TEXT_H_

#include <string>

// mingw-w64's C++ library formats with its own C99 printf, which takes %zu;
// the compiler checks the formats against that one there.
#ifdef __MINGW32__
#define NORVANE_PRINTF_FORMAT gnu_printf
#else
#define NORVANE_PRINTF_FORMAT printf
#endif

std::string printf_text(const char* format, ...)
    __attribute__((format(NORVANE_PRINTF_FORMAT, 1, 2)));

#endif  // NORVANE_FLY_PRINTF_TEXT_H_
