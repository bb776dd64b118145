// norvane-voice: the speech side of a norvane adventure in one command.
// Writes DIR/VOC.RSC, the speech resource with the turnvoc subroutine, and
// the voice clips DIR/appvoc/*.voc, each spoken by the speaker and made a
// Creative Voice file: 8-bit unsigned mono at time constant 165 (10,989
// Hz), silence trimmed at both ends, peak-normalised. Every clip is made
// and checked before anything in DIR changes; then the install plan
// (voice/install_plan.h) is carried out on the disk.
#ifndef NORVANE_VOICE_VOICE_PROGRAM_H_
#define NORVANE_VOICE_VOICE_PROGRAM_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/disk.h"
#include "voice/espeak_speaker.h"
#include "voice/speaker.h"

namespace norvane {

// The speaker for a voice at a rate in words per minute, or null with the
// problem and the engine's words.
using OpenSpeaker = std::function<std::unique_ptr<Speaker>(
    const std::string& voice, int rate, SpeakerProblem* problem, Status* status)>;

// The whole run on the arguments after the program's name; the exit
// status. Texts for people go to the console, problems as lines for
// standard error.
int run_voice(const std::vector<std::string>& arguments, const OpenSpeaker& open_speaker,
              SetDisk& disk, Console& console);

}  // namespace norvane

#endif  // NORVANE_VOICE_VOICE_PROGRAM_H_
