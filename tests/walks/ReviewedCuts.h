#pragma once
// The text the program cut while a walk ran (platform/TextCuts.h), against the short
// list of cuts that stay, each with its reason.

#include <QStringList>

namespace walks {

// Every cut noted since the last call that the list does not name, one line each
// ("form|control|what|text"); the notes are forgotten.
QStringList unreviewedCuts();

// Whether an unreviewed cut fails the walk: it does, unless TORVEKA_CUTS_REPORT_ONLY=1
// asks only to hear of them (while a change of layouts is under way).
bool cutsFailTheWalk();
// Writes the cuts out for review: to the test's output and, with TORVEKA_CUTS_REPORT
// naming a file, appended there.
void reportCuts(const QString& where, const QStringList& cuts);

} // namespace walks
