// The whole program flow on arbitrary console input with an arbitrary
// description file: the input is the console script, then after a NUL byte
// the bytes of ord.app, then after another NUL those of VOC.RSC (absent when
// there is no second NUL). Every run ends with status 0 or 1; a stopped run
// leaves no adventure file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "flow/program.h"
#include "testing/memory_console.h"
#include "testing/memory_disk.h"

using namespace norvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t first = input.find('\0');
  std::string script = input.substr(0, first);
  MemoryDisk disk;
  if (first != std::string::npos) {
    size_t second = input.find('\0', first + 1);
    disk.files["ord.app"] = input.substr(first + 1, second - first - 1);
    if (second != std::string::npos) disk.files["VOC.RSC"] = input.substr(second + 1);
  }
  MemoryConsole console(script);
  int status = run_program(console, disk);
  if (status != 0 && status != 1) std::abort();
  bool wrote_adventure = false;
  for (const auto& [name, bytes] : disk.files)
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".aaf") == 0) wrote_adventure = true;
  if (wrote_adventure != (status == 0)) std::abort();
  return 0;
}
