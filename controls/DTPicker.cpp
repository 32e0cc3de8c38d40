#include "controls/DTPicker.h"
#include "controls/TextFit.h"

#include "platform/Clock.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>

namespace controls {

namespace {

// The editor's lowest value stands for "no date" and shows as an empty box.
const QDateTime& nullMarker()
{
    static const QDateTime marker(QDate(1752, 9, 14), QTime(0, 0));
    return marker;
}

} // namespace

QString qtDateTimeFormat(const QString& pickerFormat)
{
    // Letters are the same in both notations but for the AM/PM designator; text in
    // apostrophes is literal in both.
    QString result;
    for (qsizetype i = 0; i < pickerFormat.size(); ++i) {
        const QChar c = pickerFormat.at(i);
        if (c == u'\'') {
            const qsizetype end = pickerFormat.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? pickerFormat.size() - 1 : end;
            result += pickerFormat.mid(i, stop - i + 1);
            i = stop;
        } else if (c == u't') {
            if (i + 1 < pickerFormat.size() && pickerFormat.at(i + 1) == u't')
                ++i;
            result += QLatin1String("AP");
        } else if (c == u'y' && (i + 1 >= pickerFormat.size() || pickerFormat.at(i + 1) != u'y')
                   && (i == 0 || pickerFormat.at(i - 1) != u'y')) {
            result += QLatin1String("yy"); // one-digit years do not exist in Qt
        } else {
            result += c;
        }
    }
    return result;
}

DTPicker::DTPicker(QWidget* parent)
    : QWidget(parent), ControlBase(this, Kind::DTPicker, vbWindowBackground, vbWindowText)
{
    setFocusPolicy(Qt::NoFocus);
    tick_ = new QCheckBox(this);
    tick_->hide();
    edit_ = new QDateTimeEdit(this);
    edit_->setCalendarPopup(true);
    edit_->setMinimumDateTime(nullMarker());
    edit_->setSpecialValueText(QStringLiteral(" "));
    setFocusProxy(edit_);
    value_ = platform::now();
    value_.setTime(QTime(value_.time().hour(), value_.time().minute(), value_.time().second()));
    display(false, value_);
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, &DTPicker::editChanged);
    connect(tick_, &QCheckBox::toggled, this, &DTPicker::tickChanged);
    installEvents(edit_);
    if (QLineEdit* line = edit_->findChild<QLineEdit*>())
        line->installEventFilter(this);
    applyFormat();
    applyColors();
    resize(120, 21);
    // The date shown is always the program's writing of the value, typed or not.
    watchLineEdit(edit_->findChild<QLineEdit*>());
}

void DTPicker::applyColors()
{
    paintRoles(edit_, QPalette::Base, QPalette::Text, false);
}

QVariant DTPicker::Value() const
{
    takeTyped();
    return null_ ? QVariant() : QVariant(value_);
}

void DTPicker::takeTyped() const
{
    if (null_ || quiet_ > 0)
        return;
    const QLineEdit* line = edit_->findChild<QLineEdit*>();
    if (!line)
        return;
    const QString text = line->text();
    const QString format = edit_->displayFormat();
    const QLocale locale = edit_->locale();
    QDateTime typed = locale.toDateTime(text, format);
    // A two-digit year typed where the box shows four digits: the one of this century.
    if (!typed.isValid() && format.contains(QLatin1String("yyyy"))) {
        QString twoDigits = format;
        twoDigits.replace(QLatin1String("yyyy"), QLatin1String("yy"));
        const QDateTime shortYear = locale.toDateTime(text, twoDigits);
        if (shortYear.isValid()) {
            const int century = platform::now().date().year() / 100 * 100;
            const QDate date(century + shortYear.date().year() % 100, shortYear.date().month(), shortYear.date().day());
            if (date.isValid())
                typed = QDateTime(date, shortYear.time());
        }
    }
    if (!typed.isValid() || typed < edit_->minimumDateTime() || typed > edit_->maximumDateTime())
        return;
    // A format without a time keeps the value's time of day; one without a date its day.
    const QDateTimeEdit::Sections sections = edit_->displayedSections();
    if (!(sections & QDateTimeEdit::TimeSections_Mask))
        typed.setTime(value_.time());
    if (!(sections & QDateTimeEdit::DateSections_Mask))
        typed.setDate(value_.date());
    if (typed == value_)
        return;
    // The editor's own change notice makes it the value and runs Change.
    edit_->setDateTime(typed);
}

