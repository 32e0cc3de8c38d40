// The order-amendment mask pop-up: the mask in through cmdUpdate's Tag, ten check boxes,
// the mask out through the same Tag.

#include "parties/clients/frmOrderStatus.h"

#include "controls/CheckBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/Frame.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

namespace parties {

namespace {

// Turns a ten-character Y/N mask into ten check boxes and back. The constructor builds the boxes
// and wires both buttons, activation reads the mask and sets boxes 1 to 9, and OK rebuilds the
// text from all ten. closingLogged_ is shared by every way out: it holds the closing record to one
// at most and tells the unload whether a button has already settled the Tag.
constexpr const char* kDefaultMask = "YNNNNNNNNN";

constexpr const char* kCaptions[] = {"Data Entry", "Waiting", "Back Order", "Putaway / In Progress", "Picking",
                                     "Picked", "Despatched", "Closed", "Deleted / Cancelled", "Others"};

} // namespace

frmOrderStatus::frmOrderStatus() : Dialog(QStringLiteral("frmOrderStatus"), 5400, 4560)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setCaption(QStringLiteral("Setup - Enabling Order Amendment"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    QList<ControlDecl> decls{{Kind::Frame, "fraStatus", "Order Status", 120, 60, 5160, 3840}};
    for (int i = 0; i < 10; ++i)
        decls.append({Kind::CheckBox, "chkStatus", QString::fromLatin1(kCaptions[i]), 240, 300 + i * 345.0, 4700, 315,
                      "fraStatus", i});
    decls.append({Kind::CommandButton, "cmdUpdate", "OK", 2520, 4020, 1275, 420});
    decls.append({Kind::CommandButton, "cmdAbort", "Cancel", 3960, 4020, 1275, 420});
    declareControls(this, decls);
    ctl<Frame>(this, QStringLiteral("fraStatus"))->setToolTipText(QStringLiteral("Allow Order Data Amendment"));
    // List index, control index and mask position are the same number, which both loops over the
    // mask rely on.
    for (int i = 0; i < 10; ++i)
        chkStatus_ << ctl<CheckBox>(this, QStringLiteral("chkStatus(%1)").arg(i));
    // "Data Entry" is always amendable; "Deleted / Cancelled" passes through unchanged.
    chkStatus_[0]->setValue(vbChecked);
    chkStatus_[0]->setEnabled(false);
    chkStatus_[8]->setEnabled(false);
    cmdUpdate_ = ctl<CommandButton>(this, QStringLiteral("cmdUpdate"));
    cmdUpdate_->setAutoDefault(false);
    auto* abort = ctl<CommandButton>(this, QStringLiteral("cmdAbort"));
    abort->setAutoDefault(false);
    connect(cmdUpdate_, &CommandButton::Click, this, &frmOrderStatus::cmdUpdate_Click);
    connect(abort, &CommandButton::Click, this, &frmOrderStatus::cmdAbort_Click);
}

void frmOrderStatus::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    // Read here and not in the constructor, because the opener can fill the Tag only once the
    // button exists.
    mask_ = cmdUpdate_->Tag();
    InitCheckBox();
}

void frmOrderStatus::InitCheckBox()
{
    // Only a wholly blank mask gets the default. A short one is used as it is: mid() past its end
    // gives empty text, so "YY" checks box 1 and unchecks 2 to 9.
    const QString mask = vb::Trim(mask_).isEmpty() ? QString::fromLatin1(kDefaultMask) : mask_;
    for (int i = 1; i < 10; ++i)
        chkStatus_[i]->setValue(mask.mid(i, 1) == QLatin1String("Y") ? controls::vbChecked : controls::vbUnchecked);
}

void frmOrderStatus::cmdUpdate_Click()
{
    QString answer;
    // Disabled boxes are read too. "NYNNNNNNYN" comes back as "YYNNNNNNYN": box 0 is fixed as
    // checked, and box 8 keeps its Y.
    for (controls::CheckBox* box : chkStatus_)
        answer += box->Value() == controls::vbUnchecked ? u'N' : u'Y';
    cmdUpdate_->setTag(answer);
    // Must be set before accept(), or an unload that follows would empty the Tag.
    closingLogged_ = true;  // OK writes no closing record
    accept();
}

void frmOrderStatus::cmdAbort_Click()
{
    cmdUpdate_->setTag(QString());
    logClosing();
    reject();
}

// After OK or Cancel the flag is already set, so the Tag stays as the button left it.
void frmOrderStatus::Form_Unload(bool&)
{
    // Closed by its close box: the opener finds no answer.
    if (!closingLogged_)
        cmdUpdate_->setTag(QString());
    logClosing();
}

void frmOrderStatus::logClosing()
{
    if (closingLogged_)
        return;
    closingLogged_ = true;
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

void registerOrderStatusDialog()
{
    forms::registerForm(QStringLiteral("frmOrderStatus"), [] { return new frmOrderStatus; });
}

} // namespace parties
