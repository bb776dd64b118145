// The real console and disk of the platform the program is built for, and
// the process set-up a run needs there. One implementation per platform is
// chosen at build time, so the rest of the program never asks which one.
#ifndef NORVANE_PLATFORM_ENV_H_
#define NORVANE_PLATFORM_ENV_H_

#include <memory>

#include "platform/console.h"
#include "platform/disk.h"

namespace norvane {

// Called once at the start of main, before anything is read or written.
void prepare_process();

std::unique_ptr<Console> make_console();
std::unique_ptr<DiskInterface> make_disk();
// The disk with the operations that install a set of files in one step,
// for the speech kit.
std::unique_ptr<SetDisk> make_set_disk();

// How a user gets the speech resource VOC.RSC and its voice clips into the
// current directory on this platform: a line for standard error when the
// resource is missing.
extern const char kSpeechKitAdvice[];

}  // namespace norvane

#endif  // NORVANE_PLATFORM_ENV_H_
