// The norvane-fly program: its options, reading NAME.aaf and NAME.app,
// checking the text, flying it and writing the report, the transcript and
// the picture. Output goes to the streams given, files through the disk.
#ifndef NORVANE_FLY_FLY_PROGRAM_H_
#define NORVANE_FLY_FLY_PROGRAM_H_

#include <ostream>

#include "platform/disk.h"

namespace norvane {

// Exit status: 0 when every flight was cleared to land, 1 when some were
// not, a clip looked for is missing, or --strict meets a warning, 2 for
// unusable arguments or a text that does not parse.
int run_fly(int argc, const char* const* argv, DiskInterface& disk, std::ostream& out,
            std::ostream& err);

}  // namespace norvane

#endif  // NORVANE_FLY_FLY_PROGRAM_H_
