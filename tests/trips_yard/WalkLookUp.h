#pragma once
// The walks' answer to the real look-up window: the next one chooses the row whose first
// cell is `code`, with a click and a double-click as the mouse does.

#include "controls/FlexGrid.h"
#include "framework/Lookup.h"
#include "tests/support/DemoWalk.h"

#include <QTest>

namespace tripswalk {

inline void onLookUp(const QString& code)
{
    testsupport::scriptedUi().queueModal([code](QWidget* window) {
        testsupport::settle();
        auto* lookup = dynamic_cast<framework::PopupHelpWindow*>(window);
        EXPECT_NE(lookup, nullptr);
        if (!lookup)
            return 0;
        controls::FlexGrid* grid = lookup->Grid();
        for (int r = 1; r < grid->Rows(); ++r) {
            if (grid->TextMatrix(r, 0) != code)
                continue;
            // A long list shows its lower rows only once scrolled to, as the user would.
            grid->scrollTo(grid->model()->index(r, 0));
            testsupport::settle();
            const QRect cell = grid->visualRect(grid->model()->index(r, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            testsupport::settle();
            return 0;
        }
        ADD_FAILURE() << "no look-up row " << code.toStdString();
        return 0;
    });
}

} // namespace tripswalk
