#pragma once
// What the product screen's partner tabs and the partner-code screen share: the length
// rule of an item code typed by hand, and prices and lead times as plain numbers.

#include <QString>

class QWidget;

namespace products {

// An item code longer than the configured item-code length is cut to it, with the
// message "Error! Product / Item Code limited to <n> characters max.".
void limitCodeLength(QWidget* box);

// The typed text as the plain number Text_To_Number reads (0 for a blank or wordy text).
QString plainNumber(const QString& text);

} // namespace products
