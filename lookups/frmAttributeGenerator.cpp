/*
 * Sends the server one call that generates a series of attribute values, built from the opener's
 * line and the user's entries. Form_Load copies the line into line_ and fills the grid of
 * attribute types; a click there sets the type and decides whether a quantity can be typed.
 * Generate then combines line_ with the boxes through generateCall() and closes the dialog once
 * the call succeeds. If the line's first element is blank, the dialog closes itself as soon as it
 * is activated.
 */
#include "lookups/frmAttributeGenerator.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

#include <QTimer>

namespace lookups {

frmAttributeGenerator::frmAttributeGenerator() : Dialog(QStringLiteral("frmAttributeGenerator"), 6960, 3720)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Attribute Series Generator"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    declareControls(this, {
        {Kind::Frame, "Frame1", "Attribute Type", 120, 120, 6720, 2880},
        {Kind::FlexGrid, "grdAttribute", "", 120, 300, 3000, 2460, "Frame1"},
        {Kind::Label, "lblReqdAttributeType", "Attribute Type", 3240, 330, 1500, 255, "Frame1"},
        {Kind::TextBox, "txtReqdAttributeType", "", 4800, 300, 1800, 315, "Frame1", -1, Locked | NoTabStop},
        {Kind::Label, "lblPrefix", "Attribute Prefix", 3240, 810, 1500, 255, "Frame1"},
        {Kind::TextBox, "txtPrefix", "", 4800, 780, 1800, 315, "Frame1"},
        {Kind::Label, "lblStart", "Starting ", 3240, 1290, 1500, 255, "Frame1"},
        {Kind::TextBox, "txtStart", "", 4800, 1260, 1800, 315, "Frame1", -1, AlignRight},
        {Kind::Label, "lblEnd", "Ending", 3240, 1770, 1500, 255, "Frame1"},
        {Kind::TextBox, "txtEnd", "", 4800, 1740, 1800, 315, "Frame1", -1, AlignRight},
        {Kind::Label, "lblQty", "Qty Per Attribute", 3240, 2250, 1500, 255, "Frame1"},
        {Kind::TextBox, "txtQty", "", 4800, 2220, 1800, 315, "Frame1", -1, AlignRight},
        {Kind::CommandButton, "cmdProcess", "Generate", 4080, 3150, 1320, 420},
        {Kind::CommandButton, "cmdAbort", "Abort", 5520, 3150, 1320, 420},
    });
    grdAttribute_ = ctl<FlexGrid>(this, "grdAttribute");
    txtType_ = ctl<TextBox>(this, "txtReqdAttributeType");
    txtPrefix_ = ctl<TextBox>(this, "txtPrefix");
    txtStart_ = ctl<TextBox>(this, "txtStart");
    txtEnd_ = ctl<TextBox>(this, "txtEnd");
    txtQty_ = ctl<TextBox>(this, "txtQty");
    auto* process = ctl<CommandButton>(this, "cmdProcess");
    auto* abort = ctl<CommandButton>(this, "cmdAbort");
    // A Qt dialog lets Enter press an auto-default button, so with this left on, Enter in one of
    // the boxes could start the generation.
    process->setAutoDefault(false);
    abort->setAutoDefault(false);
    connect(grdAttribute_, &FlexGrid::Click, this, &frmAttributeGenerator::grdAttribute_Click);
    connect(process, &CommandButton::Click, this, &frmAttributeGenerator::cmdProcess_Click);
    connect(abort, &CommandButton::Click, this, &frmAttributeGenerator::cmdAbort_Click);
    // The key code comes by reference, so the upper-case code written back is the one the box goes
    // on to use.
    connect(txtPrefix_, &TextBox::KeyPress, this, [](int& keyAscii) { keyAscii = framework::upperCaseKey(keyAscii); });
}

frmAttributeGenerator::~frmAttributeGenerator() = default;

