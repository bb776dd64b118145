// Loads a description file into an AirportDescription and checks the rules
// the generator builds on: 1 to 30 runways, true headings strictly
// ascending, one approach to a runway, approach types 1 to 4, names that
// fit an adventure's print line. Echoes what it reads on the console.
#ifndef NORVANE_DESCRIPTION_DESCRIPTION_READER_H_
#define NORVANE_DESCRIPTION_DESCRIPTION_READER_H_

#include <string>

#include "description/airport_description.h"
#include "platform/console.h"
#include "platform/disk.h"

// Reads the file's DOS text (carriage returns dropped, a Ctrl-Z ends it)
// only as far as its fields go, a piece at a time, so that a file that
// never ends (a device, say) is read no further than its first token too
// long for any field. A broken rule, a file that ends early, cannot be read
// or holds a token that does not convert, prints its message and stops the
// run.
AirportDescription read_description(ReadableFile& file, const std::string& file_name,
                                    Console& console);

// The same for a text held whole.
AirportDescription read_description(const std::string& text,
                                    const std::string& file_name,
                                    Console& console);

#endif  // NORVANE_DESCRIPTION_DESCRIPTION_READER_H_
