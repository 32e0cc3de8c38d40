#pragma once
// The look of a screen as a clerk meets it, checked by geometry rather than by eye:
// visible controls lying over one another or past the frame they stand in, dates and
// numbers in a form the workstation would not write, and enabled command buttons that
// do nothing when clicked. Each finding is one line: "form|control|what|detail". Text
// that does not fit is what the painters note as they draw it (platform/TextCuts.h).

#include <QString>
#include <QStringList>

class QWidget;

namespace walks {

QStringList checkScreen(QWidget* screen);

// A demo record a walk loads on a screen before looking at it: what the user types into
// which box of the screen its menu key opens, before Get.
struct DemoRecord {
    const char* key;
    const char* control;
    const char* value;
};

inline constexpr DemoRecord kDemoRecords[] = {
    {"mnuEditPO", "cboOrder", "PO00000001"},
    {"mnuEditSO", "cboOrderNo", "SO00000101"},
    {"mnuIncoming", "cboReceiptNo", "RC00000001"},
    {"mnuInterWhseTransfer", "cboOrder", "IW00000001"},
    {"mnuNBDespatch", "cboTripNo", "TR000002"},
};

} // namespace walks
