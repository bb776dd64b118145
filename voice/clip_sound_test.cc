#include "voice/clip_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace norvane {

namespace {

// Silence, a 440 Hz tone of the given length and amplitude, silence, at
// 22,050 Hz.
Sound tone(double seconds, double amplitude, double silence = 0.1) {
  Sound sound;
  sound.rate = 22050;
  const size_t quiet = static_cast<size_t>(silence * sound.rate);
  sound.samples.assign(quiet, 0);
  for (size_t k = 0; k < static_cast<size_t>(seconds * sound.rate); ++k)
    sound.samples.push_back(static_cast<int16_t>(
        amplitude * std::sin(2 * M_PI * 440 * static_cast<double>(k) / 22050)));
  sound.samples.insert(sound.samples.end(), quiet, 0);
  return sound;
}

int peak(const std::vector<uint8_t>& samples, size_t from, size_t to) {
  int largest = 0;
  for (size_t i = from; i < to; ++i) largest = std::max(largest, std::abs(samples[i] - 128));
  return largest;
}

TEST(ClipSoundTest, TrimsResamplesAndNormalises) {
  const ClipSamples clip = clip_samples(tone(0.5, 3000));
  ASSERT_EQ(clip.problem, ClipSamples::Problem::kNone);
  // Half a second at 10,989 Hz, give or take the edges of the tone.
  EXPECT_NEAR(static_cast<double>(clip.samples.size()), 5494, 60);
  // 1 dB below full scale: 128 times 0.891.
  EXPECT_EQ(peak(clip.samples, 0, clip.samples.size()), 114);
  // Sound from the first few milliseconds to the last.
  EXPECT_GE(peak(clip.samples, 0, 50), 30);
  EXPECT_GE(peak(clip.samples, clip.samples.size() - 50, clip.samples.size()), 30);
}

TEST(ClipSoundTest, ShortSoundIsPaddedWithSilenceToTwoTenthsOfASecond) {
  const ClipSamples clip = clip_samples(tone(0.05, 3000));
  ASSERT_EQ(clip.problem, ClipSamples::Problem::kNone);
  // 0.2 s at 10,989 Hz is 2197.8 samples.
  EXPECT_EQ(clip.samples.size(), 2198u);
  EXPECT_EQ(peak(clip.samples, 1000, 2198), 0);
  EXPECT_EQ(peak(clip.samples, 0, 1000), 114);
}

TEST(ClipSoundTest, SilenceAndOverlongSoundAreRefused) {
  EXPECT_EQ(clip_samples(tone(0, 0)).problem, ClipSamples::Problem::kSilent);
  // Below 1% of full scale (327) is silence.
  EXPECT_EQ(clip_samples(tone(1, 300)).problem, ClipSamples::Problem::kSilent);
  EXPECT_EQ(clip_samples(Sound{}).problem, ClipSamples::Problem::kSilent);
  EXPECT_EQ(clip_samples(tone(3.9, 3000)).problem, ClipSamples::Problem::kNone);
  EXPECT_EQ(clip_samples(tone(4.1, 3000)).problem, ClipSamples::Problem::kTooLong);
}

}  // namespace

}  // namespace norvane
