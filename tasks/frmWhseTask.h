#pragma once
// Warehouse tasks: an operator (or a co-ordinator for him) takes a works order — his
// unfinished one, one assigned from the work pool by his task priorities, one typed or
// looked up, or the picks of a sales order just released — works through its tasks one
// by one in the task panel or confirms them all at once, and prints the works order's
// documents. The menu opens one instance; sales-order entry opens one of its own, tagged
// "(SO)", which assigns and prints on its first activation and closes when its works
// order is finished.
//
// The screen's members are split by concern over several files: frmWhseTask.cpp (the
// frame, operator, task list and clearing), _Panel (one task in the panel, its field
// rules), _Assign (Get and the assignment of works orders), _Confirm (Confirm Task, the
// close calls, the movement export) and _Documents (Confirm ALL, the works-order sheets,
// labels and the operator's list, the side buttons).

#include "framework/Screen.h"

#include <QList>
#include <QPair>
#include <QString>

namespace platform {
class Recordset;
}

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Image;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace tasks {

// The task kinds an operator takes, each with its description, in the order the server
// gave them: the order in which automatic assignment tries them. Kinds compare exactly.
class TaskPriorities {
public:
    void clear() { entries_.clear(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    int size() const { return int(entries_.size()); }
    // A kind already held keeps its place and takes the new description.
    void add(const QString& kind, const QString& description);
    bool contains(const QString& kind) const;
    // The description of a kind; blank for a kind not held (nothing is added).
    QString value(const QString& kind) const;
    QStringList kinds() const;
    const QList<QPair<QString, QString>>& entries() const { return entries_; }

private:
    QList<QPair<QString, QString>> entries_;
};

} // namespace tasks

class frmWhseTask : public framework::Screen {
    Q_OBJECT
public:
    frmWhseTask();
    ~frmWhseTask() override;

    QString toolBarLetters() const override { return QStringLiteral("CGVP"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdPreview() override;
    void cmdPrint() override;
    void cmdHelp() override;

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    // The task list and the panel (frame, panel).
    void Clear_Task_Panel();
    void Load_Task_List();
    void Grid_Click();
    void Apply_Product_Config();
    void tabAttribute_Click();
    void cboOperator_Click();

    // Works orders (assignment).
    int Get_Stock_Movement_Count();
    void Auto_Assign_Works_Order();
    void Assign_Task_Manual();
    bool Check_RF_Checkin_Pallet(const QString& client, const QString& order);
    void Set_VA_Service_Controls(const QString& client);
    void cboWoNo_DropDown();

    // Confirmation.
    void cmdConfirmTask_Click();
    void Export_Task_Movement(const QString& worksOrder, const QString& client, const QString& taskKind);
    bool Close_Count_Task();
    bool Close_Pick_Task();
    bool Close_Putaway_Task();
    bool Close_Replenish_Task();
    bool Close_Transfer_Task();
    bool Close_Task(const QString& procedure);

    // Confirm ALL and the documents.
    void cmdConfirmALL_Click();
    void Print_Works_Order_Report(const QString& reportTemplate, bool preview);
    void cmdPrintLabel_Click();
    void cmdPrtConsolWO_Click();

    // The side commands of the task panel and the command frame.
    void cmdNewPallet_Click();
    void cmdSerial_Click();
    void cmdVAService_Click();
    void cmdLocation_Click();
    void cmdLabelUtility_Click();
    void cmdPallet_Click();
    void cmdAlternatePicks_Click();

    const tasks::TaskPriorities& taskPriorities() const { return m_oTaskPriorities; }
    bool firstActivationPending() const { return m_bFirstActivate; }
    bool autoPrintWO() const { return m_bAutoPrintWO; }
    bool printPreview() const { return m_bPrintPreview; }
    bool selfAssign() const { return m_bSelfAssign; }
    bool valueAddClient() const { return m_bValueAddClient; }
    QString orderRef() const { return m_sOrderRef; }
    bool exportOutship() const { return m_bExportOutship; }
    bool exportInship() const { return m_bExportInship; }

protected:
    void loadScreen() override;

private:
    void declareWorksOrder();
    void declareCommands();
    void declarePanel();
    void declarePages();
    void connectEvents();
    void connectFieldRules();
    void lookUpClient();
    void lookUpTaskType();
    void lookUpGrade();
    // The panel's boxes shown read-only, the tabs and pages as the screen opens.
    void setUpPanel();
    // The panel's boxes from one task row of "outstanding_tasks_get".
    void showTaskRow(const platform::Recordset& rs);
    // The zone and location checks before a task is closed; false stops the
    // confirmation.
    bool zoneAndLocationAccepted(const QString& kind);
    // The shared argument list of the count, pick and put-away closes, arguments 1 to 34.
    QStringList sharedCloseArguments() const;
    // Task number and activity as they go bare into a call text: true when both are
    // plain numbers; otherwise says so and answers false.
    bool bareTaskKey() const;
    bool closeWithSharedList(const QString& procedure);
    bool closeWithOwnList(const QString& procedure, const QStringList& arguments);
    void worksOrderSheets(bool preview);
    QString userId() const;

    // Form-level state.
    bool m_bFirstActivate = true;
    bool m_bAutoPrintWO = false;
    bool m_bPrintPreview = false;
    bool m_bSelfAssign = false;
    QString m_sStatusText;
    tasks::TaskPriorities m_oTaskPriorities;
    bool m_bValueAddClient = false;
    QString m_sOrderRef;
    bool m_bExportOutship = false;
    bool m_bExportInship = false;
    // The warehouse and zone of the task as loaded, beside its planned location (the Tag
    // of txtLocation): the confirmation checks what the operator changed against them.
    QString m_sPlannedWarehouse;
    QString m_sPlannedZone;

    // The works-order frame.
    controls::ComboBox* cboOperator = nullptr;
    controls::ComboBox* cboWoNo = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboTaskType = nullptr;
    controls::TextBox* txtOrderNo = nullptr;
    controls::Label* lblOrderNo = nullptr;
    // The task list and the command frame.
    controls::FlexGrid* Grid = nullptr;
    controls::Frame* fraCommand = nullptr;
    controls::CommandButton* cmdConfirmTask = nullptr;
    controls::CommandButton* cmdConfirmALL = nullptr;
    controls::CommandButton* cmdAlternatePicks = nullptr;
    controls::CommandButton* cmdVAService = nullptr;
    controls::CommandButton* cmdPallet = nullptr;
    // The task panel.
    controls::Frame* fraTextBoxes = nullptr;
    controls::TextBox* txtTaskNo = nullptr;
    controls::TextBox* txtActivity = nullptr;
    controls::ComboBox* cboItemNo = nullptr;
    controls::TextBox* txtItemName = nullptr;
    controls::TextBox* txtAssignedPallet = nullptr;
    controls::TextBox* txtPallet = nullptr;
    controls::ComboBox* cboGrade = nullptr;
    controls::TextBox* txtLooseQty = nullptr;
    controls::TextBox* txtLooseUnit = nullptr;
    controls::TextBox* txtWholeQty = nullptr;
    controls::TextBox* txtWholeUnit = nullptr;
    controls::TextBox* txtWarehouse = nullptr;
    controls::TextBox* txtLocation = nullptr;
    controls::TextBox* txtArea = nullptr;
    controls::TextBox* txtCheckDigit = nullptr;
    controls::CommandButton* cmdLocation = nullptr;
    controls::CommandButton* cmdNewPallet = nullptr;
    controls::CommandButton* cmdSerial = nullptr;
    controls::TabStrip* tabAttribute = nullptr;
    controls::ComboBox* cboSupplier = nullptr;
    controls::ComboBox* cboOwner = nullptr;
    controls::ComboBox* cboReason = nullptr;
    controls::ComboBox* cboPPQUom = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::TextBox* txtDmgdQty = nullptr;
    controls::TextBox* txtLostQty = nullptr;
    controls::TextBox* txtCatchWeight = nullptr;
    controls::Image* imgPhoto = nullptr;
};
