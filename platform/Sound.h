#pragma once
// Wave sounds, played without waiting: the call returns at once and the sound goes on
// while the program continues. A missing file, no sound device or a run on the
// offscreen platform (tests, CI) mean silence, never an error.

#include <QString>

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the wave file at `path`; returns at once.
    virtual void play(const QString& path) = 0;
};

// Plays the wave file at `path`, a program path that may use backslashes and any
// letter case (resolved against the files that exist).
void playSound(const QString& path);

// The installed player: Qt Multimedia's unless a test installed its own.
SoundPlayer& soundPlayer();
// Installs `player` (not owned); nullptr restores Qt Multimedia's.
void setSoundPlayer(SoundPlayer* player);

} // namespace platform
