// Two programs of one workstation, signed on side by side as the same user: the warehouse
// program in the walk and the billing program started beside it on the same desktop. The
// billing program's sign-on ends nothing of the warehouse program's, whose screens go on
// working; once the billing program is closed (its log-out), the warehouse still works.

#include "server/Storage.h"
#include "tests/support/WaitLimits.h"
#include "tests/walks/ProgramWalk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace walks {
namespace {

class SideBySideWalk : public ProgramWalk {
protected:
    void SetUp() override
    {
        ProgramWalk::SetUp();
        if (HasFatalFailure())
            return;
        // The user's private settings (the workstation key) shared by both programs, in
        // the walk's folder rather than the user's own.
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QDir(folder.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    }

    void TearDown() override
    {
        if (billing_.state() != QProcess::NotRunning) {
            billing_.kill();
            testsupport::processFinishes(billing_, 10000);
        }
        if (savedConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig_);
        ProgramWalk::TearDown();
    }

    // The billing program from the walk's program folder, signing `user` on from its
    // command line as a desktop entry may start it. The process belongs to the program's
    // thread, whose event loop sees it end.
    void startBilling(Walker& w, const QString& user, const QString& password)
    {
        const QString program = QDir(folder.path()).filePath(QStringLiteral("torveka-kvt"));
        ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(TORVEKA_BIN_DIR)).filePath(QStringLiteral("torveka-kvt")), program));
        const bool started = w.gui([&] {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_STATE_HOME"), QDir(folder.path()).filePath(QStringLiteral("state")));
            billing_.setProcessEnvironment(env);
            billing_.setWorkingDirectory(folder.path());
            billing_.start(program, {QStringLiteral("TORVEKAWMS"), user, password});
            return testsupport::processStarts(billing_, 30000);
        });
        ASSERT_TRUE(started);
    }

    // The visible windows of the billing program, as the window manager lists them.
    QStringList billingWindows()
    {
        QProcess find;
        find.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--pid"), QString::number(billing_.processId())});
        testsupport::processFinishes(find, 10000);
        return QString::fromLatin1(find.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    bool billingRunning(Walker& w)
    {
        return w.gui([this] { return billing_.state() != QProcess::NotRunning; });
    }

    // The live sessions of the program `module` at the server.
    int sessionsOf(const char* module) const
    {
        auto db = folder.storage();
        return db ? db->scalar("SELECT count(*) FROM server_session WHERE module_code = ?1", {QLatin1String(module)})
                        .toInt()
                  : -1;
    }

    // The billing program closed as its window's close box does (Alt+F4 through the window
    // manager), which signs its user off.
    void closeBilling(Walker& w)
    {
        const QStringList windows = billingWindows();
        ASSERT_FALSE(windows.isEmpty()) << "the billing program shows no window";
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                    {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windows.last()}),
                  0);
        w.key("F4", Qt::AltModifier);
        ASSERT_TRUE(w.waitFor([this] { return billing_.state() == QProcess::NotRunning; },
                              QStringLiteral("the billing program's end"), 30000));
    }

    QProcess billing_;
    QByteArray savedConfig_;
};

// A modal box of the warehouse program coming up within a moment (a session that ended
// would say so in one).
bool boxComes(Walker& w)
{
    return w.holdsWithin([] { return QApplication::activeModalWidget() != nullptr; }, 1500);
}

TEST_F(SideBySideWalk, TheWarehouseAndBillingProgramsWorkSideBySideAsOneUser)
{
    walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(w.waitFor([this] { return sessionsOf("ZEV") == 1; }, QStringLiteral("the warehouse's session")));

        startBilling(w, QStringLiteral("ADMIN"), kWalkPassword);
        ASSERT_TRUE(w.waitFor([this] { return sessionsOf("KVT") == 1; }, QStringLiteral("the billing program's sign-on"),
                              60000));
        // Signed on, the billing program shows its main window alone, over the warehouse's.
        for (testsupport::WaitDeadline shown(10000); billingWindows().size() != 1 && !shown.hasExpired();)
            QThread::msleep(100);
        w.screenshot(QStringLiteral("side_by_side_signed_on"));
        ASSERT_EQ(billingWindows().size(), 1) << "the billing program's sign-on box stays";

        // Back to the warehouse program as a user switches windows.
        w.key("Tab", Qt::AltModifier);
        ASSERT_TRUE(w.waitFor([] { return programActive(); }, QStringLiteral("the warehouse program in front")));

        // The warehouse program, after the billing program signed on: its screen opens,
        // no box tells of an ended session.
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuAdminUsers", "frmUserProfile"));
        EXPECT_FALSE(boxComes(w)) << w.messageText().toStdString();
        EXPECT_TRUE(screenInFront(w, QStringLiteral("frmUserProfile")));
        EXPECT_EQ(sessionsOf("ZEV"), 1);
        w.screenshot(QStringLiteral("side_by_side_warehouse_again"));

        // The billing program logs out; the warehouse program goes on.
        closeBilling(w);
        EXPECT_EQ(sessionsOf("KVT"), 0);
        closeScreen(w, QStringLiteral("frmUserProfile"));
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuAdminGroup", "frmUserGroup"));
        EXPECT_FALSE(boxComes(w)) << w.messageText().toStdString();
        EXPECT_TRUE(screenInFront(w, QStringLiteral("frmUserGroup")));
        EXPECT_EQ(sessionsOf("ZEV"), 1);
    });
}

} // namespace
} // namespace walks
