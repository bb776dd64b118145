// The clips of the speech kit: each by the name the adventure plays it
// under, the words it speaks and the message it is heard with. The first
// five are played by the adventure itself; then turnvoc's phrases and the
// clips of the standard practice, which the adventure plays between them;
// last the digits of turnvoc's numbers (generator/speech_resource.h).
#ifndef NORVANE_VOICE_CLIP_LIST_H_
#define NORVANE_VOICE_CLIP_LIST_H_

#include <array>
#include <string>

namespace norvane {

struct ClipWords {
  const char* name;     // the file in appvoc, without ".voc"
  const char* words;    // as written; a word in capitals is spelt out
  const char* message;  // the message it goes with, N a number
};

constexpr std::array<ClipWords, 29> kClips = {{
    {"contact", "radar contact", "Flight Simulator radar contact"},
    {"ils", "until intercepting the localizer",
     "Flight Simulator turn to heading N until intercepting localizer."},
    {"VOR", "cleared for VOR approach",
     "Flight Simulator turn to heading N.  Cleared for VOR approach."},
    {"NDB", "cleared for NDB approach",
     "Flight Simulator turn to heading N.  Cleared for NDB approach."},
    {"tower", "contact tower", "Contact NAME tower on F"},
    {"right", "turn right heading", "Flight Simulator turn right heading N"},
    {"left", "turn left heading", "Flight Simulator turn left heading N"},
    {"vectors", "expect vectors for runway", "Flight Simulator expect vectors for runway N"},
    {"land", "cleared to land runway", "Flight Simulator cleared to land runway N"},
    {"estloc", "until established on the localizer",
     "Flight Simulator turn left heading N, maintain N until established on the localizer, "
     "cleared ILS runway N approach"},
    {"estfac", "until established on the final approach course",
     "Flight Simulator turn left heading N, maintain N until established on the final approach "
     "course, cleared VOR runway N approach"},
    {"clrils", "cleared ILS runway",
     "Flight Simulator turn left heading N, maintain N until established on the localizer, cleared "
     "ILS runway N approach"},
    {"clrloc", "cleared localizer runway",
     "Flight Simulator turn left heading N, maintain N until established on the localizer, cleared "
     "localizer runway N approach"},
    {"clrvor", "cleared VOR runway",
     "Flight Simulator turn left heading N, maintain N until established on the final approach "
     "course, cleared VOR runway N approach"},
    {"clrndb", "cleared NDB runway",
     "Flight Simulator turn left heading N, maintain N until established on the final approach "
     "course, cleared NDB runway N approach"},
    {"approach", "approach",
     "Flight Simulator turn left heading N, maintain N until established on the localizer, cleared "
     "ILS runway N approach"},
    {"advisory", "change to advisory frequency approved",
     "Flight Simulator change to advisory frequency approved, F"},
    {"runway", "runway", "Flight Simulator runway N, cleared to land"},
    {"cleared", "cleared to land", "Flight Simulator runway N, cleared to land"},
    {"0", "zero", "a digit of N"},
    {"1", "one", "a digit of N"},
    {"2", "two", "a digit of N"},
    {"3", "tree", "a digit of N"},
    {"4", "four", "a digit of N"},
    {"5", "fife", "a digit of N"},
    {"6", "six", "a digit of N"},
    {"7", "seven", "a digit of N"},
    {"8", "eight", "a digit of N"},
    {"9", "niner", "a digit of N"},
}};

// The words as the speaker is to say them: a word in capitals, a beacon's
// name, letter by letter ("cleared for V O R approach").
std::string spoken_words(const std::string& words);

// The text of --list: for each clip "NAME.voc: WORDS" and, below it,
// "    with MESSAGE".
std::string clip_listing();

}  // namespace norvane

#endif  // NORVANE_VOICE_CLIP_LIST_H_
