// Every screen the menus open, looked at as a clerk sees it (ScreenCheck.h): opened from
// its menu key on the demo installation in real windows, at its design size, with a
// record loaded where the demo has one, each tab of each of its tab strips picked in
// turn, then checked for controls over one another or past their frame, dates and
// numbers the workstation would not write and buttons that do nothing. Any finding
// fails the test; so does any text a painter had to cut (the short list of those that
// stay, each with its reason, is in ReviewedCuts.cpp).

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
#include <functional>
#include <iostream>

namespace {

using walks::Walker;

// The tab strips a user sees on the screen, by name.
QStringList tabStripsOf(QWidget* screen)
{
    QStringList names;
    for (auto* strip : screen->findChildren<controls::TabStrip*>())
        if (strip->isVisible() && strip->Tabs().Count() > 1 && !strip->objectName().isEmpty())
            names << strip->objectName();
    names.removeDuplicates();
    return names;
}

controls::TabStrip* stripOf(QWidget* screen, const QString& name)
{
    return screen->findChild<controls::TabStrip*>(name);
}

int tabCount(QWidget* screen, const QString& name)
{
    controls::TabStrip* strip = stripOf(screen, name);
    return strip ? strip->Tabs().Count() : 0;
}

// Picks the tab as a click does, when the user can: the strip shown and the tab enabled.
bool pickTab(QWidget* screen, const QString& name, int tab)
{
    controls::TabStrip* strip = stripOf(screen, name);
    if (!strip || !strip->isVisible() || !strip->isEnabled() || !strip->isTabEnabled(tab - 1)
        || !strip->isTabVisible(tab - 1) || strip->currentIndex() == tab - 1)
        return false;
    strip->Tabs().Item(tab)->setSelected(true);
    return true;
}

// The screens are shared out among a few test processes, each with its own desktop.
constexpr int kShares = 6;

class ScreenCheck : public walks::ProgramWalk, public ::testing::WithParamInterface<int> {};

TEST_P(ScreenCheck, EveryScreenShowsItsTextWholeAndEveryButtonAnswers)
{
    QStringList findings;
    // TORVEKA_SCREEN_SHOTS=1 keeps a picture of every screen and tab looked at, in the
    // walks' artifacts folder, for a look by eye at what the figures say.
    const bool keepShots = qEnvironmentVariableIntValue("TORVEKA_SCREEN_SHOTS") == 1;
    // TORVEKA_SCREEN_KEYS=mnuA,mnuB looks at those menu keys' screens only.
    const QStringList onlyKeys = qEnvironmentVariable("TORVEKA_SCREEN_KEYS").split(u',', Qt::SkipEmptyParts);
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
            if (onlyKeys.isEmpty() ? screens++ % kShares != GetParam()
                                   : GetParam() != 0 || !onlyKeys.contains(key))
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
            QStringList seen;
            const auto look = [&](const QString& shot) {
                for (const QString& finding : w.gui([screen] { return walks::checkScreen(screen); }))
                    if (!seen.contains(finding))
                        seen << finding;
                if (keepShots)
                    w.screenshot(QStringLiteral("screen_") + shot);
            };
            look(key);
            // What lies behind a tab is read too: each tab of each strip is picked in
            // turn, as the user picks it, and the screen looked at again; a strip a tab
            // brings into sight is walked from there.
            QStringList walked;
            std::function<void()> walkStrips = [&] {
                for (const QString& strip : w.gui([screen] { return tabStripsOf(screen); })) {
                    if (walked.contains(strip))
                        continue;
                    walked << strip;
                    const int tabs = w.gui([screen, strip] { return tabCount(screen, strip); });
                    for (int tab = 1; tab <= tabs; ++tab) {
                        if (!w.gui([screen, strip, tab] { return pickTab(screen, strip, tab); }))
                            continue;
                        w.settle();
                        look(QStringLiteral("%1_%2_%3").arg(key, strip).arg(tab));
                        walkStrips();
                    }
                }
            };
            walkStrips();
            for (const QString& finding : std::as_const(seen))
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
