// A spoken sound made into a clip's samples: silence trimmed at both ends,
// resampled to the clip rate with libsoxr, peak-normalised to 1 dB below
// full scale and brought to 8-bit unsigned samples; a clip shorter than
// 0.2 seconds gets silence at its end up to that length. libsoxr is the
// resampler because the kit's clips were made by sox, whose resampler it
// is, so the clips keep their sound; and it resamples a whole buffer in
// one call, as a clip is at hand whole.
#ifndef NORVANE_VOICE_CLIP_SOUND_H_
#define NORVANE_VOICE_CLIP_SOUND_H_

#include <cstdint>
#include <vector>

#include "voice/speaker.h"

namespace norvane {

struct ClipSamples {
  enum class Problem { kNone, kSilent, kTooLong, kNoResampler };
  Problem problem = Problem::kNone;
  std::vector<uint8_t> samples;  // at kClipRate, when there is no problem
};

// The sound begins where its root mean square over 20 ms stays above 1% of
// full scale for 10 ms, and ends likewise, walked from the end.
ClipSamples clip_samples(const Sound& sound);

}  // namespace norvane

#endif  // NORVANE_VOICE_CLIP_SOUND_H_
