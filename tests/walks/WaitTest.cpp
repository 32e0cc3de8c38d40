// How the walks wait: a wait that runs out names its step and the walk's line and keeps a
// picture of the screen; on a slow build or a busy machine (TORVEKA_WAIT_SCALE stands in
// for one here) a wait gives what the program still works on more time, while a box
// that does not come costs no more than its base once the program rests.

#include "tests/support/WaitLimits.h"
#include "tests/walks/Walk.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using walks::Walker;

// TORVEKA_WAIT_SCALE for one test.
class WaitScale {
public:
    explicit WaitScale(const char* value) : saved_(qgetenv("TORVEKA_WAIT_SCALE"))
    {
        qputenv("TORVEKA_WAIT_SCALE", value);
    }
    ~WaitScale()
    {
        if (saved_.isEmpty())
            qunsetenv("TORVEKA_WAIT_SCALE");
        else
            qputenv("TORVEKA_WAIT_SCALE", saved_);
    }

private:
    QByteArray saved_;
};

TEST(WalkWaits, AFailedWaitNamesItsStepAndLineAndKeepsItsScreenshot)
{
    WaitScale scale("1");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Waits"));
    window.resize(400, 300);
    window.show();
    ::testing::TestPartResultArray failures;
    int line = 0;
    bool held = true;
    walks::walk([&](Walker& w) {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        line = __LINE__ + 1;
        held = w.waitFor([] { return false; }, QStringLiteral("the answer that never comes"), 300);
    });
    EXPECT_FALSE(held);
    ASSERT_EQ(failures.size(), 1);
    const ::testing::TestPartResult& failure = failures.GetTestPartResult(0);
    EXPECT_TRUE(failure.nonfatally_failed());
    EXPECT_TRUE(QString::fromUtf8(failure.file_name()).endsWith(QStringLiteral("WaitTest.cpp")));
    EXPECT_EQ(failure.line_number(), line);
    const QString message = QString::fromUtf8(failure.message());
    EXPECT_TRUE(message.contains(QStringLiteral("waited in vain for: the answer that never comes\n")))
        << message.toStdString();
    const qsizetype at = message.indexOf(QStringLiteral("screenshot: "));
    ASSERT_GE(at, 0) << message.toStdString();
    const QString shot = message.mid(at + 12).trimmed();
    EXPECT_EQ(QFileInfo(shot).fileName(),
              QStringLiteral("WalkWaits.AFailedWaitNamesItsStepAndLineAndKeepsItsScreenshot_waited_in_vain_the_answer_"
                             "that_never_comes.png"));
    EXPECT_EQ(QImage(shot).size(), QSize(walks::kScreenWidth, walks::kScreenHeight)) << shot.toStdString();
}

TEST(WalkWaits, OnABusyMachineAWaitGivesWhatComesLateItsTime)
{
    WaitScale scale("6");
    QWidget window;
    window.show();
    bool answered = false;
    QTimer::singleShot(1500, &window, [&] { answered = true; });
    bool came = false;
    walks::walk([&](Walker& w) { came = w.waitFor([&] { return answered; }, QStringLiteral("the late answer"), 500); });
    EXPECT_TRUE(came);
}

TEST(WalkWaits, PastItsBaseABoxIsAwaitedOnlyWhileTheProgramWorks)
{
    WaitScale scale("6");
    struct Case {
        const char* what;
        bool working;  // the program handles an event every 50 ms meanwhile
        bool comes;    // the box, 1.5 s on, is seen
    };
    for (const Case& c : {Case{"working", true, true}, Case{"at rest", false, false}}) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.show();
        QTimer work;
        work.setInterval(50);
        if (c.working)
            work.start();
        bool shown = false;
        QTimer::singleShot(1500, &window, [&] { shown = true; });
        bool seen = !c.comes;
        qint64 took = 0;
        walks::walk([&](Walker& w) {
            QElapsedTimer clock;
            clock.start();
            seen = w.holdsWithin([&] { return shown; }, 500);
            took = clock.elapsed();
        });
        EXPECT_EQ(seen, c.comes);
        // At rest it costs its base and the rest that tells it, not the six-fold limit.
        if (!c.working)
            EXPECT_LT(took, 1500);
    }
}

TEST(WalkWaits, TheEnvironmentsScaleReplacesTheBuildsAndTheLoads)
{
    struct Case {
        const char* scale;
        int limit;  // of a base of 1000 ms; 0: the build's and the load's, at least the base
    };
    for (const Case& c : {Case{"2.5", 2500}, Case{"1", 1000}, Case{"0", 0}, Case{"-3", 0}, Case{"fast", 0}}) {
        SCOPED_TRACE(c.scale);
        WaitScale scale(c.scale);
        if (c.limit > 0)
            EXPECT_EQ(testsupport::waitLimit(1000), c.limit);
        else
            EXPECT_GE(testsupport::waitLimit(1000), static_cast<int>(1000 * testsupport::buildSlowness()));
    }
}

} // namespace
