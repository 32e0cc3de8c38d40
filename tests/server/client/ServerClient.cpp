// A workstation for the concurrency tests: a process of its own with its own connection.
//
//   test_server_client draw <connect string> <count> [<call> <column>]
//                                                       draws numbers of a series (or makes
//                                                       records whose number the call
//                                                       answers in <column>), one a line
//   test_server_client hang <connect string>            writes in a call, says "WRITTEN", waits
//   test_server_client migrate <target>                 applies the scripts it finds missing
//   test_server_client call <connect string> <text>...  sends each call once; prints "OK <rows>"
//                                                       or "ERROR <number> <description>" a call
//
// A call that fails with 3146 (busy, deadlock, lost link) is sent again, as the client
// does.

#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Procedure.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {

int draw(const QString& connect, int count,
         const QString& call = QStringLiteral("get_next_seq  N'',  N'SHIPMENT SEA',  N'TESTER'"),
         const QString& column = QStringLiteral("next_seq"))
{
    platform::DbError error;
    auto db = platform::OpenDatabase(connect, &error);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description));
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<platform::Recordset> rs;
        for (int attempt = 0; attempt < 50 && !rs; ++attempt) {
            rs = db->OpenRecordset(call, &error);
            if (!rs && error.number != platform::kErrOdbcCallFailed)
                break;
        }
        if (!rs || rs->RecordCount() != 1) {
            std::fprintf(stderr, "draw %d: %s\n", i, qPrintable(error.description));
            return 1;
        }
        std::printf("%s\n", qPrintable(rs->Text(column)));
    }
    return 0;
}

int hang(const QString& connect)
{
    server::registerProcedure(QStringLiteral("test_write_then_hang"), [](server::Context& ctx, const server::Args&) {
        ctx.exec("UPDATE last_number_counter SET last_number = last_number + 1000 WHERE doc_type = 'SHIPMENT SEA'");
        ctx.insert(QStringLiteral("application_log"),
                   {{QStringLiteral("log_kind"), QStringLiteral("HALF")}, {QStringLiteral("log_time"), ctx.now()}});
        std::printf("WRITTEN\n");
        std::fflush(stdout);
        QThread::sleep(60);
    });
    platform::DbError error;
    auto db = platform::OpenDatabase(connect, &error);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description));
        return 1;
    }
    db->Execute(QStringLiteral("test_write_then_hang"), &error);
    return 0;
}

int migrate(const QString& target)
{
    QString error;
    auto db = server::openStorage(target, false, 30000, &error);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    try {
        std::printf("%d\n", server::migrate(*db));
    } catch (const server::StorageError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

int call(const QString& connect, const QStringList& texts)
{
    server::registerProcedure(
        QStringLiteral("test_count_log"),
        [](server::Context& ctx, const server::Args&) {
            platform::ResultTable table;
            table.columns = {QStringLiteral("log_count")};
            table.rows.append({ctx.scalar("SELECT count(*) FROM application_log")});
            ctx.answer(table);
        },
        server::Access::Read);
    platform::DbError error;
    auto db = platform::OpenDatabase(connect, &error);
    if (!db) {
        std::printf("ERROR %d %s\n", error.number, qPrintable(error.description));
        return 0;
    }
    for (const QString& text : texts) {
        if (auto rs = db->OpenRecordset(text, &error))
            std::printf("OK %d\n", rs->RecordCount());
        else
            std::printf("ERROR %d %s\n", error.number, qPrintable(error.description));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    server::registerEmbeddedBackend();
    server::registerBuiltinProcedures();
    const QStringList args = app.arguments();
    if (args.size() >= 6 && args[1] == u"draw")
        return draw(args[2], args[3].toInt(), args[4], args[5]);
    if (args.size() >= 4 && args[1] == u"draw")
        return draw(args[2], args[3].toInt());
    if (args.size() >= 3 && args[1] == u"hang")
        return hang(args[2]);
    if (args.size() >= 3 && args[1] == u"migrate")
        return migrate(args[2]);
    if (args.size() >= 4 && args[1] == u"call")
        return call(args[2], args.mid(3));
    std::fprintf(stderr, "usage: %s draw|hang|migrate|call ...\n", argv[0]);
    return 2;
}
