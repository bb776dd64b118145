/*
 * Returns the first fault met: the reader's own error if the bytes do not parse, then each block's
 * form in file order, then the length of the whole.
 */
#include "voice/clip_check.h"

#include "voice/voc_file.h"

std::string clip_problem(std::string_view bytes) {
  const VocReading reading = read_voc(bytes);
  if (!reading.file) return reading.error;
  if (reading.file->blocks.empty()) return "no sound";
  size_t samples = 0;
  for (const VocBlock& block : reading.file->blocks) {
    if (block.type != kVocSoundData) return "a block other than sound data";
    if (block.time_constant != kClipTimeConstant) return "a sampling rate other than 10989 Hz";
    if (block.codec != kVocUnsigned8) return "samples other than 8-bit unsigned";
    // The length limits apply to this sum, so sound split over several blocks counts as one clip.
    samples += block.samples.size();
  }
  if (samples < kClipMinSamples) return "shorter than 0.2 seconds";
  if (samples > kClipMaxSamples) return "longer than 4 seconds";
  return "";
}
