#include "framework/SqlText.h"

#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/VbRuntime.h"
#include "platform/Currency.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The workstation's separators as start-up fixed them (the run-time's before start-up).
QString decimalSep()
{
    return g_sDecimalSep.isEmpty() ? vb::decimalSeparator() : g_sDecimalSep;
}

QString thousandSep()
{
    return g_sThousandSep.isEmpty() ? vb::thousandSeparator() : g_sThousandSep;
}

bool regionalNumber(const QString& text, double* value = nullptr)
{
    return vb::parseNumber(text, decimalSep(), thousandSep(), value);
}

// Whether the thousands separators of a number text stand only between groups of three
// digits of its whole part ("1.234.567", not "12.5").
bool wellGrouped(const QString& text, const QString& thousands, const QString& decimals)
{
    if (thousands.isEmpty() || !text.contains(thousands))
        return true;
    QString whole = text.trimmed();
    if (!decimals.isEmpty() && whole.contains(decimals))
        whole.truncate(whole.indexOf(decimals));
    qsizetype begin = 0;
    while (begin < whole.size() && !whole.at(begin).isDigit())
        ++begin;
    qsizetype end = begin;
    while (end < whole.size() && (whole.at(end).isDigit() || QStringView(whole).mid(end).startsWith(thousands)))
        end += whole.at(end).isDigit() ? 1 : thousands.size();
    const QStringList groups = whole.mid(begin, end - begin).split(thousands);
    if (groups.size() > 1 && groups[0].startsWith(u'0'))
        return false; // "0.125" is a fraction, never 125
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype digits = groups[i].size();
        if (i == 0 ? (digits < 1 || digits > 3) : digits != 3)
            return false;
    }
    return true;
}

// How a number text reads: by the workstation's separators when its thousands
// separators group whole digits by three, else in the plain form with "." as the point
// that the server and its data use ("12.5" on a workstation whose thousands separator
// is "." is twelve and a half, not 125).
enum class NumberForm { None, Regional, Plain };

NumberForm numberForm(const QString& text, double* value = nullptr)
{
    const QString decimals = decimalSep();
    const QString thousands = thousandSep();
    if (vb::parseNumber(text, decimals, thousands, value) && wellGrouped(text, thousands, decimals))
        return NumberForm::Regional;
    if (decimals != u"." && vb::parseNumber(text, QStringLiteral("."), QString(), value))
        return NumberForm::Plain;
    return NumberForm::None;
}

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray
        || value.typeId() == QMetaType::QChar;
}

// The value as the VB run-time writes it as text, numbers with the workstation's separator.
QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return vb::numberText(value.toDouble(), decimalSep(), 15);
    case QMetaType::Float:
        return vb::numberText(value.toDouble(), decimalSep(), 7);
    default:
        return vb::CStr(value);
    }
}

