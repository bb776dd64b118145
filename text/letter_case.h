// The letter case of names and words as DOS and the simulator see it: only
// the letters A to Z and a to z have another case, every other byte (a
// digit, a sign, a byte of a multi-byte character) is itself in both.
#ifndef NORVANE_TEXT_LETTER_CASE_H_
#define NORVANE_TEXT_LETTER_CASE_H_

#include <string>
#include <string_view>

namespace norvane {

std::string lower_case(std::string_view text);
std::string upper_case(std::string_view text);

// True when the two texts differ at most in the case of their letters.
bool same_ignoring_case(std::string_view a, std::string_view b);

}  // namespace norvane

#endif  // NORVANE_TEXT_LETTER_CASE_H_
