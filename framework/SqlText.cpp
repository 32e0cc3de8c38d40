#include "framework/SqlText.h"

#include "framework/Globals.h"
#include "framework/VbRuntime.h"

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

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray
        || value.typeId() == QMetaType::QChar;
}

// The value as the original wrote it as text, numbers with the workstation's separator.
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

// Text that may stand bare in a call text: a number, or a word of letters, digits and
// "_" whose runs may be joined by single "-", "." or "/" (no blanks, quotes, commas,
// comment marks or two joiners in a row, so it cannot end the argument or the call).
bool isPlainBare(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression word(
        QStringLiteral("^[\\p{L}\\p{N}_]+([-./][\\p{L}\\p{N}_]+)*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return number.match(text).hasMatch() || word.match(text).hasMatch();
}

QString bareOrNull(const QString& text)
{
    const QString t = vb::Trim(text);
    return isPlainBare(t) ? t : QStringLiteral("NULL");
}

// Type "N": the regional number with "." as the point and no thousands separators.
QString numberLiteral(const QString& raw)
{
    if (!regionalNumber(raw))
        return QStringLiteral("null");
    QString s = raw;
    const QString thousands = thousandSep();
    const QString decimals = decimalSep();
    if (!thousands.isEmpty())
        s.remove(thousands);
    if (decimals != u".")
        s.replace(decimals, QStringLiteral("."));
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
    QString r = vb::Trim(QString(raw).replace(u'\'', u'"'));
    if (r.isEmpty())
        return QStringLiteral("NULL");

    if (t == u"C") {
        if (r.at(0) == QChar(0))
            return QStringLiteral("null");
        return QStringLiteral(" N'") + Double_Quotes(r) + u'\'';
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
        return bareOrNull(r.left(r.size() - 1));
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
    if (decimalText.match(t).hasMatch())
        return bareOrNull(Strip_Commas(r));
    return QStringLiteral("NULL");
}

QString Format_Number_Text(const QVariant& value, QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString decimals = decimalSep();
    const QString thousands = thousandSep();
    QString text;
    if (isText(value)) {
        text = value.toString();
        if (!thousands.isEmpty())
            text.remove(thousands);
    } else {
        text = valueText(value);
    }
    if (decimals != u"." && text.contains(u'.'))
        text.replace(u'.', decimals);
    double number = 0;
    const bool numeric = regionalNumber(text, &number);
    if (text.contains(decimals)) {
        if (format.isEmpty()) {
            const qsizetype after = text.size() - text.indexOf(decimals) - decimals.size();
            format = QStringLiteral("#0.") + QString(after, u'0');
        }
        return numeric ? vb::Format(number, format) : text;
    }
    return numeric ? vb::numberText(number, decimals) : text;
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
