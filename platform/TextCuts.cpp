/*
 * Gathers the texts the program had to cut in one process-wide store, where a mutex guards the
 * list and the set of keys already seen, while the recording flag is an atomic tested before the
 * lock is taken.
 */
#include "platform/TextCuts.h"

#include <QMutex>
#include <QSet>

namespace platform {

namespace detail {
std::atomic<bool> textCutRecording{qEnvironmentVariableIntValue("TORVEKA_RECORD_CUTS") == 1};
}

namespace {

struct Store {
    QMutex mutex;
    QList<TextCut> cuts;
    QSet<QString> seen;
};

Store& store()
{
    static Store s;
    return s;
}

} // namespace

QString TextCut::line() const
{
    return QStringLiteral("%1|%2|%3|%4").arg(screen, control, what, text);
}

void setRecordingTextCuts(bool on)
{
    detail::textCutRecording.store(on, std::memory_order_relaxed);
}

void recordTextCut(const TextCut& cut)
{
    if (!recordingTextCuts())
        return;
    Store& s = store();
    const QMutexLocker lock(&s.mutex);
    // All four fields form the key, so the same text cut in two controls is noted twice.
    const QString key = cut.line();
    if (s.seen.contains(key))
        return;
    s.seen.insert(key);
    s.cuts.append(cut);
}

QList<TextCut> textCuts()
{
    Store& s = store();
    const QMutexLocker lock(&s.mutex);
    return s.cuts;
}

QList<TextCut> takeTextCuts()
{
    Store& s = store();
    const QMutexLocker lock(&s.mutex);
    QList<TextCut> cuts;
    cuts.swap(s.cuts);
    // Emptied along with the list; otherwise a cut painted again after this call would not be
    // noted.
    s.seen.clear();
    return cuts;
}

void clearTextCuts()
{
    takeTextCuts();
}

} // namespace platform
