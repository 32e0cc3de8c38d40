// Procedures of vessel trips and passengers: the trip header (numbered from the series
// "TRIP", opened, closed, re-opened, cancelled), its lines (passengers and goods), the
// passengers of each client with their index by initial, and the trip look-up
// "PSGR_TRIP"; with their demo rows (captains, terminals, trip codes, DEMO's passengers,
// a chartered trip on MV-SENTOSA, the layouts and the two reports).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"

namespace server::procedures {

namespace {

// Carries a trip from opening to closing: a writing procedure reads its positional arguments,
// locks the rows it depends on, checks them, and answers -1 with a message or writes and answers
// 0. The trip_master row is the shared gate, since the procedures that change a trip or its lines
// lock it first and refuse a closed or cancelled one, apart from the re-opening of a closed trip.
// Passenger or stock rows are locked after the trip's row, an order new code should keep.
// Passengers, goods and pallets share trip_detail, told apart by line_type. registerTrips at the
// end makes the procedures callable.
const QString kClosed = QStringLiteral("CLOSED");
const QString kCancelled = QStringLiteral("CANCELLED");
// A movement type. In trip_master_update it makes the client compulsory, and only when the long
// argument shape is used.
const QString kChartered = QStringLiteral("CHARTERED");
// Serves three ends: the movement type of a trip that carries pallets, the line type of those
// pallets in trip_detail, and the word that asks trip_detail_get for them. Several SQL texts spell
// the same word out as a literal, so a change here must be made there as well.
const QString kScheduled = QStringLiteral("SCHEDULED");
// A pallet line's state on a scheduled trip.
const QString kLoaded = QStringLiteral("LOADED");
// The state trip_scheduled_process gives a pallet line once its stock has left. Such a line can no
// longer be unloaded with "<", and a later process of the same trip passes over it.
const QString kDespatched = QStringLiteral("DESPATCHED");

// The result columns to be answered as dates. The list may name more columns than a query selects:
// the trip look-up passes it too, though it selects trip_date alone of the three.
const ColumnKinds kTripDates = {{QStringLiteral("create_date"), ValueKind::Date},
                                {QStringLiteral("trip_date"), ValueKind::Date},
                                {QStringLiteral("complete_date"), ValueKind::Date}};
// Shared by the passenger queries in the same way; trip_detail_update passes it for a query that
// selects valid_till but no date of birth.
const ColumnKinds kPassengerDates = {{QStringLiteral("date_of_birth"), ValueKind::Date},
                                     {QStringLiteral("valid_till"), ValueKind::Date}};

// The trip's status, its row locked until the call ends; empty when there is no trip.
QString lockedTripStatus(Context& ctx, const QString& trip)
{
    // A missing row gives a null value, whose text is empty, and the callers take that as "not
    // found". Locking and reading in one statement matters: a status read before the lock could be
    // changed by another workstation before the caller acts on it.
    return ctx.scalar("SELECT status FROM trip_master WHERE trip_no = ?1" + ctx.forUpdate(), {trip}).toString();
}

// trip_master_get (trip): the header.
void trip_master_get(Context& ctx, const Args& args)
{
    // An unknown trip number gives an empty table, not a refusal.
    ctx.answer(ctx.query("SELECT t.trip_no, t.create_date, t.status AS Status, t.trip_date, t.trip_time,"
                         " t.origin, t.destination AS Destination, t.vessel AS VESSEL, t.voyage, t.remark AS Remark,"
                         " t.movement_type, t.driver AS Driver, t.client AS Client, t.contact_person, t.phone AS Phone,"
                         " t.complete_date, t.complete_time, t.trip_type2, t.bill_unit"
                         " FROM trip_master t WHERE t.trip_no = ?1",
                         {key(args, 0)}, kTripDates));
}

// trip_master_update, two shapes:
// (user, trip, date DATE, time, from, to, vessel, voyage N, remark, movement type,
// captain): a trip of the movement screens;
// (the same eleven, client, contact, phone, completion DATE, completion time, trip type,
// charge unit): a chartered trip, or a scheduled one (client, contact, phone and charge
// unit NULL, the trip type "SCHEDULED").
// A blank trip number opens a new trip; a closed or cancelled one is kept as it is.
void trip_master_update(Context& ctx, const Args& args)
{
    // The long shape has 18 arguments, positions 0 to 17, so 18 is the least count at which the
    // charge unit at position 17 is there. With the short shape the client, contact and completion
    // columns are left out of the write altogether, so that a save from a movement screen does not
    // blank them.
    const bool full = args.count() >= 18;
    // Trip numbers are upper-cased here, so the refusals and the stored key show one spelling
    // whatever was typed.
    const QString trip = key(args, 1).toUpper();
    const QString movement = key(args, 9).toUpper();
    const QVariant date = dateOrNull(ctx, args, 2, QStringLiteral("The start date"));
    const QVariant voyage = numberOrNull(ctx, args, 7, QStringLiteral("The voyage"));
    // Null in the short shape, which also switches off the later comparison with the start date.
    const QVariant done = full ? dateOrNull(ctx, args, 14, QStringLiteral("The completion date")) : QVariant();
    // Only a chartered trip belongs to a client.
    const bool charter = full && movement == kChartered;
    // Every refusal gives the trip number back as it was asked for, blank for a new trip; the two
    // successful ends give the number actually stored.
    auto refuse = [&](const QString& message) { ctx.answerStatus(-1, message, QString(), {{"trip_no", trip}}); };
    if (movement.isEmpty())
        return refuse(QStringLiteral("Please specify the movement type."));
    if (date.isNull())
        return refuse(QStringLiteral("Please specify the start date."));
    const QString vessel = key(args, 6);
    if (vessel.isEmpty())
        return refuse(QStringLiteral("Please specify the vessel."));
    // The asset must be of type VESSEL, because the passenger procedures later join
    // trip_master.vessel to that asset to find how many passengers it may carry.
    if (!anyRow(ctx, "SELECT 1 FROM asset WHERE asset_id = ?1 AND asset_type = 'VESSEL'", {vessel}))
        return refuse(QStringLiteral("%1 is not a vessel of the asset register.").arg(vessel));
    const QString from = key(args, 4);
    const QString to = key(args, 5);
    // Compared without regard to case, so "PKL" to "pkl" is refused. When both ports are blank the
    // check is passed over, since a trip may be saved before its ports are known.
    if (!from.isEmpty() && from.compare(to, Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("Port From and Port To cannot be the same"));
    const QString client = full ? key(args, 11) : QString();
    if (charter && client.isEmpty())
        return refuse(QStringLiteral("Please specify the client."));
    // Checked for any trip that names a client, not just a chartered one; a blank client passes
    // here because the charter case was refused above.
    if (!client.isEmpty() && !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuse(QStringLiteral("Client %1 not found.").arg(client));
    // The same day is accepted: a trip that starts and completes on the 5th passes, one that
    // starts on the 5th and completes on the 4th does not.
    if (!done.isNull() && done.toDate() < date.toDate())
        return refuse(QStringLiteral("The completion date is before the start date."));
    QString number = trip;
    if (!trip.isEmpty()) {
        // From here the trip's row stays locked, so a close or a cancel from another workstation
        // waits until this save is over and cannot slip in between the status check and the write.
        const QString status = lockedTripStatus(ctx, trip);
        if (status.isEmpty())
            return refuse(QStringLiteral("Trip %1 not found.").arg(trip));
        if (status == kClosed || status == kCancelled)
            return refuse(QStringLiteral("Trip %1 is %2.").arg(trip, status.toLower()));
        // The movement type is fixed when the trip is opened. Its lines depend on it, for instance
        // pallets on a SCHEDULED trip, so a save with another type is refused rather than
        // converting the trip. The comparison is exact, against the upper-cased argument.
        const QString stored = ctx.scalar("SELECT movement_type FROM trip_master WHERE trip_no = ?1", {trip}).toString();
        if (stored != movement)
            return refuse(QStringLiteral("Trip %1 is a %2 trip.").arg(trip, stored));
    } else {
        // The number is drawn only after all the checks above have passed, so a refused call does
        // not use one up. The query handed over lets the series test whether a candidate number is
        // already a trip.
        number = nextSeriesNumber(ctx, QStringLiteral("TRIP"), QStringLiteral("TR"), 6, QStringLiteral("Vessel trips"),
                                  "SELECT 1 FROM trip_master WHERE trip_no = ?1", makerOf(ctx, args, 0));
    }
    // The columns both shapes write. Status, movement type and creation date are deliberately
    // absent: they are added below for a new trip only, so that amending a trip does not touch
    // them.
    Columns values{{QStringLiteral("trip_no"), number},
                   {QStringLiteral("trip_date"), date},
                   {QStringLiteral("trip_time"), keyOrNull(args, 3)},
                   {QStringLiteral("origin"), keyOrNull(args, 4)},
                   {QStringLiteral("destination"), keyOrNull(args, 5)},
                   {QStringLiteral("vessel"), vessel},
                   {QStringLiteral("voyage"), voyage},
                   {QStringLiteral("remark"), keyOrNull(args, 8)},
                   {QStringLiteral("driver"), keyOrNull(args, 10)},
                   {QStringLiteral("maker"), makerOf(ctx, args, 0)},
                   {QStringLiteral("last_update"), ctx.now()}};
    // These positions exist only in the long shape. A blank among them is written as null, so a
    // long save does clear a contact or a completion date that was stored before.
    if (full) {
        values.append({QStringLiteral("client"), keyOrNull(args, 11)});
        values.append({QStringLiteral("contact_person"), keyOrNull(args, 12)});
        values.append({QStringLiteral("phone"), keyOrNull(args, 13)});
        values.append({QStringLiteral("complete_date"), done});
        values.append({QStringLiteral("complete_time"), keyOrNull(args, 15)});
        values.append({QStringLiteral("trip_type2"), keyOrNull(args, 16)});
        values.append({QStringLiteral("bill_unit"), keyOrNull(args, 17)});
    }
    // Decided by the argument and not by the number variable, which is filled by now in either
    // case.
    if (trip.isEmpty()) {
        values.append({QStringLiteral("movement_type"), movement});
        values.append({QStringLiteral("status"), QStringLiteral("OPEN")});
        values.append({QStringLiteral("create_date"), ctx.now().date()});
        ctx.insert(QStringLiteral("trip_master"), values);
        ctx.answerStatus(0, QStringLiteral("Trip %1 created.").arg(number), QString(), {{"trip_no", number}});
        return;
    }
    // The row is known to exist and is locked by this call, so this amends it under its number.
    ctx.upsert(QStringLiteral("trip_master"), {QStringLiteral("trip_no")}, values);
    ctx.answerStatus(0, QStringLiteral("Trip %1 saved.").arg(number), QString(), {{"trip_no", number}});
}

// trip_status_update (trip, user[, "REOPEN"]): closes an open trip, or re-opens a closed
// one (status "REOPEN").
void trip_status_update(Context& ctx, const Args& args)
{
    // The blank number is turned into an empty status without a query; the message below then
    // tells a blank number from an unknown one.
    const QString trip = key(args, 0);
    const bool reopen = isWord(args, 2, "REOPEN");
    const QString status = trip.isEmpty() ? QString() : lockedTripStatus(ctx, trip);
    // Refusals carry the present status back, so the caller still learns the state the trip is in.
    auto refuse = [&](const QString& message) { ctx.answerStatus(-1, message, QString(), {{"Status", status}}); };
    if (status.isEmpty())
        return refuse(trip.isEmpty() ? QStringLiteral("Please specify the trip number.")
                                     : QStringLiteral("Trip %1 not found.").arg(trip));
    // Cancelling is final: a cancelled trip can be neither closed nor re-opened here.
    if (status == kCancelled)
        return refuse(QStringLiteral("Trip %1 is cancelled.").arg(trip));
    // The request must differ from the present state. Re-opening a CLOSED trip compares true with
    // true and goes on, closing an OPEN one compares false with false and goes on. Closing a
    // CLOSED trip, or re-opening one that is OPEN or already REOPEN, gives unequal sides and is
    // refused.
    if (reopen != (status == kClosed))
        return refuse(reopen ? QStringLiteral("Trip %1 is not closed.").arg(trip)
                             : QStringLiteral("Trip %1 is closed already.").arg(trip));
    // A re-opened trip takes the status REOPEN and does not go back to OPEN. The other procedures
    // test for CLOSED and CANCELLED rather than for OPEN, which is why both values count as open;
    // a new check should follow that habit.
    const QString next = reopen ? QStringLiteral("REOPEN") : kClosed;
    ctx.exec("UPDATE trip_master SET status = ?2, maker = ?3, last_update = ?4 WHERE trip_no = ?1",
             {trip, next, makerOf(ctx, args, 1), ctx.now()});
    ctx.answerStatus(0, reopen ? QStringLiteral("Trip %1 re-opened.").arg(trip) : QStringLiteral("Trip %1 closed.").arg(trip),
                     QString(), {{"Status", next}});
}

// trip_master_cancel (user, trip): cancels a trip that is neither closed nor cancelled;
// its lines stay for the record.
void trip_master_cancel(Context& ctx, const Args& args)
{
    // A blank trip number yields an empty status and so ends in the "not found" refusal below.
    const QString trip = key(args, 1);
    const QString status = trip.isEmpty() ? QString() : lockedTripStatus(ctx, trip);
    auto refuse = [&](const QString& message) { ctx.answerStatus(-1, message, QString(), {{"Status", status}}); };
    if (status.isEmpty())
        return refuse(QStringLiteral("Trip %1 not found.").arg(trip));
    if (status == kClosed || status == kCancelled)
        return refuse(QStringLiteral("Trip %1 is %2.").arg(trip, status.toLower()));
    // Only the header changes. Its lines keep their own state, and the checks on other trips, for
    // a loaded pallet or a passenger to be deleted, pass over lines whose trip is cancelled.
    ctx.exec("UPDATE trip_master SET status = ?2, maker = ?3, last_update = ?4 WHERE trip_no = ?1",
             {trip, kCancelled, makerOf(ctx, args, 0), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Trip %1 cancelled.").arg(trip), QString(), {{"Status", kCancelled}});
}

// trip_detail_get (trip[, NULL, line type]): the trip's lines of the type (every line
// without one), in line order; a passenger line's designation, client and site of work
// are its quantity, dimension and weight, its name the description. With "SCHEDULED"
// the pallets, in the order they were loaded.
void trip_detail_get(Context& ctx, const Args& args)
{
    // A scheduled trip's pallets: the pallet id as stored, its measures, client and state.
    if (key(args, 2).compare(kScheduled, Qt::CaseInsensitive) == 0) {
        // The pallet number travels under the name passenger_no, the same name the other branch
        // gives to line_no. Lines with the same last_update fall back to the line number; that
        // happens after a despatch, which stamps all the lines it turns with one time.
        ctx.answer(ctx.query("SELECT d.line_no AS passenger_no, d.dimension, d.weight, d.client AS Client,"
                             " d.line_status AS Status, d.item_description, d.qty AS Qty"
                             " FROM trip_detail d WHERE d.trip_no = ?1 AND d.line_type = 'SCHEDULED'"
                             " ORDER BY d.last_update, d.line_no",
                             {key(args, 0)}));
        // Without this return the general query below would answer a second time for the same
        // call.
        return;
    }
    // Some columns are selected twice under different names, so that one query serves both
    // passengers and goods: qty is also job_title, dimension is also Client, and weight is also
    // place_of_work. Ordering by length before text puts line "2" ahead of line "10", which plain
    // text order would reverse. A null second parameter switches the type filter off.
    ctx.answer(ctx.query("SELECT d.line_no AS passenger_no, d.item_description, d.item_description AS passenger_name,"
                         " d.qty AS job_title, d.qty AS Qty, d.dimension, d.dimension AS Client,"
                         " d.weight, d.weight AS place_of_work, d.vehicle AS Vehicle,"
                         " d.driver AS delivery_driver, d.remark AS Remark, d.dn_ref, d.line_type"
                         " FROM trip_detail d WHERE d.trip_no = ?1 AND (?2 IS NULL OR d.line_type = ?2)"
                         " ORDER BY d.line_type, LENGTH(d.line_no), d.line_no",
                         {key(args, 0), key(args, 2).isEmpty() ? QVariant() : QVariant(key(args, 2).toUpper())}));
}

// trip_detail_charter_update (user, trip, "PAX" or "GOODS", line, description, vehicle,
// quantity, dimension, weight, driver, remark, DN reference): a passenger line names a
// registered passenger (his name when no description is given) within the vessel's
// passenger maximum; a goods line without a number takes the next one.
void trip_detail_charter_update(Context& ctx, const Args& args)
{
    const QString trip = key(args, 1);
    const QString type = key(args, 2).toUpper();
    // Upper-cased because for a passenger line this is the passenger's number, and
    // passenger_master_update stores those in upper case.
    QString line = key(args, 3).toUpper();
    if (trip.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify / update trip number"));
    if (type != u"PAX" && type != u"GOODS")
        return ctx.answerStatus(-1, QStringLiteral("The line type must be PAX or GOODS."));
    // Locks the trip before anything is counted. Both the passenger maximum and the next goods
    // number rest on counts that must not change until the line is written.
    const QString status = lockedTripStatus(ctx, trip);
    if (status.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Trip %1 not found.").arg(trip));
    if (status == kClosed || status == kCancelled)
        return ctx.answerStatus(-1, QStringLiteral("Trip %1 is %2.").arg(trip, status.toLower()));
    QVariant description = keyOrNull(args, 4);
    // Tells an amendment from a new line, which matters for the passenger maximum below. The type
    // is part of the test because passenger and goods lines are numbered independently.
    const bool exists = anyRow(ctx, "SELECT 1 FROM trip_detail WHERE trip_no = ?1 AND line_type = ?2 AND line_no = ?3",
                               {trip, type, line});
    if (type == u"PAX") {
        if (line.isEmpty())
            return ctx.answerStatus(-1, QStringLiteral("Please specify the passenger number."));
        // The passenger's row stays locked until the call ends, so that no delete takes him
        // away while he is put on the trip.
        const QVariant name =
            ctx.scalar("SELECT passenger_name FROM passenger WHERE passenger_no = ?1" + ctx.forUpdate(), {line});
        if (name.isNull())
            return ctx.answerStatus(-1, QStringLiteral("Passenger %1 not found.").arg(line));
        // A copy of the name goes on the line, so a later change to the passenger's record leaves
        // this trip's text as it was.
        if (description.isNull())
            description = name;
        // Only a passenger new to the trip is counted against the maximum; otherwise the remark of
        // someone already aboard could not be amended on a full vessel.
        if (!exists) {
            // The maximum comes from load_unit of the trip's vessel. No matching asset, or a null
            // value in it, reads as 0.
            const qint64 most = ctx.scalar("SELECT a.load_unit FROM asset a JOIN trip_master t ON t.vessel = a.asset_id"
                                           " WHERE t.trip_no = ?1 AND a.asset_type = 'VESSEL'",
                                           {trip})
                                    .toLongLong();
            const qint64 aboard =
                ctx.scalar("SELECT COUNT(*) FROM trip_detail WHERE trip_no = ?1 AND line_type = 'PAX'", {trip}).toLongLong();
            // Here 0 means that no maximum is known and the line is let through. With a maximum of
            // 3, the third passenger finds 2 aboard and passes, and the fourth finds 3 and is
            // refused.
            if (most > 0 && aboard >= most)
                return ctx.answerStatus(-1, QStringLiteral("The vessel carries at most %1 passengers.").arg(most));
        }
    } else {
        // Goods have no register to take a name from, so the description must come from the
        // caller.
        if (description.isNull())
            return ctx.answerStatus(-1, QStringLiteral("Please specify the description."));
        if (line.isEmpty()) {
            // The trip's row is locked above, so two workstations never draw one number.
            qint64 next = ctx.scalar("SELECT COUNT(*) FROM trip_detail WHERE trip_no = ?1 AND line_type = 'GOODS'", {trip})
                              .toLongLong();
            do
                line = QString::number(++next);
            while (anyRow(ctx, "SELECT 1 FROM trip_detail WHERE trip_no = ?1 AND line_type = 'GOODS' AND line_no = ?2",
                          {trip, line}));
        }
    }
    Columns values{{QStringLiteral("trip_no"), trip}, {QStringLiteral("line_type"), type}, {QStringLiteral("line_no"), line},
                   {QStringLiteral("item_description"), description}};
    // Pairs each free-text column with its argument position, counted from 0. For a passenger line
    // qty, dimension and weight carry the designation, client and site of work, which is why they
    // are handled as text and not as numbers.
    static const std::pair<const char*, int> kTexts[] = {{"vehicle", 5}, {"qty", 6},    {"dimension", 7}, {"weight", 8},
                                                         {"driver", 9},  {"remark", 10}, {"dn_ref", 11}};
    for (const auto& [column, position] : kTexts)
        values.append({QString::fromLatin1(column), keyOrNull(args, position)});
    values.append({QStringLiteral("maker"), makerOf(ctx, args, 0)});
    values.append({QStringLiteral("last_update"), ctx.now()});
    // The key is trip, type and line together, so saving a number again amends that line, while a
    // passenger line and a goods line may bear the same number. trip_detail_delete has to allow
    // for that.
    ctx.upsert(QStringLiteral("trip_detail"),
               {QStringLiteral("trip_no"), QStringLiteral("line_type"), QStringLiteral("line_no")}, values);
    ctx.answerStatus(0, QStringLiteral("Line %1 of trip %2 saved.").arg(line, trip));
}

// trip_detail_delete (user, trip, line): deletes the line of that number, only when the
// number names one line of the trip.
void trip_detail_delete(Context& ctx, const Args& args)
{
    const QString trip = key(args, 1);
    const QString line = key(args, 2);
    const QString status = trip.isEmpty() ? QString() : lockedTripStatus(ctx, trip);
    if (status.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify / update trip number"));
    if (status == kClosed || status == kCancelled)
        return ctx.answerStatus(-1, QStringLiteral("Trip %1 is %2.").arg(trip, status.toLower()));
    // Counted over all line types, because the caller gives no type. Under the trip's lock the
    // answer still holds when the delete runs.
    const qint64 lines =
        ctx.scalar("SELECT COUNT(*) FROM trip_detail WHERE trip_no = ?1 AND line_no = ?2", {trip, line}).toLongLong();
    if (line.isEmpty() || lines == 0)
        return ctx.answerStatus(-1, QStringLiteral("Line %1 not found on trip %2.").arg(line, trip));
    // A passenger line "1" and a goods line "1" on one trip give a count of 2. Deleting by number
    // alone would take both, so neither is touched.
    if (lines > 1)
        return ctx.answerStatus(-1, QStringLiteral("Line %1 names more than one line of trip %2.").arg(line, trip),
                                QStringLiteral("Change one line's number, then delete."));
    // Needs no line type, since the number is known by now to belong to exactly one line.
    ctx.exec("DELETE FROM trip_detail WHERE trip_no = ?1 AND line_no = ?2", {trip, line});
    ctx.answerStatus(0, QStringLiteral("Line %1 of trip %2 deleted.").arg(line, trip));
}

// trip_vessel_voyage_next (vessel): the vessel's last voyage + 1 (1 for its first trip).
void trip_vessel_voyage_next(Context& ctx, const Args& args)
{
    const QString vessel = key(args, 0);
    if (vessel.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify vessel name"), QString(), {{"voyage", QVariant()}});
    // With no trips the maximum is null and reads as 0, which makes the first voyage 1. Cancelled
    // trips are left out, so the number of a cancelled last voyage is proposed again. With the
    // demo's voyages 12 and 13 the answer is 14.
    const qint64 last =
        ctx.scalar("SELECT MAX(voyage) FROM trip_master WHERE vessel = ?1 AND status <> 'CANCELLED'", {vessel}).toLongLong();
    // This is a proposal and reserves nothing; the voyage stored is the one the caller later
    // passes to trip_master_update.
    ctx.answerStatus(0, QString(), QString(), {{"voyage", last + 1}});
}

// trip_detail_update (user, trip, movement type, "ADD" or "DEL", passenger, NULL): puts a
// registered, active and valid passenger on an open trip of that movement type within the
// vessel's capacity, or takes him off. The trip's row is locked first, so two
// workstations scanning at once never pass the capacity together.
void trip_detail_update(Context& ctx, const Args& args)
{
    const QString trip = key(args, 1);
    const QString movement = key(args, 2).toUpper();
    const QString action = key(args, 3).toUpper();
    // Upper-cased to match the stored passenger numbers, so a number typed in small letters still
    // finds its passenger.
    const QString passenger = key(args, 4).toUpper();
    if (trip.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify / update trip number"));
    if (action != u"ADD" && action != u"DEL")
        return ctx.answerStatus(-1, QStringLiteral("The passenger action must be ADD or DEL."));
    const QString status = lockedTripStatus(ctx, trip);
    if (status.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Trip %1 not found.").arg(trip));
    if (status == kClosed || status == kCancelled)
        return ctx.answerStatus(-1, QStringLiteral("Trip %1 is %2.").arg(trip, status.toLower()));
    // Read after the row is locked, so type and status belong to the same state of the trip. A
    // blank movement type skips the comparison; one that is given must match exactly.
    const QString stored = ctx.scalar("SELECT movement_type FROM trip_master WHERE trip_no = ?1", {trip}).toString();
    if (!movement.isEmpty() && stored != movement)
        return ctx.answerStatus(-1, QStringLiteral("Trip %1 is a %2 trip.").arg(trip, stored));
    if (passenger.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the passenger number."));
    // Looked up once and used both ways: DEL needs the passenger aboard, ADD needs him absent.
    const bool aboard = anyRow(ctx, "SELECT 1 FROM trip_detail WHERE trip_no = ?1 AND line_type = 'PAX' AND line_no = ?2",
                               {trip, passenger});
    // Taking off comes before the passenger's record is read, so someone who has since become
    // inactive or whose validity has run out can still be removed from the trip.
    if (action == u"DEL") {
        if (!aboard)
            return ctx.answerStatus(-1, QStringLiteral("Passenger %1 is not on trip %2.").arg(passenger, trip));
        ctx.exec("DELETE FROM trip_detail WHERE trip_no = ?1 AND line_type = 'PAX' AND line_no = ?2", {trip, passenger});
        return ctx.answerStatus(0, QStringLiteral("Passenger %1 taken off trip %2.").arg(passenger, trip));
    }
    // The passenger's row is locked after the trip's. passenger_master_delete locks the same row
    // before it looks for open trips, so either the delete finishes first and he is not found
    // here, or it waits and then sees the line this call writes. The order of the selected columns
    // matters, as they are read by position below.
    const platform::ResultTable found = ctx.query("SELECT passenger_name, status, valid_till, client, place_of_work, job_title"
                                 " FROM passenger WHERE passenger_no = ?1" + ctx.forUpdate(),
                                 {passenger}, kPassengerDates);
    if (found.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Passenger %1 not found.").arg(passenger));
    const QVariantList& p = found.rows.first();
    // INACTIVE and BLOCKED, the other two states passenger_master_update accepts, are both turned
    // away here.
    if (p.value(1).toString() != u"ACTIVE")
        return ctx.answerStatus(-1, QStringLiteral("Passenger %1 is not active.").arg(passenger));
    const QVariant valid = p.value(2);
    // The last day itself still counts: a passenger valid till the 31st boards on the 31st and is
    // refused on the 1st. A passenger without a validity date has no limit.
    if (!valid.isNull() && valid.toDate().isValid() && valid.toDate() < ctx.now().date())
        return ctx.answerStatus(-1, QStringLiteral("Passenger %1 is valid only till %2.")
                                        .arg(passenger, valid.toDate().toString(QStringLiteral("yyyy-MM-dd"))));
    // Comes after the checks on the passenger himself, so a second scan of someone whose validity
    // has ended reports the validity and not the duplicate.
    if (aboard)
        return ctx.answerStatus(-1, QStringLiteral("Passenger %1 is on trip %2 already.").arg(passenger, trip));
    // Read from the trip's own vessel at each scan, so a change of vessel or of its load_unit
    // applies from the next passenger on.
    const qint64 most = ctx.scalar("SELECT a.load_unit FROM asset a JOIN trip_master t ON t.vessel = a.asset_id"
                                   " WHERE t.trip_no = ?1 AND a.asset_type = 'VESSEL'",
                                   {trip})
                            .toLongLong();
    const qint64 count =
        ctx.scalar("SELECT COUNT(*) FROM trip_detail WHERE trip_no = ?1 AND line_type = 'PAX'", {trip}).toLongLong();
    // The count is taken before the insert, hence "at least" and not "more than": on the demo
    // launch with a maximum of 3, three aboard already refuses the fourth. A trip whose vessel
    // shows no maximum reads as 0 and takes nobody through this procedure.
    if (count >= most)
        return ctx.answerStatus(-1, QStringLiteral("PAX capacity reached"), QStringLiteral("The vessel carries at most %1 passengers.").arg(most));
    // A plain insert is enough, as the line was found absent under the trip's lock. The values
    // come by position from the passenger query: 0 the name, 5 the job title, 3 the client and 4
    // the site of work, placed in the columns trip_detail_get reads back for passengers.
    ctx.insert(QStringLiteral("trip_detail"), {{QStringLiteral("trip_no"), trip},
                                               {QStringLiteral("line_type"), QStringLiteral("PAX")},
                                               {QStringLiteral("line_no"), passenger},
                                               {QStringLiteral("item_description"), p.value(0)},
                                               {QStringLiteral("qty"), p.value(5)},
                                               {QStringLiteral("dimension"), p.value(3)},
                                               {QStringLiteral("weight"), p.value(4)},
                                               {QStringLiteral("maker"), makerOf(ctx, args, 0)},
                                               {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Passenger %1 put on trip %2.").arg(passenger, trip));
}

// ---- vessel loading ----------------------------------------------------------------------

// The trip's status and movement type, its row locked until the call ends; a refusal
// answered (and an empty status given back) unless it is an open scheduled trip.
QString openScheduledTrip(Context& ctx, const QString& trip)
{
    // The refusal is answered in here, so a caller that gets an empty text must simply return;
    // answering again would give the call two answers.
    if (trip.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify / update trip number"));
        return QString();
    }
    // Status and movement type come from one locked read, which spares the second query that
    // trip_detail_update makes for the type.
    const platform::ResultTable found =
        ctx.query("SELECT status, movement_type FROM trip_master WHERE trip_no = ?1" + ctx.forUpdate(), {trip});
    if (found.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Trip %1 not found.").arg(trip));
        return QString();
    }
    const QString status = found.rows.first().value(0).toString();
    const QString movement = found.rows.first().value(1).toString();
    if (status == kClosed || status == kCancelled) {
        ctx.answerStatus(-1, QStringLiteral("Trip %1 is %2.").arg(trip, status.toLower()));
        return QString();
    }
    // Pallets belong on SCHEDULED trips alone; a chartered trip lists its cargo as GOODS lines,
    // which do not touch stock.
    if (movement != kScheduled) {
        ctx.answerStatus(-1, QStringLiteral("Trip %1 is a %2 trip.").arg(trip, movement));
        return QString();
    }
    return status;
}

// The pallet's stock lines, locked until the call ends, so that two workstations never
// load one pallet onto two trips nor despatch it twice.
QList<stocklines::StockLine> lockedPalletLines(Context& ctx, const QString& pallet)
{
    // The whole pallet is locked before any line is read in full. The fixed order by stock_id
    // makes two calls on one pallet take its rows in the same sequence, so the second waits for
    // the first instead of each holding rows the other needs.
    const platform::ResultTable ids =
        ctx.query("SELECT stock_id FROM stock WHERE pallet = ?1 ORDER BY stock_id" + ctx.forUpdate(), {pallet});
    QList<stocklines::StockLine> lines;
    // An id for which no line can be read is passed over. An unknown pallet therefore ends as an
    // empty list, which palletRefusal reports as not in stock.
    for (const QVariantList& row : ids.rows)
        if (std::optional<stocklines::StockLine> line = stocklines::readLine(ctx, row.value(0).toLongLong()))
            lines.append(*line);
    return lines;
}

// Why the pallet cannot leave on a vessel; empty when it can: it must be in stock, not
// reserved for an order and available.
QString palletRefusal(const QString& pallet, const QList<stocklines::StockLine>& lines)
{
    // Summed over the pallet, because it may hold several stock lines and an emptied one among
    // them must not block the rest: lines of 0 and 40 give 40, and the pallet may leave.
    double qty = 0;
    for (const stocklines::StockLine& line : lines) {
        // One reserved line is enough to hold back the whole pallet, since it is loaded as a unit.
        if (line.reserved > 0)
            return QStringLiteral("Pallet %1 is reserved for an order.").arg(pallet);
        const QString status = line.values.value(QStringLiteral("stock_status")).toString();
        // A line with no stock status counts as available.
        if (!status.isEmpty() && status != u"AVAILABLE")
            return QStringLiteral("Pallet %1 is not available (%2).").arg(pallet, status);
        qty += line.qty;
    }
    // An empty list leaves the sum at 0 and is refused. So an empty answer also promises the
    // caller that the list has at least one line, which trip_detail_scheduled_update relies on.
    return qty > 0 ? QString() : QStringLiteral("Pallet %1 is not in stock.").arg(pallet);
}

// Writes a quantity or measure with at most three decimals and no idle zeros: 12.5 goes through
// "12.500" to "12.5".
QString measure(double value)
{
    QString text = QString::number(value, 'f', 3);
    // The test for a point protects whole numbers. "100.000" loses its three zeros and then the
    // point, and the loop stops at "100" instead of eating on down to "1".
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text;
}

// trip_detail_scheduled_update (user, trip, pallet as scanned, ">" or "<"): ">" loads a
// pallet in stock (the text matched as the stock table stores pallets, suffix and all)
// onto an open scheduled trip, when no other open trip carries it; "<" unloads a pallet
// the trip carries and has not despatched. The trip's row is locked first, then the
// pallet's stock lines.
void trip_detail_scheduled_update(Context& ctx, const Args& args)
{
    const QString trip = key(args, 1);
    const QString scanned = key(args, 2);
    const QString direction = key(args, 3);
    if (direction != u">" && direction != u"<")
        return ctx.answerStatus(-1, QStringLiteral("The direction must be > (load) or < (unload)."));
    // Locks the trip's row and has already answered if the trip will not do. The pallet's stock
    // lines are locked later, the same order trip_scheduled_process uses, so the two cannot wait
    // on each other in a circle over one trip.
    if (openScheduledTrip(ctx, trip).isEmpty())
        return;
    if (scanned.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please scan the pallet number."));
    // Looked up for both directions, with the state of the line, because unloading depends on it.
    const platform::ResultTable onTrip =
        ctx.query("SELECT line_no, line_status FROM trip_detail WHERE trip_no = ?1 AND line_type = 'SCHEDULED'"
                  " AND line_no = ?2",
                  {trip, scanned});
    // Unloading touches only the trip's line. Loading took nothing out of stock, so there is
    // nothing to put back.
    if (direction == u"<") {
        if (onTrip.rows.isEmpty())
            return ctx.answerStatus(-1, QStringLiteral("Pallet %1 is not on trip %2.").arg(scanned, trip));
        const QString pallet = onTrip.rows.first().value(0).toString();
        // Can arise on a trip that was processed, which closes it, and then re-opened: its old
        // lines are still DESPATCHED and their stock has gone, so removing the line would lose the
        // record of it.
        if (onTrip.rows.first().value(1).toString() == kDespatched)
            return ctx.answerStatus(-1, QStringLiteral("Pallet %1 has been despatched.").arg(pallet));
        ctx.exec("DELETE FROM trip_detail WHERE trip_no = ?1 AND line_type = 'SCHEDULED' AND line_no = ?2", {trip, pallet});
        return ctx.answerStatus(0, QStringLiteral("Pallet %1 unloaded from trip %2.").arg(pallet, trip));
    }
    if (!onTrip.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Pallet %1 is on trip %2 already.").arg(scanned, trip));
    // From here no other call can load or despatch this pallet until this one ends, which makes
    // the search for another trip below reliable: a second workstation waits here and then finds
    // the line written by the first.
    const QList<stocklines::StockLine> lines = lockedPalletLines(ctx, scanned);
    const QString refusal = palletRefusal(scanned, lines);
    if (!refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    // The list cannot be empty at this point, as palletRefusal accepts only a quantity above 0.
    // The number is taken from the stock table, so the trip line carries the stored spelling.
    const QString pallet = lines.first().pallet;
    // Only a LOADED line on a trip still open stands in the way. A line already DESPATCHED, or one
    // left behind on a cancelled trip, does not keep the pallet from being loaded again once it is
    // in stock.
    const QVariant other = ctx.scalar("SELECT d.trip_no FROM trip_detail d JOIN trip_master t ON t.trip_no = d.trip_no"
                                      " WHERE d.line_type = 'SCHEDULED' AND d.line_no = ?1 AND d.trip_no <> ?2"
                                      " AND d.line_status = 'LOADED' AND t.status NOT IN ('CLOSED', 'CANCELLED')",
                                      {pallet, trip});
    if (!other.isNull())
        return ctx.answerStatus(-1, QStringLiteral("Pallet %1 is on trip %2.").arg(pallet, other.toString()),
                                QStringLiteral("Unload it from that trip first."));
    // The pallet's measures as they leave: its products' volume (cubic metres) and weight
    // (kilograms) times the quantities, its clients and items.
    const platform::ResultTable sums =
        ctx.query("SELECT s.client, s.item, s.qty * COALESCE(p.volume, 0), s.qty * COALESCE(p.weight, 0), s.qty"
                  " FROM stock s LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
                  " WHERE s.pallet = ?1 ORDER BY s.stock_id",
                  {pallet});
    double volume = 0;
    double weight = 0;
    double qty = 0;
    QStringList clients;
    QStringList items;
    // Clients and items are each listed once, in the order of the stock ids, however many lines of
    // the pallet repeat them.
    for (const QVariantList& row : sums.rows) {
        if (!clients.contains(row.value(0).toString()))
            clients.append(row.value(0).toString());
        if (!items.contains(row.value(1).toString()))
            items.append(row.value(1).toString());
        volume += row.value(2).toDouble();
        weight += row.value(3).toDouble();
        qty += row.value(4).toDouble();
    }
    // The measures are fixed as text at loading time, so later changes to products or stock do not
    // alter the line. The item list is cut at 200 characters. The state starts as LOADED, the
    // value that both the search for other trips and the despatch look for.
    ctx.insert(QStringLiteral("trip_detail"), {{QStringLiteral("trip_no"), trip},
                                               {QStringLiteral("line_type"), kScheduled},
                                               {QStringLiteral("line_no"), pallet},
                                               {QStringLiteral("item_description"), items.join(QStringLiteral(", ")).left(200)},
                                               {QStringLiteral("qty"), measure(qty)},
                                               // Products without measures give none, not 0.
                                               {QStringLiteral("dimension"), volume > 0 ? QVariant(measure(volume) + QStringLiteral(" m3")) : QVariant()},
                                               {QStringLiteral("weight"), weight > 0 ? QVariant(measure(weight)) : QVariant()},
                                               {QStringLiteral("client"), clients.join(QStringLiteral(", "))},
                                               {QStringLiteral("line_status"), kLoaded},
                                               {QStringLiteral("maker"), makerOf(ctx, args, 0)},
                                               {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Pallet %1 loaded on trip %2.").arg(pallet, trip));
}

// trip_scheduled_process (user, trip): the loading done. Every pallet loaded leaves stock
// (each stock line through the stock routines, with its history row "DESPATCH" under the
// trip's number), its line turns "DESPATCHED" and the trip "CLOSED". A pallet no longer
// in stock, reserved or held stops the whole process before anything changes.
void trip_scheduled_process(Context& ctx, const Args& args)
{
    const QString trip = key(args, 1);
    // Holds the trip's row for the whole process, so no pallet can be loaded onto it or taken off
    // while its lines are worked through.
    if (openScheduledTrip(ctx, trip).isEmpty())
        return;
    const QString maker = makerOf(ctx, args, 0);
    // Restricted to LOADED lines, so on a trip re-opened after an earlier process the pallets
    // despatched then are not taken out of stock a second time. The order by line number also
    // gives two processes the same sequence for locking pallets.
    const platform::ResultTable loaded =
        ctx.query("SELECT line_no FROM trip_detail WHERE trip_no = ?1 AND line_type = 'SCHEDULED' AND line_status = 'LOADED'"
                  " ORDER BY line_no",
                  {trip});
    // Holds the lines of the pallets between the two passes: this loop locks and checks, the one
    // further down moves stock. Keeping them apart is what lets a refusal at the last pallet leave
    // the first ones untouched, so no write may be moved up into this loop.
    QList<QList<stocklines::StockLine>> pallets;
    for (const QVariantList& row : loaded.rows) {
        const QString pallet = row.value(0).toString();
        pallets.append(lockedPalletLines(ctx, pallet));
        // Checked again although loading did so, because loading reserves nothing: the stock may
        // have been moved, reserved or held since.
        const QString refusal = palletRefusal(pallet, pallets.last());
        if (!refusal.isEmpty())
            return ctx.answerStatus(-1, refusal, QStringLiteral("Unload it with < before processing."));
    }
    // One description shared by all the stock lines of this despatch, so their history can be
    // found together under the trip number.
    const stocklines::Movement movement{QStringLiteral("DESPATCH"), QStringLiteral("VESSEL"), trip, maker, QString(),
                                        QStringLiteral("Vessel loading")};
    // Runs on across the pallets and does not restart with each one: a pallet of two lines and a
    // pallet of one give 1, 2 and 3.
    int seq = 0;
    for (const QList<stocklines::StockLine>& lines : pallets)
        for (const stocklines::StockLine& line : lines) {
            // A line with quantity 0 has nothing to take out, so it uses no sequence number and
            // goes through the storing routine with 0 instead. Such a line can occur because
            // palletRefusal looks at the sum of the pallet.
            if (line.qty != 0)
                stocklines::stockOut(ctx, movement, ++seq, line, line.qty);
            else
                stocklines::storeQuantity(ctx, line, 0, maker);
        }
    // The same condition as the query that chose the pallets, under the same lock on the trip, so
    // exactly the lines processed above are turned.
    ctx.exec("UPDATE trip_detail SET line_status = ?2, maker = ?3, last_update = ?4"
             " WHERE trip_no = ?1 AND line_type = 'SCHEDULED' AND line_status = 'LOADED'",
             {trip, kDespatched, maker, ctx.now()});
    // Closing comes last, after the stock has moved. A trip with nothing loaded goes through both
    // loops without effect and is closed too, with a count of 0 in the answer.
    ctx.exec("UPDATE trip_master SET status = ?2, maker = ?3, last_update = ?4 WHERE trip_no = ?1",
             {trip, kClosed, maker, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Trip %1 closed.").arg(trip),
                     QStringLiteral("%1 pallet(s) despatched.").arg(loaded.rows.size()));
}

// "PSGR_TRIP" look-up: 1 the trip number typed, 2 the movement type; the trips of that
// movement type, newest first.
void popupPassengerTrip(Context& ctx, const Args& args)
{
    // A null parameter switches off its own filter, so the list can be narrowed by number, by
    // type, by both or by neither. Sorting by number downwards puts the newest first because the
    // numbers are padded: TR000010 sorts above TR000009 as text.
    ctx.answer(capped(ctx.query("SELECT t.trip_no AS Trip, t.trip_date, t.vessel AS Vessel, t.client AS Client,"
                                " t.origin AS Origin, t.destination AS Destination, t.status AS Status"
                                " FROM trip_master t WHERE (?1 IS NULL OR t.trip_no LIKE ?1)"
                                " AND (?2 IS NULL OR t.movement_type = ?2) ORDER BY t.trip_no DESC",
                                {prefixPattern(args, 1), keyOrNull(args, 2)}, kTripDates)));
}

// ---- passengers ------------------------------------------------------------------------

const char* const kPassengerSelect =
    "SELECT p.passenger_no, p.passenger_name, p.status AS Status, p.address_id, p.address, p.country AS Country,"
    " p.date_of_birth, p.passport_no, p.work_permit, p.job_title, p.place_of_work, p.valid_till, p.remark AS Remark,"
    " p.client AS Client, c.client_name FROM passenger p LEFT JOIN client c ON c.client = p.client";

// passenger_master_get, two shapes:
// (client, NULL, index): the client's passengers by name, "All" every one, a letter
// those whose name begins with it (any case), a digit those whose name begins with it;
// (client, passenger, NULL): the passenger.
void passenger_master_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString passenger = key(args, 1);
    if (!passenger.isEmpty()) {
        // The constant ends before any WHERE, so each caller adds its own. It is wrapped in a
        // QByteArray because two plain character pointers cannot be joined with a plus sign. Both
        // client and number must match, so another client's passenger gives an empty table.
        ctx.answer(ctx.query(QByteArray(kPassengerSelect) + " WHERE p.client = ?1 AND p.passenger_no = ?2",
                             {client, passenger}, kPassengerDates));
        return;
    }
    const QString index = key(args, 2);
    // Null stands for no filter, both for "All" in any case and for a blank index. Otherwise only
    // the first character counts and is raised to upper case, as the query does with the name, so
    // index "a" finds names stored as "Ah..." or "ah...". A digit is unchanged by this.
    const QVariant initial = index.isEmpty() || index.compare(u"All", Qt::CaseInsensitive) == 0
                                 ? QVariant()
                                 : QVariant(index.left(1).toUpper());
    // The list holds just number and name; the full record is fetched by a second call in the
    // other shape. The number settles the order between passengers of the same name.
    ctx.answer(ctx.query("SELECT passenger_no, passenger_name FROM passenger"
                         " WHERE client = ?1 AND (?2 IS NULL OR UPPER(SUBSTR(passenger_name, 1, 1)) = ?2)"
                         " ORDER BY passenger_name, passenger_no",
                         {client, initial}));
}

// passenger_data_get (passenger): the passenger, whatever his client, with the client's
// name.
void passenger_data_get(Context& ctx, const Args& args)
{
    // Searches by number alone, which can match no more than one passenger because
    // passenger_master_update keeps numbers unique over all clients.
    ctx.answer(ctx.query(QByteArray(kPassengerSelect) + " WHERE p.passenger_no = ?1", {key(args, 0)}, kPassengerDates));
}

// passenger_master_update (client, passenger, status, name, address id N, address,
// country, passport, birth DATE, work permit, job title, site of work, valid till DATE,
// remark, user): a blank number registers a new passenger numbered from the client's
// code; any other amends that passenger of the client.
void passenger_master_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    QString number = key(args, 1).toUpper();
    const QString name = key(args, 3);
    QString status = key(args, 2).toUpper();
    const QVariant addressId = numberOrNull(ctx, args, 4, QStringLiteral("The address id"));
    const QVariant born = dateOrNull(ctx, args, 8, QStringLiteral("The date of birth"));
    const QVariant validTill = dateOrNull(ctx, args, 12, QStringLiteral("The validity date"));
    if (client.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the client."));
    // The client's row stays locked until the call ends, so two saves never draw one number.
    if (ctx.scalar("SELECT client FROM client WHERE client = ?1" + ctx.forUpdate(), {client}).isNull())
        return ctx.answerStatus(-1, QStringLiteral("Client %1 not found.").arg(client));
    if (name.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the passenger name."));
    // A blank status means ACTIVE for an amendment as well as for a new passenger, so a caller
    // that amends a BLOCKED passenger must send the status again to keep it.
    if (status.isEmpty())
        status = QStringLiteral("ACTIVE");
    if (status != u"ACTIVE" && status != u"INACTIVE" && status != u"BLOCKED")
        return ctx.answerStatus(-1, QStringLiteral("The status must be ACTIVE, INACTIVE or BLOCKED."));
    // A birth date of today passes; only a later one is refused.
    if (!born.isNull() && born.toDate() > ctx.now().date())
        return ctx.answerStatus(-1, QStringLiteral("The date of birth is after today."));
    // A number that is given must already belong to this client. This keeps a save from taking
    // over another client's passenger, and from registering someone under a number typed by hand.
    if (!number.isEmpty()) {
        const QVariant owner = ctx.scalar("SELECT client FROM passenger WHERE passenger_no = ?1", {number});
        if (owner.isNull() || owner.toString().compare(client, Qt::CaseInsensitive) != 0)
            return ctx.answerStatus(-1, QStringLiteral("Passenger %1 is not a passenger of %2.").arg(number, client),
                                    QStringLiteral("Leave the number blank for a new passenger."));
    }
    // Remembered now, because the number is filled in below and could no longer tell the two cases
    // apart at the end.
    const bool added = number.isEmpty();
    if (added) {
        const QString prefix = client.toUpper();
        // The count of the client's passengers gives the first candidate: with three under DEMO
        // the next is DEMO0004. After DEMO0002 is deleted the count is 2, DEMO0003 is found taken,
        // and the loop goes on to DEMO0004.
        qint64 next = ctx.scalar("SELECT COUNT(*) FROM passenger WHERE client = ?1", {client}).toLongLong();
        do
            number = prefix + QString::number(++next).rightJustified(4, u'0');
        while (anyRow(ctx, "SELECT 1 FROM passenger WHERE passenger_no = ?1", {number}));
    }
    Columns values{{QStringLiteral("passenger_no"), number},
                   {QStringLiteral("client"), client},
                   {QStringLiteral("passenger_name"), name},
                   {QStringLiteral("status"), status},
                   {QStringLiteral("address_id"), addressId.isNull() ? QVariant() : QVariant(qint64(addressId.toDouble()))},
                   {QStringLiteral("address"), keyOrNull(args, 5)},
                   {QStringLiteral("country"), keyOrNull(args, 6)},
                   {QStringLiteral("passport_no"), keyOrNull(args, 7)},
                   {QStringLiteral("date_of_birth"), born},
                   {QStringLiteral("work_permit"), keyOrNull(args, 9)},
                   {QStringLiteral("job_title"), keyOrNull(args, 10)},
                   {QStringLiteral("place_of_work"), keyOrNull(args, 11)},
                   {QStringLiteral("valid_till"), validTill},
                   {QStringLiteral("remark"), keyOrNull(args, 13)},
                   {QStringLiteral("maker"), makerOf(ctx, args, 14)},
                   {QStringLiteral("last_update"), ctx.now()}};
    // Writes all the columns listed, so an amendment must send the full record: an optional field
    // left blank is stored as null.
    ctx.upsert(QStringLiteral("passenger"), {QStringLiteral("passenger_no")}, values);
    ctx.answerStatus(0, added ? QStringLiteral("Passenger %1 registered.").arg(number)
                              : QStringLiteral("Passenger %1 saved.").arg(number),
                     QString(), {{"passenger_no", number}});
}

// passenger_master_delete (client, passenger, user): refused while an open trip carries
// the passenger.
void passenger_master_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString number = key(args, 1);
    if (number.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please choose a passenger."));
    // Locks the passenger before looking at trips. Both procedures that put a passenger on a trip
    // lock this row first, so no new line can appear between the search below and the delete.
    if (ctx.scalar("SELECT passenger_no FROM passenger WHERE client = ?1 AND passenger_no = ?2" + ctx.forUpdate(),
                   {client, number})
            .isNull())
        return ctx.answerStatus(-1, QStringLiteral("Passenger %1 is not a passenger of %2.").arg(number, client));
    // Lines on closed or cancelled trips do not prevent the delete. They stay in place and still
    // read well, because each holds its own copy of the name. If several open trips carry him, the
    // first by number is named.
    const QVariant trip = ctx.scalar("SELECT d.trip_no FROM trip_detail d JOIN trip_master t ON t.trip_no = d.trip_no"
                                     " WHERE d.line_type = 'PAX' AND d.line_no = ?1 AND t.status NOT IN ('CLOSED', 'CANCELLED')"
                                     " ORDER BY d.trip_no",
                                     {number});
    if (!trip.isNull())
        return ctx.answerStatus(-1, QStringLiteral("Passenger %1 is on trip %2.").arg(number, trip.toString()));
    // The client is part of the condition again, and a count of 0 removed rows is reported as a
    // refusal, not as a success.
    if (ctx.remove(QStringLiteral("passenger"), {QStringLiteral("client"), QStringLiteral("passenger_no")}, {client, number})
        == 0)
        return ctx.answerStatus(-1, QStringLiteral("Passenger %1 is not a passenger of %2.").arg(number, client));
    ctx.answerStatus(0, QStringLiteral("Passenger %1 deleted.").arg(number));
}

// The reports' data: the trip manifest (trip) and the client's passenger list (client).
void rpt_trip_manifest(Context& ctx, const Args& args)
{
    // The inner join to the lines means a trip without any gives an empty manifest, while the
    // outer join to client keeps trips that have no client. Passengers are sorted first by an
    // explicit rank, since by name GOODS would come before PAX. Length before text then puts line
    // "2" ahead of "10".
    ctx.answer(ctx.query("SELECT t.trip_no, t.trip_date, t.trip_time, t.vessel, t.voyage, t.origin, t.destination,"
                         " t.driver, t.client, c.client_name, t.status, d.line_type, d.line_no, d.item_description,"
                         " d.qty, d.dimension, d.weight, d.vehicle, d.dn_ref, d.remark"
                         " FROM trip_master t LEFT JOIN client c ON c.client = t.client"
                         " JOIN trip_detail d ON d.trip_no = t.trip_no WHERE t.trip_no = ?1"
                         " ORDER BY CASE WHEN d.line_type = 'PAX' THEN 0 ELSE 1 END, LENGTH(d.line_no), d.line_no",
                         {key(args, 0)}, {{QStringLiteral("trip_date"), ValueKind::Date}}));
}

// Lists passengers of every status, with the status as a column. The outer join keeps the
// passengers even where the client's own record is gone, with an empty client name.
void rpt_passenger_list(Context& ctx, const Args& args)
{
    ctx.answer(ctx.query("SELECT p.client, c.client_name, p.passenger_no, p.passenger_name, p.status, p.passport_no,"
                         " p.job_title, p.place_of_work, p.valid_till FROM passenger p"
                         " LEFT JOIN client c ON c.client = p.client WHERE p.client = ?1"
                         " ORDER BY p.passenger_name, p.passenger_no",
                         {key(args, 0)}, {{QStringLiteral("valid_till"), ValueKind::Date}}));
}

// Can run again on a database that already has the rows: the blocks of rows are either added only
// if their key is missing or guarded by a search of their own.
void demoTrips(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    addParameters(ctx, QStringLiteral("DRIVER"), {{"CAPT-LIM", "Captain Lim Boon Keng", ""}, {"CAPT-RAHMAN", "Captain Abdul Rahman", ""}});
    addParameters(ctx, QStringLiteral("TERMINAL"),
                  {{"PKL", "Port Klang Ferry Terminal", ""}, {"LGK", "Langkawi Jetty Point", ""}, {"SGP", "Tanah Merah Ferry Terminal", ""}});
    addParameters(ctx, QStringLiteral("TRIP_TYPE"), {{"RETURN", "Cargo returns with the vessel", ""}, {"DISCHARGE", "Cargo discharged at the destination", ""}});
    addParameters(ctx, QStringLiteral("TRIP_CHARGE"), {{"TRIP", "Per trip", ""}, {"DAY", "Per day", ""}, {"PAX", "Per passenger", ""}});
    addParameters(ctx, QStringLiteral("JOB_TITLE"), {{"ENGINEER", "Engineer", ""}, {"TECHNICIAN", "Technician", ""}, {"SUPERVISOR", "Supervisor", ""}});
    addParameters(ctx, QStringLiteral("PLACE_OF_WORK"), {{"PLATFORM-A", "Offshore platform A", ""}, {"RIG-2", "Drilling rig 2", ""}});
    // Validity is counted from the day of installation, six months on, so the demo passengers can
    // be scanned straight away. The numbers have the form passenger_master_update gives, so a
    // passenger registered next under DEMO becomes DEMO0004.
    addRowsIfMissing(ctx, QStringLiteral("passenger"), {"passenger_no"},
                     {"passenger_no", "client", "passenger_name", "status", "country", "passport_no", "date_of_birth",
                      "job_title", "place_of_work", "valid_till", "maker", "last_update"},
                     {{"DEMO0001", "DEMO", "Ahmad Faizal", "ACTIVE", "MY", "A12345678", QDate(1985, 4, 12), "ENGINEER",
                       "PLATFORM-A", today.addMonths(6), "SYSTEM", now},
                      {"DEMO0002", "DEMO", "Siti Hajar", "ACTIVE", "MY", "A23456789", QDate(1990, 9, 3), "TECHNICIAN",
                       "RIG-2", today.addMonths(6), "SYSTEM", now},
                      {"DEMO0003", "DEMO", "Kumar Rajan", "ACTIVE", "MY", "A34567890", QDate(1978, 1, 30), "SUPERVISOR",
                       "PLATFORM-A", today.addMonths(6), "SYSTEM", now}});
    // One test guards the counter, the header and the lines together, so the lines are never added
    // to a trip that was there before.
    if (!anyRow(ctx, "SELECT 1 FROM trip_master WHERE trip_no = 'TR000001'", {})) {
        // The trip below has a fixed number, so the counter starts at 1 to let the series continue
        // after it. The length 8 is the prefix "TR" with six digits. A counter that exists already
        // is left as it stands.
        ctx.exec("INSERT INTO last_number_counter (seq_group, doc_type, prefix, last_number, ref_length, remark)"
                 " VALUES ('DEFAULT', 'TRIP', 'TR', 1, 8, 'Vessel trips') ON CONFLICT (seq_group, doc_type, order_type) DO NOTHING");
        addRows(ctx, QStringLiteral("trip_master"),
                {"trip_no", "create_date", "trip_date", "trip_time", "origin", "destination", "vessel", "voyage", "remark",
                 "movement_type", "driver", "client", "contact_person", "phone", "trip_type2", "bill_unit", "status",
                 "maker", "last_update"},
                {{"TR000001", today, today, "08:00", "PKL", "LGK", "MV-SENTOSA", 12, "Crew change", "CHARTERED",
                  "CAPT-LIM", "DEMO", "Demo Contact", "+60 3 5555 0101", "RETURN", "TRIP", "OPEN", "SYSTEM", now}});
        // Uses the columns as the procedures do: for the passenger line qty, dimension and weight
        // hold designation, client and site of work, and for the goods line they hold real
        // measures.
        addRows(ctx, QStringLiteral("trip_detail"),
                {"trip_no", "line_type", "line_no", "item_description", "qty", "dimension", "weight", "maker", "last_update"},
                {{"TR000001", "PAX", "DEMO0001", "Ahmad Faizal", "ENGINEER", "DEMO", "PLATFORM-A", "SYSTEM", now},
                 {"TR000001", "GOODS", "1", "Welding set", "2", "1.2 x 0.8 x 0.9 m", "180", "SYSTEM", now}});
    }
    // The movement screens: scan errors spoken, a launch that DEMO's three passengers fill.
    addRowsIfMissing(ctx, QStringLiteral("system_config"), {QStringLiteral("cfg_code")},
                     {QStringLiteral("cfg_code"), QStringLiteral("cfg_description"), QStringLiteral("cfg_value"),
                      QStringLiteral("changed_by"), QStringLiteral("changed_at")},
                     {{"TEXT2SPEECH_PCS", "Speak passenger scan errors", "Y", "SYSTEM", now}});
    // The load_unit of 3 is the passenger maximum trip_detail_update reads, so the three demo
    // passengers fill this vessel and one more meets the capacity refusal.
    addRowsIfMissing(ctx, QStringLiteral("asset"), {"company", "asset_id"},
                     {"company", "asset_id", "asset_descr", "asset_group", "asset_type", "asset_class", "status",
                      "load_unit", "maker", "last_update"},
                     {{"TORVEKA", "MV-PUTERI", "MV Puteri (launch)", "VESSELS", "VESSEL", "MOBILE", "ACTIVE", 3, "SYSTEM", now}});
    // Vessel loading: a scheduled trip of MV-SENTOSA, open, nothing loaded yet (the stock
    // demo's pallets of DEMO at WH01 are there to load).
    if (!anyRow(ctx, "SELECT 1 FROM trip_master WHERE movement_type = 'SCHEDULED'", {})) {
        const QString scheduled = nextSeriesNumber(ctx, QStringLiteral("TRIP"), QStringLiteral("TR"), 6,
                                                   QStringLiteral("Vessel trips"),
                                                   "SELECT 1 FROM trip_master WHERE trip_no = ?1", QStringLiteral("SYSTEM"));
        addRows(ctx, QStringLiteral("trip_master"),
                {"trip_no", "create_date", "trip_date", "trip_time", "origin", "destination", "vessel", "voyage", "remark",
                 "movement_type", "driver", "trip_type2", "status", "maker", "last_update"},
                {{scheduled, today, today, "14:00", "PKL", "LGK", "MV-SENTOSA", 13, "Scheduled cargo run", "SCHEDULED",
                  "CAPT-RAHMAN", "SCHEDULED", "OPEN", "SYSTEM", now}});
    }
    // The five headings stand in the order of the first five columns trip_detail_get selects for a
    // scheduled trip; keep the two in step.
    addGridLayout(ctx, QStringLiteral("NBDESPATCH"),
                  {{"Pallet", 13, "L"}, {"Dimension", 12, "L"}, {"Weight (Kg)", 11, "R"}, {"Client", 10, "L"},
                   {"Status", 11, "C"}});
    addGridLayout(ctx, QStringLiteral("PSGR_MOVE"),
                  {{"Passenger", 12, "L"}, {"Name", 24, "L"}, {"Site of Work", 14, "L"}, {"Client", 10, "L"}});
    addGridLayout(ctx, QStringLiteral("PSGR_REGISTRY"), {{"Passenger", 12, "L"}, {"Name", 24, "L"}});
    // Designation, Company and Site of Work show what the passenger lines keep in qty, dimension
    // and weight.
    addGridLayout(ctx, QStringLiteral("PSGRCHARTERPAX"),
                  {{"PAX Number", 11, "L"}, {"Name", 18, "L"}, {"Designation", 12, "L"}, {"Company", 10, "L"},
                   {"Site of Work", 12, "L"}, {"Vehicle", 9, "L"}, {"Driver", 9, "L"}, {"Remarks", 13, "L"},
                   {"PAN Reference", 13, "L"}});
    addGridLayout(ctx, QStringLiteral("PSGRCHARTERGOODS"),
                  {{"Cargo Number", 13, "L"}, {"Tools / Equipment", 17, "L"}, {"Quantity", 9, "R"}, {"Dimensions", 16, "L"},
                   {"Weight (Kg)", 10, "R"}, {"Vehicle", 9, "L"}, {"Driver", 9, "L"}, {"Remarks", 13, "L"},
                   {"CAN Reference", 13, "L"}});
    // Same seven columns, in the same order, as the query of popupPassengerTrip.
    addGridLayout(ctx, QStringLiteral("PSGR_TRIP"),
                  {{"Trip", 10, "L"}, {"Date", 11, "C"}, {"Vessel", 12, "L"}, {"Client", 8, "L"}, {"From", 6, "L"},
                   {"To", 6, "L"}, {"Status", 9, "C"}});
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - PCS TRIP MANIFEST", "SYSTEM REPORTS", "PASSENGERS", "Trip Manifest.rpt",
                       "The passengers and goods of a vessel trip.", "SYSTEM", "SYSTEM", now},
                      {"SYSRPT - PASSENGER_LIST", "SYSTEM REPORTS", "PASSENGERS", "Passenger List.rpt",
                       "The passengers of a client.", "SYSTEM", "SYSTEM", now}});
}

} // namespace

// Ties each procedure name to its function, its access and the check on who calls. Procedures that
// only select are registered for reading by any signed-on user; those that write name the argument
// that holds the acting user.
void registerTrips()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("trip_master_get"), trip_master_get, read, signedOn());
    // The position given to actor counts from 1, whereas the functions count arguments from 0:
    // here 1 is the argument the function reads at 0. If a procedure's arguments are rearranged,
    // both places have to change.
    registerProcedure(QStringLiteral("trip_master_update"), trip_master_update, Access::Write, actor(1));
    // The user is the second argument here, after the trip, which the function reads at position
    // 1.
    registerProcedure(QStringLiteral("trip_status_update"), trip_status_update, Access::Write, actor(2));
    registerProcedure(QStringLiteral("trip_master_cancel"), trip_master_cancel, Access::Write, actor(1));
    registerProcedure(QStringLiteral("trip_detail_get"), trip_detail_get, read, signedOn());
    registerProcedure(QStringLiteral("trip_detail_charter_update"), trip_detail_charter_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("trip_detail_delete"), trip_detail_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("trip_vessel_voyage_next"), trip_vessel_voyage_next, read, signedOn());
    registerProcedure(QStringLiteral("trip_detail_update"), trip_detail_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("trip_detail_scheduled_update"), trip_detail_scheduled_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("trip_scheduled_process"), trip_scheduled_process, Access::Write, actor(1));
    registerProcedure(QStringLiteral("passenger_master_get"), passenger_master_get, read, signedOn());
    registerProcedure(QStringLiteral("passenger_data_get"), passenger_data_get, read, signedOn());
    // The user comes last of fifteen arguments, read at position 14 in the function.
    registerProcedure(QStringLiteral("passenger_master_update"), passenger_master_update, Access::Write, actor(15));
    registerProcedure(QStringLiteral("passenger_master_delete"), passenger_master_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("rpt_trip_manifest"), rpt_trip_manifest, read, signedOn());
    registerProcedure(QStringLiteral("rpt_passenger_list"), rpt_passenger_list, read, signedOn());
    registerPopupHelpKind(QStringLiteral("PSGR_TRIP"), popupPassengerTrip);
    // Makes demoTrips one step of the installation; it relies on tables such as asset,
    // system_config and last_number_counter, which are not this step's own.
    registerInitStep(QStringLiteral("vessel trips"), demoTrips);
}

} // namespace server::procedures
