/*
 * Keeps a numeric Value on top of Qt's own check state. A changed state, whether from a click or
 * from setValue, arrives through stateChanged and goes out as Click, so setting the value it
 * already has emits nothing.
 */
#include "controls/CheckBox.h"
#include "controls/TextFit.h"
#include "platform/TextCuts.h"

namespace controls {

CheckBox::CheckBox(QWidget* parent)
    : QCheckBox(parent), ControlBase(this, Kind::CheckBox, vbButtonFace, vbButtonText)
{
    connect(this, &QCheckBox::stateChanged, this, [this] { emit Click(); });
    installEvents(this);
    applyColors();
}

void CheckBox::applyColors()
{
    paintRoles(this, QPalette::Window, QPalette::WindowText, true);
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::setValue(int value)
{
    switch (value) {
    case vbChecked: setCheckState(Qt::Checked); break;
    case vbGrayed: setCheckState(Qt::PartiallyChecked); break;
    default: setCheckState(Qt::Unchecked); break;
    }
}

// From grayed a click gives checked. Without this override a box once grayed in code would pass
// through grayed on clicks, as Qt then makes it tristate.
void CheckBox::nextCheckState()
{
    // The user toggles between checked and unchecked; grayed is for code only.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void CheckBox::paintEvent(QPaintEvent* event)
{
    if (platform::recordingTextCuts())
        checkButtonFits(this);
    QCheckBox::paintEvent(event);
}

} // namespace controls
