/*
 * Sorts the text cuts noted during a walk into accepted ones and the rest, and writes the rest
 * out. Taking the cuts, deciding whether they fail the walk and reporting them are separate calls,
 * so the caller passes the list from the first on to the last. Two environment variables steer it:
 * one turns failing off, the other names a file for the report.
 */
#include "tests/walks/ReviewedCuts.h"

#include "platform/TextCuts.h"

#include <QFile>
#include <QTextStream>
#include <iostream>

namespace walks {

namespace {

// An empty form or control stands for any; a control ending in "*" for those it begins.
struct Reviewed {
    const char* form;
    const char* control;
    const char* what;
    // For the reader of the list only; the matching never looks at it.
    const char* reason;
};

// Each entry excuses every cut it matches, so keep it narrow: the first names no form and no
// control and therefore covers that kind of cut on all screens.
const Reviewed kReviewed[] = {
    {"", "", "column past the grid's edge",
     "a grid whose columns need more than the width its screen gives it scrolls sideways: the column at its edge "
     "ends in \"...\" and each of its cells shows its whole text as a tool tip"},
    {"frmMain", "Panel(2)", "text cut",
     "the main window's panels are fixed shares of its width; a longer message is whole in the panel's tool tip"},
    {"frmReceipt", "lblParam(*", "text cut",
     "a line attribute's caption is the client's own text; the attribute frame beside the line's fields holds two "
     "columns of caption, date box and look-up button; the whole caption is the label's tool tip"},
    {"frmRealTimeAlert", "lblDue", "box text cut",
     "the board's design fixes the heading's width and its bold 15-point font; the heading shows its start and is "
     "whole in its tool tip"},
    {"frmRealTimeAlert", "lblNew", "box text cut",
     "the board's design fixes the heading's width and its bold 16-point font, which a count's frame and caption "
     "(\"Delivery Notes - Despatching\") can pass; the heading shows its start and is whole in its tool tip"},
    {"frmRealTimeAlert", "Panel(3)", "text cut",
     "the monitor's bar is the window's width; its last processing message names the saved file's whole path, "
     "whole in the panel's tool tip"},
};

bool reviewed(const platform::TextCut& cut)
{
    // A trailing "*" stands for any rest (the members of a control array).
    const auto matches = [](const char* wanted, const QString& value) {
        const QLatin1String w(wanted);
        // The star is chopped off and the rest is a prefix: "lblParam(*" accepts "lblParam(3)" but
        // not "lblParam".
        if (w.endsWith(u'*'))
            return value.startsWith(w.chopped(1));
        return w.isEmpty() || value == w;
    };
    // One entry must match on form, control and kind together; a cut of another kind in a listed
    // control stays unreviewed.
    for (const Reviewed& r : kReviewed)
        if (matches(r.form, cut.screen) && matches(r.control, cut.control) && matches(r.what, cut.what))
            return true;
    return false;
}

} // namespace

QStringList unreviewedCuts()
{
    QStringList lines;
    for (const platform::TextCut& cut : platform::takeTextCuts())
        if (!reviewed(cut))
            lines << cut.line();
    return lines;
}

bool cutsFailTheWalk()
{
    // Unset or not a number reads as 0, so the walk fails on cuts unless the value is exactly 1.
    return qEnvironmentVariableIntValue("TORVEKA_CUTS_REPORT_ONLY") != 1;
}

void reportCuts(const QString& where, const QStringList& cuts)
{
    if (cuts.isEmpty())
        return;
    for (const QString& cut : cuts)
        std::cout << "text cut: " << where.toStdString() << ' ' << cut.toStdString() << '\n';
    const QString report = qEnvironmentVariable("TORVEKA_CUTS_REPORT");
    if (report.isEmpty())
        return;
    QFile file(report);
    // The cuts are already on the standard output here, so a file that cannot be opened is passed
    // over. Appending keeps what earlier walks wrote.
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    for (const QString& cut : cuts)
        out << where << ' ' << cut << '\n';
}

} // namespace walks
