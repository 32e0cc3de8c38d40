// Every screen the menus open, looked at as a clerk sees it (ScreenCheck.h): opened from
// its menu key on the demo installation in real windows, at its design size, with a
// record loaded where the demo has one, then checked for text that does not fit,
// controls over one another, dates and numbers the workstation would not write and
// buttons that do nothing. Any finding fails the test unless the short list of
// exceptions below names it with its reason; so does any text a painter had to cut
// (the list of those that stay is in ReviewedCuts.cpp).

#include "tests/walks/ProgramWalk.h"
#include "tests/walks/ReviewedCuts.h"
#include "tests/walks/ScreenCheck.h"

#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "platform/UiServices.h"
#include "shell/MenuDispatch.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/ScriptedUi.h"

#include <QMetaObject>
#include <iostream>

namespace {

using walks::Walker;

// Findings that stay, each with its reason. An empty form or control stands for any.
struct Exception {
    const char* form;
    const char* control;
    const char* what;
    const char* reason;
};

const Exception kExceptions[] = {
    {"", "StatusBar", "text cut", "the status line shows the start of a long message; the error log holds it whole"},
};

bool excepted(const QString& finding)
{
    const QStringList parts = finding.split(u'|');
    const auto matches = [](const char* wanted, const QString& value) {
        return *wanted == 0 || value == QLatin1String(wanted);
    };
    for (const Exception& e : kExceptions)
        if (parts.size() >= 3 && matches(e.form, parts[0]) && matches(e.control, parts[1]) && matches(e.what, parts[2]))
            return true;
    return false;
}

// The screens are shared out among a few test processes, each with its own desktop.
constexpr int kShares = 6;

class ScreenCheck : public walks::ProgramWalk, public ::testing::WithParamInterface<int> {};

TEST_P(ScreenCheck, EveryScreenShowsItsTextWholeAndEveryButtonAnswers)
{
    QStringList findings;
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        // The screens' questions are answered as they come: the look is what counts here.
        w.gui([] { platform::setUi(&testsupport::scriptedUi()); });
        int screens = 0;
        for (const shell::MenuEntry& entry : shell::menuTable()) {
            const QString key = QString::fromLatin1(entry.key);
            const QString form = QString::fromLatin1(entry.form);
            if (entry.action == shell::MenuAction::Command || !forms::isRegistered(form))
                continue;
            if (screens++ % kShares != GetParam())
                continue;
            QWidget* screen = w.gui([key, form]() -> QWidget* {
                auto* pane = qobject_cast<frmMenuLogo*>(menuPaneWidget());
                pane->MenuOptionCall(key, key);
                return framework::activeForm();
            });
            w.settle();
            if (!screen || screen->objectName() != form) {
                ADD_FAILURE() << key.toStdString() << " did not open " << form.toStdString();
                continue;
            }
            for (const walks::DemoRecord& record : walks::kDemoRecords)
                if (key == QLatin1String(record.key))
                    w.gui([screen, record] {
                        controls::setText(controls::findControl(screen, QString::fromLatin1(record.control)),
                                          QString::fromLatin1(record.value));
                    });
            w.gui([screen] { QMetaObject::invokeMethod(screen, "cmdGet"); });
            w.settle();
            for (const QString& finding : w.gui([screen] { return walks::checkScreen(screen); }))
                if (!excepted(finding))
                    findings << key + u' ' + finding;
            // What the painters cut while the screen opened, loaded and was drawn.
            const QStringList cuts = walks::unreviewedCuts();
            walks::reportCuts(key, cuts);
            if (walks::cutsFailTheWalk())
                for (const QString& cut : cuts)
                    findings << key + u' ' + cut;
            w.gui([screen] {
                if (framework::Form* f = framework::asForm(screen))
                    f->Unload();
            });
            w.settle();
            testsupport::scriptedUi().clear();
        }
        w.gui([] { platform::setUi(nullptr); });
    });
    for (const QString& finding : findings)
        std::cout << finding.toStdString() << '\n';
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings";
}

INSTANTIATE_TEST_SUITE_P(Share, ScreenCheck, ::testing::Range(0, kShares));

} // namespace
