// Walks in real windows through every administration screen on the demo installation, as
// a supervisor meets them: each tool of the tools screen's list opened by a click on its
// row, each tab of the user groups and of the enhancement history clicked, the user
// profile's account actions pressed, the customs lots registry opened; every frame looked
// at with the screen check (text whole, controls apart, buttons answering).

#include "tests/walks/ProgramWalk.h"
#include "tests/walks/ScreenCheck.h"

#include "controls/Controls.h"

#include <QApplication>

namespace {

using walks::control;
using walks::textOf;
using walks::Walker;

class AdminScreensWalk : public walks::ProgramWalk {
protected:
    // The screen check of the open screen `form`, each finding prefixed with `where`.
    static QStringList look(Walker& w, const QString& form, const QString& where)
    {
        QStringList found;
        for (const QString& f : w.gui([form] { return walks::checkScreen(forms::findOpenForm(form)); }))
            found << where + u' ' + f;
        return found;
    }

    // Each tab of `strip` clicked where the user sees it and the screen looked at; the
    // findings.
    static QStringList lookAtTabs(Walker& w, const QString& form, const char* strip, const QString& shot)
    {
        QStringList found;
        const QStringList keys = tabKeys(w, form, strip);
        EXPECT_FALSE(keys.isEmpty()) << form.toStdString();
        for (const QString& key : keys) {
            clickTab(w, form, strip, key.toLatin1().constData());
            for (const QString& said : acknowledge(w))
                found << form + u' ' + key + QStringLiteral(" said: ") + said;
            EXPECT_EQ(w.gui([&] { return control<controls::TabStrip>(form, strip)->SelectedItem()->Key(); }), key);
            w.screenshot(shot + u'_' + key.toLower());
            found << look(w, form, form + u' ' + key);
        }
        return found;
    }
};

// Every tool of the demo's list: its frame comes up under its own caption, whole, and the
// screen stays in front.
TEST_F(AdminScreensWalk, EveryToolOfTheListShowsItsFrameWhole)
{
    QStringList findings;
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuUtilityMiscell", "frmMiscTool"));
        const QStringList tools = w.gui([] {
            QStringList codes;
            auto* g = control<controls::FlexGrid>("frmMiscTool", "grdMenu");
            for (int row = 1; g && row < g->Rows(); ++row)
                codes << g->TextMatrix(row, 1);
            return codes;
        });
        ASSERT_GE(tools.size(), 10) << tools.join(u' ').toStdString();
        for (int i = 0; i < tools.size(); ++i) {
            const int row = i + 1;
            // A row below the list's foot is scrolled into view first, as the user does.
            w.gui([row] {
                auto* g = control<controls::FlexGrid>("frmMiscTool", "grdMenu");
                if (row < g->TopRow() || row > g->TopRow() + 8)
                    g->setTopRow(std::max(1, row - 4));
            });
            w.settle();
            w.clickRow([] { return control<controls::FlexGrid>("frmMiscTool", "grdMenu"); }, row, 2);
            for (const QString& said : acknowledge(w))
                findings << tools[i] + QStringLiteral(" said: ") + said;
            const QString description =
                w.gui([row] { return control<controls::FlexGrid>("frmMiscTool", "grdMenu")->TextMatrix(row, 2); });
            // The tool's frame shows under the tool's own description.
            const bool framed = w.gui([description] {
                for (auto* frame : forms::findOpenForm(QStringLiteral("frmMiscTool"))->findChildren<controls::Frame*>())
                    if (frame->isVisible() && frame->Caption() == description)
                        return true;
                return false;
            });
            EXPECT_TRUE(framed) << tools[i].toStdString() << ": no frame captioned " << description.toStdString();
            w.screenshot(QStringLiteral("admin_screens_tool_") + QString(tools[i]).replace(u' ', u'_').toLower());
            findings << look(w, QStringLiteral("frmMiscTool"), tools[i]);
        }
        EXPECT_TRUE(screenInFront(w, "frmMiscTool"));
    });
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

