/*
 * A captioned group box that leaves its drawing to QGroupBox, or draws neither border nor caption
 * while the border style is 0.
 */
#include "controls/Frame.h"
#include "controls/TextFit.h"
#include "platform/TextCuts.h"

#include <QPainter>

namespace controls {

Frame::Frame(QWidget* parent)
    : QGroupBox(parent), ControlBase(this, Kind::Frame, vbButtonFace, vbButtonText)
{
    installEvents(this);
    applyColors();
}

void Frame::applyColors()
{
    paintRoles(this, QPalette::Window, QPalette::WindowText, true);
}

void Frame::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void Frame::paintEvent(QPaintEvent* event)
{
    if (borderStyle_ == 0)
        return; // the background is filled by the widget; nothing else shows
    // Comes after the return above because a caption that is not drawn cannot be cut.
    if (platform::recordingTextCuts())
        checkFrameCaptionFits(this);
    QGroupBox::paintEvent(event);
}

} // namespace controls
