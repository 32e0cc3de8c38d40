/*
 * Reads the text of one procedure call into a name and a list of typed arguments, or into an error
 * with number, message and position. Reader goes over the text once, left to right: parse takes
 * the name, readArgument picks a reader by each argument's first character, and the first failure
 * ends the reading. pos_ and lastToken_ carry the state between these steps and supply the place
 * and token an error names. The parseCallText forms hand out results only on success. Two helpers
 * use the same character classes without Reader: one gives statements a uniform spelling, the
 * other recognises a leading SQL keyword.
 */
#include "server/CallText.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace server {

namespace {

constexpr int kErrSyntax = 102;
// Kept for a {d}, {t} or {ts} escape that is well formed but whose content is no valid date or
// time; every other failure is reported as kErrSyntax.
constexpr int kErrDateConversion = 241;
constexpr int kNearLength = 40;

// What each ASCII character is to the reader, looked up once per character of every call.
enum CharClass : unsigned char { kBlank = 1, kLetterOrDigit = 2, kIdentifierExtra = 4, kUnderscore = 8 };
// Built at compile time. A character is in one class at most, and those in none (the apostrophe,
// the comma, the semicolon) stay 0, so they end any word.
constexpr std::array<unsigned char, 128> kAsciiClasses = [] {
    std::array<unsigned char, 128> classes{};
    for (const char c : {' ', '\t', '\r', '\n', '\f', '\v'})
        classes[size_t(c)] = kBlank;
    for (int c = 0; c < 128; ++c)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            classes[size_t(c)] = kLetterOrDigit;
    classes[size_t('_')] = kUnderscore;
    for (const char c : {'#', '@', '$'})
        classes[size_t(c)] = kIdentifierExtra;
    return classes;
}();

inline bool isAscii(char16_t c, unsigned char classes)
{
    // The range test must come first: it keeps characters beyond ASCII from indexing past the
    // table's 128 entries.
    return c < 128 && (kAsciiClasses[c] & classes) != 0;
}

inline bool isBlank(QChar c)
{
    return isAscii(c.unicode(), kBlank);
}

inline bool isAsciiLetterOrDigit(char16_t c)
{
    return isAscii(c, kLetterOrDigit);
}

// `word` is `lower` (ASCII letters in lower case) in any letter case.
bool sameAsciiWord(QStringView word, std::string_view lower)
{
    if (size_t(word.size()) != lower.size())
        return false;
    for (size_t i = 0; i < lower.size(); ++i) {
        const char16_t c = word[qsizetype(i)].unicode();
        // Only A to Z are folded, so the result depends on no locale, and a letter beyond ASCII
        // never equals a keyword's letter.
        if ((c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c) != char16_t(lower[i]))
            return false;
    }
    return true;
}

// What a procedure name may hold. It is wider than isWordChar by "#", "@" and "$", which a bare
// argument value may not contain: in "p a#b" the value ends after "a" and endOfValue fails at "#".
inline bool isIdentifierChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return isAscii(u, kLetterOrDigit | kUnderscore | kIdentifierExtra);
    return c.isLetterOrNumber();
}

inline bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return isAscii(u, kLetterOrDigit | kUnderscore);
    return c.isLetterOrNumber();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

class Reader {
public:
    explicit Reader(QStringView text) : s_(text) {}

