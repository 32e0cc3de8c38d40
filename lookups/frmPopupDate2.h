#pragma once
// The date pop-up: a month calendar from which the user picks a date for a date field.
// Opened through Popup_Date, which sets FieldTextBox before the pop-up loads and reads
// ReturnStatus and txtSelected afterwards. A click on a day chooses and closes at once;
// Select takes the date shown (or whatever was typed into txtSelected).

#include "framework/DialogDrivers.h"
#include "framework/Screen.h"

#include <QDate>

namespace controls {
class CommandButton;
class MonthView;
class TextBox;
} // namespace controls

namespace lookups {

class frmPopupDate2 : public framework::Dialog, public framework::PopupDateWindow {
    Q_OBJECT
public:
    frmPopupDate2();

    controls::MonthView* MonthView1() const { return MonthView1_; }
    controls::TextBox* txtSelected() const { return txtSelected_; }
    controls::CommandButton* cmdSelect() const { return cmdSelect_; }
    controls::CommandButton* cmdAbort() const { return cmdAbort_; }

    void MonthView1_DateClick(const QDate& DateClicked);
    void cmdSelect_Click();
    void cmdAbort_Click();

    // Starts the calendar at the field's date, or today when it holds none.
    void Form_Load() override;
    void Form_Resize() override {}

private:
    controls::MonthView* MonthView1_ = nullptr;
    controls::TextBox* txtSelected_ = nullptr;
    controls::CommandButton* cmdSelect_ = nullptr;
    controls::CommandButton* cmdAbort_ = nullptr;
};

} // namespace lookups
