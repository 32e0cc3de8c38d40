// Walks in real windows over the trip screens: both passenger movement windows open side
// by side (the first put aside, minimised, as the menu opens the second), each with its
// own movement type; on vessel loading the demo's scheduled trip
// looked up, two pallets scanned on and one off, the loading processed with the
// question answered, and Get showing the trip closed with Process disabled.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "framework/Screen.h"

#include <QApplication>

namespace {

using walks::control;
using walks::Walker;

// Adds nothing to the base fixture but a suite name of its own, which also begins the file name of
// the picture a failed wait keeps.
class TripsWalk : public walks::ProgramWalk {};

// Both windows are the same form, so only the tag tells them apart. It looks at widgets, so call
// it on the program's thread, through gui or a wait's condition.
QWidget* movement(const char* tag)
{
    return forms::findOpenForm(QStringLiteral("frmPsgrMove"), QString::fromLatin1(tag), true);
}

TEST_F(TripsWalk, BothMovementWindowsOpenEachWithItsMovementType)
{
    // A failed ASSERT leaves only this lambda: the remaining steps are skipped, and walk() then
    // closes any dialog still waiting before it returns.
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuZUD", "mnuPsgrEmbark", "frmPsgrMove"));
        ASSERT_TRUE(openOption(w, "mnuZUD", "mnuPsgrDisembark", "frmPsgrMove"));
        ASSERT_TRUE(w.waitFor([] { return movement("g_fPsgrEmbark") && movement("g_fPsgrDisembark"); }, "two windows"));
        auto label = [](const char* tag) {
            return controls::ctl<controls::Label>(movement(tag), QStringLiteral("lblMoveType"))->Caption();
        };
        EXPECT_EQ(w.gui([&] { return label("g_fPsgrDisembark"); }), "PASSENGER DISEMBARKATION");
        EXPECT_EQ(w.gui([&] { return label("g_fPsgrEmbark"); }), "PASSENGER EMBARKATION");
        // Both windows bear this form name, so the check tells that a movement window is in front,
        // not which one.
        EXPECT_EQ(activeScreen(), "frmPsgrMove");
        w.screenshot("trips_1_movement_windows");
    });
}

TEST_F(TripsWalk, ScheduledTripLoadedUnloadedAndProcessed)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuZUD", "mnuNBDespatch", "frmNBDespatch"));
        EXPECT_TRUE(screenInFront(w, "frmNBDespatch"));
        EXPECT_FALSE(toolOffered("cmdDelete"));
        lookUp(w, "frmNBDespatch", "cboTripNo", 1);
        ASSERT_TRUE(w.waitFor([] { return walks::textOf("frmNBDespatch", "cboTripNo") == "TR000002"; }, "the demo's trip"));
        EXPECT_EQ(w.gui([] { return walks::textOf("frmNBDespatch", "txtPaxMax"); }), "120");
        for (const char* pallet : {"P000000130", "P000000140"}) {
            w.click([] { return control<controls::TextBox>("frmNBDespatch", "txtPallet")->editor(); });
            w.type(QString::fromLatin1(pallet));
            w.key("Return");
            w.settle();
        }
        // The grid counts one row more than the pallets loaded: two pallets make 3 rows, and 2
        // remain once one is taken off. The acknowledge call after the assertion runs only when it
        // fails, adding its texts to the failure.
        ASSERT_TRUE(w.waitFor([] { return walks::rowsOf("frmNBDespatch", "grdPallet") == 3; }, "two pallets loaded"))
            << acknowledge(w).join(u'|').toStdString();
        w.screenshot("trips_2_vessel_loading");
        // The pallet box is not clicked this time: the number goes to whatever has the focus after
        // the button's click.
        w.click([] { return control("frmNBDespatch", "cmdAddMinus"); });
        w.type(QStringLiteral("P000000140"));
        w.key("Return");
        ASSERT_TRUE(w.waitFor([] { return walks::rowsOf("frmNBDespatch", "grdPallet") == 2; }, "one unloaded"));
        EXPECT_EQ(w.gui([] { return control<controls::CommandButton>("frmNBDespatch", "cmdAddMinus")->Caption(); }), "<");

        // The click returns although the question stays open, because the box's own event loop
        // goes on handling the walk's looks.
        w.click([] { return control("frmNBDespatch", "cmdProcess"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the question"));
        EXPECT_EQ(w.messageText(), "Process and Close Loading?");
        ASSERT_TRUE(w.answer("&Yes"));
        // value(0) gives an empty string for an empty list, so a missing message fails the check
        // below instead of reading past the end.
        const QStringList answered = acknowledge(w);
        EXPECT_TRUE(answered.value(0).startsWith("Trip TR000002 closed.")) << answered.join(u'|').toStdString();
        w.key("F7");
        ASSERT_TRUE(w.waitFor([] { return walks::textOf("frmNBDespatch", "txtStatus") == "CLOSED"; }, "the trip closed"));
        EXPECT_FALSE(w.gui([] { return control("frmNBDespatch", "cmdProcess")->isEnabled(); }));
        EXPECT_TRUE(screenInFront(w, "frmNBDespatch"));
        w.screenshot("trips_3_vessel_loading_closed");
    });
}

} // namespace
