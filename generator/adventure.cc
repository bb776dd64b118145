#include "generator/adventure.h"

#include "generator/approach_section.h"
#include "generator/fix_blocks.h"
#include "generator/run_constants.h"
#include "generator/runway_vectoring.h"
#include "generator/section_labels.h"
#include "generator/subroutines.h"

namespace norvane {

namespace {

// The begin section (the contact call within 40) and the radio section
// (radar contact once the approach frequency is tuned).
void write_contact_sections(DosText& out, const AirportDescription& d, bool speech_on) {
  out.print("\n" NORVANE_BEGIN_LABEL
            ":\n"
            "  if cylinder(%u,%u,0,40)\n"
            "    print \"Flight Simulator contact %s approach on %.2lf\"\n"
            "    goto " NORVANE_RADIO_LABEL
            "\n"
            "  endif\n"
            "  goto " NORVANE_BEGIN_LABEL
            "\n"
            "\n" NORVANE_RADIO_LABEL
            ":\n"
            "  if com(%.2lf)\n"
            "    wait(3)\n"
            "    print \"Flight Simulator radar contact\"\n",
            d.north, d.east, d.approach_name, d.approach_frequency, d.approach_frequency);
  if (speech_on) out.append("    play \"appvoc\\contact.voc\"\n");
  out.append("    goto " NORVANE_APPROACH_LABEL
             "\n"
             "  endif\n"
             "  goto " NORVANE_RADIO_LABEL "\n");
}

}  // namespace

void write_adventure(DosText& out, const AirportDescription& d, bool speech_on, Practice practice) {
  // About 3 KB a runway with speech (5.5 KB in the standard practice,
  // whose turns onto the final are told either way round), and 2 KB for
  // the rest, so that the text is not moved as it grows.
  const size_t per_runway = practice == Practice::kStandard ? 5632 : 3072;
  out.reserve(out.size() + 2048 + per_runway * static_cast<size_t>(d.runway_count));
  out.append(kAdventureHeader);
  write_contact_sections(out, d, speech_on);
  write_approach_section(out, d);
  for (int k = 0; k < d.runway_count; ++k) {
    write_runway_vectoring(out, d, k, speech_on);
    write_fix_blocks(out, d, k, speech_on, practice);
    write_final_block(out, d, k, speech_on, practice);
  }
  out.append("\n" NORVANE_STOP_LABEL
             ":\n"
             "  goto " NORVANE_STOP_LABEL "\n");
  write_heading_subroutine(out, d, speech_on);
  write_error_subroutine(out, d, practice);
  out.append("\nEOF\n");
}

}  // namespace norvane
