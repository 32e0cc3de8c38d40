#pragma once
// Reading the call text the client sends: an optional "exec", a procedure name and its
// arguments as literals. Depends on QtCore only, so that the fuzz target builds from
// this file alone.
//
// Grammar (blanks are spaces, tabs, carriage returns and line feeds, allowed anywhere
// between tokens):
//
//   call      := [ "exec" | "execute" ] name [ argument { "," argument } ] [ ";" ]
//   name      := identifier                      letters, digits, "_", "#", "@", "$";
//                                                not starting with a digit or "$"
//   argument  := text | number | null | escape | word
//   text      := [ "N" | "n" ] "'" { any character | "''" } "'"
//   number    := [ "+" | "-" ] ( digits [ "." [ digits ] ] | "." digits )
//                [ ( "e" | "E" ) [ "+" | "-" ] digits ]
//   null      := "NULL" in any letter case
//   escape    := "{" ( "d" | "t" | "ts" ) text "}"   yyyy-mm-dd / hh:mm:ss[.f] / both
//   word      := letters, digits and "_" (a bare identifier-like value, e.g. a pallet id)

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTime>

namespace server {

struct CallArgument {
    enum class Kind { Null, Text, Number, Word, Date, Time, Timestamp };
    Kind kind = Kind::Null;
    // Text: the value, doubled apostrophes made single. Number and Word: the literal as
    // written (a number keeps its leading zeros). Date, Time, Timestamp: the escape's
    // content as written.
    QString text;
    bool national = false; // written as N'...'
    QDate date;            // Date and Timestamp
    QTime time;            // Time and Timestamp
};

struct ParsedCall {
    QString name;
    QList<CallArgument> arguments;
};

struct CallTextError {
    int number = 0;   // 102 for text that cannot be read, 241 for an impossible date
    QString message;
    int position = 0; // offset in the text where reading stopped
};

// Reads `text` into `call`. On failure answers false and fills `error`; never throws.
bool parseCallText(QStringView text, ParsedCall* call, CallTextError* error);
// The same with the procedure's name left in `text` (`name` a view of it), for a caller
// that finds the name among those it knows before it needs a copy.
bool parseCallText(QStringView text, QStringView* name, QList<CallArgument>* arguments, CallTextError* error);

// A plain SQL statement reduced to a canonical form for comparison: letters outside
// quotes in lower case, runs of blanks made one blank, no blanks next to "(", ")", ",",
// "=", no trailing ";" or blanks. Quoted text is kept as it stands.
QString normaliseStatement(QStringView text);

// True when the text begins with a word of SQL (select, update, insert ...) rather than
// a procedure name.
bool startsWithSqlKeyword(QStringView text);

} // namespace server
