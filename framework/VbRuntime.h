#pragma once
// The behaviour of the VB run-time library that the routines and screens rely on:
// numeric tests and conversions, number text, rounding, named and pattern formats, date
// serials and arithmetic, pattern matching, and the string functions with their 1-based
// positions and blank-only trimming. Locale-dependent routines use vb::locale(), the
// workstation's locale unless a test sets another.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace vb {

// The locale the run-time functions use (the system locale by default).
QLocale locale();
void setLocale(const QLocale& locale);
// The monetary decimal and thousands separators of that locale, one character each.
QString decimalSeparator();
QString thousandSeparator();
// The workstation's short date as a Qt date pattern, widened to a four-digit year.
QString shortDateFormat();

// The numeric test and reading behind IsNumeric and CDbl, with the separators given:
// digits, one sign leading or trailing, the decimal separator once, thousands separators
// in the whole part, an exponent (E or D), blanks around. Answers false for what is not
// such a number (or overflows); `value` may be null.
bool parseNumber(const QString& text, const QString& decimalSep, const QString& thousandSep,
                 double* value);
// A number as the VB run-time writes a double: up to `significantDigits` significant
// digits, no trailing zeros, an exponent only below 1E-4 or from 1E+15 on ("1E-05",
// "1E+15"), `decimalSep` as the point, no thousands separators.
QString numberText(double value, const QString& decimalSep, int significantDigits = 15);

// Numbers.
bool IsNumeric(const QVariant& value);
bool IsNumeric(const QString& text);
inline bool IsNumeric(const char* text) { return IsNumeric(QString::fromUtf8(text)); }
double Val(const QString& text);            // leading number, "." always the point
double CDbl(const QVariant& value);         // locale-aware; 0 for what is not numeric
long CLng(const QVariant& value);           // rounds half to even
int CInt(const QVariant& value);            // rounds half to even
double Round(double value, int digits = 0); // half to even
double Fix(double value);
double Int(double value);
QString Str(double value);                  // a leading blank for positive numbers
// A value as the VB run-time writes it as text: numbers with up to 15 significant
// digits, dates in the short date format, booleans "True"/"False", null empty.
QString CStr(const QVariant& value);
// CStr for many values in a row (a grid's load): the workstation's decimal point and date
// patterns are read the first time a value needs them and kept while the writer lives.
class CStrWriter {
public:
    QString operator()(const QVariant& value) const;

private:
    const QString& decimal() const;
    struct Dates {
        QLocale locale;
        QString shortDate;
        QString longTime;
    };
    const Dates& dates() const;
    QString dateText(const QDate& date) const;
    mutable std::optional<QString> decimal_;
    mutable std::optional<Dates> dates_;
    // A list repeats its dates (an order date, an expiry): each is written once per
    // writer and its text shared by every cell that shows it.
    mutable QHash<qint64, QString> dateTexts_;
};

// Format(value, format): the named formats "General Number", "Currency", "Fixed",
// "Standard", "Percent", "Short Date", "Long Date", "Medium Date", "Short Time",
// "Long Time", "General Date", "Yes/No", "True/False", "On/Off", and patterns with
// 0 # . , % for numbers and d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss AM/PM
// (and the Qt-style yyyy-MM-dd HH:mm:ss the program also writes) for dates.
QString Format(const QVariant& value, const QString& format = QString());

// Dates.
bool IsDate(const QVariant& value);
QDateTime CDate(const QVariant& value);     // invalid when not a date
QDate DateSerial(int year, int month, int day); // with carry: month 13, day 0 ...
QDateTime DateAdd(const QString& interval, double number, const QDateTime& date);
long long DateDiff(const QString& interval, const QDateTime& date1, const QDateTime& date2);
int Weekday(const QDate& date);             // 1 Sunday ... 7 Saturday
double DateToSerial(const QDateTime& date); // days since 30 Dec 1899
QDateTime SerialToDate(double serial);

// Like: ? * # [list] [!list], case-insensitive as the program compares them.
bool Like(const QString& text, const QString& pattern);

// Strings, 1-based like the VB run-time's.
QString Trim(const QString& s);             // blanks (character 32) only
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Left(const QString& s, int length);
QString Right(const QString& s, int length);
QString Mid(const QString& s, int start, int length = -1);
int InStr(const QString& s, const QString& find, int start = 1);
int InStrRev(const QString& s, const QString& find);
QString Replace(const QString& s, const QString& find, const QString& with);
QString UCase(const QString& s);
QString LCase(const QString& s);
QString Space(int count);
QString String(int count, QChar c);
int Asc(const QString& s);
QString Chr(int code);

// DoEvents: lets the window events that are waiting run once, all but the user's own
// input. A click or key press waiting in the queue is handled after the command that
// called DoEvents has finished, never in the middle of it (a press and its release stay
// one click on what was pressed; a close button does not close a screen whose command
// is still running). Every routine that yields to pending events goes through it.
void DoEvents();
// True while a DoEvents runs: a command of some form is still on its way.
bool InsideDoEvents();

} // namespace vb
