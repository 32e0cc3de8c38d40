/*
 * Shows a caption through QLabel and, with AutoSize on, resizes the label whenever something that
 * affects its size changes here: the caption, wrapping, border or font. The caption is kept as it
 * was set, while QLabel gets the text without access-key marks. Setters store their value first,
 * because fitToCaption and applyColors read the stored state.
 */
#include "controls/Label.h"
#include "controls/TextFit.h"
#include "platform/TextCuts.h"

#include <QEvent>

namespace controls {

namespace {

// The caption as shown: the access-key mark goes, "&&" stays one "&".
QString shownCaption(const QString& caption)
{
    // "Save && E&xit" gives "Save & Exit": the pair yields one "&" and is skipped whole, the
    // single mark is dropped. A lone "&" at the end vanishes too.
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                shown += u'&';
            else
                continue;
            ++i;
            continue;
        }
        shown += caption.at(i);
    }
    return shown;
}

} // namespace

Label::Label(QWidget* parent)
    : QLabel(parent), ControlBase(this, Kind::Label, vbButtonFace, vbButtonText)
{
    // Plain text keeps a caption that looks like markup from being read as rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(0);
    installEvents(this);
    applyColors();
}

void Label::applyColors()
{
    paintRoles(this, QPalette::Window, QPalette::WindowText, backStyle_ != 0);
}

void Label::setCaption(const QString& caption)
{
    // Compares with the caption as set, since text() has lost its marks.
    if (caption == caption_)
        return;
    caption_ = caption;
    setText(shownCaption(caption));
    fitToCaption();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    fitToCaption();
}

void Label::setWordWrap(bool on)
{
    QLabel::setWordWrap(on);
    fitToCaption();
}

void Label::setAlignment(int alignment)
{
    alignment_ = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Values other than 1 and 2 align left; the text stays at the top in each case.
    if (alignment == 1)
        horizontal = Qt::AlignRight;
    else if (alignment == 2)
        horizontal = Qt::AlignHCenter;
    QLabel::setAlignment(horizontal | Qt::AlignTop);
}

void Label::setBackStyle(int style)
{
    backStyle_ = style;
    applyColors();
}

void Label::setBorderStyle(int style)
{
    borderStyle_ = style;
    setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    fitToCaption();
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToCaption();
}

void Label::fitToCaption()
{
    if (!autoSize_)
        return;
    if (wordWrap()) {
        // Wrapped text keeps its width and only the height follows; both are held to at least 1
        // pixel.
        const int w = std::max(1, width());
        resize(w, std::max(1, heightForWidth(w)));
    } else {
        adjustSize();
    }
}

void Label::paintEvent(QPaintEvent* event)
{
    if (platform::recordingTextCuts())
        checkLabelFits(this);
    QLabel::paintEvent(event);
}

} // namespace controls
