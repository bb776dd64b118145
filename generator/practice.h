// Which practice the adventure's controller follows: the historic one,
// whose text every earlier version wrote byte for byte and which stays the
// default, or today's standard phraseology and vectors
// (generator/standard_practice.h).
#ifndef NORVANE_GENERATOR_PRACTICE_H_
#define NORVANE_GENERATOR_PRACTICE_H_

#include <optional>
#include <string_view>

namespace norvane {

enum class Practice { kDocument, kStandard };

// The practice's name, as --practice takes it.
inline const char* practice_name(Practice practice) {
  return practice == Practice::kStandard ? "standard" : "document";
}

// The practice --practice names, or none for another word.
inline std::optional<Practice> practice_named(std::string_view name) {
  for (Practice practice : {Practice::kDocument, Practice::kStandard})
    if (name == practice_name(practice)) return practice;
  return std::nullopt;
}

}  // namespace norvane

#endif  // NORVANE_GENERATOR_PRACTICE_H_
