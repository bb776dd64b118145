#include "voice/espeak_speaker.h"

#include <espeak-ng/speak_lib.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

// espeak-ng plays its sound through pcaudiolib, which reaches for the
// PulseAudio server, writes in the user's home directory and prints there
// when it cannot. The kit plays nothing and links no pcaudiolib: these
// take the place of its calls in the static library. The device asked for
// is none, and the library opens, writes and drains only a device it has.
extern "C" {
struct audio_object;
audio_object* create_audio_device_object(const char*, const char*, const char*) { return nullptr; }
int audio_object_open(audio_object*, int, uint32_t, uint8_t) { return ENODEV; }
void audio_object_close(audio_object*) {}
void audio_object_destroy(audio_object*) {}
int audio_object_write(audio_object*, const void*, size_t) { return ENODEV; }
int audio_object_drain(audio_object*) { return ENODEV; }
int audio_object_flush(audio_object*) { return ENODEV; }
const char* audio_object_strerror(audio_object*, int) { return "no sound device"; }
}

namespace norvane {

namespace {

// The library hands its sound to a callback while espeak_Synth runs; the
// sound being made is kept here meanwhile.
std::vector<int16_t>* g_collecting = nullptr;

int collect(short* samples, int count, espeak_EVENT*) {
  if (samples && count > 0 && g_collecting)
    g_collecting->insert(g_collecting->end(), samples, samples + count);
  return 0;  // go on
}

class EspeakSpeaker : public Speaker {
 public:
  explicit EspeakSpeaker(uint32_t rate) : rate_(rate) {}

  Status speak(const std::string& words, Sound* sound) override {
    sound->rate = rate_;
    sound->samples.clear();
    g_collecting = &sound->samples;
    const espeak_ERROR said = espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8, nullptr, nullptr);
    const espeak_ERROR done = espeak_Synchronize();
    g_collecting = nullptr;
    if (said != EE_OK || done != EE_OK) return Status::failed("espeak-ng failed");
    return Status();
  }

 private:
  uint32_t rate_;
};

// Whether espeak-ng has the voice, by its name, its file or one of its
// languages ("en-gb"); a variant after "+" ("en-us+f2") is the engine's
// to find.
bool has_voice(const std::string& voice) {
  const std::string wanted = voice.substr(0, voice.find('+'));
  for (const espeak_VOICE** listed = espeak_ListVoices(nullptr); listed && *listed; ++listed) {
    const espeak_VOICE& v = **listed;
    const std::string identifier = v.identifier ? v.identifier : "";
    if ((v.name && wanted == v.name) || identifier == wanted || identifier.ends_with("/" + wanted))
      return true;
    // Each language is a priority byte and a name, the list ended by an
    // empty one.
    for (const char* language = v.languages; language && *language;
         language += std::strlen(language + 1) + 2)
      if (wanted == language + 1) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Speaker> open_espeak_speaker(const std::string& voice, int rate,
                                             SpeakerProblem* problem, Status* status) {
  static const int sample_rate =
      espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  *problem = SpeakerProblem::kNone;
  *status = Status();
  if (sample_rate <= 0) {
    *problem = SpeakerProblem::kNoEngine;
    *status = Status::failed("its data could not be loaded");
    return nullptr;
  }
  espeak_SetSynthCallback(collect);
  // A voice by its name, or else by its language, as the espeak-ng program
  // takes it ("en-gb").
  espeak_VOICE by_language = {};
  by_language.languages = voice.c_str();
  // Only a voice not found by name has all voices read, for its language.
  if (espeak_SetVoiceByName(voice.c_str()) != EE_OK &&
      (!has_voice(voice) || espeak_SetVoiceByProperties(&by_language) != EE_OK)) {
    *problem = SpeakerProblem::kNoVoice;
    *status = Status::failed("no such voice");
    return nullptr;
  }
  if (espeak_SetParameter(espeakRATE, rate, 0) != EE_OK ||
      espeak_SetParameter(espeakPITCH, 50, 0) != EE_OK) {
    *problem = SpeakerProblem::kNoEngine;
    *status = Status::failed("it takes no rate or pitch");
    return nullptr;
  }
  return std::make_unique<EspeakSpeaker>(static_cast<uint32_t>(sample_rate));
}

}  // namespace norvane
