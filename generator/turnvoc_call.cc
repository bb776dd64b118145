#include "generator/turnvoc_call.h"

void write_turnvoc_call(DosText& out, int16_t runway_number, int phrase) {
  out.print("    setvar(a,%d)\n", runway_number);
  // The constant ten reaches the expression only through b.
  out.append("    a:= a * b\n");
  out.print("    setvar(t,%d)\n", phrase);
  out.append("    gosub turnvoc\n");
}
