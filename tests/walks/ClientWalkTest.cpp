// Walks in real windows: the administrator creates a client on the client profile
// screen, sets its receipt amendment mask through the mask pop-up, saves it, finds it in
// the list, and deletes it again.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "tests/support/Widgets.h"

#include <QApplication>

namespace {

using walks::control;
using walks::Walker;

// The test takes one client record through its whole life by clicks and keys: entry, receipt mask,
// save, deletion. Each step builds on the one before it, so most waits are ASSERT_TRUE, which
// leaves the walk's lambda as soon as the expected state does not come. listed() reads the client
// list and tells when the screen has caught up with the data, before the start, after the save and
// after the delete. tabPoint() supplies the spot to click on the tab strip.
bool listed(const QString& client)
{
    // The search starts at row 1, past the heading row, so a grid holding only its heading gives
    // false.
    auto* grid = control<controls::FlexGrid>("frmClient", "Grid");
    for (int row = 1; row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, 0) == client)
            return true;
    return false;
}

QPoint tabPoint(const char* strip, const char* key)
{
    auto* tabs = control<controls::TabStrip>("frmClient", strip);
    // Index() counts from one and tabRect() from zero: the tab with Index 1 is tabRect(0).
    return tabs->tabRect(tabs->Tabs().Item(QString::fromLatin1(key))->Index() - 1).center();
}

class ClientWalk : public walks::ProgramWalk {};

TEST_F(ClientWalk, ANewClientWithItsReceiptMaskIsSavedListedAndDeleted)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuClients", "frmClient"));
        ASSERT_TRUE(w.waitFor([] { return listed("ACME"); }, "the clients of prefix A"));

        w.click([] { return control("frmClient", "txtClientCode"); });
        w.type("newclt");
        w.click([] { return control<controls::ComboBox>("frmClient", "cboClientName")->lineEdit(); });
        w.type("New Client Ltd");
        w.click([] { return control("frmClient", "txtStreet"); });
        w.type("1 Quay Road");
        // The code was typed in small letters and the box turns it into capitals. The later list,
        // database and message checks all use the capital form.
        EXPECT_EQ(w.gui([] { return control<controls::TextBox>("frmClient", "txtClientCode")->Text(); }), "NEWCLT");

        // Configuration: the receipt mask through its pop-up ("Waiting" ticked).
        w.click([] { return control("frmClient", "tabPage"); }, w.gui([] { return tabPoint("tabPage", "CONFIGURATION"); }));
        ASSERT_TRUE(w.waitFor([] { return control("frmClient", "fraConfig")->isVisible(); }, "the configuration"));
        // The arrow sits at the right end of the box, so the point depends on its current size: a
        // box 120 wide and 24 high gives (112, 12).
        const QPoint arrow = w.gui([] {
            QWidget* box = control("frmClient", "cboRCHchangeCS");
            return QPoint(box->width() - 8, box->height() / 2);
        });
        w.click([] { return control("frmClient", "cboRCHchangeCS"); }, arrow);
        ASSERT_TRUE(w.waitFor([] { return forms::findOpenForm("frmOrderStatus") != nullptr; }, "the mask pop-up"));
        w.screenshot("client-mask-popup");
        // On the box itself, where a user ticks it.
        w.click([] { return control("frmOrderStatus", "chkStatus(1)"); },
                w.gui([] { return QPoint(8, control("frmOrderStatus", "chkStatus(1)")->height() / 2); }));
        w.click([] { return control("frmOrderStatus", "cmdUpdate"); });
        // The walk ticks only chkStatus(1), yet two Y are expected: the other one is there without
        // a click.
        ASSERT_TRUE(w.waitFor(
            [] { return control<controls::ComboBox>("frmClient", "cboRCHchangeCS")->Text() == "YYNNNNNNNN"; },
            "the mask in its box"));

        // Save (F8): the server's answer, then the client in the list.
        w.key("F8");
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the save's answer"));
        EXPECT_EQ(w.messageText(), "Client NEWCLT created.");
        ASSERT_TRUE(w.answer("OK"));
        ASSERT_TRUE(w.waitFor([] { return listed("NEWCLT"); }, "the new client in the list"));
        w.screenshot("client-saved");
        // The box only shows what was entered, so the stored column is read as well. Without a
        // storage the text stays empty and the comparison fails.
        EXPECT_EQ(w.gui([this] {
                      auto db = folder.storage();
                      return db ? db->scalar("SELECT rch_change_cs FROM client WHERE client = 'NEWCLT'").toString()
                                : QString();
                  }),
                  "YYNNNNNNNN");

        // Delete asks first; the list no longer has it.
        w.key("F9");
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the question"));
        EXPECT_EQ(w.messageText(), "Confirm deletion?");
        ASSERT_TRUE(w.answer("&Yes"));
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the delete's answer"));
        EXPECT_EQ(w.messageText(), "Client NEWCLT deleted.");
        ASSERT_TRUE(w.answer("OK"));
        // The list may refresh after the message closes, hence a wait instead of a single look.
        EXPECT_TRUE(w.waitFor([] { return !listed("NEWCLT"); }, "the list without it"));
    });
}

} // namespace
