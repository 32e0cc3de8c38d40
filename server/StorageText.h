#pragma once
// Values as text between the engines and our code: what a bound value is sent as, and
// the stored forms of dates and times read back. Shared by both engines so that a value
// reads alike on either.

#include "platform/Database.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <memory>

namespace server {

// A bound value as text: dates as yyyy-MM-dd, dates with times as yyyy-MM-dd HH:mm:ss
// (.zzz with milliseconds), times as HH:mm:ss, numbers in the C locale, true/false as
// 1/0, texts in UTF-8.
QByteArray boundText(const QVariant& value);
// The same into `out`, whose memory is used again: a text of plain ASCII (most keys and
// codes) costs no allocation once the buffer is large enough.
void boundTextInto(const QVariant& value, QByteArray* out);
// Throws StorageError when a text to be bound holds a NUL character: SQLite would keep it
// and PostgreSQL cut the text there, so neither engine stores it.
void refuseNulCharacter(const QByteArray& boundText);
// Throws StorageError for a number to be bound that is NaN or an infinity: SQLite would
// store NULL, PostgreSQL NaN in a NUMERIC column. Numbers from a call are refused before
// (server::Args); this holds for what a procedure works out itself.
void refuseNonFiniteNumber(const QVariant& value);

// "yyyy-MM-dd"; "yyyy-MM-dd[ T]HH:mm[:ss[.f]]" (a date alone reads as its midnight);
// "HH:mm[:ss[.f]]". An invalid value when the text is none of these.
QDate parseStoredDate(const char* text, int size);

// The texts of one column of a result: a value the column repeats (a status, a unit, a
// client) is one shared QString rather than a copy per cell, which saves most of the
// allocations of a large list. A column of mostly different values soon stops looking.
class ColumnTexts {
public:
    QString text(const char* data, int size);
    // The same for a cell whose text `make` writes from its stored bytes (a decimal or a
    // date as the workstation writes it): written once per value the column repeats.
    // `make` must give the same text for the same bytes.
    template <class Make>
    QString written(const char* data, int size, Make&& make)
    {
        bool found = false;
        Slot* slot = slotFor(data, size, &found);
        if (!slot)
            return make();
        if (!found)
            slot->text = make();
        return slot->text;
    }

private:
    static constexpr int kSlots = 64;
    static constexpr int kLongest = 40;
    static constexpr int kSmall = 16; // a result this short is not worth the slots
    struct Slot {
        int size = -1;
        char bytes[kLongest];
        QString text;
    };
    // The slot of these bytes (`found` when it holds them already, else taken for them);
    // nullptr when the column is not worth looking at.
    Slot* slotFor(const char* data, int size, bool* found);
    std::unique_ptr<Slot[]> slots_;
    int looked_ = 0;
    int found_ = 0;
    bool off_ = false;
};

QDateTime parseStoredDateTime(const char* text, int size);
QTime parseStoredTime(const char* text, int size);

// A stored text read as `kind` ('D' a date, 'S' a date and time, 'T' a time); an invalid
// value when it is none, or for any other kind.
QVariant storedKindValue(const char* text, int size, char kind);
// The columns of `table` named in `kinds` (any letter case; the last of that name), their
// texts read as that kind where they are one; typed values and nulls stay.
void readKinds(platform::ResultTable& table, const QList<std::pair<QString, char>>& kinds);

} // namespace server
