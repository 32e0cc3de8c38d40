#pragma once
// A grid layout of `columns` columns for the recording database: a grid holds as many
// columns as its layout names, and the screens read a list's last column by position.

#include "tests/support/RecordingDatabase.h"

namespace deliverytest {

inline testsupport::Response wideLayout(int columns = 20)
{
    QList<QVariantList> layout;
    for (int i = 0; i < columns; ++i)
        layout.append({QStringLiteral("C%1").arg(i), 8, "L"});
    return testsupport::Response::rows({"col_title", "col_width", "col_align"}, layout);
}

} // namespace deliverytest
