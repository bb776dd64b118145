/*
 * Accepts a clip only if it reads as a VOC file of sound data blocks in one format and of bounded
 * length; the first rule broken gives the reason.
 */
#include "voice/clip_check.h"

#include "voice/voc_file.h"

namespace norvane {

Status check_clip(std::string_view bytes) {
  const VocReading reading = read_voc(bytes);
  if (!reading.file) return Status::failed(reading.error);
  if (reading.file->blocks.empty()) return Status::failed("no sound");
  size_t samples = 0;
  for (const VocBlock& block : reading.file->blocks) {
    if (block.type != kVocSoundData) return Status::failed("a block other than sound data");
    if (block.time_constant != kClipTimeConstant)
      return Status::failed("a sampling rate other than 10989 Hz");
    if (block.codec != kVocUnsigned8) return Status::failed("samples other than 8-bit unsigned");
    samples += block.samples.size();
  }
  // Limits apply to the sum over all blocks, and a total equal to either passes.
  if (samples < kClipMinSamples) return Status::failed("shorter than 0.2 seconds");
  if (samples > kClipMaxSamples) return Status::failed("longer than 4 seconds");
  return Status();
}

}  // namespace norvane
