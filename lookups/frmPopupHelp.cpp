#include "lookups/frmPopupHelp.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/FormScaling.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/VbRuntime.h"
#include "lookups/PopupHelpKinds.h"
#include "lookups/RowPick.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHideEvent>
#include <QShowEvent>
#include <QTime>


namespace {

const QString kSupportUser = QStringLiteral("TORVEKA1");

bool isSupportUser()
{
    return g_oLogin && g_oLogin->User_ID() == kSupportUser;
}

template <class T>
T* control(QWidget* form, const char* name)
{
    return controls::ctl<T>(form, QString::fromLatin1(name));
}

} // namespace

frmPopupHelp::frmPopupHelp() : Dialog(QStringLiteral("frmPopupHelp"), 6600, 5400)
{
    // Centred on the main window; the caption is the kind's, set on activation.
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = true;
    setCaption(QStringLiteral("Order Help"));

    using controls::Kind;
    controls::declareControls(this, {
        {Kind::FlexGrid, "Grid", "", 120, 120, 6330, 3840},
        {Kind::TextBox, "lblSelected", "", 120, 4080, 3900, 315, QString(), -1, controls::Locked},
        {Kind::CommandButton, "cmdSelect", "Select", 5160, 4080, 1215, 375},
        {Kind::CommandButton, "cmdAbort", "Cancel", 5160, 4530, 1215, 375},
        {Kind::Label, "lblMore", "More... Specify search prefix for more precise listing.", 120, 4500,
         4800, 255, QString(), -1, controls::Hidden},
        {Kind::PictureBox, "picPaging", "", 120, 4860, 2640, 435, QString(), -1, controls::NoBorder},
        {Kind::CommandButton, "cmdPage1", "|<", 0, 30, 450, 375, "picPaging"},
        {Kind::CommandButton, "cmdLast", "<", 480, 30, 450, 375, "picPaging"},
        {Kind::TextBox, "txtPage", "1", 960, 60, 690, 315, "picPaging", -1, controls::AlignCenter},
        {Kind::CommandButton, "cmdNext", ">", 1680, 30, 450, 375, "picPaging"},
        {Kind::CommandButton, "cmdPageLast", ">|", 2160, 30, 450, 375, "picPaging"},
    });
    grid_ = control<controls::FlexGrid>(this, "Grid");
    lblSelected_ = control<controls::TextBox>(this, "lblSelected");
    cmdSelect_ = control<controls::CommandButton>(this, "cmdSelect");
    cmdAbort_ = control<controls::CommandButton>(this, "cmdAbort");
    lblMore_ = control<controls::Label>(this, "lblMore");
    picPaging_ = control<controls::PictureBox>(this, "picPaging");
    txtPage_ = control<controls::TextBox>(this, "txtPage");
    cmdPageLast_ = control<controls::CommandButton>(this, "cmdPageLast");
    cmdPageLast_->setTag(QStringLiteral("100"));

    // The row Select takes is the one shown highlighted (lookups/RowPick.h); Enter
    // selects it as Select does.
    pick_ = new lookups::RowPick(*grid_);
    pick_->onMarked = [this](int row) { showMarkedRow(row); };
    cmdSelect_->setDefault(true);
    connect(grid_, &controls::FlexGrid::Click, this, &frmPopupHelp::Grid_Click);
    connect(grid_, &controls::FlexGrid::KeyPress, this, &frmPopupHelp::listKeyPress);
    connect(grid_, &controls::FlexGrid::DblClick, this, &frmPopupHelp::Grid_DblClick);
    connect(cmdSelect_, &controls::CommandButton::Click, this, &frmPopupHelp::cmdSelect_Click);
    connect(cmdAbort_, &controls::CommandButton::Click, this, &frmPopupHelp::cmdAbort_Click);
    connect(control<controls::CommandButton>(this, "cmdPage1"), &controls::CommandButton::Click, this,
            &frmPopupHelp::cmdPage1_Click);
    connect(control<controls::CommandButton>(this, "cmdLast"), &controls::CommandButton::Click, this,
            &frmPopupHelp::cmdLast_Click);
    connect(control<controls::CommandButton>(this, "cmdNext"), &controls::CommandButton::Click, this,
            &frmPopupHelp::cmdNext_Click);
    connect(cmdPageLast_, &controls::CommandButton::Click, this, &frmPopupHelp::cmdPageLast_Click);
}

frmPopupHelp::~frmPopupHelp() = default;

// ---- life cycle ----------------------------------------------------------------------

void frmPopupHelp::Form_Load()
{
    setEnabled(false);
    Dialog::Form_Load();
    setEnabled(true);
}

void frmPopupHelp::loadScreen()
{
    firstResize_ = true;
    ReturnStatus.clear();
    ReturnOrderNo.clear();
    picPaging_->setVisible(isSupportUser());
}

