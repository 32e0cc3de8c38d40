#include "platform/Sound.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMediaDevices>
#include <QAudioDevice>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace platform {
namespace {

// Qt Multimedia: one sound effect per file, kept for the run so that a sound played
// again starts at once.
class QtSoundPlayer final : public SoundPlayer {
public:
    void play(const QString& path) override
    {
        if (!available())
            return;
        const QString file = findExisting(path);
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return;
        QPointer<QSoundEffect>& effect = effects_[file];
        if (!effect) {
            effect = new QSoundEffect(QCoreApplication::instance());
            effect->setSource(QUrl::fromLocalFile(file));
        }
        effect->play();
    }

private:
    static bool available()
    {
        // The offscreen platform has no one to hear; tests and CI must not reach for
        // an audio device.
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!app || QGuiApplication::platformName() == QLatin1String("offscreen"))
            return false;
        static const bool hasOutput = !QMediaDevices::defaultAudioOutput().isNull();
        return hasOutput;
    }

    QHash<QString, QPointer<QSoundEffect>> effects_;
};

QtSoundPlayer& qtPlayer()
{
    static QtSoundPlayer player;
    return player;
}

SoundPlayer* g_player = nullptr;

} // namespace

SoundPlayer& soundPlayer()
{
    return g_player ? *g_player : qtPlayer();
}

void setSoundPlayer(SoundPlayer* player)
{
    g_player = player;
}

void playSound(const QString& path)
{
    soundPlayer().play(path);
}

} // namespace platform
