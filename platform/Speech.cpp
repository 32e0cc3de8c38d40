/*
 * Makes voice objects that speak through Qt TextToSpeech, or takes them from an installed factory,
 * which is asked first. A new engine is wrapped only if it did not start in its error state, and
 * the wrapper then owns it.
 */
#include "platform/Speech.h"

#include <QGuiApplication>
#include <QTextToSpeech>
#include <QVoice>

namespace platform {
namespace {

class QtSpeechVoice final : public SpeechVoice {
public:
    explicit QtSpeechVoice(std::unique_ptr<QTextToSpeech> engine) : engine_(std::move(engine))
    {
        // The list is taken once, so an index into voices() means the same voice in selectVoice
        // for the object's whole life.
        for (const QVoice& voice : engine_->availableVoices())
            voices_.append(voice);
    }

    QStringList voices() const override
    {
        QStringList names;
        for (const QVoice& voice : voices_)
            names << voice.name();
        return names;
    }

    bool selectVoice(int index) override
    {
        if (index < 0 || index >= voices_.size())
            return false;
        engine_->setVoice(voices_[index]);
        return engine_->state() != QTextToSpeech::Error;
    }

    bool speak(const QString& text) override
    {
        if (engine_->state() == QTextToSpeech::Error)
            return false;
        engine_->say(text);
        // Speaking goes on after say returns, so this catches only an error already raised by
        // then; a later one shows at the next call.
        return engine_->state() != QTextToSpeech::Error;
    }

private:
    std::unique_ptr<QTextToSpeech> engine_;
    QList<QVoice> voices_;
};

std::unique_ptr<SpeechVoice> engineVoice()
{
    // No one listens on the offscreen platform (tests, CI); and without an engine
    // plug-in there is nothing to speak with.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return nullptr;
    if (QTextToSpeech::availableEngines().isEmpty())
        return nullptr;
    auto engine = std::make_unique<QTextToSpeech>();
    if (engine->state() == QTextToSpeech::Error)
        return nullptr;
    return std::make_unique<QtSpeechVoice>(std::move(engine));
}

SpeechVoiceFactory& factory()
{
    // Built on first use, so it is ready even when called during another file's static
    // initialisation.
    static SpeechVoiceFactory f;
    return f;
}

} // namespace

std::unique_ptr<SpeechVoice> createSpeechVoice()
{
    return factory() ? factory()() : engineVoice();
}

void setSpeechVoiceFactory(SpeechVoiceFactory f)
{
    factory() = std::move(f);
}

} // namespace platform
