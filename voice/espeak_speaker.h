// The clips spoken by the espeak-ng library, in this process: a voice at a
// rate in words per minute, the pitch left at espeak-ng's normal 50.
#ifndef NORVANE_VOICE_ESPEAK_SPEAKER_H_
#define NORVANE_VOICE_ESPEAK_SPEAKER_H_

#include <memory>
#include <string>

#include "voice/speaker.h"

namespace norvane {

enum class SpeakerProblem { kNone, kNoEngine, kNoVoice };

// Starts the library once for the process and picks the voice and rate.
// Null when it cannot: `problem` says whether the engine would not start
// (its data missing) or has no such voice, `status` the engine's words.
std::unique_ptr<Speaker> open_espeak_speaker(const std::string& voice, int rate,
                                             SpeakerProblem* problem, Status* status);

}  // namespace norvane

#endif  // NORVANE_VOICE_ESPEAK_SPEAKER_H_
