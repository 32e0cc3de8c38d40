/*
 * Two picture controls: one hands its pixmap to a label to draw, the other paints it itself over
 * its frame.
 */
#include "controls/PictureBox.h"

#include <QPainter>

namespace controls {

Image::Image(QWidget* parent)
    : QLabel(parent), ControlBase(this, Kind::Image, vbButtonFace, vbButtonText)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    installEvents(this);
}

void Image::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    setPixmap(picture);
}

void Image::setBorderStyle(int style)
{
    // The number is kept as given, so 5 reads back as 5 but draws no frame, as 0 does.
    borderStyle_ = style;
    setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

PictureBox::PictureBox(QWidget* parent)
    : QFrame(parent), ControlBase(this, Kind::PictureBox, vbButtonFace, vbButtonText)
{
    // The field's initial 1 draws nothing by itself; this call puts the frame on.
    setBorderStyle(1);
    installEvents(this);
    applyColors();
}

void PictureBox::applyColors()
{
    paintRoles(this, QPalette::Window, QPalette::WindowText, true);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    // QFrame knows nothing of the picture, so the repaint must be asked for here.
    update();
}

void PictureBox::setBorderStyle(int style)
{
    borderStyle_ = style;
    setFrameStyle(style == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!picture_.isNull()) {
        QPainter painter(this);
        // Drawn at its own size from inside the frame, after the frame itself.
        painter.drawPixmap(contentsRect().topLeft(), picture_);
    }
}

} // namespace controls
