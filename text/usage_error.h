// The one form in which every program refuses its command line: the
// program's name and the problem, then where to look, as two lines for
// standard error (without the last line end).
#ifndef NORVANE_TEXT_USAGE_ERROR_H_
#define NORVANE_TEXT_USAGE_ERROR_H_

#include <string>
#include <string_view>

namespace norvane {

inline std::string usage_error_lines(std::string_view program, std::string_view problem) {
  std::string lines(program);
  lines.append(": ").append(problem).append("\nTry '").append(program).append(" --help'.");
  return lines;
}

}  // namespace norvane

#endif  // NORVANE_TEXT_USAGE_ERROR_H_
