// The norvane-import program: its options, reading the airport's rows
// from the OurAirports files of one directory, making the description and
// writing NAME.app through the disk, then the summary of where every field
// came from. Output goes to the streams given.
#ifndef NORVANE_IMPORT_IMPORT_PROGRAM_H_
#define NORVANE_IMPORT_IMPORT_PROGRAM_H_

#include <ostream>

#include "platform/disk.h"

namespace norvane {

struct CalendarDate {
  int year = 0;
  unsigned month = 0, day = 0;
};

// Exit status: 0 when the description was written, 1 when something the
// user must decide is missing, a file could not be read or written or
// `out` could not take its text, 2 for arguments it cannot use. `today` is
// the default --date.
int run_import(int argc, const char* const* argv, DiskInterface& disk, std::ostream& out,
               std::ostream& err, CalendarDate today);

}  // namespace norvane

#endif  // NORVANE_IMPORT_IMPORT_PROGRAM_H_
