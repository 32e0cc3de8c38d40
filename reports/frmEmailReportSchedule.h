#pragma once
// Report e-mail schedules: per client and e-mail report code, the interval, the time of
// day, the next due date and the mail's subject and message, which the server's sender
// works through (tab "Reports"); and the server's e-mail queue, waiting or processed, from
// which entries can be deleted (tab "Jobs").

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class DTPicker;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

class frmEmailReportSchedule : public framework::Screen {
    Q_OBJECT
public:
    frmEmailReportSchedule();
    ~frmEmailReportSchedule() override;

    QString toolBarLetters() const override { return QStringLiteral("CGSD"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override {}
    // Resets the schedule's timing: next due now, time to send "00:01".
    Q_INVOKABLE void cmdCancel();

    void Form_Activate() override;
    // Closing records nothing in the screen log.
    void Form_Unload(bool& Cancel) override;

    // The events.
    void tabOption_Click();
    void Grid_Click();
    void cboClient_Change();
    void cboClient_DropDown();
    void cboTime_DropDown();
    void cboStatus_Click();
    void cboDate_DropDown();

    QString tabKey() const { return m_sTabKey; }
    long queueNumber() const { return m_nQueueNo; }

protected:
    void loadScreen() override;

private:
    void Load_Email_Report_Codes();
    void Refresh_Schedule_Grid();

    QString m_sTabKey;
    bool m_bLoading = true;
    bool m_bTyped = false;
    long m_nQueueNo = 0;
    long m_nGridRow = 0;

    controls::ComboBox* cboClient = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::Frame* fraReport = nullptr;
    controls::Frame* fraCustom = nullptr;
    controls::ComboBox* cboEmailCode = nullptr;
    controls::ComboBox* cboPeriodType = nullptr;
    controls::ComboBox* cboTime = nullptr;
    controls::DTPicker* dtpNextDue = nullptr;
    controls::TextBox* txtEmailSubject = nullptr;
    controls::TextBox* txtEmailMessage = nullptr;
    controls::ComboBox* cboStatus = nullptr;
    controls::ComboBox* cboDate = nullptr;
};
