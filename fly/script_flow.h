// The flow of a parsed adventure, followed through its jumps: a label that
// control never reaches from the first statement, and a subroutine from
// which control can run on to the end marker without a return.
#ifndef NORVANE_FLY_SCRIPT_FLOW_H_
#define NORVANE_FLY_SCRIPT_FLOW_H_

#include <vector>

#include "fly/program.h"

namespace norvane {

// One warning for each such label, at its line, in the order of the
// labels' names.
std::vector<Diagnostic> flow_warnings(const Program& program);

}  // namespace norvane

#endif  // NORVANE_FLY_SCRIPT_FLOW_H_
