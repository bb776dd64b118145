// The question-and-answer dialogue that creates a description file: the
// control tower, then six groups (names and frequencies, position, magnetic
// variation, altitude assignments, number of approaches, the approaches),
// each shown back and asked again until the user confirms it.
#ifndef NORVANE_FLOW_DESCRIPTION_EDITOR_H_
#define NORVANE_FLOW_DESCRIPTION_EDITOR_H_

#include <cstddef>
#include <string>

#include "platform/console.h"
#include "platform/disk.h"

namespace norvane {

// The most bytes a description can take on the disk: 30 runways, and both
// frequencies at their longest.
constexpr size_t kLongestDescription = 4096;

// Checks that the file can be created, and takes the space for it, before
// anything is asked; writes the confirmed description whole at the end,
// replacing any file of that name. A file that cannot be created or
// written, or input that ends, stops the run and leaves no new file.
void edit_description(Console& console, DiskInterface& disk, const std::string& file_name);

}  // namespace norvane

#endif  // NORVANE_FLOW_DESCRIPTION_EDITOR_H_
