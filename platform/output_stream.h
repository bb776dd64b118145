// A program's standard output as the std::ostream its main() hands it:
// flushed at the end and checked, so that text which could not be written
// (a full disk, a closed descriptor) fails the run instead of vanishing.
#ifndef NORVANE_PLATFORM_OUTPUT_STREAM_H_
#define NORVANE_PLATFORM_OUTPUT_STREAM_H_

#include <ostream>

#include "text/status.h"

namespace norvane {

// Flushes `out`; failed when some of its text was lost, with the system's
// reason ("No space left on device"), or "output lost" when the system gave
// none. The reason is errno's: clear it before writing the text.
Status flush_output(std::ostream& out);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_OUTPUT_STREAM_H_
