#pragma once
// What the trip screens (passenger movement, chartered trips, vessel loading) do alike with
// a trip's header: the argument forms of their calls, the header read, the vessel's
// capacity, the port look-up and its test, the save's answer and the manifest. What differs
// by screen (its boxes, its movement type) is passed in.

#include <QString>

#include <memory>

class QObject;

namespace platform {
class Recordset;
} // namespace platform

namespace controls {
class ComboBox;
class DTPicker;
class TextBox;
} // namespace controls

namespace trips_yard {

// A text argument of a call, bound as a quoted value.
QString tripArg(const QString& text);

// The signed-on user, the first argument of every trip write.
QString tripUser();

// A picker's date as a call argument; NULL when the picker shows no value.
QString tripDateArg(const controls::DTPicker* picker);

// A voyage that is no number goes as NULL.
QString tripVoyageArg(const QString& voyage);

// The header read: "trip_master_get" with the trip.
QString tripHeaderText(const QString& trip);

// The call's answer positioned on its row; null when the call failed or answered no row (an
// empty answer is closed here).
std::unique_ptr<platform::Recordset> tripAnswerRow(const QString& text);

// The header's look-ups wired alike on every trip screen, each list closed after its pick:
// the vessel ("EQUIPMENT" of "VESSEL") and its capacity on a click, the captain, both ports.
void connectTripLookUps(QObject* owner, controls::ComboBox* vessel, controls::TextBox* maximum,
                        controls::ComboBox* captain, controls::ComboBox* from, controls::ComboBox* to);

// The vessel's passenger maximum into the box; nothing for an empty vessel box.
void showVesselCapacity(const controls::ComboBox* vessel, controls::TextBox* maximum);

// The port look-up into `port`; when both ports then match, "Port From and Port To cannot be
// the same" and `port` is emptied.
void lookUpPort(controls::ComboBox* port, const controls::ComboBox* from, const controls::ComboBox* to);

// A save's answer: the trip number it carries goes into the box unless a refusal carries
// none, and its message is shown.
void runTripSave(const QString& text, controls::ComboBox* trip);

// A system report by its template name with one parameter, printed or previewed.
void runSystemReport(const QString& templateName, const QString& parameter, bool preview);

// The trip manifest of `trip`.
void Print_Trip_Manifest(const QString& trip, bool preview);

} // namespace trips_yard
