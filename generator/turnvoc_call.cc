#include "generator/turnvoc_call.h"

namespace norvane {

void write_turnvoc_call(DosText& out, int16_t runway_number, int phrase) {
  // The constant ten reaches the expression only through b.
  out.print(
      "    setvar(a,%d)\n"
      "    a:= a * b\n"
      "    setvar(t,%d)\n"
      "    gosub turnvoc\n",
      runway_number, phrase);
}

}  // namespace norvane
