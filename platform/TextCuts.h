#pragma once
// Text the program had to cut. Every place that draws text (the grid's cell painter,
// labels, buttons, tabs, combo lists, tree items, status panels, the report renderer,
// chart axes and legends) measures, while recording is on, what it draws in the font it
// draws it in, and notes each text that did not fit: on which screen (or report), in
// which control (or field), and the whole text. Tests switch recording on and fail on
// any cut they did not review; the product leaves it off, where the check costs one
// load of a flag per paint.
//
// The environment variable TORVEKA_RECORD_CUTS=1 switches it on at start, for a
// program run whole under a test driver.

#include <QList>
#include <QString>
#include <atomic>

namespace platform {

struct TextCut {
    QString screen;   // the form's name, or "report:<file or title>"
    QString control;  // the control's name, or the report's field or column
    QString text;     // the whole text that did not fit
    QString what;     // "text cut", "bold text cut", "overprint", "no colour mark" ...

    bool operator==(const TextCut&) const = default;
    // "screen|control|what|text", the form the tests print and match.
    QString line() const;
};

namespace detail {
extern std::atomic<bool> textCutRecording;
}

inline bool recordingTextCuts()
{
    return detail::textCutRecording.load(std::memory_order_relaxed);
}
void setRecordingTextCuts(bool on);

// Notes one cut (each distinct cut once, however often it is painted).
void recordTextCut(const TextCut& cut);
// Every cut noted since the last clear, in the order first seen.
QList<TextCut> textCuts();
// Answers the cuts noted and forgets them.
QList<TextCut> takeTextCuts();
void clearTextCuts();

} // namespace platform
