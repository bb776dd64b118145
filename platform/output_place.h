// Whether a program may put a file of its own at an output's name: never
// in place of a named pipe, a device or a socket, which is how a user
// hands the text to another program, or a part of the system. Every
// program asks before it opens an output; the disk's create_file asks too.
#ifndef NORVANE_PLATFORM_OUTPUT_PLACE_H_
#define NORVANE_PLATFORM_OUTPUT_PLACE_H_

#include <string>

#include "text/status.h"

namespace norvane {

// Fails, saying what stands there, when a pipe, a device or a socket
// stands at `path` or at the end of a link there; anything else, or
// nothing, is for the writing itself to meet. A Windows folder holds no
// such entry.
Status output_place_refusal(const std::string& path);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_OUTPUT_PLACE_H_