void DTPicker::onKeyDown(int& keyCode, int shift)
{
    // A function key (Save, Get ...) acts on the date shown.
    if (keyCode >= 112 && keyCode <= 123)
        takeTyped();
    emit KeyDown(keyCode, shift);
}

void DTPicker::onValidate(bool& cancel)
{
    // Leaving the box keeps what it shows; the editor itself would put back the last
    // value for a text it cannot complete.
    takeTyped();
    emit Validate(cancel);
}

bool DTPicker::eventFilter(QObject* watched, QEvent* event)
{
    // A click on a part of the date selects that part, once the click has placed the
    // cursor: typed digits replace it.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* line = qobject_cast<QLineEdit*>(watched);
        if (line && !line->hasSelectedText())
            QTimer::singleShot(0, edit_, [edit = edit_] {
                if (edit->hasFocus() && !edit->findChild<QLineEdit*>()->hasSelectedText())
                    edit->setSelectedSection(edit->currentSection());
            });
    }
    return QWidget::eventFilter(watched, event);
}

void DTPicker::display(bool null, const QDateTime& value)
{
    ++quiet_;
    null_ = null;
    if (!null)
        value_ = value;
    tick_->setChecked(!null);
    edit_->setDateTime(null ? nullMarker() : value_);
    edit_->setEnabled(!(checkBoxStyle_ && null));
    --quiet_;
}

void DTPicker::setValue(const QVariant& value)
{
    QDateTime when;
    if (value.isValid() && !value.isNull()) {
        if (value.typeId() == QMetaType::QDate)
            when = QDateTime(value.toDate(), QTime(0, 0));
        else
            when = value.toDateTime();
    }
    const bool null = !when.isValid();
    if (null == null_ && (null || when == value_))
        return;
    display(null, when);
    emit Change();
}

void DTPicker::editChanged(const QDateTime& value)
{
    if (quiet_ > 0)
        return;
    const bool null = value == nullMarker();
    if (null == null_ && (null || value == value_))
        return;
    null_ = null;
    if (!null)
        value_ = value;
    ++quiet_;
    tick_->setChecked(!null);
    --quiet_;
    emit Change();
}

void DTPicker::tickChanged(bool ticked)
{
    if (quiet_ > 0)
        return;
    // Ticking brings back the date the picker held last.
    display(!ticked, value_);
    emit Change();
}

void DTPicker::setCheckBox(bool on)
{
    checkBoxStyle_ = on;
    tick_->setVisible(on);
    edit_->setEnabled(!(on && null_));
    layoutParts();
}

void DTPicker::setFormat(int format)
{
    format_ = std::clamp(format, 0, 3);
    applyFormat();
}

void DTPicker::setCustomFormat(const QString& format)
{
    customFormat_ = format;
    applyFormat();
}

void DTPicker::applyFormat()
{
    const QLocale locale;
    QString display;
    switch (format_) {
    case dtpLongDate: display = locale.dateFormat(QLocale::LongFormat); break;
    case dtpTime: display = locale.timeFormat(QLocale::LongFormat); break;
    case dtpCustom:
        display = customFormat_.isEmpty() ? locale.dateFormat(QLocale::ShortFormat)
                                          : qtDateTimeFormat(customFormat_);
        break;
    default: display = locale.dateFormat(QLocale::ShortFormat); break;
    }
    ++quiet_;
    edit_->setDisplayFormat(display);
    edit_->setCalendarPopup(format_ != dtpTime);
    edit_->setDateTime(null_ ? nullMarker() : value_);
    --quiet_;
}

void DTPicker::layoutParts()
{
    int left = 0;
    if (checkBoxStyle_) {
        const int box = tick_->sizeHint().width();
        tick_->setGeometry(0, 0, box, height());
        left = box;
    }
    edit_->setGeometry(left, 0, std::max(0, width() - left), height());
}

void DTPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

} // namespace controls
