#pragma once
// A database for screen and routine tests: it records every call text it receives, in
// order, and answers from a script instead of a server.
//
//   testsupport::RecordingDatabase db;          // installs itself as g_oDatabase
//   db.on("get_client", Response::rows({"client_name"}, {{"Acme"}}));
//   db.queue(Response::status(-1, "Client is in use."));   // the next call, whatever it is
//   ... run the code under test ...
//   EXPECT_EQ(db.texts(), QStringList{"exec get_client  N'ACME'"});
//
// Answers, in this order: the queued responses (one each, first in first out), then
// the most recently added rule that matches the call, then the default (an empty
// result). A rule matches when the call's procedure name (after an optional "exec")
// equals its key ignoring letter case, or when the call text starts with the key.
//
// While installed, g_sConnectString names this database, so ExecuteSQL never needs to
// reopen; when code drops g_oDatabase, ExecuteSQL's reopen connects to this same
// recorder again (opens() counts them).

#include "platform/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace testsupport {

// One scripted answer: rows (with their column names), an error, or an empty result.
struct Response {
    platform::ResultTable table;
    std::optional<platform::DbError> error;

    static Response empty() { return {}; }
    static Response rows(const QStringList& columns, const QList<QVariantList>& rows);
    // One row with one value per column.
    static Response row(const QStringList& columns, const QVariantList& values);
    // A status row: sqlstatus, sqlmsg, sqlmsg2.
    static Response status(const QVariant& sqlstatus, const QString& sqlmsg = QString(),
                           const QString& sqlmsg2 = QString());
    static Response failure(int number, const QString& description,
                            const QString& source = QStringLiteral("ODBC.QueryDef"));
    // The data-access layer's "ODBC--call failed." (3146), which ExecuteSQL retries.
    static Response callFailed();
};

struct RecordedCall {
    QString text;
    bool command = false; // Execute (true) or OpenRecordset (false)
};

class RecordingDatabase {
public:
    // The connection string installed in g_sConnectString.
    static QString connectString();

    explicit RecordingDatabase(bool installNow = true);
    ~RecordingDatabase();
    RecordingDatabase(const RecordingDatabase&) = delete;
    RecordingDatabase& operator=(const RecordingDatabase&) = delete;

    // Makes a connection to this recorder g_oDatabase and sets g_sConnectString.
    void install();
    // A new connection to this recorder (for code that takes a connection itself).
    std::unique_ptr<platform::Connection> connect();

    // The script.
    void queue(Response response);
    void on(const QString& procedureOrPrefix, Response response);
    void setDefault(Response response);
    // What DescribeProcedure answers for `procedure`: the return value first, then its
    // parameters (names with their "@"). An undescribed procedure answers 2812.
    void describe(const QString& procedure, const QList<platform::ProcedureParameter>& parameters);
    void clearScript();

    // What was sent.
    const QList<RecordedCall>& calls() const;
    QStringList texts() const;                         // every call text, in order
    QStringList textsTo(const QString& procedure) const; // the calls of one procedure
    int count(const QString& procedureOrPrefix) const;
    QString lastText() const;
    void clearCalls();

    int opens() const;            // connections made (install included)
    int lastQueryTimeout() const; // the time-out set on the last connection used

    struct State; // shared by the recorder and its connections

private:
    std::shared_ptr<State> state_;
};

} // namespace testsupport
