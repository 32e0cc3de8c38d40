// The demo installation's menus: every key the pane serves is an option of some
// top-level menu, with its caption for each application module, and the help pages.

#include "framework/DatabaseAccess.h"
#include "framework/MenuTree.h"
#include "shell/MenuDispatch.h"
#include "tests/support/ServerFixture.h"

#include <QSet>
#include <gtest/gtest.h>

// Runs the menu and help procedures of the demo installation and holds their rows against the
// compiled-in menu table. The main test compares both ways: a key found in a top-level tree must
// have a dispatch entry, and an entry must turn up in at least one tree and have a caption for
// each of four modules. The other tests pin down the caption wording and the help file names that
// the screens depend on.
class MenuRowsTest : public testsupport::ServerTest {
protected:
    // The menu keys of a top-level menu's tree, for the signed-on ADMIN.
    QStringList treeKeys(const QString& menu, QSet<QString>* groups = nullptr)
    {
        QStringList keys;
        auto rs = ExecuteSQL(QStringLiteral("menu_tree_user_get N'ADMIN', NULL, N'") + menu + u'\'');
        EXPECT_TRUE(rs);
        // EXPECT_TRUE only records the failure and goes on, so a null result has to leave here
        // before the loop reads it.
        if (!rs)
            return keys;
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString keyId = rs->Text(QStringLiteral("key_id"));
            // Drops the prefix up to the tilde, so ADM~mnuAdminUsers gives mnuAdminUsers. Without
            // a tilde indexOf answers -1 and mid(0) keeps the whole id.
            keys << keyId.mid(keyId.indexOf(u'~') + 1);
            if (groups)
                groups->insert(rs->Text(QStringLiteral("tree_group")));
        }
        return keys;
    }
};

TEST_P(MenuRowsTest, EveryMenuKeyIsAnOptionOfATopLevelMenuWithItsCaption)
{
    const QStringList menus = {"mnuSystem",  "mnuInquiry",  "mnuOperations", "mnuInterfaces", "mnuStkMgt",
                               "mnuBilling", "mnuReports",  "mnuAccounts",   "mnuWarranty",   "mnuExWhse",
                               "mnuZUD",     "mnuAdmin",    "mnuDevelop"};
    // Gathered over all the menus before the second loop, because an entry need only be in one of
    // them.
    QSet<QString> offered;
    for (const QString& menu : menus) {
        QSet<QString> groups;
        const QStringList keys = treeKeys(menu, &groups);
        EXPECT_FALSE(keys.isEmpty()) << menu.toStdString();
        for (const QString& key : keys) {
            EXPECT_NE(shell::findMenuEntry(key), nullptr) << key.toStdString() << " has no entry";
            offered.insert(key);
        }
    }
    for (const shell::MenuEntry& e : shell::menuTable()) {
        EXPECT_TRUE(offered.contains(QString::fromLatin1(e.key))) << e.key << " is in no menu";
        for (const char* module : {"ZEV", "KVT", "CRM", "AMI"}) {
            auto rs = ExecuteSQL(QStringLiteral("menu_option_get N'") + QLatin1String(module) + QStringLiteral("', N'")
                                 + QLatin1String(e.key) + u'\'');
            ASSERT_TRUE(rs);
            ASSERT_FALSE(rs->Eof()) << e.key << " has no caption for " << module;
            EXPECT_FALSE(rs->Text(QStringLiteral("Description")).trimmed().isEmpty()) << e.key;
        }
    }
}

TEST_P(MenuRowsTest, CaptionsTheScreensReadAtLoadSayWhatTheyNeed)
{
    // A failed call and a missing row both give an empty string, which fails the checks for a
    // required word.
    auto caption = [](const char* key) {
        auto rs = ExecuteSQL(QStringLiteral("menu_option_get N'ZEV', N'") + QLatin1String(key) + u'\'');
        return rs && !rs->Eof() ? rs->Text(QStringLiteral("Description")) : QString();
    };
    // The product-code screen works by the caption's first word, the fleet job board
    // enables its detail part when the caption holds "Manage".
    EXPECT_TRUE(caption("mnuCustomerItem").toUpper().startsWith(QLatin1String("CUSTOMER ")));
    // The blank after the word makes it a whole first word: "Supplier Item" passes, "Suppliers"
    // does not.
    EXPECT_TRUE(caption("mnuSupplierItem").toUpper().startsWith(QLatin1String("SUPPLIER ")));
    EXPECT_TRUE(caption("mnuFleetJobManage").contains(QLatin1String("Manage")));
    EXPECT_FALSE(caption("mnuFleetJobQuery").contains(QLatin1String("Manage")));
}

TEST_P(MenuRowsTest, TheHelpPagesOfThePaneAndTheManualsAreKnown)
{
    for (const char* key : {"frmMenuLogo", "MANUAL ZEV", "MANUAL KVT", "MANUAL CRM", "MANUAL AMI"}) {
        auto rs = ExecuteSQL(QStringLiteral("help_online_get N'") + QLatin1String(key) + u'\'');
        ASSERT_TRUE(rs);
        ASSERT_FALSE(rs->Eof()) << key;
        EXPECT_TRUE(rs->Text(QStringLiteral("help_file")).endsWith(QLatin1String(".htm"))) << key;
    }
    // An unknown name is a call that succeeds without rows, not a failed one.
    auto none = ExecuteSQL(QStringLiteral("help_online_get N'frmNoSuchScreen'"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Eof());
}

TORVEKA_ON_BOTH_ENGINES(MenuRowsTest);
