#pragma once
// The fleet job board: the dispatcher's list of transport orders ("jobs") by state,
// fleet vehicle and date, or the job each vehicle is on now; one job with its lines; and,
// in manage mode, the job's vehicle, driver and pick-up and delivery dates and times.
// Two tagged instances ("mnuFleetJobManage" "g_fFleetJobManage", "mnuFleetJobQuery"
// "g_fFleetJobQuery"); the mode comes from the Tag at the first activation.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace shipping {

class frmFleetJob : public framework::Screen {
    Q_OBJECT
public:
    frmFleetJob();

    // Query instances offer no Save: they cannot send an assignment.
    QString toolBarLetters() const override;

    void cmdClear() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void Form_Activate() override;
    // The screen passes no key to the tool bar: the function keys do nothing on it.
    void Form_KeyUp(int& KeyCode, int Shift) override;

    bool isManage() const { return manage_; }
    QString listText() const;
    QString assignText() const;

protected:
    void loadScreen() override;

private:
    void declareSelection();
    void declareDetail();
    void connectEvents();
    void Set_Fleet_Grid_Titles();
    void tabOption_Click();
    void Load_Fleet_Jobs();
    void Grid_Click();
    void Load_Job_Details();
    void Print_Transport_Order(bool preview);
    void cmdQueryCode_Click();
    void cmdDate_Click(int index);
    controls::TextBox* box(const char* name, int index = -1) const;

    bool manage_ = false;
    bool modeKnown_ = false;
    QString option_;
    long boldRow_ = 0;

    controls::TabStrip* tabOption_ = nullptr;
    controls::Frame* fraDate_ = nullptr;
    controls::Frame* fraDetail_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::FlexGrid* grdDetail_ = nullptr;
};

void registerFleetJobScreen();

} // namespace shipping
