#pragma once
// The customer screen opened for the current client DEMO against the recording
// database, with grid layouts wide enough for every list, scripted look-ups and the
// controls reached by name as the user sees them.

#include "tests/support/Widgets.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "parties/frmCustomer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace customertest {

using testsupport::Response;

using testsupport::flushEvents;

// A layout of `columns` columns, for every grid key.
inline Response layout(int columns)
{
    QList<QVariantList> rows;
    for (int c = 1; c <= columns; ++c)
        rows.append({QStringLiteral("Col %1").arg(c), 10, QStringLiteral("L"), 0});
    return Response::rows({"col_title", "col_width", "col_align", "form_width"}, rows);
}

class CustomerScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        g_sCurrentClient = QStringLiteral("DEMO");
        testsupport::scriptedLookups().install();
        db.on(QStringLiteral("system_gridtitle_get"), layout(12));
        db.on(QStringLiteral("client_master_field_get"), Response::row({"data_string"}, {"Y"}));
        db.on(QStringLiteral("get_station2"), Response::rows({"station"}, {{"DESP1"}, {"DESP2"}}));
        db.on(QStringLiteral("generic_sp_get"), Response::rows({"seq_group"}, {{"SO_SERIES"}, {"DO_SERIES"}}));
        db.on(QStringLiteral("prefix_listing_get"), Response::rows({"prefix"}, {{"ALL"}, {"A"}, {"C"}}));
    }

    void TearDown() override
    {
        if (screen)
            screen->Unload();
        flushEvents();
        forms::resetRegistry();
    }

    // Opens the screen; the current client's customers are listed at once.
    parties::frmCustomer* open()
    {
        screen = new parties::frmCustomer;
        screen->Show();
        flushEvents();
        return screen;
    }

    template <class T>
    T* c(const char* name) const
    {
        return testsupport::child<T>(screen, name);
    }
    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(name); }
    controls::FlexGrid* grid(const char* name) const { return c<controls::FlexGrid>(name); }
    controls::CheckBox* check(const char* name) const { return c<controls::CheckBox>(name); }

    void showTab(const char* key) const
    {
        c<controls::TabStrip>("tabOption")->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
    }

    // A click on a data row of a grid.
    void clickRow(const char* gridName, int row) const
    {
        controls::FlexGrid* g = grid(gridName);
        g->setRow(row);
        g->setRowSel(row);
        emit g->Click();
    }

    QStringList prompts() const { return testsupport::scriptedUi().prompts(); }

    testsupport::RecordingDatabase db;
    QPointer<parties::frmCustomer> screen;
};

} // namespace customertest
