#pragma once
// The look of a screen as a clerk meets it, checked by font metrics rather than by eye:
// text that does not fit its control (labels, buttons, tabs, check boxes and options,
// boxes and lists, a grid's column headers and visible cells), visible controls lying
// over one another, dates and numbers in a form the workstation would not write, and
// enabled command buttons that do nothing when clicked. Each finding is one line:
// "form|control|what|detail".

#include <QString>
#include <QStringList>

class QWidget;

namespace walks {

QStringList checkScreen(QWidget* screen);

} // namespace walks
