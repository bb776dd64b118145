#include "voice/clip_sound.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>

#include "voice/clip_check.h"

namespace norvane {

namespace {

// 1% of full scale, the largest magnitude of a 16-bit sample.
constexpr double kSilenceLevel = 0.01 * 32768;
constexpr double kSilenceSeconds = 0.01;
// 1 dB below full scale.
const double kPeakLevel = std::pow(10.0, -1.0 / 20);
constexpr uint8_t kSilence = 128;

// The root mean square is taken over the 20 ms up to each sample, those
// before the first counted as silence.
constexpr double kWindowSeconds = 0.02;

// Walked from the first sample on in steps of `step` (+1 or -1): the first
// sample from which the sound stays above the silence level for 10 ms;
// `samples.size()` when it never does.
size_t sound_edge(const std::vector<int16_t>& samples, uint32_t rate, int step) {
  const size_t size = samples.size();
  const size_t window = std::max<size_t>(1, static_cast<size_t>(kWindowSeconds * rate));
  const size_t needed = std::max<size_t>(1, static_cast<size_t>(kSilenceSeconds * rate));
  auto at = [&](size_t k) { return static_cast<double>(samples[step > 0 ? k : size - 1 - k]); };
  const double limit = kSilenceLevel * kSilenceLevel * static_cast<double>(window);
  double sum = 0;
  size_t run = 0;
  for (size_t k = 0; k < size; ++k) {
    sum += at(k) * at(k);
    if (k >= window) sum -= at(k - window) * at(k - window);
    run = sum > limit ? run + 1 : 0;
    if (run == needed) return k + 1 - needed;
  }
  return size;
}

}  // namespace

ClipSamples clip_samples(const Sound& sound) {
  ClipSamples clip;
  const size_t first = sound_edge(sound.samples, sound.rate, 1);
  if (first == sound.samples.size() || sound.rate == 0) {
    clip.problem = ClipSamples::Problem::kSilent;
    return clip;
  }
  const size_t past_last = sound.samples.size() - sound_edge(sound.samples, sound.rate, -1);
  const std::vector<int16_t> spoken(sound.samples.begin() + static_cast<std::ptrdiff_t>(first),
                                    sound.samples.begin() + static_cast<std::ptrdiff_t>(past_last));

  // The length at the clip rate, rounded to the nearest sample.
  const size_t length = static_cast<size_t>(
      std::llround(static_cast<double>(spoken.size()) * kClipRate / sound.rate));
  std::vector<float> resampled(length);
  size_t done = 0;
  const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  if (soxr_oneshot(sound.rate, kClipRate, 1, spoken.data(), spoken.size(), nullptr,
                   resampled.data(), length, &done, &io, &quality, nullptr) != nullptr) {
    clip.problem = ClipSamples::Problem::kNoResampler;
    return clip;
  }
  resampled.resize(done);
  float peak = 0;
  for (float x : resampled) peak = std::max(peak, std::abs(x));
  if (resampled.empty() || peak == 0) {
    clip.problem = ClipSamples::Problem::kSilent;
    return clip;
  }
  if (resampled.size() > kClipMaxSamples) {
    clip.problem = ClipSamples::Problem::kTooLong;
    return clip;
  }
  // Full scale is 1 in float and 128 around the silence level in 8 bits;
  // each sample is rounded to the nearest step and kept within 0 to 255.
  const double gain = kPeakLevel / peak * 128;
  clip.samples.reserve(std::max(resampled.size(), kClipMinSamples));
  for (float x : resampled) {
    const long step = std::lround(x * gain) + kSilence;
    clip.samples.push_back(static_cast<uint8_t>(std::clamp(step, 0L, 255L)));
  }
  if (clip.samples.size() < kClipMinSamples) clip.samples.resize(kClipMinSamples, kSilence);
  return clip;
}

}  // namespace norvane
