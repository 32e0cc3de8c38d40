/*
 * Builds and runs the call that closes or re-opens a trip, then brings the status box and the
 * button in line with the answer. The text in the status box steers it: it chooses the caption,
 * the question and whether the call carries a third argument. So the box must show the trip's
 * status before the button is used.
 */
#include "trips_yard/TripStatus.h"

#include "controls/CommandButton.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "platform/UiServices.h"
#include "trips_yard/TripHeader.h"

namespace trips_yard {

namespace {

const QString kClosedStatus = QStringLiteral("CLOSED");

} // namespace

void setTripCloseCaption(controls::CommandButton* button, const controls::TextBox* status)
{
    button->setCaption(status->Text() == kClosedStatus ? QStringLiteral("RE-OPEN") : QStringLiteral("CLOSE"));
}

QString tripStatusText(const QString& trip, bool reopen)
{
    const QString separator = QStringLiteral(", ");
    QString text = QStringLiteral("trip_status_update ") + tripArg(trip) + separator + tripArg(tripUser());
    if (reopen)
        text += separator + tripArg(QStringLiteral("REOPEN"));
    return text;
}

void toggleTripStatus(const QString& trip, controls::TextBox* status, controls::CommandButton* button)
{
    bool reopen = false;
    if (status->Text() == kClosedStatus) {
        // An answer other than Yes leaves before the call, so box and caption stay unchanged.
        if (platform::ui().msgBox(Translate(QStringLiteral("Reopen trip?")),
                                  platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle)
            != platform::vbYes)
            return;
        reopen = true;
    }
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(tripStatusText(trip, reopen));
    if (!rs)
        return;
    const StatusRow answer = StatusRow::read(*rs);
    status->setText(rs->Text(QStringLiteral("Status")));
    rs->Close();
    // The caption is worked out from the box, so the answered status must be in it first: an
    // answered "CLOSED" gives "RE-OPEN".
    setTripCloseCaption(button, status);
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

} // namespace trips_yard