// Text that may stand bare in a call text: a plain number, or a word that every server
// reads as one value: a letter or "_" first, then letters, digits and "_" (no joiners,
// blanks, quotes or commas), and not a word the server gives a meaning of its own
// (NULL, DEFAULT).
bool isPlainBare(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression word(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    if (number.match(text).hasMatch())
        return true;
    return word.match(text).hasMatch() && text.compare(u"NULL", Qt::CaseInsensitive) != 0
           && text.compare(u"DEFAULT", Qt::CaseInsensitive) != 0;
}

QString textLiteral(QString text)
{
    return QStringLiteral(" N'") + Double_Quotes(text) + u'\'';
}

// A value the server reads bare (pallet ids, decimal texts) when it is a plain word or
// number; any other value goes as a text literal, so that it reaches the server whole
// ("PAL-001", "2014/06.A") and a typed "NULL" stays text.
QString bareOrText(const QString& text)
{
    const QString t = vb::Trim(text);
    if (t.isEmpty())
        return QStringLiteral("NULL");
    return isPlainBare(t) ? t : textLiteral(t);
}

// Types "N" and "D": the number with "." as the point and no thousands separators;
// empty when the text reads as no number.
QString plainNumber(const QString& raw)
{
    const NumberForm form = numberForm(raw);
    if (form == NumberForm::None)
        return QString();
    QString s = raw;
    if (form == NumberForm::Regional) {
        const QString thousands = thousandSep();
        const QString decimals = decimalSep();
        if (!thousands.isEmpty())
            s.remove(thousands);
        if (decimals != u".")
            s.replace(decimals, QStringLiteral("."));
    }
    // What the numeric test lets through besides digits and the point, written as the
    // server reads a number: no blanks, the sign in front, "E" for the exponent.
    s.remove(u' ');
    s.remove(u'\t');
    s.remove(QChar(0x00A0));
    s.remove(QChar(0x202F));
    if (s.endsWith(u'-') || s.endsWith(u'+')) {
        const QChar sign = s.back();
        s.chop(1);
        if (sign == u'-')
            s.prepend(sign);
    }
    s.replace(u'd', u'E');
    s.replace(u'D', u'E');
    return s;
}

QString numberLiteral(const QString& raw)
{
    const QString number = plainNumber(raw);
    return number.isEmpty() ? QStringLiteral("null") : number;
}

QString dateEscape(const QDate& d)
{
    return QStringLiteral("{d'") + d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("'}");
}

struct DateLayout {
    const char16_t* name;
    int yearStart, yearLen;   // start 0: the last yearLen characters
    int monthStart, monthLen;
    int dayStart, dayLen;
};

// Positions count from 1; a start of 0 takes the last characters of the text.
constexpr DateLayout kDateLayouts[] = {
    {u"YY-MM-DD", 1, 2, 4, 2, 0, 2},
    {u"YY/MM/DD", 1, 2, 4, 2, 0, 2},
    {u"YYYY-MM-DD", 1, 4, 6, 2, 0, 2},
    {u"YYYY/MM/DD", 1, 4, 6, 2, 0, 2},
    {u"DD/MM/YY", 0, 2, 4, 2, 1, 2},
    {u"MM/DD/YY", 0, 2, 1, 2, 4, 2},
    {u"MM/DD/YYYY", 0, 4, 1, 2, 4, 2},
    {u"YYYYMMDD", 1, 4, 5, 2, 0, 2},
    {u"YYMMDD", 1, 2, 3, 2, 0, 2},
};

QString layoutDate(const DateLayout& layout, const QString& r)
{
    auto piece = [&r](int start, int length) {
        return start == 0 ? vb::Right(r, length) : vb::Mid(r, start, length);
    };
    auto number = [&piece](int start, int length) {
        return vb::CLng(vb::Val(piece(start, length)));
    };
    const long year = number(layout.yearStart, layout.yearLen);
    const long month = number(layout.monthStart, layout.monthLen);
    const long day = number(layout.dayStart, layout.dayLen);
    const QDate d = vb::DateSerial(int(year), int(month), int(day));
    return d.isValid() ? dateEscape(d) : QStringLiteral("NULL");
}

// Types "N(15,d)": the digits with d of them after an implied point.
QString impliedDecimals(const QString& r, int decimals)
{
    if (!regionalNumber(r))
        return QStringLiteral("null");
    static const QRegularExpression signedDigits(QStringLiteral("^([+-]?)(\\d+)$|^(\\d+)([+-])$"));
    const auto m = signedDigits.match(r);
    if (!m.hasMatch())
        return QStringLiteral("null");
    const bool negative = m.captured(1) == u"-" || m.captured(4) == u"-";
    const QString digits = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
    QString out;
    if (decimals == 0)
        out = digits;
    else if (digits.size() <= decimals)
        out = QStringLiteral("0.") + digits.rightJustified(decimals, u'0');
    else
        out = digits.left(digits.size() - decimals) + u'.' + digits.right(decimals);
    return negative ? u'-' + out : out;
}

} // namespace

QString Sql_Value(const QVariant& value, const QString& type)
{
    const QString t = type.toUpper();
    if (!value.isValid() || value.isNull())
        return t == u"PALLET" ? QString() : QStringLiteral("NULL");

    const QString raw = valueText(value);
    // Apostrophes reach the server doubled inside the literal, which stores the text
    // as typed (O'Brien stays O'Brien).
    QString r = vb::Trim(raw);
    if (r.isEmpty())
        return QStringLiteral("NULL");

    if (t == u"C") {
        if (r.at(0) == QChar(0))
            return QStringLiteral("null");
        return textLiteral(r);
    }
    if (t == u"N")
        return numberLiteral(raw);
    if (t == u"DATE") {
        if (r.at(0) == QChar(0))
            return QStringLiteral("null");
        const bool isDate = value.typeId() == QMetaType::QDate
                         || value.typeId() == QMetaType::QDateTime;
        const QDateTime d = vb::CDate(isDate ? value : QVariant(r));
        return d.isValid() ? u' ' + dateEscape(d.date()) : QStringLiteral("NULL");
    }
    if (t == u"PALLET") {
        if (r.size() == 1)
            return QStringLiteral("NULL");
        return bareOrText(r.left(r.size() - 1));
    }
    if (t == u"PALLET_IND") {
        if (r.size() == 1)
            return QStringLiteral("NULL");
        return r.endsWith(u'0') ? QStringLiteral("N") : QStringLiteral("Y");
    }
    for (const DateLayout& layout : kDateLayouts) {
        if (t == QStringView(layout.name))
            return layoutDate(layout, r);
    }
    static const QRegularExpression implied(QStringLiteral("^N\\(15,([0-7])\\)$"));
    if (const auto m = implied.match(t); m.hasMatch())
        return impliedDecimals(r, m.captured(1).toInt());
    static const QRegularExpression decimalText(QStringLiteral("^D(\\(15,[0-7]\\))?$"));
    if (decimalText.match(t).hasMatch()) {
        // A number is read by the workstation's separators ("1.234,5" is 1234.5 where
        // "," is the decimal point); other text keeps the rule of dropping commas.
        const QString number = plainNumber(r);
        return number.isEmpty() ? bareOrText(Strip_Commas(r)) : number;
    }
    return QStringLiteral("NULL");
}

