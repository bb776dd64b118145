// The process queries through Windows calls.
#include <windows.h>

#include "platform/process.h"

namespace norvane {

uint32_t process_id() { return static_cast<uint32_t>(GetCurrentProcessId()); }

bool process_running(uint32_t id) {
  if (id == 0) return true;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  // No process has that id; any other refusal is of one that is there.
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

}  // namespace norvane
