/*
 * Lays out a dialog with a whole-pack column and a loose-piece column, and compares the two
 * volumes. Each change in one of the eight entry boxes recalculates both volumes and the factor
 * into locked boxes. Those boxes hold the only working state: the calculation reads its own
 * results back from them, and OK takes the factor from the box as text. The opener has to be set
 * in frmCaller before OK is pressed, because the result is written there.
 */
#include "products/frmNestingCalculator.h"

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

using namespace controls;

namespace {

// The boxes whose changes start a calculation. The volume and factor boxes stay out of the list
// because the calculation writes to them and would otherwise call itself.
constexpr const char* kEntered[] = {"txtWholeQty",   "txtLooseQty",   "txtWholeLength", "txtLooseLength",
                                    "txtWholeWidth", "txtLooseWidth", "txtWholeHeight", "txtLooseHeight"};

} // namespace

frmNestingCalculator::frmNestingCalculator() : Dialog(QStringLiteral("frmNestingCalculator"), 5160, 3120)
{
    setCaption(QStringLiteral("Nesting Factor Calculator"));
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    activateOnShow_ = true;
    QList<ControlDecl> d = {
        {Kind::Label, "lblWhole", "Whole", 1920, 120, 1320, 255, QString(), -1, AlignRight},
        {Kind::Label, "lblLoose", "Loose", 3480, 120, 1320, 255, QString(), -1, AlignRight},
    };
    const char* rows[][3] = {{"Pack Quantity", "txtWholeQty", "txtLooseQty"},
                             {"Length", "txtWholeLength", "txtLooseLength"},
                             {"Width", "txtWholeWidth", "txtLooseWidth"},
                             {"Height", "txtWholeHeight", "txtLooseHeight"},
                             {"Volume", "txtWholeVolume", "txtLooseVolume"}};
    // Rows stand 390 apart from 420 down, so the Volume row (i = 4) is at 1980. That row is locked
    // because it holds results.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const double top = 420 + i * 390;
        d.append({Kind::Label, QStringLiteral("lblRow"), QString::fromLatin1(rows[i][0]), 120, top + 45, 1680, 255,
                  QString(), i});
        d.append({Kind::TextBox, QString::fromLatin1(rows[i][1]), QString(), 1920, top, 1320, 315, QString(), -1,
                  AlignRight | (i == 4 ? Locked : 0u)});
        d.append({Kind::TextBox, QString::fromLatin1(rows[i][2]), QString(), 3480, top, 1320, 315, QString(), -1,
                  AlignRight | (i == 4 ? Locked : 0u)});
    }
    d.append({Kind::Label, "lblFactor", "Nesting Factor", 120, 2415, 1680, 255});
    d.append({Kind::TextBox, "txtFactor", "", 1920, 2370, 1320, 315, QString(), -1, AlignRight | Locked});
    d.append({Kind::CommandButton, "cmdOK", "OK", 3480, 2340, 1320, 375});
    declareControls(this, d);
    for (const char* computed : {"txtWholeVolume", "txtLooseVolume", "txtFactor"})
        box(computed)->setBackColor(vbInfoBackground);
    // Set before the Change handlers are connected, so no calculation runs while the dialog is
    // being built.
    box("txtWholeQty")->setText(QStringLiteral("1"));
    for (const char* name : kEntered)
        connect(box(name), &TextBox::Change, this, &frmNestingCalculator::Compute_Nesting_Factor);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdOK")), &CommandButton::Click, this,
            &frmNestingCalculator::cmdOK_Click);
}

TextBox* frmNestingCalculator::box(const char* name) const
{
    return ctl<TextBox>(this, QString::fromLatin1(name));
}

double frmNestingCalculator::value(const char* name) const
{
    QString text = box(name)->Text();
    return To_Double(text);
}

void frmNestingCalculator::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
}

void frmNestingCalculator::Compute_Nesting_Factor()
{
    // Example: a whole pack of 10 x 10 x 10 gives 1000 and a loose piece of 5 x 5 x 10 gives 250;
    // with quantities 1 and 8 the factor is 1000 * 1 / (8 * 250) = 0.5.
    const double whole = value("txtWholeLength") * value("txtWholeWidth") * value("txtWholeHeight");
    box("txtWholeVolume")->setText(vb::CStr(whole));
    const double loose = value("txtLooseLength") * value("txtLooseWidth") * value("txtLooseHeight");
    box("txtLooseVolume")->setText(vb::CStr(loose));
    const double looseTotal = value("txtLooseVolume") * value("txtLooseQty");
    // Keeps a blank or zero loose size or quantity from becoming a division by zero; the factor is
    // left empty instead.
    if (!(looseTotal > 0)) {
        box("txtFactor")->setText(QString());
        return;
    }
    box("txtFactor")->setText(
        vb::CStr(value("txtWholeVolume") * value("txtWholeQty") / (value("txtLooseQty") * value("txtLooseVolume"))));
}

void frmNestingCalculator::cmdOK_Click()
{
    // An empty factor goes back as 1, which leaves a multiplication by it without effect.
    const QString factor = box("txtFactor")->Text();
    frmCaller.setText(QStringLiteral("txtNestingFactor"), vb::Trim(factor).isEmpty() ? QStringLiteral("1") : factor);
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    hide();
}
