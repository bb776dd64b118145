// Whether a voice clip is one the speech kit may install: a whole Creative
// Voice File of 8-bit unsigned sound at time constant 165 (10,989 Hz),
// lasting from 0.2 to 4 seconds.
#ifndef NORVANE_VOICE_CLIP_CHECK_H_
#define NORVANE_VOICE_CLIP_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/status.h"

namespace norvane {

constexpr uint8_t kClipTimeConstant = 165;
// The rate of that time constant, 1,000,000 / (256 - 165), rounded down.
constexpr uint32_t kClipRate = 10989;
// 0.2 s at 10,989 Hz is 2197.8 samples, rounded up; 4 s is 43,956 exactly.
constexpr size_t kClipMinSamples = 2198;
constexpr size_t kClipMaxSamples = 43956;

// Succeeds for a clip that may be installed; fails saying what is wrong
// with it ("shorter than 0.2 seconds").
Status check_clip(std::string_view bytes);

}  // namespace norvane

#endif  // NORVANE_VOICE_CLIP_CHECK_H_