    // Expects a fresh Reader and a non-null `error`, since fail writes through error_ unchecked.
    // `name` is set to a view into the text, not a copy. No blank is needed between the name and
    // the first argument: "p'a'" reads as p with one text.
    bool parse(QStringView* name, QList<CallArgument>* arguments, CallTextError* error)
    {
        error_ = error;
        skipBlanks();
        QStringView first = readIdentifier();
        if (first.isEmpty())
            return fail(kErrSyntax, nearMessage());
        const qsizetype afterFirst = pos_;
        // The word counts as the keyword only before a blank or the end of the text; in "exec;" it
        // is itself taken as the procedure's name.
        if ((sameAsciiWord(first, "exec") || sameAsciiWord(first, "execute"))
            && (atEnd() || isBlank(s_[pos_]))) {
            skipBlanks();
            if (atEnd()) {
                // Steps back over the skipped blanks, so that for "exec" followed by blanks the
                // error stands right behind the word (position 4) and names it.
                pos_ = afterFirst;
                return fail(kErrSyntax, nearMessage(first));
            }
            first = readIdentifier();
            if (first.isEmpty())
                return fail(kErrSyntax, nearMessage());
        }
        // A name may not start with a digit or "$". The reader has already passed the name, so it
        // goes back to have the error point at its start: "1abc" gives near '1abc'.
        if (first[0].isDigit() || first[0] == u'$') {
            pos_ -= first.size();
            return fail(kErrSyntax, nearMessage());
        }
        *name = first;
        arguments->clear();
        // Room for eight arguments up front, so that a call with no more than that grows the list
        // without moving it.
        arguments->reserve(8);
        lastToken_ = first;

        skipBlanks();
        if (atEnd())
            return true;
        if (s_[pos_] == u';')
            return finish();
        // Each round reads one argument and what follows it. A comma demands another argument, so
        // both "p 1," and "p 1,,2" fail near ','.
        for (;;) {
            CallArgument argument;
            if (!readArgument(&argument))
                return false;
            arguments->append(std::move(argument));
            skipBlanks();
            if (atEnd())
                return true;
            const QChar c = s_[pos_];
            if (c == u';')
                return finish();
            if (c != u',')
                return fail(kErrSyntax, nearMessage());
            // Remembered because at the end of the text no token stands at pos_ that the message
            // could name.
            lastToken_ = u",";
            ++pos_;
            skipBlanks();
            if (atEnd())
                return fail(kErrSyntax, nearMessage(lastToken_));
        }
    }

private:
    bool atEnd() const { return pos_ >= s_.size(); }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(s_[pos_]))
            ++pos_;
    }

    QStringView readIdentifier()
    {
        const qsizetype start = pos_;
        while (!atEnd() && isIdentifierChar(s_[pos_]))
            ++pos_;
        return s_.mid(start, pos_ - start);
    }

    // A ";" may close the call; nothing but blanks may follow it.
    bool finish()
    {
        lastToken_ = u";";
        ++pos_;
        skipBlanks();
        if (!atEnd())
            return fail(kErrSyntax, nearMessage());
        return true;
    }

    // The caller has skipped blanks and made sure that a character is left. Only bare values and
    // escapes end with endOfValue; a quoted text is closed by its apostrophe, and parse rejects
    // whatever follows other than "," or ";".
    bool readArgument(CallArgument* argument)
    {
        const QChar c = s_[pos_];
        // Must be tested before the bare words, or N would be read as a word of its own. The
        // apostrophe has to follow directly: in "N 'x'" the N is a word and the call then fails at
        // the apostrophe.
        if ((c == u'N' || c == u'n') && pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\'') {
            ++pos_;
            argument->kind = CallArgument::Kind::Text;
            argument->national = true;
            return readQuoted(&argument->text);
        }
        if (c == u'\'') {
            argument->kind = CallArgument::Kind::Text;
            return readQuoted(&argument->text);
        }
        if (c == u'{')
            return readEscape(argument);
        if (c == u'+' || c == u'-' || c == u'.' || isAsciiDigit(c))
            return readNumberOrWord(argument);
        if (isWordChar(c)) {
            const qsizetype start = pos_;
            while (!atEnd() && isWordChar(s_[pos_]))
                ++pos_;
            const QStringView word = s_.mid(start, pos_ - start);
            argument->text = word.toString();
            // NULL is recognised in any letter case, and only without quotes: 'null' in
            // apostrophes stays a text.
            argument->kind = word.compare(u"null", Qt::CaseInsensitive) == 0 ? CallArgument::Kind::Null
                                                                               : CallArgument::Kind::Word;
            lastToken_ = word;
            return endOfValue();
        }
        return fail(kErrSyntax, nearMessage());
    }

    // After a bare value only a blank, ",", ";" or the end may follow.
    bool endOfValue()
    {
        // Looks without consuming, so that parse still finds the separator. This is what turns
        // "-5x" into an error near 'x' instead of a number with a remainder.
        if (atEnd())
            return true;
        const QChar c = s_[pos_];
        if (isBlank(c) || c == u',' || c == u';')
            return true;
        return fail(kErrSyntax, nearMessage());
    }

    // The content of '...' starting at the opening apostrophe.
    bool readQuoted(QString* out)
    {
        // Kept for the error position and for lastToken_, which takes in both apostrophes while
        // `out` gets only the content.
        const qsizetype open = pos_;
        ++pos_;
        QString value;
        for (;;) {
            const qsizetype close = s_.indexOf(u'\'', pos_);
            if (close < 0) {
                value += s_.mid(pos_);
                pos_ = s_.size();
                // The position is that of the opening apostrophe, since pos_ is at the end by now;
                // fail is therefore told not to set it again.
                error_->position = int(open);
                return fail(kErrSyntax,
                            QStringLiteral("Unclosed quotation mark after the character string '%1'.")
                                .arg(shorten(value)),
                            false);
            }
            // Two apostrophes in a row stand for one inside the text. 'it''s' takes two rounds:
            // the first adds "it" and one apostrophe, the second adds "s" and ends, giving it's.
            const bool doubled = close + 1 < s_.size() && s_[close + 1] == u'\'';
            // Most texts hold no apostrophe: one copy of the characters and no more.
            if (value.isNull() && !doubled) {
                value = s_.mid(pos_, close - pos_).toString();
                pos_ = close + 1;
                break;
            }
            value += s_.mid(pos_, close - pos_);
            if (doubled) {
                value += u'\'';
                pos_ = close + 2;
                continue;
            }
            pos_ = close + 1;
            break;
        }
        *out = std::move(value);
        lastToken_ = s_.mid(open, pos_ - open);
        return true;
    }

    bool readNumberOrWord(CallArgument* argument)
    {
        const qsizetype start = pos_;
        // Two lengths are measured from the same start: wordEnd as a bare word and p as a number.
        // Where the value starts with a digit and the word reaches further, the word wins.
        qsizetype wordEnd = start;
        while (wordEnd < s_.size() && isWordChar(s_[wordEnd]))
            ++wordEnd;

        qsizetype p = start;
        if (s_[p] == u'+' || s_[p] == u'-')
            ++p;
        qsizetype digits = 0;
        while (p < s_.size() && isAsciiDigit(s_[p])) {
            ++p;
            ++digits;
        }
        if (p < s_.size() && s_[p] == u'.') {
            ++p;
            while (p < s_.size() && isAsciiDigit(s_[p])) {
                ++p;
                ++digits;
            }
        }
        // A sign or a point alone is no number. Digits on either side of the point suffice, so
        // "5." and ".5" both pass.
        if (digits == 0)
            return fail(kErrSyntax, nearMessage());
        if (p < s_.size() && (s_[p] == u'e' || s_[p] == u'E')) {
            qsizetype q = p + 1;
            if (q < s_.size() && (s_[q] == u'+' || s_[q] == u'-'))
                ++q;
            qsizetype expDigits = 0;
            while (q < s_.size() && isAsciiDigit(s_[q])) {
                ++q;
                ++expDigits;
            }
            // An "e" without digits behind it is not part of the number. So "1e5" is a number,
            // while "12e" leaves p behind wordEnd and becomes a word.
            if (expDigits > 0)
                p = q;
        }
        // A value that starts with a digit and runs on with letters is a bare word
        // (a pallet or order id such as 123ABC).
        if (isAsciiDigit(s_[start]) && wordEnd > p) {
            argument->kind = CallArgument::Kind::Word;
            argument->text = s_.mid(start, wordEnd - start).toString();
            pos_ = wordEnd;
            lastToken_ = s_.mid(start, wordEnd - start);
            return endOfValue();
        }
        argument->kind = CallArgument::Kind::Number;
        // The number is kept as written, with its sign and exponent; nothing is converted or
        // checked for range here.
        argument->text = s_.mid(start, p - start).toString();
        pos_ = p;
        lastToken_ = s_.mid(start, p - start);
        return endOfValue();
    }

    bool readEscape(CallArgument* argument)
    {
        // Start of the escape, to which the reader returns when the kind or the opening apostrophe
        // is wrong, so that the error names '{'.
        const qsizetype open = pos_;
        ++pos_;
        skipBlanks();
        const qsizetype kindStart = pos_;
        while (!atEnd() && s_[pos_].isLetter())
            ++pos_;
        // In lower case, so that {D '...'} and {TS '...'} are taken as well.
        const QString kind = s_.mid(kindStart, pos_ - kindStart).toString().toLower();
        if (kind != u"d" && kind != u"t" && kind != u"ts") {
            pos_ = open;
            return fail(kErrSyntax, nearMessage());
        }
        skipBlanks();
        if (atEnd() || s_[pos_] != u'\'') {
            pos_ = open;
            return fail(kErrSyntax, nearMessage());
        }
        QString content;
        if (!readQuoted(&content))
            return false;
        skipBlanks();
        if (atEnd() || s_[pos_] != u'}')
            return fail(kErrSyntax, nearMessage());
        ++pos_;
        lastToken_ = s_.mid(open, pos_ - open);
        argument->text = content;

        bool valid = false;
        if (kind == u"d") {
            argument->kind = CallArgument::Kind::Date;
            valid = readDate(content, &argument->date) && content.size() == 10;
        } else if (kind == u"t") {
            argument->kind = CallArgument::Kind::Time;
            valid = readTime(content, &argument->time);
        } else {
            argument->kind = CallArgument::Kind::Timestamp;
            // The length test comes first because it guards the look at index 10, where exactly
            // one blank must part date and time: "2024-01-02 03:04:05" splits into its first 10
            // characters and those from 11 on.
            valid = content.size() > 11 && content[10] == u' '
                    && readDate(content.left(10), &argument->date)
                    && readTime(content.mid(11), &argument->time);
        }
        if (!valid) {
            error_->position = int(open);
            return fail(kErrDateConversion,
                        QStringLiteral("Conversion failed when converting date and/or time "
                                       "from character string '%1'.")
                            .arg(shorten(content)),
                        false);
        }
        return endOfValue();
    }

    static bool digitsAt(QStringView s, qsizetype from, qsizetype count, int* value)
    {
        // Makes the indexing below stay within the text. `value` is written only when all `count`
        // characters are digits.
        if (from + count > s.size())
            return false;
        int v = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            if (!isAsciiDigit(s[i]))
                return false;
            v = v * 10 + (s[i].unicode() - u'0');
        }
        *value = v;
        return true;
    }

    // yyyy-mm-dd
    static bool readDate(QStringView s, QDate* date)
    {
        int y = 0, m = 0, d = 0;
        if (s.size() != 10 || s[4] != u'-' || s[7] != u'-' || !digitsAt(s, 0, 4, &y)
            || !digitsAt(s, 5, 2, &m) || !digitsAt(s, 8, 2, &d))
            return false;
        *date = QDate(y, m, d);
        // The shape alone is not enough: 2024-02-30 has the right form, but QDate rejects it.
        return date->isValid();
    }

    // hh:mm:ss with up to nine digits of fractions
    static bool readTime(QStringView s, QTime* time)
    {
        int h = 0, m = 0, sec = 0;
        if (s.size() < 8 || s[2] != u':' || s[5] != u':' || !digitsAt(s, 0, 2, &h)
            || !digitsAt(s, 3, 2, &m) || !digitsAt(s, 6, 2, &sec))
            return false;
        int ms = 0;
        if (s.size() > 8) {
            // A point needs at least one digit after it, and 18 characters are the 8 of hh:mm:ss,
            // the point and nine digits.
            if (s[8] != u'.' || s.size() == 9 || s.size() > 18)
                return false;
            int scale = 100;
            for (qsizetype i = 9; i < s.size(); ++i) {
                if (!isAsciiDigit(s[i]))
                    return false;
                // Fractions are cut to milliseconds, not rounded: ".1239" adds 100, 20 and 3, and
                // the 9 counts for nothing because scale has dropped to 0. ".5" gives 500. Later
                // digits are still checked.
                ms += (s[i].unicode() - u'0') * scale;
                scale /= 10;
            }
        }
        *time = QTime(h, m, sec, ms);
        return time->isValid();
    }

    static QString shorten(QStringView text)
    {
        return text.size() > kNearLength ? text.left(kNearLength).toString() : text.toString();
    }

    // The token where reading stopped, as the server names it.
    QString tokenAtPosition() const
    {
        // With nothing left to name, the message falls back on the last token read.
        if (atEnd())
            return lastToken_.toString();
        qsizetype end = pos_;
        if (isIdentifierChar(s_[end]) || isAsciiDigit(s_[end])) {
            while (end < s_.size() && isIdentifierChar(s_[end]))
                ++end;
        } else {
            // Anything that cannot be part of an identifier is named as a single character.
            ++end;
        }
        return s_.mid(pos_, end - pos_).toString();
    }

    QString nearMessage(QStringView token = {}) const
    {
        const QString near = token.isEmpty() ? tokenAtPosition() : token.toString();
        return QStringLiteral("Incorrect syntax near '%1'.").arg(shorten(near));
    }

    // Returns false in every case, so that a reader can fail and return in one statement. Callers
    // that pass false for setPosition have set the position themselves.
    bool fail(int number, const QString& message, bool setPosition = true)
    {
        error_->number = number;
        error_->message = message;
        if (setPosition)
            error_->position = int(pos_);
        return false;
    }

    // A view: the text must outlive the Reader and also the name that parse hands out.
    QStringView s_;
    qsizetype pos_ = 0;
    QStringView lastToken_; // of s_, or a literal

    CallTextError* error_ = nullptr;
};

} // namespace

