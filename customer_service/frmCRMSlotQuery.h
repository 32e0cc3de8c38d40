#pragma once
// The appointment slot board: for one service department and one day, a column per
// active technician and one for jobs nobody is assigned to, a row per appointment time,
// and in each cell the job booked there as "client | job". A click on a job's cell
// shows the job detail window (frmCRMJobQuery); a click on an empty cell closes it.
// Nothing is changed from the board.

#include "framework/Screen.h"

#include <QDate>
#include <QList>
#include <QString>

namespace controls {
class CommandButton;
class ComboBox;
class DTPicker;
class FlexGrid;
class TextBox;
} // namespace controls

// The board's cells as pure data, so that the placing rules read as a table: header row 1
// holds the technicians' codes from column 3 on (column 2 the unassigned jobs), column 1
// the slot times from row 2 on.
namespace slotboard {

struct Job {
    QString time;       // appt_time_slot
    QString technician; // tech_assign_1 as stored (code and TAB), empty for nobody
    QString text;       // clt_job
};

// Where a job goes: its cell, or {-1, -1} when its time has no row or its technician no
// column (such a job is left off the board).
struct Cell {
    int row = -1;
    int col = -1;
};
Cell place(const QStringList& technicianHeaders, const QStringList& slotTimes, const Job& job);

} // namespace slotboard

class frmCRMSlotQuery : public framework::Screen {
    Q_OBJECT
public:
    frmCRMSlotQuery();
    ~frmCRMSlotQuery() override;

    QString toolBarLetters() const override { return QStringLiteral("G"); }
    void cmdGet() override;
    void cmdHelp() override;

    void Build_Slot_Grid();
    void Fill_Slot_Jobs();

    // The events.
    void cboDepartment_Click();
    void dtpApptDate_Change();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void grdSlot_Click();

    void Form_Unload(bool& Cancel) override;

protected:
    void loadScreen() override;

private:
    void refresh();

    controls::ComboBox* cboDepartment = nullptr;
    controls::DTPicker* dtpApptDate = nullptr;
    controls::CommandButton* cmdPrevious = nullptr;
    controls::CommandButton* cmdNext = nullptr;
    controls::TextBox* txtJobNo = nullptr;
    controls::FlexGrid* grdSlot = nullptr;
};
