// The system's words for a Windows error code, as a person is to read them.
#ifndef NORVANE_PLATFORM_SYSTEM_REASON_WINDOWS_H_
#define NORVANE_PLATFORM_SYSTEM_REASON_WINDOWS_H_

#include <windows.h>

#include <string>

namespace norvane {

// Without the line end and the full stop the system ends them with; empty
// when the system has no words for the code.
std::string system_words(DWORD error);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_SYSTEM_REASON_WINDOWS_H_
