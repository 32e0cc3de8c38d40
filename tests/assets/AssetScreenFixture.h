#pragma once
// The asset-maintenance screens in tests: the shared screen fixture with the asset
// program's title, the current company TORVEKA and a column layout for every grid key.

#include "controls/FlexGrid.h"
#include "framework/Globals.h"
#include "tests/support/ScreenFixture.h"

namespace amstest {

using testsupport::Response;

// A layout of `n` columns.
inline Response layout(int n)
{
    QList<QVariantList> rows;
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("C%1").arg(i), 8, "L"});
    return Response::rows({"col_title", "col_width", "col_align"}, rows);
}

class AssetScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Asset Management System");
        g_sCurrentCompany = QStringLiteral("TORVEKA");
        db.on("system_gridtitle_get", layout(10));
    }

    QString text(const QWidget* form, const char* name) const
    {
        return controls::text(controls::findControl(form, QString::fromLatin1(name)));
    }
    void type(QWidget* form, const char* name, const QString& value)
    {
        controls::setText(controls::findControl(form, QString::fromLatin1(name)), value);
    }
    // A click on row `row` of a grid.
    static void clickRow(controls::FlexGrid* g, int row)
    {
        g->setRow(row);
        g->setRowSel(row);
        emit g->Click();
    }
};

} // namespace amstest
