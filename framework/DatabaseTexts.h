#pragma once
// ExecuteSQL for a result read as text (a grid load): the same door, retries, messages
// and error log, the rows answered with every cell already its text.

#include "platform/TextTable.h"

#include <QString>

// Runs `text` as ExecuteSQL runs a query, its rows into `out` as text: written by the
// server's engine where the connection offers it (platform::TextRowsConnection), else
// read as a record set and written here; values other than texts and whole numbers
// through `writer`. False, with `out` empty, where ExecuteSQL answers nullptr.
bool ExecuteSQLTexts(const QString& text, const platform::CellTextWriter& writer, platform::TextTable* out);
