/*
 * Lets the user choose a day and leaves the answer in ReturnStatus and in the text of txtSelected,
 * which the code writes in the form g_sDateFormat. Loading seeds the calendar first and then fills
 * the text box from it, so the two start in step. A day click writes the box and then takes the
 * same path as the Select button. Both buttons set ReturnStatus before they end the dialog.
 */
#include "lookups/frmPopupDate2.h"

#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/Declare.h"
#include "controls/MonthView.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

namespace lookups {

frmPopupDate2::frmPopupDate2() : Dialog(QStringLiteral("frmPopupDate2"), 4080, 3720)
{
    using namespace controls;
    setCaption(QStringLiteral("Select Date"));
    declareControls(this, {
        {Kind::MonthView, "MonthView1", "", 60, 60, 3960, 2700},
        {Kind::TextBox, "txtSelected", "12/03/2003", 60, 2880, 1560, 315},
        {Kind::CommandButton, "cmdSelect", "Select", 1740, 2850, 1095, 375},
        {Kind::CommandButton, "cmdAbort", "Cancel", 2925, 2850, 1095, 375, QString(), -1, CancelButton},
    });
    MonthView1_ = ctl<MonthView>(this, QStringLiteral("MonthView1"));
    txtSelected_ = ctl<TextBox>(this, QStringLiteral("txtSelected"));
    cmdSelect_ = ctl<CommandButton>(this, QStringLiteral("cmdSelect"));
    cmdAbort_ = ctl<CommandButton>(this, QStringLiteral("cmdAbort"));
    connect(MonthView1_, &MonthView::DateClick, this, &frmPopupDate2::MonthView1_DateClick);
    connect(cmdSelect_, &CommandButton::Click, this, &frmPopupDate2::cmdSelect_Click);
    connect(cmdAbort_, &CommandButton::Click, this, &frmPopupDate2::cmdAbort_Click);
}

void frmPopupDate2::Form_Load()
{
    Translate_Form(this);
    // The field's text is read through the short date form; anything that is no date
    // (an empty field included) starts the calendar at today.
    const QString fieldText = FieldTextBox ? controls::text(FieldTextBox.data()) : QString();
    const QString asDate = vb::Format(fieldText, g_sDateFormat);
    QDate start;
    // A blank field is turned away before the date test; start then stays a null QDate, which is
    // not valid, and today takes its place below.
    if (!vb::Trim(fieldText).isEmpty() && vb::IsDate(asDate))
        start = vb::CDate(asDate).date();
    if (!start.isValid())
        start = platform::today();
    MonthView1_->setValue(start);
    txtSelected_->setText(vb::Format(MonthView1_->Value(), g_sDateFormat));
    // Cleared on each load, so that an answer left by an earlier opening is not read as this
    // one's.
    ReturnStatus.clear();
    setLoadTime(platform::now());
}

void frmPopupDate2::MonthView1_DateClick(const QDate& DateClicked)
{
    // The box has to be written first: cmdSelect_Click ends the dialog without touching the text.
    txtSelected_->setText(vb::Format(DateClicked, g_sDateFormat));
    cmdSelect_Click();
}

void frmPopupDate2::cmdSelect_Click()
{
    ReturnStatus = QStringLiteral("SELECT");
    accept();
}

void frmPopupDate2::cmdAbort_Click()
{
    ReturnStatus = QStringLiteral("CANCEL");
    reject();
}

} // namespace lookups
