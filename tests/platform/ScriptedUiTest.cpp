/*
 * Checks the scripted replacement for the user interface and the clock that tests can set. Answers
 * and dialog handlers are queued before the call that uses them, and what the program showed or
 * requested is read back afterwards.
 */
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "tests/support/ScriptedUi.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::scriptedUi;

TEST(ScriptedUi, YesNoQuestionIsAnsweredFromTheQueue)
{
    scriptedUi().queueAnswer(vbNo);
    EXPECT_EQ(ui().msgBox("Delete this order?", vbYesNo + vbQuestion, "WMS"), vbNo);
    // Without a queued answer the default button answers.
    EXPECT_EQ(ui().msgBox("Again?", vbYesNo + vbDefaultButton2, "WMS"), vbNo);
    EXPECT_EQ(ui().msgBox("Again?", vbYesNo, "WMS"), vbYes);
    // Answered and defaulted questions are both recorded. The count relies on the list being empty
    // when the test starts.
    ASSERT_EQ(scriptedUi().messages().size(), 3);
    EXPECT_EQ(scriptedUi().messages()[0].prompt, "Delete this order?");
    EXPECT_EQ(scriptedUi().messages()[0].style, vbYesNo + vbQuestion);
}

TEST(ScriptedUi, ModalDialogIsFilledByTheTest)
{
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("txtValue");
    scriptedUi().queueModal([](QWidget* w) {
        w->findChild<QLineEdit*>("txtValue")->setText("PALLET01");
        static_cast<QDialog*>(w)->accept();
        return 0;
    });
    // The handler returns 0, yet the result is Accepted: the dialog's own outcome counts.
    EXPECT_EQ(ui().showModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "PALLET01");
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ScriptedUi, ExitIsRecordedNotPerformed)
{
    ui().exitProgram(3);
    ASSERT_TRUE(scriptedUi().exitCode().has_value());
    EXPECT_EQ(*scriptedUi().exitCode(), 3);
}

TEST(Clock, TestClockCanBeSetAndAdvanced)
{
    const QDateTime start(QDate(2026, 12, 31), QTime(23, 59, 30));
    setTestNow(start);
    // Adding 45 seconds to 23:59:30 gives 00:00:15, crossing day, month and year at once.
    advanceTestClock(45'000);
    EXPECT_EQ(now(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 15)));
    EXPECT_EQ(today(), QDate(2027, 1, 1));
}