void frmPopupHelp::Form_Resize()
{
    // The layout step sets the width; form scaling only adapts the rest, once.
    if (!firstResize_)
        return;
    Resize_Form(this, 0, 0);
    firstResize_ = false;
}

void frmPopupHelp::showEvent(QShowEvent* event)
{
    Dialog::showEvent(event);
    if (activationQueued_ || event->spontaneous())
        return;
    activationQueued_ = true;
    // Activation runs once the window stands on the screen, inside the modal loop, so
    // that a list that answers by itself (empty, or a single row) ends that loop.
    QMetaObject::invokeMethod(this, [this] { Form_Activate(); }, Qt::QueuedConnection);
}

void frmPopupHelp::Form_Activate()
{
    kind_ = SearchOption.value(0);
    setCaption(kind_ + QStringLiteral(" Help List"));
    Load_Help_List();
    g_dtLastActivity = platform::now();
}

void frmPopupHelp::hideEvent(QHideEvent* event)
{
    Dialog::hideEvent(event);
    // Gone without a choice (closed, hidden by others): the opener must not take a row.
    if (!event->spontaneous() && ReturnStatus.isEmpty()) {
        ReturnStatus = QStringLiteral("CANCEL");
        ReturnOrderNo.clear();
        ReturnCustCode.clear();
    }
}

void frmPopupHelp::Form_QueryUnload(bool& Cancel, int UnloadMode)
{
    if (UnloadMode != framework::vbFormControlMenu)
        return;
    // The close box counts as Cancel; the opener still reads and unloads the window.
    Cancel = true;
    cmdAbort_Click();
}

void frmPopupHelp::reject()
{
    if (ReturnStatus.isEmpty())
        cmdAbort_Click();
    else
        hideAndSettle();
}

// ---- the list ----------------------------------------------------------------------------

void frmPopupHelp::Load_Help_List()
{
    typed_.clear();
    typedTime_.clear();
    // The fill moves the current cell as it goes: those moves are no row the user reached.
    pick_->quietly([this] { fillList(); });
    pick_->openOnFirstRow();
    if (grid_->Rows() < 2) {
        cmdAbort_Click();
        platform::ui().msgBox(QStringLiteral("No Record matching search criteria is found."),
                              platform::vbInformation, g_sAppTitle);
    } else if (grid_->Rows() == 2 && g_bAutoReturnOneRow) {
        grid_->setRow(1);
        answerCurrentRow();
        hideAndSettle();
    }
    Show_More_Label(grid_->Rows());
}

void frmPopupHelp::fillList()
{
    Set_Help_Grid_Layout();

    lookups::HelpRequest request;
    request.option = SearchOption;
    request.orderNo = SearchOrderNo;
    request.status = SearchStatus;
    lookups::fillHelpList(request, *grid_, this);
    if (lookups::helpLayoutOf(kind_).parameterRule && SearchOption.value(4) == QLatin1String("CODE")) {
        // With the filter word "CODE" the codes are listed description first (the country
        // rule hands the field the code): the titles and widths follow their columns.
        const QString code = grid_->TextMatrix(0, 0);
        const double width = grid_->ColWidth(0);
        grid_->setTextMatrix(0, 0, grid_->TextMatrix(0, 1));
        grid_->setColWidth(0, grid_->ColWidth(1));
        grid_->setTextMatrix(0, 1, code);
        grid_->setColWidth(1, width);
    }
}

void frmPopupHelp::Set_Help_Grid_Layout()
{
    const lookups::HelpLayout layout = lookups::helpLayoutOf(kind_);
    Load_Grid_Title(layout.key, 0, *grid_, this, QString());
    if (layout.titleRule)
        grid_->setTextMatrix(0, 0, SearchOption.value(1));
    if (layout.parameterRule) {
        // The value column is the support user's; everybody else sees code and name.
        const double width = isSupportUser() ? double(long(35 * 110 * g_dGridColScale)) : 0.0;
        grid_->setColWidth(2, width);
    }
}

void frmPopupHelp::Show_More_Label(long rowCount)
{
    lblMore_->setCaption(Translate(QStringLiteral("More... Specify search prefix for more precise listing.")));
    lblMore_->setVisible(rowCount >= 499);
}

// ---- picking a row -------------------------------------------------------------------------

void frmPopupHelp::Grid_Click()
{
    typed_.clear();
    typedTime_.clear();
    pick_->mark();
}

