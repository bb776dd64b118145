// A Windows folder holds files and folders alone: pipes and devices have
// names of their own (\\.\pipe\NAME), which no output is given.
#include "platform/output_place.h"

namespace norvane {

Status output_place_refusal(const std::string&) { return {}; }

}  // namespace norvane
