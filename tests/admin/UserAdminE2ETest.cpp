// The user administration used end to end on a demo installation made by the
// installation tool, in one process, with keys and clicks on the real widgets and the
// scripted UI services answering the boxes: the administrator makes a new group by typing
// its ID (its accesses copied from the group shown), revokes one menu option and saves;
// makes a user of that group with a typed password; the user signs on through the login
// page and misses the option in the menu tree; the administrator resets the password (the
// old one fails, the new one signs on), disables the user (the sign-on is refused) and
// deletes him.

#include "admin/users/frmUserGroup.h"
#include "admin/users/frmUserProfile.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "controls/TreeView.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/DemoFolder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WholeProgram.h"
#include "tests/support/ServerFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

void torveka_register_shell();
void torveka_register_lookups();
void torveka_register_admin();

namespace {

const QString kAdminPassword = QStringLiteral("E2EPASS1");

testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

using testsupport::currentKey;
using testsupport::flushEvents;
using testsupport::treeKeys;
using testsupport::typeAndEnter;

int rowOf(const controls::FlexGrid* grid, int column, const QString& text)
{
    for (int row = 1; row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, column) == text)
            return row;
    return -1;
}

QPoint cellCentre(controls::FlexGrid* grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    return grid->visualRect(index).center();
}

