// This program's process and the others on the machine, as far as the
// programs need them: the id that names a run's temporary files and work
// directories, and whether the run that named one still runs.
#ifndef NORVANE_PLATFORM_PROCESS_H_
#define NORVANE_PLATFORM_PROCESS_H_

#include <cstdint>

namespace norvane {

// This program's process id.
uint32_t process_id();

// False only when no process of that id runs now: one that runs but may
// not be asked about, another user's, counts as running. Id 0 is no run's.
bool process_running(uint32_t id);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_PROCESS_H_
