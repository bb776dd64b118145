// The labels of an adventure's sections as the generator spells them, for
// the generator's own formats and for norvane-fly, which finds the sections
// by them. A runway's vectoring and final sections are labelled with the
// runway's number, a fix's section with the fix's number (fix_number).
//
// The spellings are macros so that they stand inside the generator's
// formats, which the compiler checks whole: "goto " NORVANE_FIX_LABEL is
// the format "goto %dfix".
#ifndef NORVANE_GENERATOR_SECTION_LABELS_H_
#define NORVANE_GENERATOR_SECTION_LABELS_H_

#include <string>
#include <string_view>

#include "text/text_format.h"

#define NORVANE_BEGIN_LABEL "begin"
#define NORVANE_RADIO_LABEL "radio"
#define NORVANE_APPROACH_LABEL "approach"
#define NORVANE_RUNWAY_LABEL "%drunway"
#define NORVANE_FIX_LABEL "%dfix"
#define NORVANE_FINAL_LABEL "%dfinal"
#define NORVANE_STOP_LABEL "stop"
#define NORVANE_HEADING_LABEL "heading"
#define NORVANE_ERROR_LABEL "error"

namespace norvane {

// What every fix label ends in: its spelling after the number's "%d".
inline constexpr std::string_view kFixLabelEnd = std::string_view(NORVANE_FIX_LABEL).substr(2);

inline constexpr char kBeginLabel[] = NORVANE_BEGIN_LABEL;
inline constexpr char kRadioLabel[] = NORVANE_RADIO_LABEL;
inline constexpr char kApproachLabel[] = NORVANE_APPROACH_LABEL;

// The label of the section of fix `fix`.
inline std::string fix_label(int fix) { return printf_text(NORVANE_FIX_LABEL, fix); }

}  // namespace norvane

#endif  // NORVANE_GENERATOR_SECTION_LABELS_H_
