// What is wrong with a description that norvane-fly cannot use, in a plain
// sentence that names the field and the runway entry.
#ifndef NORVANE_FLY_DESCRIPTION_PROBLEM_H_
#define NORVANE_FLY_DESCRIPTION_PROBLEM_H_

#include <string>

#include "description/description_parse.h"

namespace norvane {

// The sentence for a parse that found an error ("runway entry 2's heading
// is not a whole number"), without the file's name.
std::string description_problem(const ParsedDescription& parsed);

}  // namespace norvane

#endif  // NORVANE_FLY_DESCRIPTION_PROBLEM_H_
