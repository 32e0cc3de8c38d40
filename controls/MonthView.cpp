/*
 * Turns a Qt calendar's selection and clicks into the control's own signals, sets its plain look,
 * and lets code choose the day.
 */
#include "controls/MonthView.h"

#include <QAbstractItemView>
#include <QTableView>

namespace controls {

MonthView::MonthView(QWidget* parent)
    : QCalendarWidget(parent), ControlBase(this, Kind::MonthView, vbWindowBackground, vbWindowText)
{
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(this, &QCalendarWidget::selectionChanged, this, [this] { emit SelChange(); });
    connect(this, &QCalendarWidget::clicked, this, [this](QDate date) { emit DateClick(date); });
    // Double clicks come from the calendar's inner day table; without that child, DateDblClick
    // does not run.
    if (auto* days = findChild<QTableView*>()) {
        connect(days, &QAbstractItemView::doubleClicked, this,
                [this] { emit DateDblClick(selectedDate()); });
    }
    installEvents(this);
}

void MonthView::setValue(const QDate& date)
{
    // An invalid date leaves the chosen day as it was.
    if (date.isValid() && date != selectedDate())
        setSelectedDate(date);
}

} // namespace controls
