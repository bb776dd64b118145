// printf-style formatting into a string, for the report, the transcript, the
// picture and the checker's messages, whose layouts want widths, precisions
// and the %g form that the adventure writer's own formats never take.
#ifndef NORVANE_FLY_PRINTF_TEXT_H_
#define NORVANE_FLY_PRINTF_TEXT_H_

#include <string>

std::string printf_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif  // NORVANE_FLY_PRINTF_TEXT_H_
