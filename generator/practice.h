// Which practice the adventure's controller follows: the historic one,
// whose text every earlier version wrote byte for byte and which stays the
// default, or today's standard phraseology and vectors
// (generator/standard_practice.h).
#ifndef NORVANE_GENERATOR_PRACTICE_H_
#define NORVANE_GENERATOR_PRACTICE_H_

namespace norvane {

enum class Practice { kDocument, kStandard };

}  // namespace norvane

#endif  // NORVANE_GENERATOR_PRACTICE_H_
