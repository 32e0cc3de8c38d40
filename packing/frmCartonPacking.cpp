/*
 * Sorts the cartons of one sales order between a source and a destination pallet. The client,
 * order and pallet boxes are locked and must be filled before activation, which loads both grids
 * from the server and takes the repack measures from the opener. Moving a carton only shifts a row
 * between the grids; nothing is sent until Process, which updates the newly moved cartons one by
 * one and then repacks their total quantity. The destination's third column ties the steps
 * together: Y marks a carton that was there already, N one moved over in the dialog.
 */
#include "packing/frmCartonPacking.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QGuiApplication>

using namespace controls;

namespace {

QString userId()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

// One fixed row while a grid holds data rows.
void fixHeader(FlexGrid* grid)
{
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
}

} // namespace

frmCartonPacking::frmCartonPacking() : Dialog(QStringLiteral("frmCartonPacking"), 9960, 6600)
{
    setCaption(QStringLiteral("Carton Sorting"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    const unsigned shown = Locked | NoTabStop;
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 150, 1500, 255},
        {Kind::TextBox, "txtClient", "", 1680, 120, 1800, 315, QString(), -1, shown},
        {Kind::Label, "lblSalesOrder", "Sales Order", 4920, 150, 1680, 255},
        {Kind::TextBox, "txtSalesOrder", "", 6660, 120, 2000, 315, QString(), -1, shown},
        {Kind::Label, "lblSourcePallet", "Source Pallet", 120, 570, 1500, 255},
        {Kind::TextBox, "txtSourcePallet", "", 1680, 540, 2400, 315, QString(), -1, shown},
        {Kind::Label, "lblDestPallet", "Destination Pallet", 4920, 570, 1680, 255},
        {Kind::TextBox, "txtDestPallet", "", 6660, 540, 2400, 315, QString(), -1, shown},
        {Kind::FlexGrid, "grdSource", "", 120, 1020, 4320, 4800},
        {Kind::CommandButton, "cmdSelect", ">", 4560, 2400, 720, 435},
        {Kind::CommandButton, "cmdUnselect", "<", 4560, 3000, 720, 435},
        {Kind::FlexGrid, "grdDestination", "", 5400, 1020, 4440, 4800},
        {Kind::CommandButton, "cmdProcess", "Process", 8280, 5940, 1560, 435},
    });
    txtClient = ctl<TextBox>(this, "txtClient");
    txtSalesOrder = ctl<TextBox>(this, "txtSalesOrder");
    txtSourcePallet = ctl<TextBox>(this, "txtSourcePallet");
    txtDestPallet = ctl<TextBox>(this, "txtDestPallet");
    grdSource = ctl<FlexGrid>(this, "grdSource");
    grdDestination = ctl<FlexGrid>(this, "grdDestination");
    cmdSelect = ctl<CommandButton>(this, "cmdSelect");
    cmdSelect->setToolTipText(QStringLiteral("Move the carton to the destination pallet"));
    cmdUnselect = ctl<CommandButton>(this, "cmdUnselect");
    cmdUnselect->setToolTipText(QStringLiteral("Move the carton back to the source pallet"));
    cmdProcess = ctl<CommandButton>(this, "cmdProcess");
    // A click in a grid runs the same handler as the arrow button, so clicking a carton moves it
    // at once instead of only selecting it.
    connect(grdSource, &FlexGrid::Click, this, &frmCartonPacking::cmdSelect_Click);
    connect(cmdSelect, &CommandButton::Click, this, &frmCartonPacking::cmdSelect_Click);
    connect(grdDestination, &FlexGrid::Click, this, &frmCartonPacking::cmdUnselect_Click);
    connect(cmdUnselect, &CommandButton::Click, this, &frmCartonPacking::cmdUnselect_Click);
    connect(cmdProcess, &CommandButton::Click, this, &frmCartonPacking::cmdProcess_Click);
}

void frmCartonPacking::Form_Load()
{
    Setup_Screen(this, setupPosition_, true);
    Translate_Form(this);
    Setup_Carton_Grids();
    setLoadTime(platform::now());
}

void frmCartonPacking::Setup_Carton_Grids()
{
    for (FlexGrid* grid : {grdSource, grdDestination}) {
        // Both grids take the same title layout, so their columns agree: 0 carton, 1 quantity, 2
        // flag. moveRow and cmdProcess_Click read the cells by these numbers.
        Load_Grid_Title(QStringLiteral("CARTONPACK"), 0, *grid, nullptr, QString());
        grid->setRows(1);
    }
}

void frmCartonPacking::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Load_Carton_Grid(grdSource, txtSourcePallet->Text());
    Load_Carton_Grid(grdDestination, txtDestPallet->Text());
    // An opener from another library hands itself over as the property "frmCaller".
    if (!frmCaller)
        frmCaller = qobject_cast<QWidget*>(property("frmCaller").value<QObject*>());
    const auto measure = [this](const char* box) { return vb::Val(frmCaller.text(QString::fromLatin1(box))); };
    // The sizes are rounded to whole numbers while the weight keeps its decimals: a height of 30.4
    // is sent as 30, a weight of 12.75 as 12.75.
    m_lHeight = long(vb::Round(measure("txtHeight")));
    m_lDepth = long(vb::Round(measure("txtDepth")));
    m_lWidth = long(vb::Round(measure("txtWidth")));
    m_dWeight = measure("txtWeight");
}

