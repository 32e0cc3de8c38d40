#pragma once
// The text the program cut while a walk ran (platform/TextCuts.h), against the short
// list of cuts that stay, each with its reason.

#include <QStringList>

namespace walks {

// Every cut noted since the last call that the list does not name, one line each
// ("form|control|what|text"); the notes are forgotten.
QStringList unreviewedCuts();

} // namespace walks
