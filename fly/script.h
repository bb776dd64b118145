// The adventure language as norvane-fly reads it: the parse of a whole
// text (speech prologue included) into the program, with the errors that
// make it unusable and the warnings of what norvane never writes.
#ifndef NORVANE_FLY_SCRIPT_H_
#define NORVANE_FLY_SCRIPT_H_

#include <string_view>
#include <vector>

#include "fly/program.h"

namespace norvane {

struct ParseResult {
  Program program;
  std::vector<Diagnostic> errors;  // any error makes the text unusable
  std::vector<Diagnostic> warnings;
};

// Parses the whole text (carriage returns already dropped). Labels are
// looked up without regard to case, as are keywords and variables.
ParseResult parse_script(std::string_view text);

}  // namespace norvane

#endif  // NORVANE_FLY_SCRIPT_H_
