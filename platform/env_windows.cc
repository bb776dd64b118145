// The Windows platform: the console window or script console on the
// standard handles and the Windows disk.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/console_windows.h"
#include "platform/disk_windows.h"
#include "platform/env.h"

namespace norvane {

void prepare_process() {
  // Whatever goes through the C library's streams stays bytes, as the
  // console's own output does: no line end grows a carriage return.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // A drive with no disk in it (A:ORD) fails the open instead of asking in
  // a dialog box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

const char kSpeechKitAdvice[] =
    "copy VOC.RSC and the folder appvoc here from the folder speech of the Norvane zip";

std::unique_ptr<Console> make_console() { return make_windows_console(); }

std::unique_ptr<DiskInterface> make_disk() { return std::make_unique<WindowsDisk>(); }
std::unique_ptr<SetDisk> make_set_disk() { return std::make_unique<WindowsDisk>(); }

}  // namespace norvane
