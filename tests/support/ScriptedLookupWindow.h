#pragma once
// A stand-in for the look-up window "frmPopupHelp" in tests: it records every request
// it was opened with and answers from a script, the way the real window answers (the
// chosen row's code, name and cells, the country rule, "CANCEL" and its message for an
// empty list), so that routine and screen tests can run look-ups without the window.
//
//   testsupport::scriptedLookups().install();               // once per test (SetUp)
//   testsupport::scriptedLookups().queueRow({"DEMO", "Demo Trading Co"});
//   ... code under test calls Popup_Help / Client_Help ...
//   EXPECT_EQ(testsupport::scriptedLookups().lastRequest().value(1), "DE%");
//
// Answers go into the scripted UI's modal queue, so they are used in order together
// with the other modal windows a test scripts. A look-up without a scripted answer is
// cancelled.

#include "framework/Lookup.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace controls { class FlexGrid; }

namespace testsupport {

struct LookupRequest {
    QStringList searchOption;
    QString searchOrderNo;
    QString searchStatus;

    QString kind() const { return searchOption.value(0); }
    QString value(int i) const { return searchOption.value(i); }
};

class ScriptedLookupWindow : public QWidget, public framework::PopupHelpWindow {
    Q_OBJECT
public:
    explicit ScriptedLookupWindow(QWidget* parent = nullptr);
    ~ScriptedLookupWindow() override;

    controls::FlexGrid* Grid() const override { return grid_; }

    // The list: a title row, then one grid row per entry (columns as the widest entry).
    void fill(const QList<QStringList>& rows);
    // Select with grid row `row` current (row 0, the title row, answers "CANCEL").
    void select(int row);
    // Cancel: "CANCEL", the two column answers emptied.
    void cancel();

    // Windows created and not yet deleted.
    static int liveCount();

protected:
    void showEvent(QShowEvent* event) override;

private:
    controls::FlexGrid* grid_;
};

class ScriptedLookups {
public:
    // Registers the scripted window as "frmPopupHelp" and forgets earlier requests.
    void install();

    // The next look-up lists this one row and chooses it.
    void queueRow(const QStringList& cells);
    // The next look-up lists `rows` and chooses data row `chosen` (1 for the first).
    void queueChoice(const QList<QStringList>& rows, int chosen);
    // The next look-up lists `rows` and is cancelled.
    void queueCancel(const QList<QStringList>& rows = {});
    // The next look-up finds nothing: "CANCEL" and the window's message.
    void queueEmpty();
    // The next look-up is answered by `answer`, which may set any member.
    void queueAnswer(std::function<void(ScriptedLookupWindow&)> answer);

    const QList<LookupRequest>& requests() const { return requests_; }
    LookupRequest lastRequest() const { return requests_.isEmpty() ? LookupRequest{} : requests_.last(); }
    void clear() { requests_.clear(); }

    void record(const LookupRequest& request) { requests_.append(request); }

private:
    QList<LookupRequest> requests_;
};

// The instance shared by the whole test program.
ScriptedLookups& scriptedLookups();

} // namespace testsupport
