#pragma once
// Values as text between the engines and our code: what a bound value is sent as, and
// the stored forms of dates and times read back. Shared by both engines so that a value
// reads alike on either.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

namespace server {

// A bound value as text: dates as yyyy-MM-dd, dates with times as yyyy-MM-dd HH:mm:ss
// (.zzz with milliseconds), times as HH:mm:ss, numbers in the C locale, true/false as
// 1/0, texts in UTF-8.
QByteArray boundText(const QVariant& value);

// "yyyy-MM-dd"; "yyyy-MM-dd[ T]HH:mm[:ss[.f]]" (a date alone reads as its midnight);
// "HH:mm[:ss[.f]]". An invalid value when the text is none of these.
QDate parseStoredDate(const char* text, int size);
QDateTime parseStoredDateTime(const char* text, int size);
QTime parseStoredTime(const char* text, int size);

} // namespace server