void frmCartonPacking::Form_Unload(bool&)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

void frmCartonPacking::Load_Carton_Grid(FlexGrid* grid, const QString& pallet)
{
    grid->setFixedRows(0);
    grid->setRows(1);
    Load_Grid(*grid, framework::callText(QStringLiteral("product_serial_pallet_carton_get "),
                                         {txtClient->Text(), txtSalesOrder->Text(), pallet}));
}

// Carries the current row across; callers must have checked that it is a data row. Its texts are
// read before RemoveItem, after which the same index no longer names this carton. With flag N, a
// row of C1 and 12 arrives as C1, 12, N; with an empty flag no third column is written.
void frmCartonPacking::moveRow(FlexGrid* from, FlexGrid* to, const QString& flag)
{
    const int row = from->Row();
    const QString carton = from->TextMatrix(row, 0);
    const QString quantity = QString::number(qint64(vb::Val(from->TextMatrix(row, 1))));
    // Neither grid has a fixed row while its rows change. fixHeader then sets it again from the
    // new counts: 2 rows give one fixed row, a title row alone gives none.
    from->setFixedRows(0);
    to->setFixedRows(0);
    from->RemoveItem(row);
    to->AddItem(flag.isEmpty() ? carton + u'\t' + quantity : carton + u'\t' + quantity + u'\t' + flag);
    fixHeader(from);
    fixHeader(to);
}

void frmCartonPacking::cmdSelect_Click()
{
    // Row 0 is the title, so fewer than 2 rows means an empty list, and a current row below 1
    // means that no carton is chosen.
    if (grdSource->Rows() < 2 || grdSource->Row() < 1)
        return;
    moveRow(grdSource, grdDestination, QStringLiteral("N"));
}

void frmCartonPacking::cmdUnselect_Click()
{
    if (grdDestination->Rows() < 2 || grdDestination->Row() < 1)
        return;
    // Process only sends moves towards the destination, so putting such a carton back in the
    // source list would change the display but nothing on the server.
    if (grdDestination->TextMatrix(grdDestination->Row(), 2) == u"Y") {
        Show_Message(QStringLiteral("Carton originally on pallet. Cannot be unselect."), QString(),
                     platform::vbCritical);
        return;
    }
    moveRow(grdDestination, grdSource, QString());
}

void frmCartonPacking::cmdProcess_Click()
{
    if (grdDestination->Rows() < 2)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    qint64 total = 0;
    bool allMoved = true;
    // Ends at the first refused update; each carton is a call of its own, so those before it stay
    // moved. The total counts accepted moves only: rows of 8 with Y, 4 with N and 6 with N give
    // 10.
    for (int row = 1; row < grdDestination->Rows() && allMoved; ++row) {
        if (grdDestination->TextMatrix(row, 2) == u"Y")
            continue;
        allMoved = Execute_Update(framework::callText(QStringLiteral("despatch_carton_pallet_update "),
                                                      {userId(), txtClient->Text(), txtSalesOrder->Text(),
                                                       txtSourcePallet->Text(), txtDestPallet->Text(),
                                                       grdDestination->TextMatrix(row, 0)}),
                                  true);
        if (allMoved)
            total += qint64(vb::Val(grdDestination->TextMatrix(row, 1)));
    }
    if (!allMoved) {
        // The cartons moved so far are on the destination now: both lists show the server's
        // state, and nothing is repacked for a sorting that did not go through.
        QGuiApplication::restoreOverrideCursor();
        Load_Carton_Grid(grdSource, txtSourcePallet->Text());
        Load_Carton_Grid(grdDestination, txtDestPallet->Text());
        return;
    }
    bool repacked = true;
    // With no new carton, or only new ones without a quantity, the repack is skipped and
    // `repacked` stays true, so the dialog closes as after a success.
    if (total > 0) {
        // The repack takes its values by position. The source pallet goes as the number in its
        // box's tag, not as the text shown, whereas the carton updates above send both pallets as
        // shown.
        const auto C = [](const QString& text) { return Sql_Value(text, QStringLiteral("C")); };
        const auto N = [](const QVariant& value) { return Sql_Value(value, QStringLiteral("N")); };
        // Only the repack names the destination in its stored form.
        const QStringList values{C(txtClient->Text()),
                                 C(txtSalesOrder->Text()),
                                 N(controls::tag(txtSourcePallet)),
                                 C(txtDestPallet->Text() + g_sPalletSuffix),
                                 N(total),
                                 C(userId()),
                                 N(qint64(m_lHeight)),
                                 N(qint64(m_lDepth)),
                                 N(qint64(m_lWidth)),
                                 N(m_dWeight)};
        repacked = Execute_Update(QStringLiteral("update_despatch_repack ") + values.join(QStringLiteral(", ")), true);
    }
    QGuiApplication::restoreOverrideCursor();
    if (repacked) {
        Unload();
        return;
    }
    // A refused repack comes after the cartons were moved, and nothing here moves them back, so
    // both lists are read again before the user goes on.
    Load_Carton_Grid(grdSource, txtSourcePallet->Text());
    Load_Carton_Grid(grdDestination, txtDestPallet->Text());
}
