// The POSIX platform: the terminal or script console on the standard
// descriptors and the POSIX disk.
#include <signal.h>

#include "platform/console_posix.h"
#include "platform/disk_posix.h"
#include "platform/env.h"

namespace norvane {

void prepare_process() {
  // Past a file-size limit a write fails and is reported like a full disk,
  // instead of the signal ending the program with a temporary file left.
  ::signal(SIGXFSZ, SIG_IGN);
}

const char kSpeechKitAdvice[] = "run 'norvane-voice .' to make VOC.RSC and its voice clips here";

std::unique_ptr<Console> make_console() { return make_posix_console(); }

std::unique_ptr<DiskInterface> make_disk() { return std::make_unique<PosixDisk>(); }
std::unique_ptr<SetDisk> make_set_disk() { return std::make_unique<PosixDisk>(); }

}  // namespace norvane