void frmAttributeGenerator::Form_Load()
{
    Enable_Screen(this, false);
    Setup_Screen(this, setupPosition_, false);
    Translate_Form(this);
    // A line the opener offers as a list arrives whole; the Tag splits wherever a value
    // holds the separator.
    if (const auto offered = frmCaller.list(QStringLiteral("cmdAttribute"))) {
        for (const QString& value : *offered)
            line_ << value.toUpper();
    } else {
        line_ = frmCaller.tag(QStringLiteral("cmdAttribute")).toUpper().split(u';');
    }
    // Set after Translate_Form, so the caption built from the line is the one that stays: a first
    // element "receipt" gives "Series Generator - RECEIPT".
    setCaption(QStringLiteral("Series Generator - ") + line_.value(0));
    Load_Grid_Title(QStringLiteral("ATTRIBUTES"), 0, *grdAttribute_, nullptr, QString());
    Load_Parameter_Grid(*grdAttribute_, QStringLiteral("SERIES ATTRIBUTE"), false, QString());
    Enable_Screen(this, true);
    setLoadTime(platform::now());
}

void frmAttributeGenerator::Form_Activate()
{
    // value(0) gives an empty text for an empty list, so a missing line and a blank first element
    // end alike. The zero timer puts the unload off until the event loop runs again, so the dialog
    // is not taken down in the middle of its own activation.
    if (vb::Trim(line_.value(0)).isEmpty())
        QTimer::singleShot(0, this, [this] { Unload(); });
}

void frmAttributeGenerator::Form_Unload(bool& Cancel)
{
    Close_Screen(this);
}

void frmAttributeGenerator::grdAttribute_Click()
{
    // Cleared before the row check, so a quantity typed for one type is never carried over to
    // another; clicking the same row again clears it too.
    txtQty_->setText(QString());
    if (grdAttribute_->Rows() < 2)
        return;
    boldRow_ = Grid_Select_Row(boldRow_, *grdAttribute_);
    const QString type = grdAttribute_->TextMatrix(int(boldRow_), 0);
    txtType_->setText(type);
    // A serial number stands for one piece, so its quantity is fixed at 1 and the box disabled.
    // The other branch must enable the box again, or it would stay locked after a SERIAL row.
    if (type == QLatin1String("SERIAL")) {
        txtQty_->setText(QStringLiteral("1"));
        Set_Control_Enabled(txtQty_, false, 1);
    } else {
        Set_Control_Enabled(txtQty_, true);
    }
}

QString frmAttributeGenerator::generateCall() const
{
    auto c = [](const QString& value) { return Sql_Value(value, QStringLiteral("C")); };
    auto d = [](const QString& value) { return Sql_Value(value, QStringLiteral("DATE")); };
    auto e = [this](int i) { return line_.value(i); };
    // The arguments go by position, so their order is the contract with the server procedure;
    // elements 16 and 15 go as dates, in that order. The highest element read is 24, and value()
    // turns one that is absent into an empty text, so a short line still yields all 22 arguments.
    const QStringList arguments{
        c(e(1)),  c(e(0)),  c(e(6)),  c(txtType_->Text()), c(txtPrefix_->Text()), c(txtStart_->Text()),
        c(txtEnd_->Text()), c(txtQty_->Text()), c(e(3)), c(e(4)), c(e(10)), c(e(23)), c(e(24)), c(e(13)),
        c(e(14)), c(e(17)), c(e(7)), d(e(16)), d(e(15)), c(e(21)), c(e(22)), c(g_oLogin->User_ID()),
    };
    return QStringLiteral("attribute_series_generate ") + arguments.join(QStringLiteral(", "));
}

void frmAttributeGenerator::cmdProcess_Click()
{
    // After a failed call the dialog stays open with its entries, so the user can change them and
    // try again.
    if (Execute_Update(generateCall()))
        Unload();
}

void frmAttributeGenerator::cmdAbort_Click()
{
    Unload();
}

} // namespace lookups
