#pragma once
// The close and re-open of a trip, as the charter and passenger movement screens offer
// it: the button's caption by the status shown, the call, the question before a re-open
// and the status the server answers.

#include <QString>

namespace controls {
class CommandButton;
class TextBox;
} // namespace controls

namespace trips_yard {

// "RE-OPEN" on the button while the status box shows "CLOSED", else "CLOSE".
void setTripCloseCaption(controls::CommandButton* button, const controls::TextBox* status);

// The call: trip, user, and "REOPEN" for a re-open.
QString tripStatusText(const QString& trip, bool reopen);

// The button's Click: a closed trip is re-opened after "Reopen trip?" (No by default), any
// other closed without a question; the answered status goes into the box, the caption
// follows it and the server's message is shown.
void toggleTripStatus(const QString& trip, controls::TextBox* status, controls::CommandButton* button);

} // namespace trips_yard
