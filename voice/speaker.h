// What speaks the clips' words: a speech engine, or in the tests a
// stand-in that gives a fixed sound.
#ifndef NORVANE_VOICE_SPEAKER_H_
#define NORVANE_VOICE_SPEAKER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "text/status.h"

namespace norvane {

// Mono 16-bit samples at a rate.
struct Sound {
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // The sound of the words, or why they could not be spoken.
  virtual Status speak(const std::string& words, Sound* sound) = 0;
};

}  // namespace norvane

#endif  // NORVANE_VOICE_SPEAKER_H_