bool parseCallText(QStringView text, QStringView* name, QList<CallArgument>* arguments, CallTextError* error)
{
    // Reading goes into locals, so a failed call leaves `name` and `arguments` as they were and a
    // successful one leaves `error` untouched. Each of the three pointers may be null.
    CallTextError localError;
    QStringView localName;
    QList<CallArgument> localArguments;
    Reader reader(text);
    if (!reader.parse(&localName, &localArguments, &localError)) {
        if (error)
            *error = localError;
        return false;
    }
    if (name)
        *name = localName;
    if (arguments)
        *arguments = std::move(localArguments);
    return true;
}

bool parseCallText(QStringView text, ParsedCall* call, CallTextError* error)
{
    QStringView name;
    QList<CallArgument> arguments;
    if (!parseCallText(text, &name, &arguments, error))
        return false;
    if (call) {
        // Copied into a string of its own, so that a ParsedCall's name does not depend on the text
        // staying alive.
        call->name = name.toString();
        call->arguments = std::move(arguments);
    }
    return true;
}

QString normaliseStatement(QStringView text)
{
    // Blanks on either side of these characters are dropped. Elsewhere a run of blanks becomes
    // one: "SELECT  a , B FROM t ;" comes out as "select a,b from t".
    auto isPunct = [](QChar c) {
        return c == u'(' || c == u')' || c == u',' || c == u'=' || c == u';';
    };
    QString out;
    out.reserve(text.size());
    bool quoted = false;
    for (const QChar c : text) {
        // Inside apostrophes blanks and letter case are kept. A doubled apostrophe needs no case
        // of its own: the first closes the quoted part and the second opens it again at once.
        if (quoted) {
            out += c;
            if (c == u'\'')
                quoted = false;
            continue;
        }
        if (c == u'\'') {
            quoted = true;
            out += c;
        } else if (isBlank(c)) {
            if (!out.isEmpty() && out.back() != u' ' && !isPunct(out.back()))
                out += u' ';
        } else if (isPunct(c)) {
            if (!out.isEmpty() && out.back() == u' ')
                out.chop(1);
            out += c;
        } else {
            out += c.toLower();
        }
    }
    // An unclosed text runs to the end, so trailing blanks and semicolons belong to it and must
    // stay.
    if (quoted)
        return out;
    while (!out.isEmpty() && (out.back() == u' ' || out.back() == u';'))
        out.chop(1);
    return out;
}

