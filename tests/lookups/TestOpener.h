#pragma once
// What the tests of the shared pop-ups use: the scripted UI, events let run, and a
// screen standing in for the openers of the pop-ups that work on their opener (the
// receipt, warehouse-task, product and sales-order screens, whose subsystems come
// later): it has the controls those pop-ups read and write by name.

#include "controls/CommandButton.h"
#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/Screen.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/Widgets.h"

#include <QCoreApplication>

namespace lookuptest {

inline testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

using testsupport::flushEvents;

class TestOpener : public framework::Screen {
public:
    TestOpener() : Screen(QStringLiteral("frmTestOpener"), 9000, 6000)
    {
        using namespace controls;
        QList<ControlDecl> decls;
        double top = 0;
        for (const char* combo : {"cboClient", "cboItemNo", "cboPallet", "cboReceiptNo", "cboSupplier", "cboWoNo"})
            decls.append({Kind::ComboBox, QLatin1String(combo), QString(), 120, top += 360, 2400, 315});
        top = 0;
        for (const char* box : {"txtLineNo", "txtDate", "txtQty2", "txtPallet", "txtOrderNo", "txtTaskNo",
                                "txtActivity", "txtLooseQty", "txtReceipt"})
            decls.append({Kind::TextBox, QLatin1String(box), QString(), 2640, top += 360, 2400, 315});
        decls.append({Kind::CommandButton, "cmdSerial", "Serial No", 5160, 360, 1500, 375});
        decls.append({Kind::CommandButton, "cmdAttribute", "Attributes", 5160, 840, 1500, 375});
        decls.append({Kind::FlexGrid, "grdZones", "", 5160, 1320, 1500, 1200});
        decls.append({Kind::FlexGrid, "grdUOM", "", 120, 3840, 8700, 1800});
        declareControls(this, decls);
        grid("grdZones")->setCols(1);
        grid("grdZones")->setRows(1);
        grid("grdUOM")->setCols(10);
        grid("grdUOM")->setRows(1);
    }

    void set(const char* name, const QString& text)
    {
        controls::setText(controls::findControl(this, QLatin1String(name)), text);
    }
    void setTag(const char* name, const QString& tag)
    {
        if (auto* c = controls::asControl(controls::findControl(this, QLatin1String(name))))
            c->setTag(tag);
    }
    controls::FlexGrid* grid(const char* name) const
    {
        return controls::ctl<controls::FlexGrid>(this, QLatin1String(name));
    }
    // The zones of the product: one per row under the title row.
    void setZones(const QStringList& zones)
    {
        controls::FlexGrid* z = grid("grdZones");
        z->setRows(1);
        for (const QString& zone : zones)
            z->AddItem(zone);
    }
};

} // namespace lookuptest
