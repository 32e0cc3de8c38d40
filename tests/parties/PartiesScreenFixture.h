#pragma once
// A parties screen opened against the recording database with scripted look-ups and UI
// services, its controls reached by name as the user sees them; and the status row of a
// call for the server suites.

#include "framework/DatabaseAccess.h"
#include "tests/parties/CustomerFixture.h"
#include "tests/support/ServerFixture.h"

namespace customertest {

template <class ScreenT>
class PartiesScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        testsupport::scriptedLookups().install();
        testsupport::scriptedUi().clear();
    }
    void TearDown() override
    {
        if (screen)
            screen->Unload();
        flushEvents();
        forms::resetRegistry();
    }
    void open()
    {
        screen = new ScreenT;
        screen->Show();
        flushEvents();
    }
    template <class T>
    T* c(const char* name) const
    {
        return testsupport::child<T>(screen, name);
    }
    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(name); }
    controls::FlexGrid* grid(const char* name) const { return c<controls::FlexGrid>(name); }
    void showTab(const char* strip, const char* key) const
    {
        c<controls::TabStrip>(strip)->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
    }
    // A click on a row of a grid.
    void clickRow(const char* gridName, int row) const
    {
        controls::FlexGrid* g = grid(gridName);
        g->setRow(row);
        g->setRowSel(row);
        emit g->Click();
    }
    QStringList prompts() const { return testsupport::scriptedUi().prompts(); }

    testsupport::RecordingDatabase db;
    QPointer<ScreenT> screen;
};

// A server suite whose calls answer a status row.
class PartiesServerTest : public testsupport::ServerTest {
protected:
    StatusRow statusOf(const QString& call)
    {
        auto rs = ExecuteSQL(call);
        if (!rs || rs->Eof()) {
            ADD_FAILURE() << "no status: " << call.toStdString();
            return {};
        }
        return StatusRow::read(*rs);
    }
};

} // namespace customertest
