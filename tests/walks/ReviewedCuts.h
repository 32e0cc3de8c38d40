#pragma once
// The text the program cut while a walk ran (platform/TextCuts.h), against the short
// list of cuts that stay, each with its reason.

#include <QStringList>

namespace walks {

// Every cut noted since the last call that the list does not name, one line each
// ("form|control|what|text"); the notes are forgotten.
QStringList unreviewedCuts();

// Whether an unreviewed cut fails the walk (TORVEKA_CUTS_FAIL=1). Until the cuts the
// walks still meet are mended, they are written out for review without failing: to the
// test's output and, with TORVEKA_CUTS_REPORT naming a file, appended there.
bool cutsFailTheWalk();
void reportCuts(const QString& where, const QStringList& cuts);

} // namespace walks
