#include "controls/OptionButton.h"
#include "controls/TextFit.h"
#include "platform/TextCuts.h"

#include <QButtonGroup>
#include <QEvent>

namespace controls {

namespace {
const char* const kGroupName = "torvekaOptionGroup";
} // namespace

OptionButton::OptionButton(QWidget* parent)
    : QRadioButton(parent), ControlBase(this, Kind::OptionButton, vbButtonFace, vbButtonText)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit Click();
    });
    joinContainerGroup();
    installEvents(this);
    applyColors();
}

// Qt's own exclusivity reaches into nested containers (an option on a frame would
// clear one on the form); one group per container keeps the Windows rule.
void OptionButton::joinContainerGroup()
{
    if (QButtonGroup* old = group())
        old->removeButton(this);
    QWidget* container = parentWidget();
    if (!container)
        return;
    auto* group = container->findChild<QButtonGroup*>(QLatin1String(kGroupName),
                                                     Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(container);
        group->setObjectName(QLatin1String(kGroupName));
        group->setExclusive(true);
    }
    group->addButton(this);
}

bool OptionButton::event(QEvent* event)
{
    const bool handled = QRadioButton::event(event);
    if (event->type() == QEvent::ParentChange)
        joinContainerGroup();
    return handled;
}

void OptionButton::applyColors()
{
    paintRoles(this, QPalette::Window, QPalette::WindowText, true);
}

void OptionButton::setValue(bool value)
{
    if (value == isChecked())
        return;
    if (value) {
        setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button; Windows option buttons allow it.
    QButtonGroup* container = group();
    if (container)
        container->setExclusive(false);
    setChecked(false);
    if (container)
        container->setExclusive(true);
}

void OptionButton::paintEvent(QPaintEvent* event)
{
    if (platform::recordingTextCuts())
        checkButtonFits(this);
    QRadioButton::paintEvent(event);
}

} // namespace controls
