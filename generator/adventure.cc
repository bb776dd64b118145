#include "generator/adventure.h"

#include "generator/approach_section.h"
#include "generator/fix_blocks.h"
#include "generator/runway_vectoring.h"
#include "generator/subroutines.h"

void write_header(DosText& out) {
  out.append("  setvar(f,0)\n  setvar(b,10)\n  setvar(c,180)\n  setvar(l,400)\n");
}

void write_contact_sections(DosText& out, const AirportDescription& d,
                            bool speech_on) {
  out.append("\nbegin:\n");
  out.print("  if cylinder(%u,%u,0,40)\n", d.north, d.east);
  out.print("    print \"Flight Simulator contact %s approach on %.2lf\"\n",
            d.approach_name.c_str(), d.approach_frequency);
  out.append("    goto radio\n");
  out.append("  endif\n");
  out.append("  goto begin\n");
  out.append("\nradio:\n");
  out.print("  if com(%.2lf)\n", d.approach_frequency);
  out.append("    wait(3)\n");
  out.append("    print \"Flight Simulator radar contact\"\n");
  if (speech_on) out.append("    play \"appvoc\\contact.voc\"\n");
  out.append("    goto approach\n");
  out.append("  endif\n");
  out.append("  goto radio\n");
}

void write_adventure(DosText& out, const AirportDescription& d, bool speech_on,
                     Console& console) {
  // About 3 KB a runway with speech, and 2 KB for the rest.
  out.reserve(out.bytes().size() + 2048 + 3072 * static_cast<size_t>(d.runway_count));
  write_header(out);
  write_contact_sections(out, d, speech_on);
  write_approach_section(out, d, console);
  // Fix numbers run on across the runways: the runway in list position k
  // owns the fixes 6k - 5 to 6k.
  int16_t fix_counter = 0;
  for (int k = 1; k <= d.runway_count; ++k) {
    write_runway_vectoring(out, d, k, speech_on, fix_counter);
    write_fix_blocks(out, d, k, speech_on, fix_counter);
    write_final_block(out, d, k, speech_on);
  }
  out.append("\nstop:\n");
  out.append("  goto stop\n");
  write_heading_subroutine(out, d, speech_on);
  write_error_subroutine(out, d);
  out.append("\nEOF\n");
}