void frmPopupHelp::listKeyPress(int& keyAscii)
{
    if (keyAscii == 8) {
        typed_.chop(1);
    } else if (keyAscii >= 32 && keyAscii != 127) {
        typed_ += QChar(char16_t(keyAscii));
    } else {
        return;
    }
    keyAscii = 0;
    typedTime_.clear();
    const auto rowStartingWith = [this](const QString& text) {
        for (int row = grid_->FixedRows(); !text.isEmpty() && row < grid_->Rows(); ++row)
            if (grid_->TextMatrix(row, 0).startsWith(text, Qt::CaseInsensitive))
                return row;
        return -1;
    };
    int row = rowStartingWith(typed_);
    // A time typed without its colon ("1435") finds "14:35" as well.
    const bool times = kind_.compare(QLatin1String("TIME_INTERVAL"), Qt::CaseInsensitive) == 0;
    if (row < 0 && times && typed_.size() > 2 && !typed_.contains(u':'))
        row = rowStartingWith(typed_.left(2) + u':' + typed_.mid(2));
    if (row > 0) {
        grid_->setRow(row);
        grid_->setCol(0);
        pick_->mark();
        if (grid_->TextMatrix(row, 0).compare(typed_, Qt::CaseInsensitive) == 0 || !times)
            return;
    }
    if (!times)
        return;
    // The list holds the times of its step; a time between them is taken as typed.
    const QString text = typed_.contains(u':') ? typed_ : typed_.left(typed_.size() - 2) + u':' + typed_.right(2);
    const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
    if (time.isValid() && typed_.size() >= 3) {
        typedTime_ = time.toString(QStringLiteral("HH:mm"));
        lblSelected_->setText(typedTime_);
        cmdSelect_->setEnabled(true);
    }
}

// The row marked is named in the box under the list; a "More..." row cannot be chosen.
void frmPopupHelp::showMarkedRow(int row)
{
    QString text = grid_->TextArray(row * grid_->Cols());
    if (text.startsWith(u'<') && text.endsWith(u'>'))
        text.clear();
    lblSelected_->setText(text);
    lblSelected_->setTag(QString::number(row));
    cmdSelect_->setEnabled(text != QLatin1String("More..."));
}

void frmPopupHelp::Grid_DblClick()
{
    vb::DoEvents();
    // A "More..." row has just disabled Select and cannot be chosen.
    if (cmdSelect_->isEnabled())
        cmdSelect_Click();
}

void frmPopupHelp::cmdSelect_Click()
{
    if (!typedTime_.isEmpty()) {
        ReturnStatus = QStringLiteral("SELECT");
        ReturnClientCode = SearchOption.value(1);
        ReturnOrderNo = typedTime_;
        ReturnCustCode = typedTime_;
        hideAndSettle();
        return;
    }
    if (grid_->Row() <= 0) {
        ReturnStatus = QStringLiteral("CANCEL");
        hideAndSettle();
        return;
    }
    // Select takes the row the user sees chosen, as a click on it would have marked it
    // (a "More..." row still cannot be chosen).
    if (!pick_->currentMarked()) {
        pick_->mark();
        if (!cmdSelect_->isEnabled())
            return;
    }
    answerCurrentRow();
    hideAndSettle();
}

void frmPopupHelp::answerCurrentRow()
{
    const int row = grid_->Row();
    ReturnStatus = QStringLiteral("SELECT");
    ReturnClientCode = SearchOption.value(1);
    ReturnOrderNo = grid_->TextMatrix(row, 0);
    if (grid_->Cols() >= 2)
        ReturnCustCode = grid_->TextMatrix(row, 1);
    // Country codes are listed name first; the caller's field takes the code.
    if (SearchOption.value(1) == QLatin1String("COUNTRY") && SearchOption.value(4) == QLatin1String("CODE"))
        std::swap(ReturnOrderNo, ReturnCustCode);
}

void frmPopupHelp::cmdAbort_Click()
{
    ReturnStatus = QStringLiteral("CANCEL");
    ReturnOrderNo.clear();
    ReturnCustCode.clear();
    hideAndSettle();
}

void frmPopupHelp::hideAndSettle()
{
    hide();
    vb::DoEvents();
}

// ---- the paging strip ---------------------------------------------------------------------

void frmPopupHelp::cmdPage1_Click()
{
    txtPage_->setText(QStringLiteral("1"));
}

void frmPopupHelp::cmdLast_Click()
{
    long page = long(vb::Val(txtPage_->Text())) - 1;
    if (page <= 0)
        page = 1;
    txtPage_->setText(QString::number(page));
}

void frmPopupHelp::cmdNext_Click()
{
    const long last = long(vb::Val(cmdPageLast_->Tag()));
    txtPage_->setText(QString::number(std::min(long(vb::Val(txtPage_->Text())) + 1, last)));
}

void frmPopupHelp::cmdPageLast_Click()
{
    txtPage_->setText(cmdPageLast_->Tag());
}

namespace lookups {

void registerPopupHelp()
{
    forms::registerForm(QString::fromLatin1(framework::kPopupHelpFormName), [] { return new frmPopupHelp; });
}

} // namespace lookups