QString Format_Number_Text(const QVariant& value, QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString decimals = decimalSep();
    // The number in the plain form ("." as the point, no grouping): a text read by the
    // workstation's separators (or in the plain form, see numberForm), a number as is.
    QString plain;
    if (isText(value)) {
        plain = plainNumber(value.toString().trimmed());
        if (plain.isEmpty()) {
            QString text = value.toString();
            const QString thousands = thousandSep();
            if (!thousands.isEmpty())
                text.remove(thousands);
            return text;
        }
    } else {
        plain = vb::numberText(value.toDouble(), QStringLiteral("."),
                               value.typeId() == QMetaType::Float ? 7 : 15);
    }
    bool ok = false;
    const double number = QLocale::c().toDouble(plain, &ok);
    if (!ok)
        return valueText(value);
    const qsizetype point = plain.indexOf(u'.');
    if (point >= 0) {
        if (format.isEmpty()) {
            qsizetype after = point + 1;
            while (after < plain.size() && plain.at(after).isDigit())
                ++after;
            format = QStringLiteral("#0.") + QString(after - point - 1, u'0');
        }
        return vb::Format(number, format);
    }
    return vb::numberText(number, decimals);
}

namespace {

// The value of a number given as a number or as text in the plain or the workstation's
// form; false for what is no number.
bool displayedNumber(const QVariant& value, double* number)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (!isText(value)) {
        bool ok = false;
        *number = value.toDouble(&ok);
        return ok;
    }
    const QString plain = plainNumber(value.toString().trimmed());
    if (plain.isEmpty())
        return false;
    bool ok = false;
    *number = QLocale::c().toDouble(plain, &ok);
    return ok;
}

} // namespace

QString Money_Text(const QVariant& value)
{
    double number = 0;
    if (!displayedNumber(value, &number))
        return value.isNull() ? QString() : value.toString();
    return vb::Format(number, g_sCurrencyFormat.isEmpty() ? QStringLiteral("Standard") : g_sCurrencyFormat);
}

QString Money_Text(const QVariant& value, const QString& currency)
{
    if (vb::Trim(currency).isEmpty())
        return Money_Text(value);
    double number = 0;
    if (!displayedNumber(value, &number))
        return value.isNull() ? QString() : value.toString();
    const int decimals = platform::currencyDecimals(currency);
    return vb::Format(number, decimals == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(decimals, u'0'));
}

QString Volume_Text(const QVariant& value)
{
    double number = 0;
    if (!displayedNumber(value, &number))
        return value.isNull() ? QString() : value.toString();
    // Cubic metres to the cubic centimetre: a pack's volume keeps what its sizes in
    // millimetres give, without a double's rest.
    QString text = vb::Format(vb::Round(number, 6), QStringLiteral("0.######"));
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString Quantity_Text(const QVariant& value)
{
    double number = 0;
    if (!displayedNumber(value, &number))
        return value.isNull() ? QString() : value.toString();
    return vb::numberText(number, decimalSep(), 15);
}

double Text_To_Number(const QString& text)
{
    const QString t = text.isEmpty() ? QStringLiteral("0") : text;
    double value = 0;
    if (regionalNumber(t, &value))
        return value;
    const QString accepted = g_sNumericChars.isEmpty()
                           ? QStringLiteral("1234567890-.") + thousandSep() + decimalSep()
                           : g_sNumericChars;
    QString kept;
    for (QChar c : t) {
        if (accepted.contains(c))
            kept += c;
    }
    if (vb::Trim(kept).isEmpty())
        return 0;
    return regionalNumber(kept, &value) ? value : 0;
}

double To_Double(QString& text)
{
    const QString decimals = decimalSep();
    text = vb::numberText(Text_To_Number(text), decimals);
    if (decimals != u".") {
        const QString thousands = thousandSep();
        if (!thousands.isEmpty())
            text.remove(thousands);
        text.replace(decimals, QStringLiteral("."));
    }
    if (vb::Trim(text).isEmpty())
        return 0;
    return vb::Val(text);
}

QString Strip_Commas(QString& text)
{
    text = vb::Trim(text);
    return QString(text).remove(u',');
}

QString Double_Quotes(QString& text)
{
    text = vb::Trim(text);
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

QString Procedure_Call(const QString& procedure, const QStringList& literals)
{
    return procedure + u' ' + literals.join(QStringLiteral(", "));
}

QString Call_Text(const QString& procedure, const QString& arguments)
{
    if (arguments.isEmpty() || arguments.front().isSpace() || procedure.isEmpty() || procedure.back().isSpace())
        return procedure + arguments;
    return procedure + u' ' + arguments;
}