// The user groups with a group loaded and every tab clicked; then the user profiles with
// a clerk loaded and the account actions pressed: disabled and enabled again, a password
// set by the system, a reset of an account that is not locked refused.
TEST_F(AdminScreensWalk, UserGroupsEveryTabAndProfileAccountActions)
{
    QStringList findings;
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuAdminGroup", "frmUserGroup"));
        const int supervisors = w.gui([] { return walks::rowOf("frmUserGroup", "grdGroup", 0, "SUPERVISOR"); });
        ASSERT_GT(supervisors, 0);
        w.clickRow([] { return control<controls::FlexGrid>("frmUserGroup", "grdGroup"); }, supervisors);
        ASSERT_TRUE(w.waitFor([] { return textOf("frmUserGroup", "txtGroupID") == "SUPERVISOR"; }, "the group"));
        findings << lookAtTabs(w, "frmUserGroup", "tabPage", QStringLiteral("admin_screens_group"));
        // The strip keeps the focus it was clicked with: in front and active is what counts.
        EXPECT_EQ(w.gui([] { return activeScreen(); }), "frmUserGroup");
        EXPECT_EQ(w.gui([] { return frontScreen(); }), "frmUserGroup");
        closeScreen(w, "frmUserGroup");

        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuAdminUsers", "frmUserProfile"));
        // A user other than the one signed on.
        const int clerk = w.gui([] {
            auto* g = control<controls::FlexGrid>("frmUserProfile", "grdUser");
            for (int row = 1; g && row < g->Rows(); ++row)
                if (!g->TextMatrix(row, 0).isEmpty() && g->TextMatrix(row, 0) != "ADMIN")
                    return row;
            return -1;
        });
        ASSERT_GT(clerk, 0);
        const QString user =
            w.gui([clerk] { return control<controls::FlexGrid>("frmUserProfile", "grdUser")->TextMatrix(clerk, 0); });
        w.clickRow([] { return control<controls::FlexGrid>("frmUserProfile", "grdUser"); }, clerk);
        ASSERT_TRUE(w.waitFor([user] { return textOf("frmUserProfile", "txtUserID") == user; }, "the user"));
        findings << look(w, QStringLiteral("frmUserProfile"), user);
        const auto disabled = [] { return control<controls::CheckBox>("frmUserProfile", "chkDisabled")->Value() == 1; };
        ASSERT_FALSE(w.gui(disabled));

        w.click([] { return control("frmUserProfile", "cmdDisable"); });
        EXPECT_EQ(acknowledge(w), QStringList{QStringLiteral("User ID %1 disabled.").arg(user)});
        EXPECT_TRUE(w.waitFor(disabled, "the user disabled"));
        EXPECT_EQ(w.gui([] { return control<controls::CommandButton>("frmUserProfile", "cmdDisable")->Caption(); }),
                  "Enable User ID");
        w.screenshot("admin_screens_profile_disabled");
        findings << look(w, QStringLiteral("frmUserProfile"), user + QStringLiteral(" disabled"));
        w.click([] { return control("frmUserProfile", "cmdDisable"); });
        EXPECT_EQ(acknowledge(w), QStringList{QStringLiteral("User ID %1 enabled.").arg(user)});
        EXPECT_TRUE(w.waitFor([&] { return !disabled(); }, "the user enabled again"));

        w.click([] { return control("frmUserProfile", "cmdPassword"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the new password"));
        EXPECT_TRUE(w.messageText().contains("Password reinitialised to ")) << w.messageText().toStdString();
        ASSERT_TRUE(w.answer("OK"));
        acknowledge(w);

        w.click([] { return control("frmUserProfile", "cmdReset"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the refusal"));
        EXPECT_EQ(w.messageText(), "This account is not locked out.");
        ASSERT_TRUE(w.answer("OK"));
        w.screenshot("admin_screens_profile_actions");
        EXPECT_TRUE(screenInFront(w, "frmUserProfile"));
    });
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

// The enhancement history with an enhancement chosen and every tab clicked; the customs
// lots registry opened from its own menu option.
TEST_F(AdminScreensWalk, EnhancementHistoryEveryTabAndTheCustomsLotsRegistry)
{
    QStringList findings;
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuDevelop", "mnuEnhancement", "frmEnhancement"));
        ASSERT_GT(w.gui([] { return walks::rowsOf("frmEnhancement", "Grid"); }), 1) << "the demo's enhancements";
        w.clickRow([] { return control<controls::FlexGrid>("frmEnhancement", "Grid"); }, 1);
        findings << lookAtTabs(w, "frmEnhancement", "tabOption", QStringLiteral("admin_screens_enhancement"));
        EXPECT_EQ(w.gui([] { return activeScreen(); }), "frmEnhancement");
        EXPECT_EQ(w.gui([] { return frontScreen(); }), "frmEnhancement");
        closeScreen(w, "frmEnhancement");

        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuCustomLot", "frmMiscTool"));
        w.screenshot("admin_screens_customs_lots");
        findings << look(w, QStringLiteral("frmMiscTool"), QStringLiteral("registry"));
        EXPECT_EQ(w.gui([] { return activeScreen(); }), "frmMiscTool");
        EXPECT_EQ(w.gui([] { return frontScreen(); }), "frmMiscTool");
    });
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

} // namespace
