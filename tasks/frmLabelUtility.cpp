/*
 * Lets the user pick one of a client's label templates and sends it, with the values on the
 * pop-up, to the report runner. Loading places and translates the window, and activation then logs
 * the visit and reads the template list. A click in the list copies the label code and the report
 * file into two members, and printing works from those members rather than from the grid. The
 * client is read from the Tag of the order box, so the opener has to set it before the window is
 * activated.
 */
#include "tasks/frmLabelUtility.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

using namespace controls;

frmLabelUtility::frmLabelUtility() : Dialog(QStringLiteral("frmLabelUtility"), 6855, 3315)
{
    setCaption(QStringLiteral("Label Print Utility"));
    // Form_Load hands this position to Setup_Screen, so it has to be set by then.
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    activateOnShow_ = true;
    const QString frame = QStringLiteral("fraLabel");
    // These flags go to the three boxes the opener fills: the user can read them but not type in
    // them, and Tab passes them by.
    const unsigned shown = Locked | NoTabStop;
    declareControls(this, {
        {Kind::FlexGrid, "Grid", "", 120, 120, 3555, 3075},
        {Kind::Frame, frame, "", 3720, 60, 3015, 2595},
        {Kind::Label, "lblOrderNo", "Order Number", 120, 120, 1395, 240, frame},
        {Kind::TextBox, "txtOrderNo", "", 120, 360, 1395, 315, frame, -1, shown},
        {Kind::Label, "lblLineNo", "Line Number", 1560, 120, 1395, 240, frame},
        {Kind::TextBox, "txtLineNo", "", 1560, 360, 1395, 315, frame, -1, shown},
        {Kind::Label, "lblItemNo", "Item Code", 120, 780, 2835, 240, frame},
        {Kind::TextBox, "txtItemNo", "", 120, 1020, 2835, 315, frame, -1, shown},
        {Kind::Label, "lblPrefix", "Prefix", 120, 1380, 1395, 240, frame},
        {Kind::TextBox, "txtPrefix", "", 120, 1620, 1395, 315, frame},
        {Kind::Label, "lblStartNumber", "Start Number", 1560, 1380, 1395, 240, frame},
        {Kind::TextBox, "txtStartNumber", "", 1560, 1620, 1395, 315, frame},
        {Kind::Label, "lblLabelRequired", "Label Required", 120, 1980, 1395, 240, frame},
        {Kind::TextBox, "txtLabelRequired", "", 120, 2220, 1395, 315, frame},
        {Kind::CheckBox, "chkPreview", "Preview", 1620, 2280, 1395, 195, frame, -1, 0, 1},
        {Kind::CommandButton, "cmdPrint", "Print Label", 5340, 2820, 1395, 375},
    });
    Grid = ctl<FlexGrid>(this, "Grid");
    txtOrderNo = ctl<TextBox>(this, "txtOrderNo");
    txtLineNo = ctl<TextBox>(this, "txtLineNo");
    txtItemNo = ctl<TextBox>(this, "txtItemNo");
    txtPrefix = ctl<TextBox>(this, "txtPrefix");
    txtStartNumber = ctl<TextBox>(this, "txtStartNumber");
    txtLabelRequired = ctl<TextBox>(this, "txtLabelRequired");
    chkPreview = ctl<CheckBox>(this, "chkPreview");
    cmdPrint = ctl<CommandButton>(this, "cmdPrint");
    for (TextBox* box : {txtOrderNo, txtLineNo, txtItemNo})
        Set_Control_Locked(box, true, 0);
    for (TextBox* box : {txtOrderNo, txtLineNo, txtPrefix, txtStartNumber})
        box->setToolTipText(QStringLiteral("Starting Label (Carton) Numbers"));
    connect(Grid, &FlexGrid::Click, this, &frmLabelUtility::Grid_Click);
    connect(cmdPrint, &CommandButton::Click, this, &frmLabelUtility::cmdPrint_Click);
}

void frmLabelUtility::Form_Load()
{
    Setup_Screen(this, setupPosition_, false);
    Translate_Form(this);
    Load_Grid_Title(QStringLiteral("LABELUTILITY"), 0, *Grid, nullptr, QString());
    // Preview is ticked again at each load, so paper needs a deliberate untick.
    chkPreview->setValue(1);
    // Both log calls, on activation and on unload, use LoadTimeText(), so the load time is stored
    // before either runs.
    setLoadTime(platform::now());
}

void frmLabelUtility::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    // The list is read on activation and not in Form_Load, and is read again whenever the window
    // is activated.
    Load_Client_Labels();
}

void frmLabelUtility::Form_Unload(bool&)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

void frmLabelUtility::Load_Client_Labels()
{
    // The title row is released before the grid shrinks to one row, because a flex grid needs more
    // rows than fixed rows.
    Grid->setFixedRows(0);
    Grid->setRows(1);
    const QString c = QStringLiteral("C");
    auto rs = ExecuteSQL(Procedure_Call(QStringLiteral("client_parameter_list_get"),
                                        {Sql_Value(controls::tag(txtOrderNo), c), Sql_Value(QString(), c),
                                         Sql_Value(QStringLiteral("CLIENT_LABEL"), c)}));
    if (rs) {
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString file = rs->Text(QStringLiteral("param_value"));
            // A parameter without a report file is left out, since choosing it would give
            // cmdPrint_Click nothing to run.
            if (vb::Trim(file).isEmpty())
                continue;
            // The tabs split the text into columns 0, 1 and 2. Grid_Click takes the code from
            // column 0 and the file from column 2, so the order here must match it.
            Grid->AddItem(QStringList{rs->Text(QStringLiteral("Param_Code")), rs->Text(QStringLiteral("Param_desc")), file}
                              .join(u'\t'));
        }
        rs->Close();
    }
    // With no template found just the title row remains, and it must then stay unfixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmLabelUtility::Grid_Click()
{
    // One row means the title alone, so there is nothing to choose.
    if (Grid->Rows() < 2)
        return;
    const int row = Grid->Row();
    if (row < 1)
        return;
    m_nRow = Grid_Select_Row(m_nRow, *Grid);
    m_sLabelCode = Grid->TextMatrix(row, 0);
    m_sTemplateFile = Grid->TextMatrix(row, 2);
}

void frmLabelUtility::cmdPrint_Click()
{
    if (vb::Trim(m_sTemplateFile).isEmpty()) {
        Show_Message(QStringLiteral("Select Required Label"), QString(), platform::vbInformation);
        return;
    }
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    framework::WaitCursor wait;
    runner->setReportName(m_sTemplateFile);
    const QString values[] = {m_sLabelCode,       controls::tag(txtOrderNo), controls::tag(Grid),
                              txtOrderNo->Text(),  txtLineNo->Text(),         txtPrefix->Text(),
                              txtStartNumber->Text(), txtLabelRequired->Text()};
    short index = 0;
    for (const QString& value : values)
        runner->Parm_List(++index, value);
    if (chkPreview->Value() == 1) {
        runner->Preview_Report();
    } else {
        // One copy of the report is printed; the number of labels wanted travels as parameter 8
        // instead.
        long copies = 1;
        runner->Print_Report(copies);
    }
}
