#pragma once
// Label printing and the choice of the program's current printer. Labels are composed
// on the server as finished printer text, one label per row of a query's column
// `Label`; they go to the label printer (configuration PRINT_LABEL_PRINTER, a part of
// its name) as one job of one page per label, and the printer that was current before
// is current again afterwards. platform/report/LabelPrinting.h says where a job goes.

#include <QString>

// Makes the first installed printer whose name contains `name` (any letter case) the
// program's current printer; no match leaves the current printer. An empty name
// chooses the first installed printer. The system's default printer never changes.
void Select_Printer(const QString& name);

// Runs the label query and prints one page per row on the label printer. No rows print
// nothing. A failure while the labels print prints none of them and shows the error
// number and its description; either way the earlier printer is current again.
void Print_Labels(const QString& callText);