bool startsWithSqlKeyword(QStringView text)
{
    // Every call text is looked at: the first word is compared, in lower case, with the
    // few keywords of its first letter, and nothing is allocated.
    static constexpr std::string_view keywords[] = {
        "alter", "analyze", "attach", "backup", "begin", "bulk", "checkpoint", "close", "commit",
        "create", "dbcc", "deallocate", "declare", "delete", "deny", "detach", "drop", "dump", "explain",
        "fetch", "go", "grant", "if", "insert", "kill", "merge", "open", "pragma", "print",
        "raiserror", "reconfigure", "reindex", "replace", "restore", "return", "revoke",
        "rollback", "select", "set", "shutdown", "throw", "truncate", "update", "use", "vacuum",
        "waitfor", "while", "with"};
    // The index below relies on the keywords of one letter standing together; a keyword added out
    // of order stops the build.
    static_assert(std::is_sorted(std::begin(keywords), std::end(keywords)));
    // The length of "reconfigure", the longest keyword. A longer one would need this raised, as
    // words beyond it are turned down before they are compared.
    constexpr size_t kLongest = 11;
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    char word[kLongest];
    size_t length = 0;
    for (; i < text.size() && isIdentifierChar(text[i]); ++i) {
        const char16_t c = text[i].unicode();
        if (length == kLongest || c > 0x7f)
            return false; // longer than every keyword, or not one of their letters
        word[length++] = char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
    // The shortest keywords, such as "go" and "if", have two letters; this also covers a text with
    // no word at its start.
    if (length < 2)
        return false;
    const std::string_view first(word, length);
    // A word may begin with a digit, "_", "#", "@" or "$", which would give an index outside the
    // table of letters.
    if (first[0] < 'a' || first[0] > 'z')
        return false;
    // Where each letter's keywords begin in the list, found once.
    static const auto starts = [] {
        // One entry more than there are letters, so that the range of "z" has an end too. With
        // three keywords each for "a" and "b", the first entries are 0, 3 and 6; a letter without
        // keywords has the same start as the next, and its loop runs zero times.
        std::array<unsigned char, 27> at{};
        size_t k = 0;
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            at[size_t(letter - 'a')] = static_cast<unsigned char>(k);
            while (k < std::size(keywords) && keywords[k][0] == letter)
                ++k;
        }
        at[26] = static_cast<unsigned char>(k);
        return at;
    }();
    const size_t letter = size_t(first[0] - 'a');
    for (size_t k = starts[letter]; k < starts[letter + 1]; ++k)
        if (keywords[k] == first)
            return true;
    return false;
}

} // namespace server
