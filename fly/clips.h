// The voice clips an adventure plays, looked for on the disk as its play
// lines name them: each name's parts below the clip directory, matched
// without regard to letter case, as the simulator's DOS files are. A clip
// is a file the simulator can open: a directory, a device or a link that
// leads nowhere in its place is missing, with that reason. A clip is only
// looked for, never read; the paths shown part their names as the system
// does.
#ifndef NORVANE_FLY_CLIPS_H_
#define NORVANE_FLY_CLIPS_H_

#include <string>

#include "fly/script.h"
#include "platform/disk.h"

namespace norvane {

struct ClipCheck {
  bool all_found = true;
  // One line for each missing file, with the lines that play it, then a
  // summary line; or one line when the clip directory itself cannot be
  // looked in. Each line ends in "\n".
  std::string text;
};

// `adventure_name` names the adventure file in the lines it cites.
ClipCheck check_clips(const Program& program, const std::string& adventure_name,
                      DiskInterface& disk, const std::string& directory);

}  // namespace norvane

#endif  // NORVANE_FLY_CLIPS_H_
