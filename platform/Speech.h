#pragma once
// Text to speech: one voice object per use, as the program's voice object is made,
// listing the installed voices, choosing one and speaking asynchronously. No speech
// engine, no voice or a run on the offscreen platform give no voice object; the caller
// treats that as "speech not available".

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

class SpeechVoice {
public:
    virtual ~SpeechVoice() = default;
    // The installed voices, in the engine's order.
    virtual QStringList voices() const = 0;
    // Chooses the voice at `index` of voices(); false when there is none.
    virtual bool selectVoice(int index) = 0;
    // Starts speaking `text` and returns at once; false when the engine refused.
    virtual bool speak(const QString& text) = 0;
};

// A new voice object of the platform's engine (Qt TextToSpeech); nullptr when there
// is none.
std::unique_ptr<SpeechVoice> createSpeechVoice();

// Tests: voice objects come from `factory`; an empty function restores the engine.
using SpeechVoiceFactory = std::function<std::unique_ptr<SpeechVoice>()>;
void setSpeechVoiceFactory(SpeechVoiceFactory factory);

} // namespace platform
