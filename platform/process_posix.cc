// The process queries through POSIX calls.
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <climits>

#include "platform/process.h"

namespace norvane {

uint32_t process_id() { return static_cast<uint32_t>(::getpid()); }

bool process_running(uint32_t id) {
  // kill() takes 0 and the negative numbers for process groups, and past
  // INT_MAX the id would turn negative: none of them names one process.
  if (id == 0) return true;
  if (id > static_cast<uint32_t>(INT_MAX)) return false;
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

}  // namespace norvane
