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
    const char* reason;
};

const Reviewed kReviewed[] = {
    {"frmMain", "StatusBar", "text cut",
     "the main window's status line shows the start of a long message; the error log holds it whole"},
    {"frmRealTimeAlert", "StatusBar", "text cut",
     "the monitor's last processing message names the saved file's whole path; the error log holds it whole"},
    {"frmReceipt", "lblParam(*", "text cut",
     "the line attributes' captions are the client's own texts in the attribute panel's fixed slots (a date box "
     "beside each); the whole caption is the label's tool tip"},
};

bool reviewed(const platform::TextCut& cut)
{
    // A trailing "*" stands for any rest (the members of a control array).
    const auto matches = [](const char* wanted, const QString& value) {
        const QLatin1String w(wanted);
        if (w.endsWith(u'*'))
            return value.startsWith(w.chopped(1));
        return w.isEmpty() || value == w;
    };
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
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    for (const QString& cut : cuts)
        out << where << ' ' << cut << '\n';
}

} // namespace walks