// A user's double-click: the first click makes the cell current, the second opens it.
void doubleClickCell(controls::FlexGrid* grid, int row, int column)
{
    const QPoint at = cellCentre(grid, row, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    flushEvents();
}

template <class T>
T* control(const QWidget* form, const char* name)
{
    T* found = controls::ctl<T>(form, QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class UserAdminE2E : public ::testing::TestWithParam<server::Engine> {
protected:
    void SetUp() override
    {
        TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
        ASSERT_TRUE(folder.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TORVEKA_ADMIN_PASSWORD"), kAdminPassword);
        QString why;
        ASSERT_TRUE(folder.make(QStringLiteral(TORVEKA_BIN_DIR),
                                {QStringLiteral("--password-rounds"), QStringLiteral("1000")}, env, &why))
            << why.toStdString();

        savedRegistry = testsupport::startProgramRun(folder.path());
        torveka_register_shell();
        torveka_register_lookups();
        torveka_register_admin();
    }
    void TearDown() override
    {
        if (main)
            main->close();
        main.reset();
        flushEvents();
        testsupport::endProgramRun(savedRegistry);
    }

    // The next showing of the login page: the user and password typed, Enter after each;
    // `more` types further tries on the same page when given.
    void onLoginPage(const QString& user, const QString& password, std::function<void(frmLogin&)> more = {})
    {
        ui().queueModal([user, password, more](QWidget* window) {
            auto* page = qobject_cast<frmLogin*>(window);
            EXPECT_NE(page, nullptr);
            if (!page)
                return 0;
            typeAndEnter(page->txtUserID(), user);
            typeAndEnter(page->txtPassword(), password);
            if (more)
                more(*page);
            return 0;
        });
    }

    // The password dialog a sign-on with a password to change opens before the menus:
    // each attempt types the old password, the new one twice and presses Update Password.
    // The dialog's messages are recorded; it closes after a change the server accepted.
    void onPasswordChange(const QStringList& attempts, const QString& oldPassword)
    {
        ui().queueModal([attempts, oldPassword](QWidget* window) {
            EXPECT_EQ(window->objectName(), QStringLiteral("frmUserChoice"));
            for (const QString& next : attempts) {
                if (!window->isVisible())
                    break;
                for (const char* name : {"txtOldPswd", "txtNewPswd", "txtReEnterPswd"}) {
                    auto* box = controls::ctl<controls::TextBox>(window, QString::fromLatin1(name));
                    box->setText(QString());
                    QTest::keyClicks(box->editor(), QLatin1String(name) == QLatin1String("txtOldPswd") ? oldPassword
                                                                                                       : next);
                }
                QTest::mouseClick(controls::ctl<controls::CommandButton>(window, QStringLiteral("cmdOK")),
                                  Qt::LeftButton);
                flushEvents();
            }
            return 0;
        });
    }

    frmMenuLogo* pane() const { return testsupport::menuPane(); }

    void chooseOption(const QString& menu, const QString& key) { testsupport::chooseOption(*main, menu, key); }

    void signOnAgain(const QString& user, const QString& password, std::function<void(frmLogin&)> more = {})
    {
        onLoginPage(user, password, std::move(more));
        chooseOption(QStringLiteral("mnuSystem"), QStringLiteral("SYS~mnuLogin"));
    }

    void pressTool(const char* button) { testsupport::pressTool(*main, button); }

    template <class Screen>
    Screen* openScreen(const char* formName, const QString& key)
    {
        return testsupport::openOption<Screen>(*main, QStringLiteral("mnuAdmin"), key, formName);
    }

    // Picks a user in the profile screen's list with a click on his row.
    void clickUser(frmUserProfile* screen, const QString& user)
    {
        auto* list = control<controls::FlexGrid>(screen, "grdUser");
        const int row = rowOf(list, 0, user);
        ASSERT_GT(row, 0) << user.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row, 1));
        flushEvents();
        ASSERT_EQ(control<controls::TextBox>(screen, "txtUserID")->Text(), user);
    }

    void keepScreenshot(const QString& name)
    {
        QDir().mkpath(QStringLiteral(TORVEKA_ADMIN_ARTIFACTS));
        main->grab().toImage().save(QDir(QStringLiteral(TORVEKA_ADMIN_ARTIFACTS)).filePath(name));
    }

    testsupport::DemoFolder folder{GetParam()};
    QByteArray savedRegistry;
    std::unique_ptr<frmMain> main;
};

} // namespace

TEST_P(UserAdminE2E, NewGroupNewUserSignOnResetDisableDelete)
{
    onLoginPage(QStringLiteral("admin"), kAdminPassword);
    main = std::make_unique<frmMain>();
    main->Form_Load();
    flushEvents();
    ASSERT_FALSE(ui().exitCode().has_value()) << ui().prompts().join(u'|').toStdString();
    ASSERT_EQ(g_oLogin->User_ID(), QStringLiteral("ADMIN"));
    QApplication::setActiveWindow(main.get());

    // ---- a new group, its accesses copied from the group shown, one option revoked: the
    // supervisors' (the administrator grants only below his own level) ----
    auto* groups = openScreen<frmUserGroup>("frmUserGroup", QStringLiteral("ADM~mnuAdminGroup"));
    ASSERT_NE(groups, nullptr);
    auto* groupId = control<controls::TextBox>(groups, "txtGroupID");
    ASSERT_EQ(groupId->Text(), QStringLiteral("SYSADMIN"));
    auto* groupList = control<controls::FlexGrid>(groups, "grdGroup");
    const int supervisors = rowOf(groupList, 0, QStringLiteral("SUPERVISOR"));
    ASSERT_GT(supervisors, 0);
    QTest::mouseClick(groupList->viewport(), Qt::LeftButton, {}, cellCentre(groupList, supervisors, 1));
    flushEvents();
    ASSERT_EQ(groupId->Text(), QStringLiteral("SUPERVISOR"));
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    QTest::mouseClick(groupId->editor(), Qt::LeftButton);
    groupId->setSelStart(0);
    groupId->setSelLength(groupId->Text().size());
    QTest::keyClicks(groupId->editor(), QStringLiteral("packers"));
    QTest::keyClick(groupId->editor(), Qt::Key_Tab);
    flushEvents();
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Copy authorised accesses from user group SUPERVISOR?"));
    EXPECT_EQ(groupId->Text(), QStringLiteral("PACKERS"));
    auto* groupName = control<controls::TextBox>(groups, "txtGroupName");
    groupName->setText(QString());
    QTest::keyClicks(groupName->editor(), QStringLiteral("Packers"));

    auto* menu = control<controls::FlexGrid>(groups, "grdMenu");
    const int profiles = rowOf(menu, 1, QStringLiteral("mnuAdminUsers"));
    ASSERT_GT(profiles, 0);
    EXPECT_EQ(menu->TextMatrix(profiles, 0), QStringLiteral("Y")) << "copied from the supervisors";
    doubleClickCell(menu, profiles, 2);
    EXPECT_EQ(menu->TextMatrix(profiles, 0), QStringLiteral("N"));
    ui().clear();
    pressTool("cmdSave");
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Access Granted / Updated for User Group : PACKERS"))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_GT(rowOf(control<controls::FlexGrid>(groups, "grdGroup"), 0, QStringLiteral("PACKERS")), 0);
    keepScreenshot(QStringLiteral("user_group.png"));

    // ---- a user of that group with a typed password ----
    auto* profilesScreen = openScreen<frmUserProfile>("frmUserProfile", QStringLiteral("ADM~mnuAdminUsers"));
    ASSERT_NE(profilesScreen, nullptr);
    pressTool("cmdClear");
    auto* userId = control<controls::TextBox>(profilesScreen, "txtUserID");
    QTest::keyClicks(userId->editor(), QStringLiteral("packer1"));
    auto* userName = control<controls::TextBox>(profilesScreen, "txtUser");
    QTest::keyClicks(userName->editor(), QStringLiteral("Pat Packer"));
    // The group look-up: a double-click on the new group's row.
    ui().queueModal([](QWidget* window) {
        auto* list = controls::ctl<controls::FlexGrid>(window, QStringLiteral("Grid"));
        EXPECT_NE(list, nullptr);
        if (!list)
            return 0;
        const int row = rowOf(list, 0, QStringLiteral("PACKERS"));
        EXPECT_GT(row, 0);
        doubleClickCell(list, row, 0);
        return 0;
    });
    auto* group = control<controls::ComboBox>(profilesScreen, "cboGroup");
    QTest::keyClick(group, Qt::Key_Down, Qt::AltModifier);
    flushEvents();
    EXPECT_EQ(group->Text(), QStringLiteral("PACKERS"));
    EXPECT_EQ(control<controls::TextBox>(profilesScreen, "txtGroup")->Text(), QStringLiteral("Packers"));
    QTest::mouseClick(control<controls::CheckBox>(profilesScreen, "chkSystem"), Qt::LeftButton);
    auto* password = control<controls::TextBox>(profilesScreen, "txtDefault");
    ASSERT_TRUE(password->isEnabled());
    QTest::keyClicks(password->editor(), QStringLiteral("pack2024"));
    ui().clear();
    pressTool("cmdSave");
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("User ID PACKER1 created.")))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui().prompts().value(0).endsWith(QStringLiteral("Default Password : PACK2024")));
    EXPECT_GT(rowOf(control<controls::FlexGrid>(profilesScreen, "grdUser"), 0, QStringLiteral("PACKER1")), 0);
    keepScreenshot(QStringLiteral("user_profile.png"));

    // ---- the user signs on, changes the password he was given before any menu opens;
    // the revoked option is not in his menu tree ----
    ui().clear();
    onLoginPage(QStringLiteral("packer1"), QStringLiteral("pack2024"));
    onPasswordChange({QStringLiteral("pack2025")}, QStringLiteral("pack2024"));
    chooseOption(QStringLiteral("mnuSystem"), QStringLiteral("SYS~mnuLogin"));
    ASSERT_EQ(g_oLogin->User_ID(), QStringLiteral("PACKER1")) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui().prompts().contains(QStringLiteral("Your password must be changed before you go on.")))
        << ui().prompts().join(u'|').toStdString();
    main->topMenu(QStringLiteral("mnuAdmin"))->trigger();
    flushEvents();
    const QStringList tree = treeKeys(pane()->tvwMenu());
    EXPECT_FALSE(tree.contains(QStringLiteral("ADM~mnuAdminUsers"))) << tree.join(u' ').toStdString();
    main->topMenu(QStringLiteral("mnuInquiry"))->trigger();
    flushEvents();
    const QStringList inquiries = treeKeys(pane()->tvwMenu());
    EXPECT_TRUE(inquiries.contains(QStringLiteral("INQ~mnuQryItems"))) << inquiries.join(u' ').toStdString();

    // ---- the administrator resets the password: the old one fails, the new one signs on ----
    signOnAgain(QStringLiteral("admin"), kAdminPassword);
    ASSERT_EQ(g_oLogin->User_ID(), QStringLiteral("ADMIN"));
    profilesScreen = openScreen<frmUserProfile>("frmUserProfile", QStringLiteral("ADM~mnuAdminUsers"));
    ASSERT_NE(profilesScreen, nullptr);
    clickUser(profilesScreen, QStringLiteral("PACKER1"));
    QTest::mouseClick(control<controls::CheckBox>(profilesScreen, "chkSystem"), Qt::LeftButton);
    QTest::keyClicks(control<controls::TextBox>(profilesScreen, "txtDefault")->editor(), QStringLiteral("newpass9"));
    ui().clear();
    QTest::mouseClick(control<controls::CommandButton>(profilesScreen, "cmdPassword"), Qt::LeftButton);
    flushEvents();
    EXPECT_TRUE(ui().prompts().value(0).endsWith(QStringLiteral("Password reinitialised to NEWPASS9")))
        << ui().prompts().join(u'|').toStdString();

    // The reset password signs on, but must be changed before the menus open: the
    // dialog refuses it as the new one, then takes another.
    QString refusal;
    ui().clear();
    onLoginPage(QStringLiteral("packer1"), QStringLiteral("pack2025"), [&refusal](frmLogin& page) {
        refusal = ui().prompts().value(0);
        typeAndEnter(page.txtUserID(), QStringLiteral("packer1"));
        typeAndEnter(page.txtPassword(), QStringLiteral("newpass9"));
    });
    onPasswordChange({QStringLiteral("newpass9"), QStringLiteral("fresh2026")}, QStringLiteral("newpass9"));
    chooseOption(QStringLiteral("mnuSystem"), QStringLiteral("SYS~mnuLogin"));
    EXPECT_EQ(refusal, QStringLiteral("Invalid User ID or Password."));
    ASSERT_EQ(g_oLogin->User_ID(), QStringLiteral("PACKER1")) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui().prompts().contains(QStringLiteral("New Password and Old Password can't be same !")))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(main->topMenu(QStringLiteral("mnuAdmin"))->isVisible());
    // Once changed, the next sign-on goes straight to the menus.
    ui().clear();
    signOnAgain(QStringLiteral("packer1"), QStringLiteral("fresh2026"));
    ASSERT_EQ(g_oLogin->User_ID(), QStringLiteral("PACKER1")) << ui().prompts().join(u'|').toStdString();
    EXPECT_FALSE(ui().prompts().contains(QStringLiteral("Your password must be changed before you go on.")));

    // ---- disabled: the sign-on is refused ----
    signOnAgain(QStringLiteral("admin"), kAdminPassword);
    profilesScreen = openScreen<frmUserProfile>("frmUserProfile", QStringLiteral("ADM~mnuAdminUsers"));
    ASSERT_NE(profilesScreen, nullptr);
    clickUser(profilesScreen, QStringLiteral("PACKER1"));
    ui().clear();
    QTest::mouseClick(control<controls::CommandButton>(profilesScreen, "cmdDisable"), Qt::LeftButton);
    flushEvents();
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("User ID PACKER1 disabled."));
    EXPECT_EQ(control<controls::CommandButton>(profilesScreen, "cmdDisable")->Caption(), QStringLiteral("Enable User ID"));
    EXPECT_EQ(control<controls::CheckBox>(profilesScreen, "chkDisabled")->Value(), controls::vbChecked);

    refusal.clear();
    ui().clear();
    signOnAgain(QStringLiteral("packer1"), QStringLiteral("fresh2026"), [&refusal](frmLogin& page) {
        refusal = ui().prompts().value(0);
        typeAndEnter(page.txtUserID(), QStringLiteral("admin"));
        typeAndEnter(page.txtPassword(), kAdminPassword);
    });
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("User ID PACKER1 is not active."))) << refusal.toStdString();
    ASSERT_EQ(g_oLogin->User_ID(), QStringLiteral("ADMIN"));

    // ---- deleted ----
    profilesScreen = openScreen<frmUserProfile>("frmUserProfile", QStringLiteral("ADM~mnuAdminUsers"));
    ASSERT_NE(profilesScreen, nullptr);
    clickUser(profilesScreen, QStringLiteral("PACKER1"));
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    pressTool("cmdDelete");
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Confirm delete User ID?"));
    EXPECT_EQ(ui().prompts().value(1), QStringLiteral("User ID PACKER1 deleted."));
    EXPECT_TRUE(control<controls::TextBox>(profilesScreen, "txtUserID")->Text().isEmpty());
    EXPECT_EQ(rowOf(control<controls::FlexGrid>(profilesScreen, "grdUser"), 0, QStringLiteral("PACKER1")), -1);
    EXPECT_FALSE(ui().exitCode().has_value());

    auto file = folder.storage();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->scalar("SELECT count(*) FROM app_user WHERE user_id = 'PACKER1'").toInt(), 0);
    EXPECT_EQ(file->scalar("SELECT count(*) FROM user_group_menu WHERE user_group = 'PACKERS'"
                           " AND menu_key = 'mnuAdminUsers'")
                  .toInt(),
              0);
}

TORVEKA_ON_BOTH_ENGINES(UserAdminE2E);
