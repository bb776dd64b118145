// Loads a description file for the run: the parse, with its echo lines on
// the console and, for a description that breaks a rule, the stop text
// naming what is wrong.
#ifndef NORVANE_FLOW_DESCRIPTION_READER_H_
#define NORVANE_FLOW_DESCRIPTION_READER_H_

#include <string>

#include "description/airport_description.h"
#include "platform/console.h"
#include "platform/disk.h"

namespace norvane {

// Reads the file only as far as its fields go, a piece at a time, so that
// a file that never ends (a device, say) is read no further than its first
// token too long for any field. The echo lines of what was read go to the
// console; a broken rule, a file that ends early, cannot be read or holds a
// token that does not convert, then prints its message and stops the run.
AirportDescription read_description(ReadableFile& file, const std::string& file_name,
                                    Console& console);

}  // namespace norvane

#endif  // NORVANE_FLOW_DESCRIPTION_READER_H_
